// Ending the program while work runs beside the window thread: closing the main window or 退出
// stops every window's work, a backup stopped at any of its steps leaves nothing under the chosen
// name, a restore asked to close ends whole before the program does, and the exit backup is
// written with no journal left behind.
#include "tests/frame/FrameFixture.h"

#include "frame/Database.h"
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"
#include "ui/HoldingWindow.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <atomic>
#include <memory>
#include <optional>

using namespace sk;
using test::waitOnWorker;
using test::waitUntil;

namespace {

const char* const kLongCount =
    "with recursive n(i) as (select 1 union all select i + 1 from n limit 300000000) select count(*) from n";

class ProgramEndDuringWork : public test::FrameFixture {
 protected:
  void TearDown() override {
    files::SetPackingObserver({});
    files::setFolderSyncObserver({});
    ui::Busy::setWorkerHook({});
    test::waitIdle();
    FrameFixture::TearDown();
  }

  // The administrator's main window on a shop of one supplier.
  void startShop() {
    startAs(AdministratorRole, "系统管理员");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app->DbConnection.execute("DELETE FROM GYSSJ"));
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES ('甲')"));
  }

  QStringList inBackupFolder(const QString& pattern) const {
    return QDir(home.file("备份")).entryList({pattern}, QDir::Files | QDir::Hidden);
  }

  // Ended as closing the main window ends the program: the exit backup written, nothing of a
  // file on its way left behind.
  void expectEndedWithTheExitBackup() {
    EXPECT_TRUE(app->programEnding);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(inBackupFolder("自动备份*.bf").size(), 1);
    EXPECT_EQ(inBackupFolder("*" + files::kTemporaryMark + "*"), QStringList{});
  }

  // The next start, without the exit backup of this run.
  void nextStart() {
    nextRun();
    for (const QString& f : inBackupFolder("自动备份*.bf")) QFile::remove(home.file("备份/" + f));
  }

  bool journalLeft() const { return QFile::exists(home.file("data.mdb-wal")); }

  long long suppliersInTheFile() {
    db::Connection c;
    return c.open(home.file("data.mdb")) ? c.query("SELECT count(*) FROM GYSSJ").scalar(0).toLongLong() : -1;
  }
};

// Closed at each step of the backup (the copy made while another program keeps the journal, a
// block written, everything written and synced), the main window stops the backup: the file of
// the chosen name keeps what it had, no message claims a backup, and the program ends with its
// exit backup.
TEST_F(ProgramEndDuringWork, ClosingTheMainWindowStopsABackupAtEachStep) {
  const struct {
    const char* name;
    files::PackingStep step;
    bool readerKeepsJournal;
  } cases[] = {
      {"the copy made", files::PackingStep::Copied, true},
      {"a block written", files::PackingStep::Block, false},
      {"written and synced", files::PackingStep::Synced, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(startShop());
    const QString chosen = home.file("备份/手动.bf");
    ASSERT_TRUE(files::replaceFile(chosen, "earlier backup"));
    // Another program reading holds the journal: the backup packs a copy of the database.
    std::optional<db::Connection> reader;
    if (c.readerKeepsJournal) {
      reader.emplace();
      ASSERT_TRUE(reader->open(home.file("data.mdb")));
      ASSERT_TRUE(reader->execute("BEGIN"));
      ASSERT_EQ(reader->query("SELECT count(*) FROM GYSSJ").scalar(0).toInt(), 1);
      ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES ('乙')"));
    }
    std::atomic<bool> held = false;
    std::atomic<int> writtenAfterTheStop = 0;
    files::SetPackingObserver([&](files::PackingStep step) {
      if (held && db::WorkStopRequested()) ++writtenAfterTheStop;
      if (step == c.step && !held.exchange(true)) waitOnWorker([] { return db::WorkStopRequested(); });
    });
    const test::WorkEndsLater later;
    scripted.records.clear();
    scripted.files = {chosen};
    main->runCommand("备份数据");
    ASSERT_TRUE(waitUntil([&] { return held.load(); }));
    EXPECT_TRUE(ui::Busy::busy(main));
    reader.reset();  // its part is played
    test::queued::closeRequest(main);
    ASSERT_TRUE(waitUntil([&] { return app->programEnding; }));

    EXPECT_EQ(writtenAfterTheStop, 0);
    EXPECT_EQ(scripted.messageTexts(), QStringList{});
    EXPECT_EQ(files::readFile(chosen), QByteArray("earlier backup"));
    expectEndedWithTheExitBackup();
    EXPECT_FALSE(journalLeft());
    files::SetPackingObserver({});
    nextStart();
  }
}

// 退出, or closing the main window, while another window's statement runs: the statement is
// interrupted, that window's continuation never runs, and the program ends with its exit backup
// and no journal left.
TEST_F(ProgramEndDuringWork, EndingTheProgramStopsEveryWindowsWork) {
  for (const bool exitCommand : {true, false}) {
    SCOPED_TRACE(exitCommand ? "退出" : "the close box");
    ASSERT_NO_FATAL_FAILURE(startShop());
    auto* reading = new QWidget;
    main->mdiArea()->addSubWindow(reading)->show();
    const test::WorkEndsLater later;
    auto began = std::make_shared<std::atomic<bool>>(false);
    auto interrupted = std::make_shared<std::atomic<bool>>(false);
    bool continued = false;
    ui::Busy::start(
        reading, app->DbConnection,
        [began, interrupted](db::Connection& c) {
          *began = true;
          *interrupted = !c.query(kLongCount).isValid();
        },
        [&] { continued = true; });
    ASSERT_TRUE(waitUntil([&] { return began->load(); }));
    if (exitCommand) main->runCommand("退出");
    else test::queued::closeRequest(main);
    ASSERT_TRUE(waitUntil([&] { return app->programEnding; }));

    EXPECT_TRUE(*interrupted);
    EXPECT_FALSE(continued);
    expectEndedWithTheExitBackup();
    nextStart();  // after 退出 the program's connection closes as the program ends
    EXPECT_FALSE(journalLeft());
  }
}

// A restore replaces the data file under the holding window, which refuses a close of its own.
// A close of the main window asked meanwhile is taken once the restore's work has ended: the
// data are then as they were or wholly the backup's, nothing on its way is left, and the program
// ends with its exit backup.
TEST_F(ProgramEndDuringWork, ACloseAskedDuringARestoreIsTakenOnceItEndsWhole) {
  const QString data = home.file("data.mdb");
  for (const bool replacedFirst : {false, true}) {
    SCOPED_TRACE(replacedFirst ? "asked once data.mdb was replaced" : "asked before the file work");
    ASSERT_NO_FATAL_FAILURE(startShop());
    const QString early = home.file("备份/早.bf");
    scripted.files = {early};
    main->runCommand("备份数据");
    ASSERT_TRUE(QFile::exists(early));
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES ('乙')"));

    std::atomic<bool> held = false, closeAsked = false;
    auto hold = [&] {
      if (!held.exchange(true)) waitOnWorker([&] { return closeAsked.load(); });
    };
    if (replacedFirst) {
      // Right after the backup took data.mdb's place (the folder is synced then).
      files::setFolderSyncObserver([&, data](const QString& folder) {
        if (folder == home.path() && !QFile::exists(data + ".restore")) hold();
      });
    } else {
      // The file work runs with no connection; the journal folded before it with one.
      ui::Busy::setWorkerHook([&](db::Connection& c) {
        if (!c.isOpen()) hold();
      });
    }
    const test::WorkEndsLater later;
    scripted.records.clear();
    scripted.files = {early};
    main->runCommand("还原数据");
    ASSERT_TRUE(waitUntil([&] { return held.load(); }));
    QPointer<ui::HoldingWindow> holding = main->findChild<ui::HoldingWindow*>();
    ASSERT_TRUE(holding && holding->isVisible());
    test::queued::closeRequest(holding);
    QCoreApplication::processEvents();
    EXPECT_TRUE(holding && holding->isVisible());
    // Held inside the commit that replaces data.mdb, the worker goes on first: the close waits
    // for that commit, which stands.
    if (replacedFirst) closeAsked = true;
    EXPECT_FALSE(main->close()) << "taken once the work has ended";
    closeAsked = true;
    ASSERT_TRUE(waitUntil([&] { return app->programEnding; }));

    EXPECT_TRUE(holding.isNull());
    EXPECT_EQ(scripted.messageTexts(), QStringList{});
    expectEndedWithTheExitBackup();
    EXPECT_FALSE(QFile::exists(data + ".restore"));
    EXPECT_FALSE(journalLeft());
    EXPECT_EQ(QFile::exists(home.file("备份/还原前备份.bf")), replacedFirst);
    files::setFolderSyncObserver({});
    ui::Busy::setWorkerHook({});
    nextStart();
    EXPECT_EQ(suppliersInTheFile(), replacedFirst ? 1 : 2);
  }
}

// A command that replaces the data file waits under its holding window for another window's
// work; the main window closed meanwhile stops that work and ends the program, and the command
// never begins: nothing is asked, nothing replaced.
TEST_F(ProgramEndDuringWork, ACommandWaitingForOtherWorkNeverBeginsOnceTheProgramEnds) {
  ASSERT_NO_FATAL_FAILURE(startShop());
  auto* reading = new QWidget;
  main->mdiArea()->addSubWindow(reading)->show();
  const test::WorkEndsLater later;
  ui::Busy::start(
      reading, app->DbConnection, [](db::Connection&) { waitOnWorker([] { return db::WorkStopRequested(); }); },
      [] {});
  scripted.answers = {prompts::Answer::Yes};
  main->runCommand("清空数据");
  ASSERT_TRUE(main->findChild<ui::HoldingWindow*>());
  EXPECT_FALSE(main->close()) << "taken once the other work has given up";
  ASSERT_TRUE(waitUntil([&] { return app->programEnding; }));
  ASSERT_TRUE(test::waitIdle());
  QCoreApplication::processEvents();

  EXPECT_EQ(scripted.messageTexts(), QStringList{});
  EXPECT_FALSE(main->findChild<ui::HoldingWindow*>());
  EXPECT_FALSE(QFile::exists(home.file("备份/清空前备份.bf")));
  expectEndedWithTheExitBackup();
  nextStart();
  EXPECT_EQ(suppliersInTheFile(), 1);
}

}  // namespace
