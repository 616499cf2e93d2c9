/*
 * Builds the detail pane's commands over sales lines, attaches its toolbar, menu and double-click,
 * fills the lines of one record and reads the ticket of the selected line. The same DeleteSpec
 * serves every delete of sales lines.
 */
#include "lists/SalesLines.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/CommonCommands.h"
#include "lists/ListPane.h"
#include "ui/ReportList.h"

namespace sk::lists {

QList<RecordCommand> SalesLineTable(const SalesLineCommands& c) {
  // RecordRows gives the record commands for 销售单 from new, open and delete; refresh, export, print
  // and exit follow, with separators above refresh and exit.
  QList<RecordCommand> table = RecordRows(QStringLiteral("销售单"), c.newTicket, c.openTicket, c.deleteLines);
  table += {
      RefreshCommand(c.refresh).separatedAbove(),
      ExportCommand(c.exportLines),
      PrintCommand(c.print),
      ExitCommand(0, c.close).separatedAbove(),
  };
  // Each command is marked for the detail pane, so its keys reach the lines while they have the
  // focus.
  for (RecordCommand& command : table) command.pane = CommandPane::Detail;
  return table;
}

QMenu* AttachSalesLines(ListPane& lines, QToolBar* bar, RecordCommands& commands, const SalesLineCommands& c) {
  commands.adoptToolBar(bar, CommandPane::Detail);
  // commands is the context, so this connection ends when commands is destroyed.
  QObject::connect(&lines, &ListPane::rowActivated, &commands, [open = c.openTicket] { open(); });
  return commands.attachMenu(lines, QStringLiteral("销售菜单"), CommandPane::Detail);
}

void FillSalesLines(ListPane& lines, const QString& columns, const QString& keyColumn, const QString& value,
                    int pageSize) {
  // columns and keyColumn are pasted into the text as they are, so they must come from the code;
  // only value is bound as a parameter.
  const QString sql = "select " + columns + " from XSSJ where " + keyColumn + " = ?";
  lines.fillQuery(sql, {value}, QStringLiteral("XSSJ.ID"), pageSize);
}

std::optional<qint64> SelectedLineTicket(ListPane& lines) {
  if (lines.currentRow() < 0) {
    ShowBalloonTip(lines.list(),
                   QStringLiteral("您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return std::nullopt;
  }
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select PH from XSSJ where ID = ?"), {lines.currentId()});
  // No row with that ID gives none, without a balloon.
  if (rs.RecordCount() == 0) return std::nullopt;
  return rs.integer(0);
}

DeleteSpec SalesLinesDeleteSpec() {
  return {QStringLiteral("XSSJ"), QStringLiteral("是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"),
          QStringLiteral("您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"), QString()};
}

}  // namespace sk::lists
