// Start-up at the large shop: the program started as a process until its login window is
// painted (beside a bare Qt program painting one empty window), and on through the login to its
// main window with the resident memory it then holds; the home page beside its three bare
// ranking queries; and from the login to the main window painted with its home page, when the
// home page was built while the login window waited and when the operator logged in at once.
#include "bench/BareStatement.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "frame/HomePageWindow.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramDir.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace sk;

namespace {

// A program directory with the large shop, made once for the whole run.
const QString& shopHome() {
  static const QString home = bench::largeShopProgramDir();
  return home;
}

HomePageWindow* homePage(MainWindow* main) {
  for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
    if (auto* h = qobject_cast<HomePageWindow*>(s->widget())) return h;
  return nullptr;
}

LoginWindow* loginWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<LoginWindow*>(w); l && l->isVisible()) return l;
  return nullptr;
}

// The started program of one iteration.
struct Started {
  Started() {
    files::setProgramDir(shopHome());
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    main = new MainWindow;
    main->startUp();
  }
  ~Started() {
    delete main;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) delete w;
    app.reset();
    files::setProgramDir({});
  }
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
  MainWindow* main = nullptr;
};

// Logs in as the first operator (empty password) and paints the main window with its home page.
void logInAndPaint(MainWindow* main) {
  LoginWindow* login = loginWindow();
  login->findChild<QPushButton*>(QStringLiteral("登陆按钮"))->click();
  if (!main->isVisible() || !homePage(main)) return;
  main->repaint();
}

}  // namespace

// A probe started as a new process until it reports its first window painted.
static void startToPainted(benchmark::State& state, const char* probe) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("STOREKEEPER_HOME", shopHome());
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QString::fromUtf8(probe), {});
    const bool painted = p.waitForReadyRead(60000) && p.readLine().trimmed() == "painted";
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    p.waitForFinished();
    if (!painted) state.SkipWithError("the window was not painted");
  }
}

static void BM_StartToPaintedLoginWindow(benchmark::State& state) { startToPainted(state, SK_STARTUP_PROBE); }
BENCHMARK(BM_StartToPaintedLoginWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The least a start needs: a Qt program (no more than Qt Widgets) painting one empty window.
static void BM_StartToPaintedLoginWindow_BareQtWindow(benchmark::State& state) {
  startToPainted(state, SK_STARTUP_BARE_PROBE);
}
BENCHMARK(BM_StartToPaintedLoginWindow_BareQtWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The program started as a process, logged in once its home page is built, to its main window
// painted with the home page: the time, and the process's resident memory at that moment (the
// largest of the runs).
static void BM_StartLogInToMainWindow_ResidentMemory(benchmark::State& state) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("STOREKEEPER_HOME", shopHome());
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  double rssMB = 0;
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(SK_STARTUP_PROBE), {QStringLiteral("--main")});
    const QByteArray line = p.waitForReadyRead(120000) ? p.readLine().trimmed() : QByteArray();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    p.waitForFinished();
    if (!line.startsWith("rss ")) {
      state.SkipWithError("the main window was not painted");
      break;
    }
    rssMB = std::max(rssMB, line.mid(4).toDouble() / 1024);
  }
  state.counters["rss_MB"] = rssMB;
}
BENCHMARK(BM_StartLogInToMainWindow_ResidentMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The home page: its picture, its four lists and the three rankings over a million sales lines.
static void BM_HomePageBuilt(benchmark::State& state) {
  files::setProgramDir(shopHome());
  App a;
  a.DbConnection.open(bench::largeShopDatabase());
  for (auto _ : state) {
    HomePageWindow w;
    benchmark::DoNotOptimize(&w);
  }
  files::setProgramDir({});
}
BENCHMARK(BM_HomePageBuilt)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three ranking statements run with sqlite3 alone (each prepared once), as at start-up:
// each run reads the pages anew, through a page cache of 2 MB (a larger one only costs the
// allocation of its pages).
static void BM_HomePageRankings_BareSql(benchmark::State& state) {
  db::Connection c;
  c.open(bench::largeShopDatabase());
  sqlite3_exec(c.handle(), "PRAGMA cache_size=-2048", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    for (const char* column : {"KHXM", "TSXM", "SPTM"}) {
      bench::RunBareStatement(
          c.handle(),
          QStringLiteral(
              "with g as materialized (select %1, sum(JE) as s from XSSJ group by %1), "
              "t as (select s from g order by s desc limit 1 offset 9) "
              "select %1, s from g where not exists (select 1 from t where s is not null) or s >= (select s from t) "
              "order by s desc")
              .arg(QLatin1String(column)));
    }
  }
}
BENCHMARK(BM_HomePageRankings_BareSql)->Unit(benchmark::kMillisecond)->Iterations(5);

// From the login to the main window painted with its home page. waitForHomePage: the home
// page was built while the login window waited for the password (the usual case); otherwise
// the operator logs in before the login window is even painted, and the home page is built on
// the way in (the worst case).
static void loginToHomePage(benchmark::State& state, bool waitForHomePage) {
  for (auto _ : state) {
    state.PauseTiming();
    auto started = std::make_unique<Started>();
    if (waitForHomePage) {
      if (!QTest::qWaitForWindowExposed(loginWindow())) state.SkipWithError("the login window was never shown");
      for (int i = 0; i < 1000 && !homePage(started->main); ++i) QTest::qWait(5);
    }
    state.ResumeTiming();
    logInAndPaint(started->main);
    state.PauseTiming();
    if (!homePage(started->main) || !started->main->isVisible()) state.SkipWithError("no home page after the login");
    started.reset();
    state.ResumeTiming();
  }
}

static void BM_LoginToHomePageShown(benchmark::State& state) { loginToHomePage(state, true); }
BENCHMARK(BM_LoginToHomePageShown)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_LoginAtOnceToHomePageShown(benchmark::State& state) { loginToHomePage(state, false); }
BENCHMARK(BM_LoginAtOnceToHomePageShown)->Unit(benchmark::kMillisecond)->Iterations(5);
