// Deleting many goods from 商品管理's list: 全部, Ctrl+A (or a block of rows), 删除, 是. The rows
// leave the list in one operation whatever their number, and the counts shown are what the file
// holds afterwards; the delete goes in parts, and closing the window during it stops it after
// the part running, the file holding exactly the parts done.
#include "StockFixture.h"
#include "lists/ListPane.h"
#include "lists/RecordDelete.h"
#include "platform/db/BesideWork.h"
#include "stock/GoodsListWindow.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <atomic>
#include <sqlite3.h>

namespace sk::test {
namespace {

using stock::GoodsListWindow;

// While alive, counts the commits of the connections that work beside the window thread runs
// on, and calls held(n) on the worker after the n-th commit (the file is free again then).
class WorkerCommits {
 public:
  explicit WorkerCommits(std::function<void(int)> held = {}) : held_(std::move(held)) {
    ui::Busy::setWorkerHook([this](db::Connection& c) { sqlite3_wal_hook(c.handle(), &committed, this); });
  }
  ~WorkerCommits() {
    ui::Busy::setWorkerHook({});
    db::BesideWorkers::instance().closeConnections({});
  }
  WorkerCommits(const WorkerCommits&) = delete;
  WorkerCommits& operator=(const WorkerCommits&) = delete;
  std::atomic<int> n = 0;

 private:
  static int committed(void* self, sqlite3*, const char*, int) {
    auto* me = static_cast<WorkerCommits*>(self);
    const int now = ++me->n;
    if (me->held_) me->held_(now);
    return SQLITE_OK;
  }
  std::function<void(int)> held_;
};

class GoodsDelete : public StockFixture {
 protected:
  // n goods, IDs 1 … n.
  void addManyGoods(int n) {
    exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?) "
         "insert into SPSJ (ID, TM, HH, MC, LB, BJ, CBJ, JF, ZK) "
         "select i, printf('69%011d', i), printf('%06d', i), '商品' || i, '', 79, 50, 79, 1 from k",
         {n});
  }
  // The window on every goods item (全部).
  GoodsListWindow* openAll() {
    auto* w = activate(new GoodsListWindow(nullptr, {}));
    w->selectCategory(0);
    w->listPane()->showAll();
    sk::test::waitIdle();
    return w;
  }
  static ui::ReportList* list(GoodsListWindow* w) { return w->listPane()->list(); }
  static void selectFirst(GoodsListWindow* w, int rows) {
    ui::ReportList* l = list(w);
    const QItemSelection block(l->model()->index(0, 0), l->model()->index(rows - 1, l->columnCount() - 1));
    l->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
};

// 10,000 rows selected and deleted: the list hands over what is left in one reset (no row at a
// time, no selection walked row by row), and the page box, the status bar and the query say
// what the file now holds: every row of 全部, or 10,000 of 10,300.
TEST_F(GoodsDelete, TenThousandRowsLeaveInOneOperationAndTheCountIsWhatIsLeft) {
  struct Case {
    int goods;
    int left;
  } cases[] = {{10000, 0}, {10300, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goods);
    exec("delete from SPSJ");
    addManyGoods(c.goods);
    QPointer<GoodsListWindow> w = openAll();
    ASSERT_EQ(list(w)->rowCount(), c.goods);
    EXPECT_EQ(w->findChild<QLineEdit*>("编辑框1")->text(), QStringLiteral("共%1条记录").arg(c.goods));
    selectFirst(w, 10000);
    host.status.clear();
    QAbstractItemModel* model = list(w)->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset), removed(model, &QAbstractItemModel::rowsRemoved),
        layouts(model, &QAbstractItemModel::layoutChanged), changed(model, &QAbstractItemModel::dataChanged);
    scripted.answers = {prompts::Answer::Yes};
    w->DeleteGoods();
    ASSERT_TRUE(sk::test::waitIdle());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(removed.count() + layouts.count() + changed.count(), 0);
    EXPECT_EQ(count("SPSJ"), c.left);
    ASSERT_EQ(list(w)->rowCount(), c.left);
    if (c.left > 0) EXPECT_EQ(list(w)->itemData(0), 10001);
    EXPECT_EQ(w->listPane()->shown().recordCount, c.left);
    EXPECT_EQ(w->findChild<QLineEdit*>("编辑框1")->text(), QStringLiteral("共%1条记录").arg(c.left));
    EXPECT_EQ(host.status.last(), QStringLiteral("2:★即时信息：共 %1 条记录").arg(c.left));
    delete w.data();
  }
}

// The delete goes in parts, each its own commit; the window closed after the first part stops
// it there: the file holds exactly that part's delete, and the window closes.
TEST_F(GoodsDelete, ClosingTheWindowStopsTheDeleteAfterThePartRunning) {
  const int goods = 3 * lists::kDeletePartIds;
  addManyGoods(goods);
  QPointer<GoodsListWindow> w = openAll();
  ASSERT_EQ(list(w)->rowCount(), goods);
  selectFirst(w, goods);
  WorkEndsLater later;
  WorkerCommits commits([](int n) {
    if (n == 1) waitOnWorker([] { return db::WorkStopRequested(); });
  });
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteGoods();
  ASSERT_TRUE(waitUntil([&] { return commits.n >= 1; }));
  EXPECT_TRUE(ui::Busy::busy(w));
  queued::closeRequest(w);
  ASSERT_TRUE(waitUntil([&] { return !w || !w->isVisible(); }));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(commits.n, 1);
  EXPECT_EQ(count("SPSJ"), goods - lists::kDeletePartIds);
  EXPECT_EQ(scalar("select min(ID) from SPSJ").toInt(), lists::kDeletePartIds + 1);
  EXPECT_TRUE(scripted.messageTexts().size() == 1) << scripted.messageTexts().join('\n').toStdString();
}

// A part the database refuses (here a rule of the file's own) ends the delete: the error is
// told, the parts done before it stay done, and the list shows what the file holds.
TEST_F(GoodsDelete, ARefusedPartIsToldAndThePartsBeforeItStay) {
  const int goods = 2 * lists::kDeletePartIds;
  addManyGoods(goods);
  exec(QStringLiteral("create trigger keep_one before delete on SPSJ when old.ID = %1 "
                      "begin select raise(abort, 'kept'); end")
           .arg(lists::kDeletePartIds + 100));
  QPointer<GoodsListWindow> w = openAll();
  selectFirst(w, goods);
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteGoods();
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(scripted.messageTexts().size(), 2);
  EXPECT_TRUE(scripted.messageTexts().last().startsWith(QStringLiteral("数据库操作没有完成")))
      << scripted.messageTexts().last().toStdString();
  EXPECT_EQ(count("SPSJ"), goods - lists::kDeletePartIds);
  ASSERT_EQ(list(w)->rowCount(), goods - lists::kDeletePartIds);
  EXPECT_EQ(list(w)->itemData(0), lists::kDeletePartIds + 1);
  EXPECT_EQ(w->findChild<QLineEdit*>("编辑框1")->text(), QStringLiteral("共%1条记录").arg(goods - lists::kDeletePartIds));
}

}  // namespace
}  // namespace sk::test
