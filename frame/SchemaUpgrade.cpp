#include "frame/SchemaUpgrade.h"

#include "frame/Database.h"
#include "frame/DatabaseErrorText.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"

#include <QTemporaryDir>
#include <vector>

namespace sk {

namespace {

// A view, trigger or index as sqlite_master holds it.
struct SchemaObject {
  QString type;
  QString name;
  QString sql;
};

// Tables added since the first version, each with the statement that gives it its rows from
// what an older file holds.
struct AddedTable {
  const char* name;
  const char* fill;
};
constexpr AddedTable kAddedTables[] = {
    // The largest ticket number used: the largest the sales lines or a cash-drawer entry name
    // (the newest tickets may have been deleted since the drawer counted them).
    {"ZDPH", "INSERT OR IGNORE INTO ZDPH (ID, PH) SELECT 1, max(coalesce((SELECT max(PH) FROM XSSJ), 0), "
             "coalesce((SELECT max(XSPH) FROM QXGL), 0))"},
};

// Tables whose columns took another type since the first version: a file holding one in
// another form gets the blank database's, with its rows.
constexpr const char* kRetypedTables[] = {
    "PDSJ",  // KCS: the book stock as it stood, a fraction too
};

// Version 10: the sales lists' 利润 is the amount less the cost, as the statistics reckon it
// (the unit price left the discount out). Rows still exactly the old default take the new
// form, and so do the sales list's saved searches whose condition was made from it; a row the
// shop changed itself is its own and stays.
constexpr int kProfitVersion = 10;
constexpr const char* kOldProfitRow = "(XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL as[利润]";
constexpr const char* kProfitRow = "XSSJ.JE-XSSJ.CBJ*XSSJ.SL as[利润]";
constexpr const char* kOldProfitCondition = "((XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL)";
constexpr const char* kProfitCondition = "(XSSJ.JE-XSSJ.CBJ*XSSJ.SL)";

bool profitFromAmount(db::Connection& c) {
  const QString oldRow = QString::fromUtf8(kOldProfitRow);
  const db::Recordset sales = c.query(
      QStringLiteral("SELECT count(*) FROM \"窗口设置\" WHERE \"字段名\" = ? AND \"类型\" = 4"), {oldRow});
  if (!sales.isValid()) return false;
  const QString oldCondition = QLatin1String(kOldProfitCondition);
  return c.execute(QStringLiteral("UPDATE \"窗口设置\" SET \"字段名\" = ? WHERE \"字段名\" = ? AND \"类型\" IN (4, 5, 6)"),
                   {QString::fromUtf8(kProfitRow), oldRow}) &&
         (sales.scalar(0).toInt() == 0 ||
          c.execute(QStringLiteral("UPDATE ZSX SET ZSX = replace(ZSX, ?, ?) WHERE LB = 4 AND instr(ZSX, ?) > 0"),
                    {oldCondition, QLatin1String(kProfitCondition), oldCondition}));
}

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

// The statement that made a table; empty when there is none.
QString tableSql(db::Connection& c, const QString& name) {
  return c.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {name})
      .text(0);
}

// In creation order, so views that read other views are made after them.
std::vector<SchemaObject> derivedObjects(db::Connection& c) {
  std::vector<SchemaObject> out;
  const db::Recordset rs = c.query(QStringLiteral(
      "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger', 'index') AND sql IS NOT NULL "
      "ORDER BY rowid"));
  for (const QVariantList& r : rs.rows()) out.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
  return out;
}

// The blank database's objects: the schema this program was built with. tables gets the
// statements of the tables added since the first version, retyped those of the tables whose
// columns changed type since.
bool blankObjects(std::vector<SchemaObject>& out, std::vector<SchemaObject>& tables,
                  std::vector<SchemaObject>& retyped, QString& error) {
  QTemporaryDir dir;
  const auto bytes = files::UnpackBytes(BlankDatabase());
  const QString path = dir.filePath(QStringLiteral("blank.mdb"));
  db::Connection blank;
  if (!dir.isValid() || !bytes || !files::replaceFile(path, *bytes) || !blank.open(path)) {
    error = QStringLiteral("无法读取程序自带的空白数据库");
    return false;
  }
  out = derivedObjects(blank);
  for (const AddedTable& t : kAddedTables) {
    const QString name = QLatin1String(t.name);
    tables.push_back({QStringLiteral("table"), name, tableSql(blank, name)});
  }
  for (const char* t : kRetypedTables) {
    const QString name = QLatin1String(t);
    retyped.push_back({QStringLiteral("table"), name, tableSql(blank, name)});
  }
  return true;
}

// The table built anew by the blank database's statement, with its rows and its autonumber. The
// old one is first renamed aside the legacy way, which leaves the views and triggers naming the
// table as they are, so they read the new one; its indexes go with it and come back with the
// other indexes.
bool retypeTable(db::Connection& c, const SchemaObject& table) {
  const QString name = quoted(table.name), aside = quoted(table.name + QStringLiteral("_OLD"));
  const QVariant sequence =
      c.query(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table.name}).scalar();
  if (!c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"))) return false;
  const bool renamed = c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(name, aside));
  c.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
  return renamed && c.execute(table.sql) &&
         c.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(name, aside)) &&
         c.execute(QStringLiteral("DROP TABLE %1").arg(aside)) &&
         (sequence.isNull() ||
          (c.execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table.name}) &&
           c.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table.name, sequence})));
}

}  // namespace

bool IsTableAddedSinceFirstVersion(const QString& name) {
  for (const AddedTable& t : kAddedTables)
    if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return true;
  return false;
}

int SchemaVersion(db::Connection& c) { return int(c.query(QStringLiteral("PRAGMA user_version")).scalar(0).toLongLong()); }

QString newerDatabaseMessage() {
  return QStringLiteral(
      "数据库文件 data.mdb 是由更新版本的本软件建立的，当前版本不能使用它（文件没有被改动）。"
      "请安装新版本的软件后再打开。");
}

QString upgradeFailedMessage(const QString& reason) {
  return QStringLiteral(
             "数据库文件 data.mdb 没有能升级到本版本软件的格式（文件没有被改动），软件仍按原来的格式运行。"
             "升级完成以前，带小数的库存可能不能盘点，库存数可能带有多余的小数位，销售列表的利润可能没有扣除折扣。"
             "请排除下面的原因后重新启动本软件。\n出错原因：") +
         reason;
}

SchemaUpgrade UpgradeSchema(db::Connection& c, QString* error) {
  QString why;
  auto fail = [&](const QString& e) {
    if (error) *error = e;
    return SchemaUpgrade::Failed;
  };
  // The statement that failed, in the staff's words.
  auto failed = [&] { return fail(DatabaseErrorText(c.lastDbError())); };
  const db::Recordset version = c.query(QStringLiteral("PRAGMA user_version"));
  if (!version.isValid()) return failed();
  const int v = int(version.scalar(0).toLongLong());
  if (v == kSchemaVersion) return SchemaUpgrade::Current;
  if (v > kSchemaVersion) return SchemaUpgrade::Newer;

  std::vector<SchemaObject> wanted, tables, retyped;
  if (!blankObjects(wanted, tables, retyped, why)) return fail(why);
  std::vector<SchemaObject> present;
  auto find = [&](const SchemaObject& w) -> const SchemaObject* {
    for (const SchemaObject& p : present)
      if (p.name.compare(w.name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
  };

  db::Transaction t(c);
  if (!t.isActive()) return failed();
  // New tables first: the triggers that come back below write to them.
  for (size_t i = 0; i < tables.size(); ++i) {
    const bool present =
        c.query(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                {tables[i].name})
            .scalar(0)
            .toInt() > 0;
    if (present) continue;
    if (tables[i].sql.isEmpty()) return fail(QStringLiteral("无法读取程序自带的空白数据库"));
    if (!c.execute(tables[i].sql) || !c.execute(QLatin1String(kAddedTables[i].fill))) return failed();
  }
  for (const SchemaObject& table : retyped) {
    if (table.sql.isEmpty()) return fail(QStringLiteral("无法读取程序自带的空白数据库"));
    if (tableSql(c, table.name) != table.sql && !retypeTable(c, table)) return failed();
  }
  // What the file holds now, the retyped tables' indexes gone.
  present = derivedObjects(c);
  // Everything that differs goes first, then comes back in the blank database's order.
  std::vector<const SchemaObject*> create;
  for (const SchemaObject& w : wanted) {
    const SchemaObject* p = find(w);
    if (p && p->type == w.type && p->sql == w.sql) continue;
    if (p && !c.execute(QStringLiteral("DROP %1 %2").arg(p->type.toUpper(), quoted(p->name)))) return failed();
    create.push_back(&w);
  }
  for (const SchemaObject* w : create)
    if (!c.execute(w->sql)) return failed();
  if (v < kProfitVersion && !profitFromAmount(c)) return failed();
  if (!c.execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !t.commit()) return failed();
  return SchemaUpgrade::Upgraded;
}

}  // namespace sk
