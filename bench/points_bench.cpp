// Member points on the large shop (1,000,000 sales lines, whose amounts are points, and 20,000
// journal rows added here): the points list's pages for each kind, a member's points, and a
// redemption and a transfer saved, each beside the bare SQLite statements of the same step.
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "lists/ListPane.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PointsEntry.h"
#include "sales/PointsListWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <memory>

using namespace sk;

namespace {

constexpr int kJournalRows = 20000;

struct Shop {
  prompts::ScriptedPrompts scripted;
  std::unique_ptr<prompts::ScopedPrompts> installed;
  std::unique_ptr<App> app;
  QString member, other;

  Shop() {
    installed = std::make_unique<prompts::ScopedPrompts>(&scripted);
    app = bench::openLargeShopCopy();  // a copy: the benchmarks write
    app->CurrentOperatorName = QStringLiteral("系统管理员");
    app->CurrentOperatorRole = AdministratorRole;
    auto& db = app->DbConnection;
    member = db.query("select XM from KHSJ where ID = 2345").scalar().toString();
    other = db.query("select XM from KHSJ where ID = 3456").scalar().toString();
    // The day the sales of the generated shop end on is "today".
    const QString last = db.query("select max(XSRQ) from XSSJ").scalar().toString();
    const QDateTime now = QDateTime::fromString(last.left(10), "yyyy-MM-dd");
    // A journal as a busy shop builds it: adjustments and redemptions over that year.
    db.begin();
    for (int i = 0; i < kJournalRows; ++i)
      db.execute("insert into JFGL (RQ, SM, JF, MC, CZY) select ?, '其他原因', ?, XM, '系统管理员' from KHSJ where ID = ?",
                 {QStringLiteral("%1-%2-%3 10:00:00")
                      .arg(now.date().year())
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                  i % 7 == 0 ? -50 : 20, 1 + i % 5000});
    db.commit();
    sales::setClockForTests([now] { return now; });
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

// One statement read as the program's layer reads it: bound values, every column as text.
void bare(const QString& sql, const QVariantList& args = {}) {
  bench::RunBareStatement(shop().app->DbConnection.handle(), sql, args);
}

// The list's count and one page of its query, bare: a page past the middle read from the end,
// as the list reads it.
void barePage(const sales::PointsListQuery& q, int page, int rows) {
  bare(q.countSql.isEmpty() ? "select count(*) from (" + q.sql + ")" : q.countSql, q.args);
  const int pages = (rows + 99) / 100;
  QVariantList args = q.args;
  if (page > (pages + 1) / 2) {
    const int end = std::min(page * 100, rows);
    args << end - (page - 1) * 100 << rows - end;
    bare(q.sql + " order by " + q.reverseOrderBy + " limit ? offset ?", args);
  } else {
    args << 100 << (page - 1) * 100;
    bare(q.sql + " order by " + q.orderBy + " limit ? offset ?", args);
  }
}

sales::PointsListQuery query(int kind, int period, const QString& member = {}) {
  const QDate today = sales::CurrentDateTime().date();
  return sales::BuildPointsListQuery(kind, period, today, today, member, today);
}

// The points list on a kind and period, queried anew; last: then its last page.
void listWindow(benchmark::State& state, int kind, int period, bool last, bool member = false) {
  shop();
  auto* w = new sales::PointsListWindow;
  w->kindBox()->setCurrentIndex(kind);
  w->periodBox()->setCurrentIndex(period);
  if (member) w->customerBox()->setText(shop().member);
  for (auto _ : state) {
    bench::settle(state);
    w->RefreshPointsList();
    bench::waitForWork();
    if (last) w->listPane()->lastPage();
    bench::waitForWork();
  }
  state.counters["rows"] = w->listPane()->shown().recordCount;
  delete w;
}

void listBare(benchmark::State& state, int kind, int period, bool last, bool member = false) {
  const sales::PointsListQuery q = query(kind, period, member ? shop().member : QString());
  int rows = 0;
  for (const auto& r : shop().app->DbConnection.query("select count(*) from (" + q.sql + ")", q.args).rows())
    rows = r[0].toInt();
  for (auto _ : state) {
    barePage(q, 1, rows);
    if (last) barePage(q, (rows + 99) / 100, rows);
  }
}

}  // namespace

static void BM_PointsList_All_FirstPage(benchmark::State& s) { listWindow(s, 0, 3, false); }
static void BM_PointsList_All_FirstPage_BareSql(benchmark::State& s) { listBare(s, 0, 3, false); }
static void BM_PointsList_All_LastPage(benchmark::State& s) { listWindow(s, 0, 3, true); }
static void BM_PointsList_All_LastPage_BareSql(benchmark::State& s) { listBare(s, 0, 3, true); }
static void BM_PointsList_Sales_ThisMonth(benchmark::State& s) { listWindow(s, 1, 1, false); }
static void BM_PointsList_Sales_ThisMonth_BareSql(benchmark::State& s) { listBare(s, 1, 1, false); }
static void BM_PointsList_Journal_ThisYear(benchmark::State& s) { listWindow(s, 2, 2, false); }
static void BM_PointsList_Journal_ThisYear_BareSql(benchmark::State& s) { listBare(s, 2, 2, false); }
static void BM_PointsList_All_OneMember(benchmark::State& s) { listWindow(s, 0, 3, false, true); }
static void BM_PointsList_All_OneMember_BareSql(benchmark::State& s) { listBare(s, 0, 3, false, true); }
BENCHMARK(BM_PointsList_All_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_All_FirstPage_BareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_All_LastPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_All_LastPage_BareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_Sales_ThisMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_Sales_ThisMonth_BareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_Journal_ThisYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_Journal_ThisYear_BareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_All_OneMember)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_All_OneMember_BareSql)->Unit(benchmark::kMillisecond);

// A member's points and level, as leaving a member box reads them.
static void BM_MemberPoints(benchmark::State& state) {
  shop();
  for (auto _ : state) benchmark::DoNotOptimize(sales::ReadPointsLevel(shop().member).points);
}
BENCHMARK(BM_MemberPoints)->Unit(benchmark::kMillisecond);

static void BM_MemberPoints_BareSql(benchmark::State& state) {
  for (auto _ : state) bare("select sum(JF), sum(JE) from V_JFSJ where MC = ?", {shop().member});
}
BENCHMARK(BM_MemberPoints_BareSql)->Unit(benchmark::kMillisecond);

// A transfer of 1 point (the points read, two journal rows in one transaction, synchronous=FULL).
static void BM_SaveTransfer(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    const sales::PointsResult r = sales::SavePointsTransfer({shop().member, shop().other, "1"});
    if (!r.saved) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveTransfer)->Unit(benchmark::kMillisecond);

static void BM_SaveTransfer_BareSql(benchmark::State& state) {
  const QString now = QStringLiteral("2024-05-07 10:00:00");
  for (auto _ : state) {
    bare("select sum(JF), sum(JE) from V_JFSJ where MC = ?", {shop().member});
    bare("begin immediate");
    bare("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, ?, ?, ?, ?)",
         {now, QStringLiteral("转积分给[x]"), -1.0, shop().member, QStringLiteral("系统管理员")});
    bare("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, ?, ?, ?, ?)",
         {now, QStringLiteral("从[x]那转入积分"), 1.0, shop().other, QStringLiteral("系统管理员")});
    bare("commit");
  }
}
BENCHMARK(BM_SaveTransfer_BareSql)->Unit(benchmark::kMillisecond);

// A redemption of one piece for 1 point: goods checked, points read, a stock line with the
// next document number and a journal row in one transaction.
static void BM_SaveRedemption(benchmark::State& state) {
  shop();
  const QString barcode = bench::benchBarcode(1234);
  for (auto _ : state) {
    const sales::PointsResult r = sales::SavePointsRedemption({shop().member, barcode, "1", "1"});
    if (!r.saved) state.SkipWithError("not saved");
  }
}
BENCHMARK(BM_SaveRedemption)->Unit(benchmark::kMillisecond);

static void BM_SaveRedemption_BareSql(benchmark::State& state) {
  const QString barcode = bench::benchBarcode(1234);
  const QString now = QStringLiteral("2024-05-07 10:00:00");
  for (auto _ : state) {
    bare("select count(*) from SPSJ where TM = ?", {barcode});
    bare("select sum(JF), sum(JE) from V_JFSJ where MC = ?", {shop().member});
    bare("begin immediate");
    bare("select max(PH) from CKSJ");
    bare("insert into CKSJ (RQ, TM, PH, SL, GYSXM, DJLX) values (?, ?, 1, -1.0, ?, '积分兑换')",
         {now, barcode, shop().member});
    bare("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, '积分兑换', -1.0, ?, '系统管理员')", {now, shop().member});
    bare("commit");
  }
}
BENCHMARK(BM_SaveRedemption_BareSql)->Unit(benchmark::kMillisecond);
