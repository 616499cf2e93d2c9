// What 销售管理's list costs the database and the till: a new node of the date tree is counted
// once (beside the window thread, never first on it), and a delete of many lines goes in parts,
// between which a sale saved at the till goes through at once.
#include "SalesManagementFixture.h"
#include "lists/ListPane.h"
#include "lists/RecordDelete.h"
#include "platform/db/BesideWork.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesManagementCommands.h"
#include "sales/TicketSave.h"
#include "tests/support/BusyWork.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QItemSelectionModel>
#include <QMutex>
#include <QTreeWidget>
#include <atomic>
#include <sqlite3.h>

namespace sk::test {
namespace {

using sales::SalesListWindow;

class SalesListReads : public SalesManagementFixture {
 protected:
  void SetUp() override {
    SalesManagementFixture::SetUp();
    buildShop();
  }
  SalesListWindow* openList() {
    auto* w = activate(new SalesListWindow);
    w->FillSalesTree();
    waitIdle();
    return w;
  }
  static QTreeWidgetItem* child(QTreeWidgetItem* item, const QString& text) {
    for (int i = 0; item && i < item->childCount(); ++i)
      if (item->child(i)->text(0) == text) return item->child(i);
    return nullptr;
  }
};

// Writes down the statements that count rows on the program's connection and on the workers'.
class Counts {
 public:
  explicit Counts(sqlite3* main) : main_(main) {
    trace(main_);
    ui::Busy::setWorkerHook([this](db::Connection& c) { trace(c.handle()); });
  }
  ~Counts() {
    sqlite3_trace_v2(main_, 0, nullptr, nullptr);
    ui::Busy::setWorkerHook({});
    db::BesideWorkers::instance().closeConnections({});
  }
  QStringList seen() {
    QMutexLocker lock(&mutex_);
    return seen_;
  }

 private:
  void trace(sqlite3* db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &statement, this); }
  static int statement(unsigned, void* self, void* st, void*) {
    auto* me = static_cast<Counts*>(self);
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st)));
    if (sql.startsWith(QLatin1String("select count(*)"), Qt::CaseInsensitive) && !sql.contains("sqlite_master")) {
      QMutexLocker lock(&me->mutex_);
      me->seen_ << sql;
    }
    return 0;
  }
  sqlite3* main_;
  QMutex mutex_;
  QStringList seen_;
};

// A month of the date tree clicked: its lines are counted by one statement, and the count is
// the one the list shows; so is a year. The work ends later, from the event loop, as at a large
// shop.
TEST_F(SalesListReads, ANewNodeIsCountedOnce) {
  SalesListWindow* w = openList();
  QTreeWidgetItem* year = child(w->tree()->topLevelItem(0), "2024");
  ASSERT_TRUE(year);
  struct Case {
    QTreeWidgetItem* node;
    int lines;
  } cases[] = {{child(year, "3"), 3}, {year, 5}};
  WorkEndsLater later;
  for (const Case& c : cases) {
    ASSERT_TRUE(c.node);
    SCOPED_TRACE(c.node->text(0).toStdString());
    Counts counts(db().handle());
    w->tree()->setCurrentItem(c.node);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(counts.seen().size(), 1) << counts.seen().join('\n').toStdString();
    EXPECT_EQ(w->listPane()->shown().recordCount, c.lines);
    EXPECT_EQ(w->listPane()->list()->rowCount(), c.lines);
  }
}

// 全部 of many lines, every one selected, 删除: the lines go in parts. A sale saved at the till
// after the first part (the delete held there) goes through at once and is not refused; the
// delete then goes on to its end, the sale's line left.
TEST_F(SalesListReads, ASaleSavedDuringALongDeleteGoesThroughBetweenItsParts) {
  exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?) "
       "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
       "select '非会员', 'T1', 'OK', '2024-02-01 10:00:00', 100, 50, 1, 100, 0, 100 + i, '现金', 1 from k",
       {3 * lists::kDeletePartIds});
  const int lines = int(count("XSSJ"));
  SalesListWindow* w = openList();
  w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
  w->listPane()->showAll();
  ASSERT_TRUE(waitIdle());
  ui::ReportList* list = w->listPane()->list();
  ASSERT_EQ(list->rowCount(), lines);
  list->selectAll();

  WorkEndsLater later;
  std::atomic<int> commits = 0;
  std::atomic<bool> saved = false;
  struct Hold {
    std::atomic<int>* commits;
    std::atomic<bool>* saved;
  } hold{&commits, &saved};
  ui::Busy::setWorkerHook([&hold](db::Connection& c) {
    sqlite3_wal_hook(
        c.handle(),
        [](void* h, sqlite3*, const char*, int) {
          auto* me = static_cast<Hold*>(h);
          if (++*me->commits == 1) waitOnWorker([me] { return me->saved->load(); });
          return SQLITE_OK;
        },
        &hold);
  });
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteSalesRecords();
  ASSERT_TRUE(waitUntil([&] { return commits >= 1; }));
  EXPECT_TRUE(ui::Busy::busy(w));
  sales::TicketRecord ticket{900, QStringLiteral("非会员"), QStringLiteral("OK"), QStringLiteral("现金"), {}};
  ticket.lines << sales::SavedLine{QStringLiteral("T2"), 150, 80, 1, 1, 150, 0};
  const bool ok = sales::SaveTicketLines(db(), ticket);
  saved = true;
  EXPECT_TRUE(ok) << db().lastError().toStdString();
  ASSERT_TRUE(waitIdle());
  ui::Busy::setWorkerHook({});
  db::BesideWorkers::instance().closeConnections({});
  EXPECT_GE(commits, lines / lists::kDeletePartIds);
  EXPECT_EQ(column("select SPTM from XSSJ"), QStringList{"T2"});
  EXPECT_EQ(list->rowCount(), 0);
}

}  // namespace
}  // namespace sk::test
