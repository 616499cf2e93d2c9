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

}  // namespace sk::lists
