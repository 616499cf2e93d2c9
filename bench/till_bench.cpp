// The till on the large shop: opening the ticket window, a barcode scanned into a ticket (the
// scanner's thirteen keystrokes with their drop-down searches, the line, the totals and the
// member's level; alone and with the paint), and a 5-line ticket saved beside a bare SQLite
// transaction of the same rows with the statement prepared once; a typed fragment's search and
// a member's level beside their statements.
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "lists/SearchDropDown.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketSave.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <memory>

using namespace sk;

namespace {

struct Till {
  prompts::ScriptedPrompts scripted;
  std::unique_ptr<prompts::ScopedPrompts> installed;
  std::unique_ptr<App> app;
  QString member;

  Till() {
    installed = std::make_unique<prompts::ScopedPrompts>(&scripted);
    app = bench::openLargeShopCopy();  // a copy: the benchmarks write
    member = app->DbConnection.query("select XM from KHSJ where ID = 2345").scalar().toString();
  }
};

Till& till() {
  static Till t;
  return t;
}

sales::TicketRecord fiveLines(qint64 number) {
  sales::TicketRecord t;
  t.number = number;
  t.customer = till().member;
  t.salesperson = QStringLiteral("系统管理员");
  t.payment = QStringLiteral("现金");
  for (int i = 0; i < 5; ++i)
    t.lines.append({bench::benchBarcode(1000 + i * 17), 120, 40, 0.9, 1, 108, 120});
  return t;
}

// The ticket window shown on a new ticket, and its barcode box.
struct NewTicket {
  sales::SalesTicketWindow window{nullptr};
  QLineEdit* barcodeBox = nullptr;
  NewTicket() {
    window.show();
    window.NewTicket();
    barcodeBox = window.findChild<QLineEdit*>(QStringLiteral("条码框"));
  }
};

}  // namespace

static void BM_OpenTicketWindow(benchmark::State& state) {
  till();
  for (auto _ : state) {
    auto* w = new sales::SalesTicketWindow(nullptr);
    w->show();
    QCoreApplication::processEvents();
    bench::deleteUntimed(state, w);
  }
}
BENCHMARK(BM_OpenTicketWindow)->Unit(benchmark::kMillisecond);

// A ticket of realistic length: at 50 lines a new window on a new ticket takes its place,
// outside the timing.
void keepRealistic(benchmark::State& state, std::unique_ptr<NewTicket>& ticket, bool painted) {
  if (ticket->window.ticket().lineCount() < 50) return;
  state.PauseTiming();
  ticket = std::make_unique<NewTicket>();
  if (!painted) ticket->window.setUpdatesEnabled(false);
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

// Key by key as a scanner sends them (the keys arrive together, then the event loop runs), then
// the member's level (as when the customer box is left). Painted: the window shown and drawing,
// so the event loop paints what the keys, the line, the totals and the level changed; else the
// figures are the till's own work, without the screen paint that follows.
static void scanIntoTicket(benchmark::State& state, bool painted) {
  Till& t = till();
  auto ticket = std::make_unique<NewTicket>();
  if (painted)
    QCoreApplication::processEvents();
  else
    ticket->window.setUpdatesEnabled(false);
  int i = 0, lines = 0;
  for (auto _ : state) {
    const QString barcode = bench::benchBarcode((i++ * 7919) % 100000);
    for (int n = 1; n <= barcode.size(); ++n) ticket->barcodeBox->setText(barcode.left(n));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(sales::CustomerPointsLevel(t.member));
    if (painted) QCoreApplication::processEvents();
    lines = std::max(lines, ticket->window.ticket().lineCount());
    keepRealistic(state, ticket, painted);
  }
  state.counters["lines"] = lines;
}

static void BM_ScanBarcodeIntoTicket(benchmark::State& state) { scanIntoTicket(state, false); }
BENCHMARK(BM_ScanBarcodeIntoTicket)->Unit(benchmark::kMillisecond);

// The same scan with the paint the cashier waits for.
static void BM_ScanBarcodeIntoTicket_WithPaint(benchmark::State& state) { scanIntoTicket(state, true); }
BENCHMARK(BM_ScanBarcodeIntoTicket_WithPaint)->Unit(benchmark::kMillisecond);

// The last keystroke alone: lookup, line and totals.
static void BM_ScanLastKeystroke(benchmark::State& state) {
  till();
  auto ticket = std::make_unique<NewTicket>();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString barcode = bench::benchBarcode((i++ * 7919) % 100000);
    ticket->barcodeBox->setText(barcode.left(12));
    state.ResumeTiming();
    ticket->barcodeBox->setText(barcode);
    keepRealistic(state, ticket, true);
  }
}
BENCHMARK(BM_ScanLastKeystroke)->Unit(benchmark::kMillisecond);

// One typed fragment of a barcode: its drop-down search (a person typing, key by key).
static void BM_TypedFragmentSearch(benchmark::State& state) {
  till();
  NewTicket ticket;
  sales::SalesTicketWindow& w = ticket.window;
  QLineEdit* box = ticket.barcodeBox;
  w.setUpdatesEnabled(false);
  int i = 0;
  for (auto _ : state) {
    box->setText(bench::benchBarcode((i++ * 7919) % 100000).left(4));
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = w.findChild<ui::ReportList*>(QStringLiteral("超级列表框2"))->rowCount();
}
BENCHMARK(BM_TypedFragmentSearch)->Unit(benchmark::kMillisecond);

// The least a fragment needs: the drop-down's statement with sqlite3 alone, prepared once.
static void BM_TypedFragmentSearch_BareSql(benchmark::State& state) {
  Till& t = till();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const QString text = bench::benchBarcode((i++ * 7919) % 100000).left(4);
    QVariantList args;
    const QString sql = lists::SearchDropDownSql(t.app->DbConnection, "ID,TM,ZJ", "SPSJ", text, args);
    state.ResumeTiming();
    bench::RunBareStatement(t.app->DbConnection.handle(), sql, args);
  }
}
BENCHMARK(BM_TypedFragmentSearch_BareSql)->Unit(benchmark::kMillisecond);

static void BM_MemberLevel(benchmark::State& state) {
  Till& t = till();
  for (auto _ : state) benchmark::DoNotOptimize(sales::ReadPointsLevel(t.member));
}
BENCHMARK(BM_MemberLevel)->Unit(benchmark::kMillisecond);

static void BM_MemberLevel_BareSql(benchmark::State& state) {
  Till& t = till();
  for (auto _ : state)
    bench::RunBareStatement(t.app->DbConnection.handle(), "select sum(JF),sum(JE) from V_JFSJ where MC=?", {t.member});
}
BENCHMARK(BM_MemberLevel_BareSql)->Unit(benchmark::kMillisecond);

static void BM_SaveFiveLineTicket(benchmark::State& state) {
  Till& t = till();
  qint64 number = 2'000'000;
  for (auto _ : state) benchmark::DoNotOptimize(sales::SaveTicketLines(t.app->DbConnection, fiveLines(++number)));
}
BENCHMARK(BM_SaveFiveLineTicket)->Unit(benchmark::kMillisecond);

// The same rows with sqlite3 alone, the least the save needs: in one transaction
// (synchronous=FULL), the largest ticket number used read, and the statement the save runs (one
// insert of the five rows) bound and stepped; both statements prepared once for every run.
static void BM_SaveFiveLineTicket_BareSql(benchmark::State& state) {
  sqlite3* db = till().app->DbConnection.handle();
  QByteArray sql = "insert into XSSJ (KHXM,SPTM,TSXM,XSRQ,DJ,CBJ,ZK,SL,JE,JF,PH,SKFS) values ";
  for (int i = 0; i < 5; ++i) sql += i ? ",(?,?,?,?,?,?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?,?,?,?,?,?)";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
  sqlite3_stmt* used = nullptr;
  sqlite3_prepare_v2(db, "select PH from ZDPH where ID = 1", -1, &used, nullptr);
  qint64 number = 3'000'000;
  for (auto _ : state) {
    const sales::TicketRecord r = fiveLines(++number);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (sqlite3_step(used) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(used, 0));
    sqlite3_reset(used);
    const QByteArray customer = r.customer.toUtf8(), salesperson = r.salesperson.toUtf8(),
                     payment = r.payment.toUtf8(), when = QByteArrayLiteral("2026-03-01 10:00:00");
    QList<QByteArray> barcodes;
    for (const sales::SavedLine& l : r.lines) barcodes << l.barcode.toUtf8();
    int p = 1;
    for (int i = 0; i < r.lines.size(); ++i) {
      const sales::SavedLine& l = r.lines[i];
      sqlite3_bind_text(st, p++, customer.constData(), int(customer.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, p++, barcodes[i].constData(), int(barcodes[i].size()), SQLITE_STATIC);
      sqlite3_bind_text(st, p++, salesperson.constData(), int(salesperson.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, p++, when.constData(), int(when.size()), SQLITE_STATIC);
      sqlite3_bind_double(st, p++, l.price);
      sqlite3_bind_double(st, p++, l.cost);
      sqlite3_bind_double(st, p++, l.discount);
      sqlite3_bind_double(st, p++, l.quantity);
      sqlite3_bind_double(st, p++, l.amount);
      sqlite3_bind_double(st, p++, l.points);
      sqlite3_bind_int64(st, p++, r.number);
      sqlite3_bind_text(st, p++, payment.constData(), int(payment.size()), SQLITE_STATIC);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(used);
  sqlite3_finalize(st);
}
BENCHMARK(BM_SaveFiveLineTicket_BareSql)->Unit(benchmark::kMillisecond);
