// Build step: runs the schema and the default rows into a fresh database file and writes it
// packed, ready to be carried as a resource.
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

static QString readText(const char* path) {
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkblank schema.sql defaults.sql out.bf\n");
    return 2;
  }
  QTemporaryDir tmp;
  const QString dbPath = tmp.filePath("data.mdb");
  { QFile f(dbPath); f.open(QIODevice::WriteOnly); }  // Connection opens existing files only
  sk::db::Connection db;
  if (!db.open(dbPath)) {
    std::fprintf(stderr, "mkblank: %s\n", qPrintable(db.lastError()));
    return 1;
  }
  for (int i = 1; i <= 2; ++i) {
    const QString sql = readText(argv[i]);
    if (sql.isEmpty() || !db.executeScript(sql)) {
      std::fprintf(stderr, "mkblank: %s: %s\n", argv[i], qPrintable(db.lastError()));
      return 1;
    }
  }
  db.execute("VACUUM");
  db.close();
  auto bytes = sk::files::readFile(dbPath);
  if (!bytes || !sk::files::replaceFile(QString::fromLocal8Bit(argv[3]), sk::files::PackBytes(*bytes))) {
    std::fprintf(stderr, "mkblank: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
