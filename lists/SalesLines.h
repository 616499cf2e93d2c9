#pragma once
// The sales lines (XSSJ) of one record, as the detail panes of the goods and customer lists
// show them on their page 销售记录: the toolbar 工具条3 and the menu 销售菜单 with the same
// commands, the lines of the record page by page, the ticket of the selected line, and the
// delete of sales lines (the same wherever they are deleted, the sales list too).
#include "lists/RecordCommands.h"
#include "lists/RecordDelete.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QToolBar;

namespace sk::lists {

class ListPane;

struct SalesLineCommands {
  std::function<void()> newTicket;  // F3
  std::function<void()> openTicket;  // F4, a double-click
  std::function<void()> deleteLines;  // Del
  std::function<void()> refresh;      // F5
  std::function<void()> exportLines;  // F6
  std::function<void()> print;        // F7
  std::function<void()> close;        // 退出(Esc): the menu's only
};

// The commands over the lines, all of the detail pane: the items of 销售菜单, the buttons of
// 工具条3 (1 to 7, as on a list of records) and the keys F3 to F7, which the window routes to
// the lines while they have the focus.
QList<RecordCommand> SalesLineTable(const SalesLineCommands& commands);

// 销售菜单 over the lines (its right click, with Del on a line) and the buttons of bar (工具条3,
// made from commands.buttons(CommandPane::Detail)) made to follow the commands; a
// double-click on a line opens its ticket.
QMenu* AttachSalesLines(ListPane& lines, QToolBar* bar, RecordCommands& commands, const SalesLineCommands& c);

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
