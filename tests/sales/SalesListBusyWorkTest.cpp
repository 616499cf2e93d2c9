// 销售管理 busy at a large shop (150,000 sales lines): what is clicked or typed into it while it
// works out a statistic, fills one page of a search, builds a tree, sorts or exports is dropped,
// and nothing of it runs afterwards, whether or not the work lets messages run; what was typed
// before the work began and what comes after it is taken, and 销售单 beside it takes what is
// typed into it meanwhile. A key pressed during the work and held past its end stays dropped
// until it is released. The input is queued through the window system as busy work for the
// window begins and as it is about to end, so it is made during the work by its own time.
#include "SalesFixture.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/SidePane.h"
#include "lists/StatisticsPane.h"
#include "lists/CategoryTreePane.h"
#include "platform/db/BesideWork.h"
#include "sales/CashDrawerListWindow.h"
#include "sales/CustomerCommands.h"
#include "sales/CustomerListWindow.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesManagementCommands.h"
#include "sales/SalesStatistics.h"
#include "sales/SalesTicketWindow.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <atomic>
#include <functional>
#include <thread>

namespace sk::test {
namespace {

using sales::SalesListWindow;
namespace queued = sk::test::queued;

// The barcode of the one-page search: 12 lines among all the others.
const QString kSearched = QStringLiteral("6901234567892");

class SalesListBusy : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    sales::RegisterSalesManagementCommands();
    registered << "销售管理" << "钱箱管理";
    start();
    fillShop();
    w = open<SalesListWindow>("销售管理");
    ASSERT_TRUE(w);
    frontmost(main);
  }

  // 1,001 goods in two categories; 150,000 lines of them over 2022 and 2023 on 50,000 tickets,
  // and this year's: one in January, 12 of the searched barcode in May.
  void fillShop() {
    exec("insert into SPLB (LBMC, LBWZ) values ('上衣', 1), ('裤子', 2)");
    exec("insert into KHLB (LBMC, LBWZ) values ('VIP', 1), ('普通', 2)");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
         "insert into SPSJ (TM, HH, MC, LB, BJ, CBJ) select printf('69%011d', i), printf('%06d', i), '商品' || i, "
         "case i % 2 when 0 then '上衣' else '裤子' end, 100, 50 from n");
    exec("insert into SPSJ (TM, HH, MC, LB, BJ, CBJ) values (?, '690123', '衬衫', '上衣', 100, 50)", {kSearched});
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 150000) "
         "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "select case i % 3 when 0 then '张三' when 1 then '李四' else '非会员' end, printf('69%011d', i % 1000 + 1), "
         "'王五', printf('%04d-%02d-%02d %02d:00:00', 2022 + i % 2, i % 12 + 1, i % 28 + 1, 8 + i % 10), "
         "100, 50, 1, 100, 100, i / 3 + 1, '现金', 1 from n");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12) "
         "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "select '张三', ?, '王五', '2024-05-06 10:00:00', 100, 50, 1, 100, 100, 60000 + i, '现金', 1 from n",
         {kSearched});
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values ('李四', '6900000000001', '王五', '2024-01-10 10:00:00', 100, 50, 1, 100, 100, 60100, '现金', 1)");
  }

  // The window in front, as the window manager makes it on a click.
  static void frontmost(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
  }

  QWidget* toolButton(int index) const {
    return w->toolBar()->widgetForAction(lists::ListToolBarButton(w->toolBar(), index));
  }
  QLineEdit* searchBox() const { return w->findChild<QLineEdit*>(QStringLiteral("查询框")); }
  lists::StatisticsPane* stats() const { return w->statistics()->pane(); }
  static void press(QWidget* in, int key) {
    queued::key(in, QEvent::KeyPress, key);
    queued::key(in, QEvent::KeyRelease, key);
  }
  // A click on a node of the tree, where it shows.
  void clickNode(const QTreeWidgetItem* node) const {
    const QRect r = w->tree()->visualItemRect(node);
    ASSERT_FALSE(r.isEmpty()) << node->text(0).toStdString();
    queued::clickAt(w->tree()->viewport(), r.center());
  }
  QString conditions() const {
    return QString("%1/%2 %3..%4")
        .arg(stats()->fieldBox()->currentText(), stats()->methodBox()->currentText(),
             stats()->start().date().toString(Qt::ISODate), stats()->end().date().toString(Qt::ISODate));
  }
  // 销售统计 of 统计字段 商品类别, the tree's page in view.
  void chooseStatistic() {
    w->rightTabs()->setCurrentIndex(1);
    stats()->fieldBox()->setCurrentIndex(sales::ByGoodsCategory);
    emit stats()->fieldChosen(sales::ByGoodsCategory);
    settle();
    ASSERT_EQ(conditions(), "商品类别/所有类别 1800-01-01..2024-05-07");
  }
  // The quantity on the totals row of the statistics.
  QString statisticTotal() const {
    ui::ReportList* rows = stats()->list();
    return rows->rowCount() > 0 ? rows->text(rows->rowCount() - 1, 2) : QString();
  }
  // 简单查询, 精确, of text: typed into the box and Enter (queued; the search runs when the
  // program takes Enter).
  void searchFor(const QString& text) {
    w->sidePane()->tabs()->setCurrentIndex(1);  // 查询
    w->findChild<QRadioButton*>(QStringLiteral("单选框1"))->setChecked(true);
    searchBox()->setFocus();
    searchBox()->clear();
    queued::keys(searchBox(), text);
    press(searchBox(), Qt::Key_Return);
  }
  // The list of the node of a year, every line at once (全部).
  void showYear(const QString& year) {
    w->sidePane()->tabs()->setCurrentIndex(0);
    if (w->grouping() != sales::ByDate) {
      w->setGrouping(sales::ByDate);
      ASSERT_TRUE(waitIdle());  // the tree is in
    }
    w->tree()->setCurrentItem(yearNode(year));
    ASSERT_TRUE(w->tree()->currentItem() && w->tree()->currentItem()->text(0) == year);
    w->listPane()->showAll();
  }
  ui::ReportList* list() const { return w->listPane()->list(); }
  // 分类 on 按商品分, the box in the operator's hand: Down (queued) takes it to 按客户分.
  void readyForCustomerTree() {
    w->groupingBox()->setCurrentIndex(sales::ByGoods);
    w->groupingBox()->setFocus();
  }
  void toCustomerTree() { press(w->groupingBox(), Qt::Key_Down); }
  // The lines of 2022 shown whole, workbook the name the file dialog answers; 导出(F6) clicked.
  void readyForExport(const QString& workbook) {
    showYear("2022");
    scripted.files = {workbook};
  }
  void exportList() { queued::click(toolButton(6)); }
  void doubleClickRow(int row) const {
    const QRect r = list()->visualRect(list()->model()->index(row, 0));
    ASSERT_FALSE(r.isEmpty());
    queued::clickAt(list()->viewport(), r.center(), Qt::LeftButton, true);
  }
  void clickHeader(int column) const {
    QHeaderView* h = list()->header();
    ASSERT_FALSE(h->isSectionHidden(column));
    queued::clickAt(h->viewport(),
                    QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
  }
  int customerColumn() const { return w->listPane()->columnOf(QStringLiteral("客户"), -1); }
  // A click on a tab of the right pane (销售记录, 销售统计).
  void clickTab(int index) const {
    QTabBar* bar = w->rightTabs()->tabBar();
    queued::clickAt(bar, bar->tabRect(index).center());
  }
  QStringList prompts() const { return scripted.messageTexts(); }
  QTreeWidgetItem* yearNode(const QString& year) const {
    QTreeWidgetItem* root = w->tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->text(0) == year) return root->child(i);
    return nullptr;
  }
  // The first month of the newest year in the date tree.
  QTreeWidgetItem* firstMonthOfTheYear() const {
    QTreeWidgetItem* root = w->tree()->topLevelItem(0);
    QTreeWidgetItem* year = root->child(root->childCount() - 1);
    return year->child(0);
  }

  // Runs the input queued and the command it starts; gives the statements run outside busy
  // work meanwhile (none: the command is busy work as a whole).
  std::string runQueued() {
    StatementsOutsideBusyWork outside(db().handle());
    settle();
    return outside.text();
  }
  // Lets the messages run, and waits for work that ends later (from the event loop).
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    waitIdle();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  QPointer<SalesListWindow> w;
};

// 统计字段 商品类别, 统 计 clicked: 删除 clicked, a month of the tree clicked and Esc meanwhile;
// none of it runs once the statistics show. The same clicks and keys afterwards do what they do.
TEST_F(SalesListBusy, AStatisticDropsClicksAndKeysMadeDuringIt) {
  chooseStatistic();
  const QString before = conditions();
  QTreeWidgetItem* node = w->tree()->currentItem();
  QTreeWidgetItem* month = firstMonthOfTheYear();
  ASSERT_NE(node, month);

  queued::click(stats()->computeButton());
  {
    DuringBusyWork during(
        w,
        [&] {
          queued::click(toolButton(3));  // 删除(Del)
          clickNode(month);
        },
        [&] { press(w, Qt::Key_Escape); });
    EXPECT_EQ(runQueued(), "");
    EXPECT_EQ(during.pieces, 1);
  }
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(conditions(), before);
  EXPECT_EQ(w->tree()->currentItem(), node);
  EXPECT_EQ(statisticTotal(), "150013");

  queued::click(toolButton(3));
  settle();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"});
  clickNode(month);
  EXPECT_EQ(runQueued(), "");  // the statistic of the month, busy work as a whole
  EXPECT_EQ(conditions(), "销售日期/按日统计 2024-01-01..2024-01-31");
  press(w, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(w && w->isVisible());
}

// The same statistic with 简单查询's box in view: digits typed into it meanwhile are dropped;
// digits typed before the click on 统 计, just after it (before the program took the click) and
// after the work land in the box.
TEST_F(SalesListBusy, AStatisticDropsTypingButTakesWhatWasTypedAheadAndAfter) {
  chooseStatistic();
  w->sidePane()->tabs()->setCurrentIndex(1);  // 查询
  searchBox()->setFocus();
  queued::keys(searchBox(), "1");
  queued::click(stats()->computeButton());
  queued::click(searchBox());
  queued::keys(searchBox(), "4");
  {
    DuringBusyWork during(
        w, [&] { queued::keys(searchBox(), "2"); }, [&] { queued::keys(searchBox(), "5"); });
    EXPECT_EQ(runQueued(), "");
    EXPECT_EQ(during.pieces, 1);
  }
  EXPECT_EQ(statisticTotal(), "150013");
  EXPECT_EQ(searchBox()->text(), "14");
  queued::keys(searchBox(), "3");
  settle();
  EXPECT_EQ(searchBox()->text(), "143");
}

// 简单查询 of one barcode, 精确: a page of 12 lines found among 150,013. 删除 clicked, digits
// typed and a double-click on a found row meanwhile: no question, the digits nowhere, no ticket
// opened. A digit typed just after Enter and one after the search land in the box; the
// double-click afterwards opens the row's ticket.
TEST_F(SalesListBusy, AOnePageSearchDropsWhatIsMadeDuringIt) {
  WorkEndsLater later;
  searchFor(kSearched);
  queued::keys(searchBox(), "9");
  {
    DuringBusyWork during(
        w,
        [&] {
          queued::click(toolButton(3));
          queued::keys(searchBox(), "2");
        },
        [&] { doubleClickRow(0); });
    EXPECT_EQ(runQueued(), "");
    EXPECT_EQ(during.pieces, 1);
  }
  EXPECT_EQ(list()->rowCount(), 12);
  EXPECT_FALSE(w->listPane()->pagerPanel()->isVisible());
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(searchBox()->text(), kSearched + "9");
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), nullptr);

  queued::keys(searchBox(), "3");
  doubleClickRow(0);
  settle();
  EXPECT_EQ(searchBox()->text(), kSearched + "93");
  ASSERT_NE(sales::LoadedSalesTicketWindow(), nullptr);
  EXPECT_EQ(sales::LoadedSalesTicketWindow()->ticket().numberText(), "NO." + list()->text(0, 1));
}

// The customer tree of 按客户划分 (20,000 customers), a year of the date tree clicked (its
// 75,000 lines counted and its first page read), a column sort of a year's lines shown at once,
// and an export of them to a workbook. 删除 and the other tab of the right pane clicked
// meanwhile: neither runs afterwards. A click on 删除 made just after the command, before the
// program took it, asks its question once the work is done, and so does one made afterwards.
TEST_F(SalesListBusy, ATreeASortAndAnExportDropClicksMadeDuringThem) {
  WorkEndsLater later;  // the fill and the sort end from the event loop, as at a large shop
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
       "insert into KHSJ (ID, XM, FL) select 100 + i, '客户' || i, case i % 2 when 0 then 'VIP' else '普通' end from n");
  const QString workbook = home.file("销售列表.xlsx");
  struct Case {
    const char* what;
    std::function<void()> prepare;  // direct, as the window stood before
    std::function<void()> command;  // queued
    std::function<void()> check;    // the command's own outcome
  };
  const Case cases[] = {
      {"按客户划分",
       [&] { readyForCustomerTree(); }, [&] { toCustomerTree(); },
       [&] {
         EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), "按客户分");
         EXPECT_EQ(w->tree()->topLevelItem(0)->child(0)->childCount(), 10000);
       }},
      {"a year of the date tree clicked: its lines counted, its first page",
       [&] {
         w->setGrouping(sales::ByDate);
         w->sidePane()->tabs()->setCurrentIndex(0);
       },
       [&] { clickNode(yearNode("2023")); },
       [&] {
         EXPECT_EQ(w->tree()->currentItem()->text(0), "2023");
         EXPECT_EQ(w->listPane()->shown().recordCount, 75000);
         EXPECT_EQ(list()->rowCount(), 100);
       }},
      {"a column sort",
       [&] { showYear("2022"); },
       [&] { clickHeader(customerColumn()); },
       [&] {
         // Descending, as the first click on a column sorts: 张三, 李四, 非会员 by their sound.
         const int c = customerColumn();
         EXPECT_EQ(list()->sortMark(c), ui::ReportList::SortMark::Descending);
         ASSERT_EQ(list()->rowCount(), 75000);
         EXPECT_EQ(list()->text(0, c), "张三");
         EXPECT_EQ(list()->text(74999, c), "非会员");
       }},
      {"an export",
       [&] { readyForExport(workbook); }, [&] { exportList(); },
       [&] { EXPECT_EQ(launcher.opened, QStringList{workbook}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    settle();
    scripted.records.clear();
    const int tab = w->rightTabs()->currentIndex();
    c.command();
    queued::click(toolButton(3));  // made before the work began
    {
      DuringBusyWork during(w, [&] {
        queued::click(toolButton(3));
        clickTab(1 - tab);
      });
      EXPECT_EQ(runQueued(), "");
      EXPECT_EQ(during.pieces, 1);
    }
    c.check();
    EXPECT_EQ(w->rightTabs()->currentIndex(), tab);
    EXPECT_EQ(prompts(), QStringList{"是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"});
    queued::click(toolButton(3));
    settle();
    EXPECT_EQ(prompts().size(), 2);
  }
}

// 销售单 open beside 销售管理: digits typed into its 条码 box while 销售管理 works out a
// statistic are taken; a click on 删除 of 销售管理 meanwhile is not.
TEST_F(SalesListBusy, TheTillBesideTakesWhatIsTypedIntoItMeanwhile) {
  chooseStatistic();
  QPointer<sales::SalesTicketWindow> till = sales::OpenSalesTicketWindow(main);
  till->NewTicket();
  auto* barcode = till->findChild<QLineEdit*>(QStringLiteral("条码框"));
  frontmost(main);
  queued::click(stats()->computeButton());
  {
    DuringBusyWork during(w, [&] {
      queued::click(toolButton(3));
      frontmost(till);
      queued::click(barcode);
      queued::keys(barcode, "690");
    });
    settle();
    EXPECT_EQ(during.pieces, 1);
  }
  EXPECT_EQ(statisticTotal(), "150013");
  EXPECT_EQ(barcode->text(), "690");
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

// A key pressed during a search and held past its end (the window system repeats it) stays
// dropped until it is released: x held in the search box types nothing, F3 held opens no
// 销售单. Released and pressed again, each does what it does.
TEST_F(SalesListBusy, AKeyHeldAcrossTheEndOfASearchStaysDroppedUntilReleased) {
  WorkEndsLater later;
  // F3 opens 销售单 as a modal dialog: counted and closed as it opens.
  int tickets = 0;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* ticket = qobject_cast<sales::SalesTicketWindow*>(t); ticket && ticket->isVisible()) {
        ++tickets;
        ticket->reject();
      }
  });
  watch.start();
  struct Case {
    const char* what;
    Qt::Key key;
    QString text;
    std::function<int()> taken;  // how often the key did what it does
  };
  const Case cases[] = {
      {"x in the search box", Qt::Key_X, "x", [&] { return int(searchBox()->text().count('x')); }},
      {"F3, 添加", Qt::Key_F3, {}, [&] { return tickets; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Past the keyboard's repeat delay, a release and a press at one moment, marked.
    auto repeat = [&] {
      queued::keyAfter(searchBox(), QEvent::KeyRelease, c.key, c.text, 300, true);
      queued::keyAfter(searchBox(), QEvent::KeyPress, c.key, c.text, 0, true);
    };
    searchFor(kSearched);
    {
      DuringBusyWork during(
          w, [&] { queued::key(searchBox(), QEvent::KeyPress, c.key, {}, c.text); }, [&] { repeat(); });
      settle();
      EXPECT_EQ(during.pieces, 1);
    }
    for (int i = 0; i < 3; ++i) {
      repeat();
      settle();
    }
    EXPECT_EQ(c.taken(), 0);
    queued::key(searchBox(), QEvent::KeyRelease, c.key, {}, c.text);
    settle();
    EXPECT_EQ(c.taken(), 0);

    // Pressed anew: taken, and let go.
    queued::key(searchBox(), QEvent::KeyPress, c.key, {}, c.text);
    settle();
    queued::key(searchBox(), QEvent::KeyRelease, c.key, {}, c.text);
    settle();
    EXPECT_EQ(c.taken(), 1);
  }
}

// A statistic, a tree and an export of 150,000 lines run beside the window thread: meanwhile a
// timer of the window ticks and the window paints (the first piece of the work waits on the
// worker until it has).
TEST_F(SalesListBusy, TheWindowTicksAndPaintsWhileAStatisticATreeAndAnExportRun) {
  // The work is held until the window has ticked and painted: its result comes later.
  WorkEndsLater later;
  const QString workbook = home.file("销售列表.xlsx");
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> command;  // queued
    std::function<void()> check;
  };
  const Case cases[] = {
      {"统计 of 商品类别", [&] { chooseStatistic(); }, [&] { queued::click(stats()->computeButton()); },
       [&] { EXPECT_EQ(statisticTotal(), "150013"); }},
      {"按客户划分",
       [&] {
         w->rightTabs()->setCurrentIndex(0);
         readyForCustomerTree();
       },
       [&] { toCustomerTree(); },
       [&] { EXPECT_EQ(w->tree()->topLevelItem(0)->text(0), "按客户分"); }},
      {"an export",
       [&] { readyForExport(workbook); }, [&] { exportList(); },
       [&] { EXPECT_EQ(launcher.opened, QStringList{workbook}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    settle();
    PaintCount paints(w);
    std::atomic<bool> ticked = false, first = true, seen = false;
    const OnWorkerConnections hold({}, [&] {
      if (!first.exchange(false)) return;
      waitOnWorker([&] { return ticked && paints.n > 0; });
      seen = ticked && paints.n > 0;
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, w, [&] {
      ticked = true;
      w->update();
    });
    {
      DuringBusyWork during(w, [&] {
        paints.n = 0;
        tick.start(5);
      });
      c.command();
      settle();
      ASSERT_TRUE(waitUntil([&] { return seen.load(); }));
      ASSERT_TRUE(waitIdle());
      EXPECT_EQ(during.pieces, 1);
    }
    tick.stop();
    EXPECT_TRUE(seen);
    c.check();
  }
}

// 钱箱管理 clicked on the main window's toolbar while 销售管理 works out a statistic opens at
// once, beside it (the statistic's reading waits until it has); the statistic ends as ever.
TEST_F(SalesListBusy, TheMainWindowsToolbarActsAtOnceDuringAStatistic) {
  chooseStatistic();
  QWidget* cashDrawerButton = nullptr;
  for (QAction* a : main->toolBar()->actions())
    if (a->text().contains(QStringLiteral("钱箱"))) cashDrawerButton = main->toolBar()->widgetForAction(a);
  ASSERT_TRUE(cashDrawerButton);
  std::atomic<bool> opened = false, first = true, openedMeanwhile = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (FindMdiChild<sales::CashDrawerListWindow>()) opened = true;
  });
  look.start(5);
  const WorkEndsLater later;
  const OnWorkerConnections hold({}, [&] {
    if (!first.exchange(false)) return;
    waitOnWorker([&] { return bool(opened); });
    openedMeanwhile = bool(opened);
  });
  queued::click(stats()->computeButton());
  {
    DuringBusyWork during(w, [&] { queued::click(cashDrawerButton); });
    settle();
    ASSERT_TRUE(waitUntil([&] { return openedMeanwhile.load(); }));
    ASSERT_TRUE(waitIdle());
  }
  look.stop();
  EXPECT_TRUE(openedMeanwhile);
  EXPECT_TRUE(FindMdiChild<sales::CashDrawerListWindow>());
  EXPECT_EQ(statisticTotal(), "150013");
}

// F5 and F3 typed together into 销售管理, handed over in one batch: the list is read anew, and
// 销售单 opens after that, not inside it; F5 twice reads the list twice, one after the other.
TEST_F(SalesListBusy, TwoCommandKeysTypedTogetherRunOneAfterTheOther) {
  WorkEndsLater later;
  showYear("2023");
  settle();
  QStringList seen;
  int depth = 0, deepest = 0;
  test::DuringBusyWork during(
      w,
      [&] {
        seen << "read";
        deepest = std::max(deepest, ++depth);
      },
      [&] {
        seen << "read ends";
        --depth;
      });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* ticket = qobject_cast<sales::SalesTicketWindow*>(t); ticket && ticket->isVisible()) {
        seen << QStringLiteral("销售单, %1").arg(ui::Busy::busy(w) ? "inside" : "after");
        ticket->reject();
      }
  });
  watch.start(1);
  list()->setFocus();
  press(list(), Qt::Key_F5);
  press(list(), Qt::Key_F3);
  for (int i = 0; i < 5; ++i) settle();
  // (销售单 closed, the list is read again for what it may have sold.)
  EXPECT_EQ(seen.mid(0, 3), (QStringList{"read", "read ends", "销售单, after"}));

  frontmost(main);
  list()->setFocus();
  settle();
  seen.clear();
  press(list(), Qt::Key_F5);
  press(list(), Qt::Key_F5);
  for (int i = 0; i < 5; ++i) settle();
  EXPECT_EQ(seen, (QStringList{"read", "read ends", "read", "read ends"}));
  EXPECT_EQ(deepest, 1);
  watch.stop();
}

// 销售管理 works out a statistic while 客户管理 builds its tree of the goods bought: two windows
// busy at once, started in that order. Whichever work ends first, its window shows its result and
// takes what is typed into it while the other still works; the other ends on its own.
TEST_F(SalesListBusy, TwoWindowsBusyAtOnceEachShowTheirResultWhenTheirOwnWorkEnds) {
  sales::RegisterCustomerCommands();
  registered << "客户管理" << "登记会员";
  chooseStatistic();
  auto* customers = open<sales::CustomerListWindow>("客户管理");
  ASSERT_TRUE(customers);
  settle();
  QLineEdit* customerBox = customers->findChild<QLineEdit*>(QStringLiteral("查询框1"));
  ASSERT_TRUE(customerBox);
  w->sidePane()->tabs()->setCurrentIndex(1);
  customers->sidePane()->tabs()->setCurrentIndex(1);
  QTreeWidget* customerTree = customers->categories()->tree();
  // Typed into a window, made the active one, while it is live (the other may still work).
  auto typeInto = [&](QWidget* window, QLineEdit* box, const QString& text) {
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
    box->setFocus();
    QApplication::processEvents();
    queued::keys(box, text);
  };
  const WorkEndsLater later;
  for (const bool statisticEndsFirst : {true, false}) {
    SCOPED_TRACE(statisticEndsFirst ? "the statistic ends first" : "the tree ends first");
    stats()->list()->clearRows();
    searchBox()->clear();
    customerBox->clear();
    customers->groupingBox()->setCurrentIndex(0);
    settle();
    // The first two pieces handed out are held until each is let go: the statistic's, then the
    // tree's.
    std::atomic<int> entered = 0;
    std::atomic<bool> go[2] = {false, false};
    ui::Busy::setWorkerHook([&](db::Connection&) {
      const int me = ++entered;
      if (me <= 2) waitOnWorker([&, me] { return go[me - 1].load(); });
    });
    w->statistics()->ComputeSalesStatistics();
    ASSERT_TRUE(waitUntil([&] { return entered == 1; }));
    customers->groupingBox()->setCurrentIndex(int(sales::CustomerGrouping::Goods));
    ASSERT_TRUE(waitUntil([&] { return entered == 2; }));
    ASSERT_TRUE(ui::Busy::busy(w) && ui::Busy::busy(customers));

    auto statisticShown = [&] { return statisticTotal() == "150013"; };
    auto treeShown = [&] {
      return customerTree->topLevelItemCount() == 1 && customerTree->topLevelItem(0)->text(0) == "所有购买过商品的客户" &&
             customerTree->topLevelItem(0)->childCount() == 2;
    };
    QWidget* first = statisticEndsFirst ? static_cast<QWidget*>(w) : customers;
    QWidget* second = statisticEndsFirst ? static_cast<QWidget*>(customers) : w;
    go[statisticEndsFirst ? 0 : 1] = true;
    ASSERT_TRUE(waitUntil([&] { return !ui::Busy::busy(first); }));
    EXPECT_TRUE(statisticEndsFirst ? statisticShown() : treeShown());
    EXPECT_FALSE(statisticEndsFirst ? treeShown() : statisticShown());
    EXPECT_TRUE(ui::Busy::busy(second));
    QLineEdit* firstBox = statisticEndsFirst ? searchBox() : customerBox;
    typeInto(first, firstBox, "7");
    ASSERT_TRUE(waitUntil([&] { return firstBox->text() == "7"; }));
    EXPECT_TRUE(ui::Busy::busy(second));

    go[statisticEndsFirst ? 1 : 0] = true;
    ASSERT_TRUE(waitIdle());
    ui::Busy::setWorkerHook({});
    EXPECT_TRUE(statisticShown());
    EXPECT_TRUE(treeShown());
    QLineEdit* secondBox = statisticEndsFirst ? customerBox : searchBox();
    typeInto(second, secondBox, "8");
    ASSERT_TRUE(waitUntil([&] { return secondBox->text() == "8"; }));
  }
}

// Closing 销售管理 while it works out a statistic, or builds its tree, stops the work: the window
// closes once the work has given up, nothing is said, and the busy pictures go.
TEST_F(SalesListBusy, ClosingTheWindowDuringAStatisticOrATreeClosesIt) {
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> command;
  } cases[] = {
      {"a statistic", [&] { chooseStatistic(); }, [&] { w->statistics()->ComputeSalesStatistics(); }},
      {"the tree by goods", [] {}, [&] { w->setGrouping(sales::ByGoods); }},
      {"the date tree", [&] { w->setGrouping(sales::ByGoods); }, [&] { w->setGrouping(sales::ByDate); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!w) w = open<SalesListWindow>("销售管理");
    ASSERT_TRUE(w);
    c.prepare();
    settle();
    scripted.records.clear();
    ASSERT_TRUE(sk::test::closeDuringItsWork(w.data(), c.command));
    EXPECT_TRUE(scripted.messageTexts().isEmpty());
    EXPECT_TRUE(main->busyPicture(1)->isHidden());
    EXPECT_TRUE(main->busyPicture(2)->isHidden());
  }
}

// A statistic has no time limit: one that outlasts the limit for guarded queries shows its totals.
TEST_F(SalesListBusy, AStatisticRunsPastTheLimitForGuardedQueries) {
  chooseStatistic();
  stats()->list()->clearRows();
  db().setGuardTimeLimit(1);
  w->statistics()->ComputeSalesStatistics();
  EXPECT_EQ(statisticTotal(), "150013");
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

}  // namespace
}  // namespace sk::test
