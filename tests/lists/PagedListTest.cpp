#include "ListsFixture.h"
#include "lists/ListColumns.h"
#include "lists/PagedList.h"
#include "platform/db/BesideWork.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <thread>

namespace sk::test {
namespace {

// A staff list window's list and pager, with n staff rows (every third one a woman).
class PagedListTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    exec("delete from TSSJ");
    db().begin();
    for (int i = 1; i <= rows(); ++i)
      exec("insert into TSSJ (ID, XM, XB, BM) values (?, ?, ?, '营业员')",
           {i, QStringLiteral("员工%1").arg(i, 3, 10, QChar('0')), i % 3 == 0 ? "女" : "男"});
    db().commit();
    window.resize(600, 400);
    list = new ui::ReportList(&window);
    list->setObjectName("超级列表框1");
    panel = new QWidget(&window);
    panel->setObjectName("图片框1");
    panel->hide();
    pager = {panel, new QPushButton("首页", panel), new QPushButton("上页", panel), new QPushButton("下页", panel),
             new QPushButton("尾页", panel), new QLineEdit("共111111条数据", panel)};
    fields = lists::LoadListColumns(list, 1);
    window.show();
  }
  virtual int rows() const { return 250; }

  std::vector<bool> buttons() const {
    return {pager.first->isEnabled(), pager.previous->isEnabled(), pager.next->isEnabled(), pager.last->isEnabled()};
  }

  QWidget window;
  ui::ReportList* list = nullptr;
  QWidget* panel = nullptr;
  lists::PagerControls pager;
  QString fields;
};

TEST_F(PagedListTest, PagesThroughTwoHundredFiftyRowsAtOneHundredAPage) {
  lists::PagedQuery q("select " + fields + " from TSSJ", {}, "TSSJ.ID");
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(q.recordCount, 250);
  EXPECT_EQ(list->rowCount(), 100);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(pager.pageBox->text(), "1/3页");
  EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(list->text(0, 1), "员工001");
  EXPECT_EQ(list->itemData(0), 1);
  EXPECT_EQ(host_.status.last(), "2:★即时信息：共 250 条记录");

  q.nextPage();
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(pager.pageBox->text(), "2/3页");
  EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(list->itemData(0), 101);

  q.lastPage();
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(list->rowCount(), 50);
  EXPECT_EQ(pager.pageBox->text(), "3/3页");
  EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(list->itemData(49), 250);

  q.previousPage();
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(pager.pageBox->text(), "2/3页");
  q.firstPage();
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(pager.pageBox->text(), "1/3页");
  EXPECT_EQ(host_.busy.first(), "show1");
  EXPECT_EQ(host_.busy.last(), "hide1");
}

TEST_F(PagedListTest, OnePageOrPageSizeZeroHidesThePager) {
  panel->show();
  lists::PagedQuery q("select " + fields + " from TSSJ where TSSJ.ID <= ?", {100});
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(q.recordCount, 100);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(list->rowCount(), 100);
  EXPECT_TRUE(list->updatesEnabled());

  panel->show();
  lists::PagedQuery all("select " + fields + " from TSSJ");
  lists::FillPagedList(list, all, 0, pager);
  EXPECT_EQ(all.recordCount, 250);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(list->rowCount(), 250);
}

TEST_F(PagedListTest, EmptyResultShowsNoRowsAndZeroRecords) {
  panel->show();
  list->addRow({"old"});
  lists::PagedQuery q("select " + fields + " from TSSJ where TSSJ.XM = ?", {"没有这个人"});
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(q.recordCount, 0);
  EXPECT_EQ(list->rowCount(), 0);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(host_.status.last(), "2:★即时信息：共 0 条记录");
}

TEST_F(PagedListTest, QueryThatFailsLeavesTheListEmpty) {
  lists::PagedQuery q("select nothing from nowhere");
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(q.recordCount, 0);
  EXPECT_EQ(list->rowCount(), 0);
  EXPECT_EQ(host_.status.last(), "2:★即时信息：共 0 条记录");
  // Saved text is data: a statement that writes never runs.
  lists::PagedQuery evil("delete from TSSJ");
  lists::FillPagedList(list, evil, 100, pager);
  EXPECT_EQ(db().query("select count(*) from TSSJ").scalar().toInt(), 250);
}

TEST_F(PagedListTest, RowIconRuleMarksMatchingRows) {
  lists::PagedQuery q("select " + fields + " from TSSJ where TSSJ.ID <= 6 order by TSSJ.ID");
  lists::FillPagedList(list, q, 100, pager, lists::RowIconRule{"性别", "女"});
  std::vector<int> images;
  for (int r = 0; r < list->rowCount(); ++r) images.push_back(list->rowImage(r));
  EXPECT_EQ(images, (std::vector<int>{0, 0, 1, 0, 0, 1}));
  q.close();
  lists::FillPagedList(list, q, 100, pager);
  for (int r = 0; r < list->rowCount(); ++r) EXPECT_EQ(list->rowImage(r), 0);
}

TEST_F(PagedListTest, DetailFillLeavesTheStatusBarAlone) {
  lists::PagedQuery q("select " + fields + " from TSSJ");
  lists::FillPagedDetailList(list, q, 100, pager);
  EXPECT_EQ(q.recordCount, 250);
  EXPECT_TRUE(host_.status.isEmpty());
  EXPECT_EQ(host_.busy, (QStringList{"show2", "hide2"}));
}

// A click on a command and keys typed while a page fills are dropped, whether the window
// system queued them as it does the operator's input or they were handed straight to the
// widget: not taken during the fill, and not after it either. The fill returns at once, its
// rows going in when its work beside the window thread ends.
TEST_F(PagedListTest, InputMadeWhileAPageFillsIsDropped) {
  WorkEndsLater later;
  int nextClicked = 0;
  QObject::connect(pager.next, &QPushButton::clicked, [&] { ++nextClicked; });
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  lists::PagedQuery q("select " + fields + " from TSSJ", {}, "TSSJ.ID");
  std::atomic<bool> made = false;
  const test::OnWorkerConnections hold({}, [&] { waitOnWorker([&] { return made.load(); }); });
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(host_.busy, QStringList{"show1"});
  EXPECT_EQ(list->rowCount(), 0);
  EXPECT_EQ(q.recordCount, -1) << "the query changes only as its rows go in";
  pager.pageBox->setFocus();
  queued::click(pager.next);
  queued::keys(pager.pageBox, "3");
  QTest::mouseClick(pager.next, Qt::LeftButton);
  QTest::keyClicks(pager.pageBox, "2");
  QCoreApplication::processEvents();  // the queued input arrives while the work is held
  made = true;
  ASSERT_TRUE(waitIdle());
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(nextClicked, 0);
  EXPECT_EQ(pager.pageBox->text(), "1/3页");
  EXPECT_EQ(q.recordCount, 250);
  EXPECT_EQ(list->itemData(0), 1);
  EXPECT_EQ(host_.busy, (QStringList{"show1", "hide1"}));
}

// The list's window closed while a new query is read: the work stops, its rows never go in, the
// query stays as it was, and the busy picture goes.
TEST_F(PagedListTest, AFillWhoseWindowClosesPutsNothingIn) {
  WorkEndsLater later;
  list->addRow({"old"});
  lists::PagedQuery q("select " + fields + " from TSSJ", {}, "TSSJ.ID");
  std::atomic<bool> began = false;
  const test::OnWorkerConnections hold({}, [&] {
    began = true;
    waitOnWorker([] { return db::WorkStopRequested(); });
  });
  bool done = false;
  lists::FillPagedList(list, q, 100, pager, std::nullopt, [&](bool) { done = true; });
  ASSERT_TRUE(waitUntil([&] { return began.load(); }));
  queued::closeRequest(&window);
  ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
  ASSERT_TRUE(waitIdle());
  EXPECT_FALSE(done);
  EXPECT_EQ(list->rowCount(), 1);
  EXPECT_EQ(q.recordCount, -1);
  EXPECT_EQ(host_.busy, (QStringList{"show1", "hide1"}));
  EXPECT_TRUE(host_.status.isEmpty());
}

// Two fills of one list begun before either ended, ending in either order: the rows and the
// count of the one begun last go in, and the other's continuation never runs.
TEST_F(PagedListTest, OfTwoFillsOfOneListTheLastBegunWins) {
  WorkEndsLater later;
  for (const bool lastEndsFirst : {true, false}) {
    SCOPED_TRACE(lastEndsFirst ? "the last begun ends first" : "the first begun ends first");
    std::atomic<int> pieces = 0;
    std::atomic<bool> goFirst = false, goLast = false;
    const test::OnWorkerConnections hold({}, [&] {
      const int n = ++pieces;
      waitOnWorker([&] { return n == 1 ? goFirst.load() : goLast.load(); });
    });
    lists::PagedQuery women("select " + fields + " from TSSJ where XB = ?", {"女"}, "TSSJ.ID");
    lists::PagedQuery first10("select " + fields + " from TSSJ where TSSJ.ID <= 10", {}, "TSSJ.ID");
    QStringList done;
    int ended = 0;
    ui::Busy::setObserver([&](QWidget*, bool begins) { ended += begins ? 0 : 1; });
    lists::FillPagedList(list, women, 100, pager, std::nullopt, [&](bool) { done << "women"; });
    lists::FillPagedList(list, first10, 100, pager, std::nullopt, [&](bool) { done << "first10"; });
    (lastEndsFirst ? goLast : goFirst) = true;
    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    (lastEndsFirst ? goFirst : goLast) = true;
    ASSERT_TRUE(waitIdle());
    ui::Busy::setObserver({});
    EXPECT_EQ(done, QStringList{"first10"});
    EXPECT_EQ(first10.recordCount, 10);
    EXPECT_EQ(women.recordCount, -1);
    EXPECT_EQ(list->rowCount(), 10);
    EXPECT_EQ(host_.status.last(), "2:★即时信息：共 10 条记录");
    EXPECT_EQ(host_.busy.last(), "hide1");
  }
}

class TwoPagesTest : public PagedListTest {
  int rows() const override { return 200; }
};

TEST_F(TwoPagesTest, SecondOfTwoPagesIsFull) {
  lists::PagedQuery q("select " + fields + " from TSSJ");
  lists::FillPagedList(list, q, 100, pager);
  q.nextPage();
  lists::FillPagedList(list, q, 100, pager);
  EXPECT_EQ(list->rowCount(), 100);
  EXPECT_EQ(pager.pageBox->text(), "2/2页");
  EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false, false}));
}

TEST(CurrentPageNumber, ReadsAndCleansThePageBox) {
  struct Case {
    const char* text;
    int page;
    const char* after;
  } cases[] = {{"12/30页", 12, "12/30页"}, {"3/10页", 3, "3/10页"}, {"5页", 5, "5"},
               {"页", 0, ""},              {"abc", 0, "abc"},     {"共111111条数据", 0, "共111111条数据"}};
  for (const Case& c : cases) {
    QLineEdit box(QString::fromUtf8(c.text));
    EXPECT_EQ(lists::CurrentPageNumber(&box), c.page) << c.text;
    EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.text;
  }
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The pages past the middle are read from the end, in the order turned round: every page
// shows the same rows in the same order as the whole list read forwards, the short last one too.
TEST_F(PagedListTest, PagesPastTheMiddleReadFromTheEndShowTheSameRows) {
  // paged: the page as the pager shows it; else that page's rows of the whole list, read at once.
  auto pageRows = [this](bool paged, int page, int size) {
    lists::PagedQuery q("select " + fields + " from TSSJ", {}, "TSSJ.XB desc, TSSJ.ID");
    lists::FillPagedList(list, q, paged ? size : 0, pager);
    if (paged) {
      q.page = page;
      lists::FillPagedList(list, q, size, pager);
    }
    const int first = paged ? 0 : (page - 1) * size;
    const int last = paged ? list->rowCount() : std::min(list->rowCount(), page * size);
    QStringList out;
    for (int r = first; r < last; ++r) out << QString::number(list->itemData(r)) + list->text(r, 1);
    return out;
  };
  for (const auto& [page, size] : {std::pair{1, 100}, {2, 100}, {3, 100}, {3, 120}, {7, 40}, {5, 40}}) {
    const QStringList forwards = pageRows(false, page, size);
    EXPECT_EQ(pageRows(true, page, size), forwards) << page << " of " << size;
    EXPECT_FALSE(forwards.isEmpty());
  }
  EXPECT_EQ(pageRows(true, 3, 100).size(), 50);
  EXPECT_EQ(pageRows(true, 3, 120).size(), 10);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

TEST(PagedOrder, MakesOrdersTotalAndTurnsThemRound) {
  struct Case {
    const char* order;
    const char* total;
    const char* reversed;
  } cases[] = {
      {"", "", ""},
      {"SPSJ.ID", "SPSJ.ID", "SPSJ.ID desc"},
      {"PH desc, ID desc", "PH desc, ID desc", "PH asc, ID asc"},
      {"KHSJ.ID, XSSJ.ID", "KHSJ.ID, XSSJ.ID", "KHSJ.ID desc, XSSJ.ID desc"},
      {"PH desc, ID", "PH desc, ID", "PH asc, ID desc"},
      {"CLSJ,TXSJ", "CLSJ, TXSJ, ID", "CLSJ desc, TXSJ desc, ID desc"},
      {"GLSR DESC", "GLSR DESC, ID", "GLSR asc, ID desc"},
      {"MC collate zh desc", "MC collate zh desc, ID", "MC collate zh asc, ID desc"},
      {"RQ nulls last, rowid", "RQ nulls last, rowid", "RQ desc nulls first, rowid desc"},
      {"RQ asc nulls first", "RQ asc nulls first, ID", "RQ desc nulls last, ID desc"},
      {"substr(XSRQ, 1, 7) desc, JE", "substr(XSRQ, 1, 7) desc, JE, ID", "substr(XSRQ, 1, 7) asc, JE desc, ID desc"},
      {"IDX, \"ID\"", "IDX, \"ID\"", "IDX desc, \"ID\" desc"},
      {"description", "description, ID", "description desc, ID desc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lists::TotalOrder(c.order), QString::fromUtf8(c.total)) << c.order;
    EXPECT_EQ(lists::ReversedOrder(lists::TotalOrder(c.order)), QString::fromUtf8(c.reversed)) << c.order;
  }
  EXPECT_EQ(lists::TotalOrder("CLSJ", "rowid"), "CLSJ, rowid");
}

TEST(PagedOrder, FindsTheOneTableOfAPlainSelect) {
  struct Case {
    const char* sql;
    const char* table;
  } cases[] = {
      {"select XSSJ.ID, KHXM from XSSJ", "XSSJ"},
      {"SELECT ID,XM FROM KHSJ where (\nXM like '张%'\n)", "KHSJ"},
      {"select ID from XSSJ where KHXM = ? or SPTM like ?;", "XSSJ"},
      {"select ID from KHSJ, XSSJ where KHSJ.XM = XSSJ.KHXM", ""},
      {"select ID from XSSJ where ID in (select ID from JFGL)", ""},
      {"select ID from JFGL union all select ID from XSSJ", ""},
      {"select KHXM, sum(JE) from XSSJ group by KHXM", ""},
      {"select ID from (select ID from KHSJ)", ""},
      {"select ID from XSSJ order by ID", ""},
      {"select ID from XSSJ limit 5", ""},
      {"select ID from XSSJ join SPSJ on SPTM = TM", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::PlainSelectTable(c.sql), QString::fromUtf8(c.table)) << c.sql;
}

// Staff stored in another order than their IDs (rowid is not ID), with ties and empty
// birthdays: every page of every order shows the rows that the order gave before pages were
// read from the end (ties in stored order), the pages read from the end included.
class PagedOrderTest : public PagedListTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    exec("delete from TSSJ");
    db().begin();
    for (int i = 0; i < 230; ++i) {
      const int id = (i * 97) % 230 + 1;  // every ID once, out of order
      exec("insert into TSSJ (ID, XM, XB, BM, GLSR) values (?, ?, ?, '营业员', ?)",
           {id, QStringLiteral("员工%1").arg(id, 3, 10, QChar('0')), id % 3 == 0 ? "女" : "男",
            id % 4 == 0 ? QVariant() : QVariant(QStringLiteral("19%1-01-01 00:00:00").arg(70 + id % 7))});
    }
    db().commit();
    window.resize(600, 400);
    list = new ui::ReportList(&window);
    panel = new QWidget(&window);
    pager = {panel, new QPushButton("首页", panel), new QPushButton("上页", panel), new QPushButton("下页", panel),
             new QPushButton("尾页", panel), new QLineEdit(panel)};
    fields = lists::LoadListColumns(list, 1);
    window.show();
  }

  static QString rowText(qint64 id, const QString& name) { return QString::number(id) + ":" + name; }

  std::string shown(lists::PagedQuery& q, int page, int size) {
    q.page = page;
    lists::FillPagedList(list, q, size, pager);
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) out << rowText(list->itemData(r), list->text(r, 1));
    return out.join(' ').toStdString();
  }

  // The page as one statement read it before: the order as given, LIMIT and OFFSET.
  std::string before(const QString& sql, const QString& order, int page, int size) {
    const db::Recordset rs = db().query(sql + (order.isEmpty() ? QString() : " order by " + order) + " limit ? offset ?",
                                        {size, (page - 1) * size});
    QStringList out;
    for (const QVariantList& r : rs.rows()) out << rowText(r[0].toLongLong(), r[1].toString());
    return out.join(' ').toStdString();
  }
};

TEST_F(PagedOrderTest, PagesReadFromEitherEndShowTheRowsOfBefore) {
  const QString sql = "select " + fields + " from TSSJ";
  ASSERT_TRUE(fields.startsWith("TSSJ.ID,TSSJ.XM")) << fields.toStdString();
  for (const QString order : {"", "TSSJ.XB desc", "GLSR", "GLSR desc", "XB, GLSR desc", "TSSJ.ID desc",
                              "GLSR nulls last", "BM"}) {
    for (const int size : {100, 40, 7}) {
      lists::PagedQuery q(sql, {}, order);
      lists::FillPagedList(list, q, size, pager);
      ASSERT_EQ(q.pageCount, (230 + size - 1) / size);
      for (int page = 1; page <= q.pageCount; ++page)
        ASSERT_EQ(shown(q, page, size), before(sql, order, page, size)) << order.toStdString() << ", page " << page
                                                                        << " of " << size;
    }
  }
}

// A query of more than one table cannot be read by rowid: ties go by its ID field, and an
// order of none stays as the statement gives it, read forwards only.
TEST_F(PagedOrderTest, OtherQueriesBreakTiesByTheirId) {
  const QString sql = "select * from (select ID, XM, XB from TSSJ)";
  lists::PagedQuery q(sql, {}, "XB desc");
  lists::FillPagedList(list, q, 50, pager);
  EXPECT_TRUE(q.rowKey.isEmpty());
  EXPECT_EQ(shown(q, 5, 50), before(sql, "XB desc, ID", 5, 50));
  EXPECT_EQ(shown(q, 2, 50), before(sql, "XB desc, ID", 2, 50));
  lists::PagedQuery unordered(sql);
  lists::FillPagedList(list, unordered, 50, pager);
  EXPECT_EQ(shown(unordered, 5, 50), before(sql, "", 5, 50));
}

}  // namespace
}  // namespace sk::test
