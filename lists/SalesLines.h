#pragma once
// The sales lines (XSSJ) of one record, as the detail panes of the goods and customer lists
// show them on their page 销售记录: the toolbar 工具条3 and the menu 销售菜单 with the same
// commands, the lines of the record page by page, the ticket of the selected line, and the
// delete of sales lines (the same wherever they are deleted, the sales list too).
#include "lists/ListToolBar.h"
#include "lists/RecordDelete.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QObject;

namespace sk::lists {

class ListPane;

struct SalesLineCommands {
  std::function<void()> newTicket;    // 添加(F3), 添加销售单(F3)
  std::function<void()> openTicket;   // 编辑(F4), 修改销售单(F4), a double-click
  std::function<void()> deleteLines;  // 删除(Del), 删除销售单(Del), Del
  std::function<void()> refresh;      // 刷新(F5)
  std::function<void()> exportLines;  // 导出(F6)
  std::function<void()> print;        // 打印(F7)
  std::function<void()> close;        // 退出(Esc): the menu's only
};

// The buttons of 工具条3, and what a click on one runs.
QList<ToolButtonSpec> SalesLineButtons();
void RunSalesLineButton(const SalesLineCommands& commands, int index);

// 销售菜单 over the lines (its right click), with a double-click and Del on a line wired too.
// The actions the window enables or disables are given back.
struct SalesLineMenu {
  QMenu* menu = nullptr;
  QAction* newTicket = nullptr;
  QAction* openTicket = nullptr;
  QAction* deleteLines = nullptr;
};
SalesLineMenu MakeSalesLineMenu(ListPane& lines, QObject* context, const SalesLineCommands& commands);

// The lines whose keyColumn (a column name of the code's, not of the data) holds value:
// "select " + columns + " from XSSJ where " + keyColumn + " = ?", in the order of their IDs.
void FillSalesLines(ListPane& lines, const QString& columns, const QString& keyColumn, const QString& value,
                    int pageSize);

// The ticket number (PH) of the selected line, read by its ID (the columns need not show it);
// none without a selected line (the balloon at the list says so) or without its row.
std::optional<qint64> SelectedLineTicket(ListPane& lines);

// The table, question and tip of deleting sales lines (they have no record folders).
DeleteSpec SalesLinesDeleteSpec();

}  // namespace sk::lists
