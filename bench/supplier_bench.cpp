// The supplier windows on the large shop (200,000 stock lines naming 50 suppliers, 4,000 lines
// each) with 2,000 suppliers in five categories: opening the list, renaming a supplier (its
// stock lines renamed with it) and renaming a category (its suppliers renamed with it), each
// beside the bare SQLite statements the step needs.
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "frame/App.h"
#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "stock/SupplierEditWindow.h"
#include "stock/SupplierListWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <memory>

using namespace sk;

namespace {

const char* kCategories[] = {"面料", "辅料", "纽扣拉链", "包装", "成衣"};

struct Shop {
  std::unique_ptr<App> app;
  QString fields;

  Shop() {
    app = bench::openLargeShopCopy();
    auto& db = app->DbConnection;
    db.begin();
    for (int i = 0; i < 5; ++i)
      db.execute("insert into GYSLB (LBMC, LBWZ) values (?, ?)", {QString::fromUtf8(kCategories[i]), i + 1});
    // The 50 suppliers the stock lines name, then more that have none.
    for (int i = 0; i < 2000; ++i)
      db.execute("insert into GYSSJ (XM, ZJ, XB, BM, DH, DZ) values (?, ?, '男', ?, '0571-88880000', '浙江省杭州市')",
                 {QStringLiteral("供应商%1").arg(i), QStringLiteral("GYS%1").arg(i), QString::fromUtf8(kCategories[i % 5])});
    db.commit();
    fields = bench::shownFields(db, 10);
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

// One statement as the program's layer would run it.
void bare(const QString& sql, const QVariantList& args = {}) {
  bench::RunBareStatement(shop().app->DbConnection.handle(), sql, args);
}

// Both names back to where the generator left them, whatever an earlier run ended on.
void resetNames() {
  auto& db = shop().app->DbConnection;
  db.execute("update GYSSJ set XM = '供应商7' where XM = '供应商7改'");
  db.execute("update CKSJ set GYSXM = '供应商7' where GYSXM = '供应商7改'");
  db.execute("update GYSLB set LBMC = '辅料' where LBMC = '辅料改'");
  db.execute("update GYSSJ set BM = '辅料' where BM = '辅料改'");
}

qint64 supplierId(const QString& name) {
  return shop().app->DbConnection.query("select ID from GYSSJ where XM = ?", {name}).scalar().toLongLong();
}

}  // namespace

// Opening as the main menu does: the columns, the tree, the first page of every supplier.
static void BM_SupplierWindow_Open(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    auto* w = new stock::SupplierListWindow;
    w->selectCategory(0);
    bench::waitForWork();
    benchmark::DoNotOptimize(w->listPane()->list()->rowCount());
    bench::deleteUntimed(state, w);
  }
}
BENCHMARK(BM_SupplierWindow_Open)->Unit(benchmark::kMillisecond);

static void BM_SupplierWindow_Open_BareSql(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) {
    bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否 = 1 and 类型 = 10 order by 位置, rowid"));
    bare(QStringLiteral("select ID, LBMC from GYSLB order by LBWZ, ID"));
    bare("select count(*) from (select " + s.fields + " from GYSSJ)");
    bare("select " + s.fields + " from GYSSJ order by GYSSJ.ID limit ? offset ?", {100, 0});
  }
}
BENCHMARK(BM_SupplierWindow_Open_BareSql)->Unit(benchmark::kMillisecond);

// The editor's save of a new name: the supplier and its 4,000 stock lines in one transaction
// (synchronous=FULL), the name going back and forth.
static void BM_SupplierEditor_Rename(benchmark::State& state) {
  resetNames();
  const qint64 id = supplierId(QStringLiteral("供应商7"));
  const QString names[] = {QStringLiteral("供应商7改"), QStringLiteral("供应商7")};
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto* editor = new stock::SupplierEditWindow(nullptr, QStringLiteral("修改"), id);
    editor->findChild<QLineEdit*>(QStringLiteral("姓名框"))->setText(names[n++ % 2]);
    state.ResumeTiming();
    editor->SaveSupplier();
    bench::settle(state);
  }
  state.counters["lines"] =
      double(shop().app->DbConnection.query("select count(*) from CKSJ where GYSXM in ('供应商7', '供应商7改')")
                 .scalar()
                 .toLongLong());
}
BENCHMARK(BM_SupplierEditor_Rename)->Unit(benchmark::kMillisecond);

static void BM_SupplierEditor_Rename_BareSql(benchmark::State& state) {
  resetNames();
  const qint64 id = supplierId(QStringLiteral("供应商7"));
  const QString names[] = {QStringLiteral("供应商7改"), QStringLiteral("供应商7")};
  int n = 0;
  for (auto _ : state) {
    const QString to = names[n++ % 2], from = names[n % 2];
    bare(QStringLiteral("begin immediate"));
    bare(QStringLiteral("update GYSSJ set XM = ?, ZJ = ?, XB = ?, BM = ?, QQ = ?, EMAIL = ?, DH = ?, SJ = ?, SFZ = ?, "
                        "DZ = ?, BZ = ?, WZ = ? where ID = ?"),
         {to, QStringLiteral("GYS7"), QStringLiteral("男"), QStringLiteral("纽扣拉链"), QString(), QString(),
          QStringLiteral("0571-88880000"), QString(), QString(), QStringLiteral("浙江省杭州市"), QString(), QString(), id});
    bare(QStringLiteral("update CKSJ set GYSXM = ? where GYSXM = ?"), {to, from});
    bare(QStringLiteral("commit"));
  }
}
BENCHMARK(BM_SupplierEditor_Rename_BareSql)->Unit(benchmark::kMillisecond);

// A category renamed in the tree: the name checked, the category and its 400 suppliers in one
// transaction, and the list showing the category's first page again.
static void BM_SupplierCategory_Rename(benchmark::State& state) {
  resetNames();
  auto* w = new stock::SupplierListWindow;
  w->show();  // the label edit needs the tree on screen
  w->selectCategory(0);
  bench::waitForWork();
  lists::CategoryTreePane* tree = w->categories();
  const QString names[] = {QStringLiteral("辅料改"), QStringLiteral("辅料")};
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tree->selectIndex(2);
    tree->renameCategory();
    state.ResumeTiming();
    tree->applyRename(2, names[n++ % 2]);
    bench::settle(state);
  }
  delete w;
}
BENCHMARK(BM_SupplierCategory_Rename)->Unit(benchmark::kMillisecond);

static void BM_SupplierCategory_Rename_BareSql(benchmark::State& state) {
  resetNames();
  const QString names[] = {QStringLiteral("辅料改"), QStringLiteral("辅料")};
  const qint64 id = shop().app->DbConnection.query("select ID from GYSLB where LBMC = '辅料'").scalar().toLongLong();
  int n = 0;
  for (auto _ : state) {
    const QString to = names[n++ % 2], from = names[n % 2];
    bare(QStringLiteral("select count(*) from GYSLB where LBMC = ?"), {to});
    bare(QStringLiteral("begin immediate"));
    bare(QStringLiteral("update GYSLB set LBMC = ? where ID = ?"), {to, id});
    bare(QStringLiteral("update GYSSJ set BM = ? where BM = ?"), {to, from});
    bare(QStringLiteral("commit"));
    // The list shows the category's first page again.
    bare("select count(*) from (select " + shop().fields + " from GYSSJ where BM = ?)", {to});
    bare("select " + shop().fields + " from GYSSJ where BM = ? order by GYSSJ.ID limit ? offset ?", {to, 100, 0});
  }
}
BENCHMARK(BM_SupplierCategory_Rename_BareSql)->Unit(benchmark::kMillisecond);
