#pragma once
// A list window's toolbar (工具条1, 工具条3): buttons at the indexes the window's Part gives
// them, separators in the gaps; each button's objectName is the bar's name, "_" and its index.
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace sk::lists {

struct ToolButtonSpec {
  int index;
  QString caption;
  QString toolTip;  // the caption when empty
};

// withText false: pictures only, the caption as tooltip (the detail pane's 工具条3).
QToolBar* MakeListToolBar(QWidget* parent, const QString& name, const QList<ToolButtonSpec>& buttons,
                          std::function<void(int index)> clicked, bool withText = true);
QAction* ListToolBarButton(const QToolBar* bar, int index);

// The buttons 1 to 7 of a list of records (goods, customers, suppliers, staff, sales lines):
// 添加(F3), 编辑(F4), 删除(Del), then, after a gap, 刷新(F5), 导出(F6), 打印(F7). A window
// appends its own after them; more: further buttons at higher indexes.
QList<ToolButtonSpec> RecordListButtons(const QList<ToolButtonSpec>& more = {});

}  // namespace sk::lists
