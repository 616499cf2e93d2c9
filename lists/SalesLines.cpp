#include "lists/SalesLines.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QMenu>

namespace sk::lists {

QList<ToolButtonSpec> SalesLineButtons() { return RecordListButtons(); }

void RunSalesLineButton(const SalesLineCommands& c, int index) {
  const std::function<void()>* command = nullptr;
  switch (index) {
    case 1: command = &c.newTicket; break;
    case 2: command = &c.openTicket; break;
    case 3: command = &c.deleteLines; break;
    case 5: command = &c.refresh; break;
    case 6: command = &c.exportLines; break;
    case 7: command = &c.print; break;
    default: break;
  }
  if (command && *command) (*command)();
}

SalesLineMenu MakeSalesLineMenu(ListPane& lines, QObject* context, const SalesLineCommands& c) {
  SalesLineMenu m;
  m.menu = new QMenu(QStringLiteral("销售菜单"), lines.list());
  m.menu->setObjectName(QStringLiteral("销售菜单"));
  auto add = [&](const QString& caption, const std::function<void()>& command) {
    QAction* a = m.menu->addAction(caption, context, command);
    a->setObjectName(caption);
    return a;
  };
  m.newTicket = add(QStringLiteral("添加销售单(F3)"), c.newTicket);
  m.openTicket = add(QStringLiteral("修改销售单(F4)"), c.openTicket);
  m.deleteLines = add(QStringLiteral("删除销售单(Del)"), c.deleteLines);
  m.menu->addSeparator();
  add(QStringLiteral("刷新(F5)"), c.refresh);
  add(QStringLiteral("导出(F6)"), c.exportLines);
  add(QStringLiteral("打印(F7)"), c.print);
  m.menu->addSeparator();
  add(QStringLiteral("退出(Esc)"), c.close);

  QMenu* menu = m.menu;
  QObject::connect(&lines, &ListPane::contextMenuRequested, context, [menu](const QPoint& at) { menu->popup(at); });
  QObject::connect(&lines, &ListPane::rowActivated, context, [open = c.openTicket] { open(); });
  QObject::connect(&lines, &ListPane::deletePressed, context, [remove = c.deleteLines] { remove(); });
  return m;
}

void FillSalesLines(ListPane& lines, const QString& columns, const QString& keyColumn, const QString& value,
                    int pageSize) {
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
  if (rs.RecordCount() == 0) return std::nullopt;
  return rs.integer(0);
}

DeleteSpec SalesLinesDeleteSpec() {
  return {QStringLiteral("XSSJ"), QStringLiteral("是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"),
          QStringLiteral("您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"), QString()};
}

}  // namespace sk::lists
