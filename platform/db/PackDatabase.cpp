#include "platform/db/PackDatabase.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/files/FileFault.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace sk::db {

namespace {

bool journalIsEmpty(const QString& path) {
  const QFileInfo wal(path + QStringLiteral("-wal"));
  return !wal.exists() || wal.size() == 0;
}

// Packs the file itself while a read transaction keeps it as it is: with the journal empty, no
// checkpoint can write into the file until the transaction ends.
std::optional<bool> packStandingFile(Connection& c, const QString& target, QString* error, int threads) {
  if (!c.checkpoint(false)) return std::nullopt;
  if (!c.execute(QStringLiteral("BEGIN"))) return std::nullopt;
  std::optional<bool> result;
  // The first read fixes the transaction's view; an empty journal then means the file is that view.
  if (c.query(QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid() && journalIsEmpty(c.path()))
    result = files::PackFile(c.path(), target, error, 6, threads);
  c.execute(QStringLiteral("COMMIT"));
  return result;
}

// Why the engine could not read or copy the database, in Chinese: the machine's reasons by name.
QString reasonOf(const DbError& e) {
  switch (e.kind) {
    case ErrorKind::DiskFull: return files::FileFaultText(files::FileFault::DiskFull);
    case ErrorKind::ReadOnly: return files::FileFaultText(files::FileFault::ReadOnly);
    case ErrorKind::NoPermission: return files::FileFaultText(files::FileFault::NoPermission);
    case ErrorKind::IoError: return files::FileFaultText(files::FileFault::IoError);
    default: break;
  }
  if (!e.fromEngine) return e.message;
  return e.message.isEmpty() ? QStringLiteral("读取数据库时出错")
                             : QStringLiteral("读取数据库时出错（") + e.message + QStringLiteral("）");
}

}  // namespace

bool PackDatabase(const QString& path, const QString& target, QString* error, int threads) {
  auto failWith = [error](const QString& e) {
    if (error) *error = e;
    return false;
  };
  const QString stopped = QStringLiteral("操作已停止");
  if (!QFileInfo::exists(path)) return failWith(QStringLiteral("数据库文件不存在：%1").arg(path));
  if (WorkStopRequested()) return failWith(stopped);
  Connection c;
  // A connection of its own, as a worker's: closing it leaves the workers' connections alone.
  c.setWorkerConnection();
  if (!c.open(path)) return failWith(reasonOf(c.lastDbError()));
  if (const auto packed = packStandingFile(c, target, error, threads)) return *packed;

  const QString copy = files::NameBeside(target, files::kTemporaryMark + QStringLiteral("copy"));
  QFile::remove(copy);
  const bool copied = c.copyTo(copy);
  const QString copyError = reasonOf(c.lastDbError());
  c.close();
  bool ok = false;
  if (!copied) {
    ok = failWith(copyError);
  } else {
    files::TellPackingStep(files::PackingStep::Copied);
    ok = WorkStopRequested() ? failWith(stopped) : files::PackFile(copy, target, error, 6, threads);
  }
  QFile::remove(copy);
  return ok;
}

}  // namespace sk::db
