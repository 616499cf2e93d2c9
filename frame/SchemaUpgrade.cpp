#include "frame/SchemaUpgrade.h"

#include "frame/Database.h"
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

// In creation order, so views that read other views are made after them.
std::vector<SchemaObject> derivedObjects(db::Connection& c) {
  std::vector<SchemaObject> out;
  const db::Recordset rs = c.query(QStringLiteral(
      "SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger', 'index') AND sql IS NOT NULL "
      "ORDER BY rowid"));
  for (const QVariantList& r : rs.rows()) out.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
  return out;
}

// The blank database's objects: the schema this program was built with.
bool blankObjects(std::vector<SchemaObject>& out, QString& error) {
  QTemporaryDir dir;
  const auto bytes = files::UnpackBytes(BlankDatabase());
  const QString path = dir.filePath(QStringLiteral("blank.mdb"));
  db::Connection blank;
  if (!dir.isValid() || !bytes || !files::replaceFile(path, *bytes) || !blank.open(path)) {
    error = QStringLiteral("无法读取程序自带的空白数据库");
    return false;
  }
  out = derivedObjects(blank);
  return true;
}

QString quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace('"', "\"\"") + QLatin1Char('"'); }

}  // namespace

int SchemaVersion(db::Connection& c) { return int(c.query(QStringLiteral("PRAGMA user_version")).scalar(0).toLongLong()); }

QString newerDatabaseMessage() {
  return QStringLiteral(
      "数据库文件 data.mdb 是由更新版本的本软件建立的，当前版本不能使用它（文件没有被改动）。"
      "请安装新版本的软件后再打开。");
}

SchemaUpgrade UpgradeSchema(db::Connection& c, QString* error) {
  QString why;
  auto fail = [&](const QString& e) {
    if (error) *error = e;
    return SchemaUpgrade::Failed;
  };
  const db::Recordset version = c.query(QStringLiteral("PRAGMA user_version"));
  if (!version.isValid()) return fail(c.lastError());
  const int v = int(version.scalar(0).toLongLong());
  if (v == kSchemaVersion) return SchemaUpgrade::Current;
  if (v > kSchemaVersion) return SchemaUpgrade::Newer;

  std::vector<SchemaObject> wanted;
  if (!blankObjects(wanted, why)) return fail(why);
  std::vector<SchemaObject> present = derivedObjects(c);
  auto find = [&](const SchemaObject& w) -> const SchemaObject* {
    for (const SchemaObject& p : present)
      if (p.name.compare(w.name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
  };

  db::Transaction t(c);
  if (!t.isActive()) return fail(c.lastError());
  // Everything that differs goes first, then comes back in the blank database's order.
  std::vector<const SchemaObject*> create;
  for (const SchemaObject& w : wanted) {
    const SchemaObject* p = find(w);
    if (p && p->type == w.type && p->sql == w.sql) continue;
    if (p && !c.execute(QStringLiteral("DROP %1 %2").arg(p->type.toUpper(), quoted(p->name))))
      return fail(c.lastError());
    create.push_back(&w);
  }
  for (const SchemaObject* w : create)
    if (!c.execute(w->sql)) return fail(c.lastError());
  if (!c.execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !t.commit())
    return fail(c.lastError());
  return SchemaUpgrade::Upgraded;
}

}  // namespace sk
