/*
 * Extends FrameFixture with a test-set clock and the daily-business commands registered. SetUp
 * points the sales clock at the member now and switches printing to PDF; start() then launches the
 * program and logs in as the administrator. The helpers run SQL through the app's connection, and
 * exec stops on failure, reporting the statement and the error. TearDown deletes reminder windows
 * and then undoes the clock and printing overrides.
 */
#pragma once
// The running program with the daily-business commands registered, logged in as the
// administrator, with a clock the test sets.
#include "frame/OpenMdiChild.h"
#include "sales/Clock.h"
#include "sales/DailyBusinessCommands.h"
#include "sales/Reminders.h"
#include "sales/TextPrinting.h"
#include "tests/frame/FrameFixture.h"

namespace sk::test {

class SalesFixture : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    now = QDateTime(QDate(2024, 5, 7), QTime(9, 0));
    // The clock reads now on each call, so a test moves time by assigning now after SetUp.
    sales::setClockForTests([this] { return now; });
    sales::setPrintToPdfForTests(true);
    sales::clearReminderItemsPassedOver();
    sales::RegisterDailyBusinessCommands();
    registered << "待办事项" << "业务日记" << ScheduleNextReminderCommand << ReminderTickCommand;
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "ReminderWindow") delete w;
    FrameFixture::TearDown();
    sales::setClockForTests({});
    sales::setPrintToPdfForTests(false);
  }

  void start() {
    startUp();
    logInAs("系统管理员");
    main->resize(1000, 700);
  }

  db::Connection& db() { return app->DbConnection; }
  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(db().execute(sql, args)) << sql.toStdString() << ": " << db().lastError().toStdString();
  }
  QVariant scalar(const QString& sql, const QVariantList& args = {}) { return db().query(sql, args).scalar(); }

  template <class W>
  W* open(const QString& command) {
    main->runCommand(command);
    // Lets the command's window appear before FindMdiChild looks for it.
    QApplication::processEvents();
    return FindMdiChild<W>();
  }

  QDateTime now;
};

}  // namespace sk::test
