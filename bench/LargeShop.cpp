/*
 * Builds the large shop for benchmarks by unpacking a blank database and filling it through four
 * reused prepared inserts inside one transaction. Each row's text comes from its index. The file
 * is cached under a name made of the schema version and the sizes, so later calls only return its
 * path. A second cached file, the previous version's, is made by running the previous schema
 * script over a copy.
 */
#include "bench/LargeShop.h"

#include "frame/Database.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "tests/support/PreviousSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace sk::bench {

namespace {

// The folder is made on every call, so callers can write into it without checking first.
QString cacheDir() {
  const QString d = qEnvironmentVariable("SK_BENCH_DIR", QStringLiteral("/tmp/storekeeper-bench"));
  QDir().mkpath(d);
  return d;
}

// The EAN-13 check digit weighs even positions 1 and odd ones 3. For 100000000100 the sum is 1 +
// 1×3 = 4, which gives (10 - 4) % 10 = 6.
int ean13Check(const QString& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[i].digitValue()) * (i % 2 ? 3 : 1);
  return (10 - sum % 10) % 10;
}

struct Stmt {
  sqlite3_stmt* st = nullptr;
  Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
  ~Stmt() { sqlite3_finalize(st); }
  void text(int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is gone once text returns.
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
  }
  void num(int i, double v) { sqlite3_bind_double(st, i, v); }
  void integer(int i, long long v) { sqlite3_bind_int64(st, i, v); }
  void step() {
    // A failed row is reported and skipped, not fatal. The reset lets the next row reuse the
    // statement with its new bindings.
    if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
  }
};

const char* kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
const char* kGiven[] = {"芳", "伟", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳"};
const char* kKinds[] = {"男衣", "男裤", "女衣", "女裤", "女裙", "其他"};
const char* kColours[] = {"黑色", "灰色", "白色", "蓝色", "红色", "黄色", "紫色", "条纹", "杂色", "其他"};
const char* kMemberKinds[] = {"普通会员", "银卡会员", "金卡会员", "钻石会员"};
const char* kSeasons[] = {"春", "夏", "秋", "冬"};
const char* kWords[] = {"衬衫", "长裤", "外套", "毛衣", "连衣裙", "短裤", "夹克", "风衣", "卫衣", "背心"};

void generate(const QString& path, const ShopSize& size) {
  const auto blank = files::UnpackBytes(BlankDatabase());
  files::replaceFile(path, *blank);
  db::Connection c;
  c.open(path);
  sqlite3* db = c.handle();
  // Stock and sales lines pick goods and customers at random, so two shops of the same size differ
  // in who buys what, but not in their counts.
  auto* rng = QRandomGenerator::global();
  c.begin();
  {
    // The block finalizes every statement before commit and close. The single transaction spares
    // SQLite a commit per insert.
    Stmt g(db, "INSERT INTO SPSJ (TM, MC, ZJ, LB, BJ, CBJ, JF, HH, JJ, PZ, YS, CM, ZK) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,1)");
    for (int i = 0; i < size.goods; ++i) {
      const QString tm = benchBarcode(i);
      g.text(1, tm);
      g.text(2, QString::fromUtf8(kWords[i % 10]) + QString::number(i));
      g.text(3, QStringLiteral("CS%1").arg(i));
      g.text(4, QString::fromUtf8(kKinds[i % 6]));
      g.num(5, 50 + i % 300);
      g.num(6, 20 + i % 200);
      g.num(7, 1);
      // Goods with the same i / 10 share these six digits, so ten goods share each value.
      g.text(8, tm.left(6));
      g.text(9, QString::fromUtf8(kSeasons[i % 4]));
      g.text(10, QString::fromUtf8(kKinds[i % 6]));
      g.text(11, QString::fromUtf8(kColours[i % 10]));
      g.text(12, QStringLiteral("M"));
      g.step();
    }
    Stmt k(db, "INSERT INTO KHSJ (ID, XM, ZJ, XB, FL, SJ, DZ, GLSR) VALUES (?,?,?,?,?,?,?,?)");
    for (int i = 0; i < size.customers; ++i) {
      k.integer(1, i + 1);
      // The sales lines rebuild this same name for their customer number, which ties sales to
      // customers by name.
      k.text(2, QString::fromUtf8(kSurnames[i % 10]) + QString::fromUtf8(kGiven[(i / 10) % 10]) + QString::number(i));
      k.text(3, QStringLiteral("K%1").arg(i));
      k.text(4, QString::fromUtf8(i % 3 ? "女" : "男"));
      k.text(5, QString::fromUtf8(kMemberKinds[i % 4]));
      k.text(6, QStringLiteral("138%1").arg(i, 8, 10, QChar('0')));
      k.text(7, QStringLiteral("杭州市%1路%2号").arg(QString::fromUtf8(kWords[i % 10])).arg(i % 500));
      k.text(8, QStringLiteral("19%1-%2-%3 00:00:00").arg(60 + i % 40).arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')));
      k.step();
    }
    Stmt s(db, "INSERT INTO CKSJ (PH, GYSXM, DJLX, RQ, TM, BJ, CBJ, SL) VALUES (?,?,?,?,?,?,?,?)");
    for (int i = 0; i < size.stockLines; ++i) {
      // Twenty lines make up each stock document.
      s.integer(1, i / 20 + 1);
      s.text(2, QStringLiteral("供应商%1").arg(i % 50));
      s.text(3, QStringLiteral("采购入库"));
      // Days stop at 28, so every month gets a valid date.
      s.text(4, QStringLiteral("2025-%1-%2 10:00:00").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')));
      s.text(5, benchBarcode(int(rng->bounded(size.goods))));
      s.num(6, 100);
      s.num(7, 40);
      s.num(8, 10);
      s.step();
    }
    Stmt x(db, "INSERT INTO XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) VALUES (?,?,?,?,?,?,?,?,?,?,?,1)");
    for (int i = 0; i < size.salesLines; ++i) {
      // Only customers numbered below buyingCustomers buy, capped at the number of customers.
      const int cust = int(rng->bounded(std::min(size.buyingCustomers, size.customers)));
      x.text(1, QString::fromUtf8(kSurnames[cust % 10]) + QString::fromUtf8(kGiven[(cust / 10) % 10]) + QString::number(cust));
      x.text(2, benchBarcode(int(rng->bounded(size.goods))));
      x.text(3, QStringLiteral("系统管理员"));
      x.text(4, QStringLiteral("2026-%1-%2 %3:30:00")
                    .arg(i % 12 + 1, 2, 10, QChar('0'))
                    .arg(i % 28 + 1, 2, 10, QChar('0'))
                    .arg(9 + i % 12, 2, 10, QChar('0')));
      x.integer(5, 120);
      x.integer(6, 40);
      x.integer(7, 1);
      x.integer(8, 120);
      x.integer(9, 120);
      // Three lines make up each sales ticket.
      x.integer(10, i / 3 + 1);
      x.text(11, QStringLiteral("现金"));
      x.step();
    }
  }
  c.commit();
  // ANALYZE runs once the data is in, so the planner has statistics for the full tables.
  c.execute("ANALYZE");
  c.close();
}

}  // namespace

QString benchBarcode(int i) {
  // For i = 0 the parts are 100000, 0 and 00100, giving 1000000001006 with its check digit. The
  // first seven digits differ for every i while 100000 + i / 10 stays six digits.
  const QString twelve = QStringLiteral("%1%2%3").arg(100000 + i / 10, 6, 10, QChar('0')).arg(i % 10).arg(100 + i % 900, 5, 10, QChar('0'));
  return twelve + QString::number(ean13Check(twelve));
}

QString largeShopDatabase(const ShopSize& size) {
  // The schema version in the name: a shop made by an older blank database is not reused.
  const QString path = cacheDir() + QStringLiteral("/large-v%1-%2-%3-%4-%5.mdb")
                                        .arg(kSchemaVersion)
                                        .arg(size.goods)
                                        .arg(size.salesLines)
                                        .arg(size.stockLines)
                                        .arg(size.customers);
  if (!QFile::exists(path)) {
    std::fprintf(stderr, "generating the large shop in %s ...\n", qPrintable(path));
    // The file is built under .part and renamed only when done, so an interrupted run leaves
    // nothing under the final name. Any leftover .part is removed first.
    const QString temp = path + ".part";
    QFile::remove(temp);
    generate(temp, size);
    QFile::rename(temp, path);
  }
  return path;
}

QString largeShopProgramDir() {
  const QString dir = cacheDir() + QStringLiteral("/home");
  QDir().mkpath(dir + "/备份");
  // QFile::copy does not overwrite, so data.mdb is removed first. Each call then starts from an
  // untouched copy of the default-size shop.
  QFile::remove(dir + "/data.mdb");
  QFile::copy(largeShopDatabase(), dir + "/data.mdb");
  return dir;
}

QString previousVersionLargeShopDatabase() {
  const QString source = largeShopDatabase();
  // The name follows the source file's name, so it tracks the source's sizes and schema version.
  const QString path = cacheDir() + QStringLiteral("/previous-") + QFileInfo(source).fileName();
  if (!QFile::exists(path)) {
    std::fprintf(stderr, "making the previous version's large shop in %s ...\n", qPrintable(path));
    const QString temp = path + ".part";
    QFile::remove(temp);
    QFile::copy(source, temp);
    db::Connection c;
    if (!c.open(temp) || !c.executeScript(test::previousSchemaSql()) || !c.execute("ANALYZE"))
      std::fprintf(stderr, "failed: %s\n", qPrintable(c.lastError()));
    c.close();
    QFile::rename(temp, path);
  }
  return path;
}

}  // namespace sk::bench
