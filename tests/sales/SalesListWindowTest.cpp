// The sales management window driven offscreen: the grouping trees, the lists of their nodes,
// paging and searching, deleting lines, the statistics page following the tree, and a chart
// drawn to a picture.
#include "SalesManagementFixture.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/QuickSearch.h"
#include "lists/SidePane.h"
#include "lists/StatisticsPane.h"
#include "lists/TreeItems.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesStatistics.h"
#include "tests/support/ListSelection.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace sk::test {
namespace {

using sales::SalesListWindow;

// Each test starts from the shop that buildShop saves after the base SetUp; the tests count on its
// six lines, IDs 1 to 6. The helpers below turn the window's tree, list and statistics into plain
// strings, so each expectation is one QStringList comparison.
class SalesList : public SalesManagementFixture {
 protected:
  void SetUp() override {
    SalesManagementFixture::SetUp();
    buildShop();
  }
  // No node is chosen here, yet the first test finds the tree's last day current and its line
  // listed, so filling the tree also picks a node and reads its lines.
  SalesListWindow* open() {
    auto* w = new SalesListWindow;
    activate(w);
    w->FillSalesTree();
    return w;
  }
  static ui::ReportList* list(SalesListWindow* w) { return w->listPane()->list(); }
  // Reads column 0 of each row of the current page only, top to bottom; with a page size set this
  // is fewer than the node's recordCount.
  static QStringList shownIds(SalesListWindow* w) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r) out << list(w)->text(r, 0);
    return out;
  }
  // The tree as "text(level)" in tree order.
  static QStringList treeTexts(SalesListWindow* w) {
    QStringList out;
    for (int i = 0; i < lists::treeItemCount(w->tree()); ++i) {
      const QTreeWidgetItem* item = lists::treeItemAt(w->tree(), i);
      out << QString("%1(%2)").arg(item->text(0)).arg(lists::treeLevel(item) + 1);
    }
    return out;
  }
  // Selects the node reached by the texts below the root.
  static void choose(SalesListWindow* w, const QStringList& path) {
    QTreeWidgetItem* item = w->tree()->topLevelItem(0);
    for (const QString& text : path) {
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) next = item->child(i);
      item = next;
    }
    ASSERT_TRUE(item) << path.join('/').toStdString();
    w->tree()->setCurrentItem(item);
  }
  // rows must not be empty, since its first element is read. NoUpdate moves the current index to
  // the first listed row without changing the selection that selectRows made.
  static void select(SalesListWindow* w, std::initializer_list<int> rows) {
    selectRows(list(w), rows);
    list(w)->selectionModel()->setCurrentIndex(list(w)->model()->index(*rows.begin(), 0), QItemSelectionModel::NoUpdate);
  }
  static lists::StatisticsPane* stats(SalesListWindow* w) { return w->statistics()->pane(); }
  // Joins columns 1 to 5 of each statistics row with '|' and leaves out column 0. A blank
  // separator row becomes "||||", and a day row reads like "5日|3|270|120|270".
  static QStringList statsRows(SalesListWindow* w) {
    QStringList rows;
    ui::ReportList* l = stats(w)->list();
    for (int r = 0; r < l->rowCount(); ++r) {
      QStringList texts;
      for (int c = 1; c < 6; ++c) texts << l->text(r, c);
      rows << texts.join('|');
    }
    return rows;
  }
  // Gives "field/method start..end" with ISO dates, for example "销售日期/按日统计
  // 2024-03-01..2024-03-31".
  static QString conditions(SalesListWindow* w) {
    return QString("%1/%2 %3..%4")
        .arg(stats(w)->fieldBox()->currentText(), stats(w)->methodBox()->currentText(),
             stats(w)->start().date().toString(Qt::ISODate), stats(w)->end().date().toString(Qt::ISODate));
  }
};

TEST_F(SalesList, TheDateTreeShowsItsLastDayAndTheRootEveryLineNewestFirst) {
  SalesListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "销售管理");
  // "5(4)" appears twice because the fifth of January and the fifth of March each have a day node.
  EXPECT_EQ(treeTexts(w), (QStringList{"全部记录(1)", "2023(2)", "12(3)", "31(4)", "2024(2)", "1(3)", "5(4)", "3(3)",
                                       "5(4)", "17(4)", "18(4)"}));
  EXPECT_EQ(w->tree()->currentItem()->text(0), "18");
  EXPECT_EQ(shownIds(w), QStringList{"6"});
  choose(w, {});
  EXPECT_EQ(shownIds(w), (QStringList{"6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(host.status.last(), "2:★即时信息：共 6 条记录");
  // Day 17 must end before the next midnight, so a sale stamped at 00:00 on the 18th falls under
  // day 18 only.
  choose(w, {"2024", "3", "17"});
  EXPECT_EQ(shownIds(w), QStringList{"5"});  // not the sale at the following midnight
  // Column 1 holds the ticket number.
  EXPECT_EQ(list(w)->columnCaption(1), "票号");
  EXPECT_EQ(list(w)->text(0, 1), "4");
}

TEST_F(SalesList, EachGroupingFillsItsTreeAndItsNodesListTheirLines) {
  SalesListWindow* w = open();
  w->setGrouping(sales::ByGoods);
  // By goods the tree runs category then barcode; by customer, further on, it runs customer type
  // then name.
  EXPECT_EQ(treeTexts(w), (QStringList{"按商品分(1)", "上衣(2)", "T1(3)", "裤子(2)", "T2(3)", "T3(3)"}));
  choose(w, {"裤子"});
  EXPECT_EQ(shownIds(w), (QStringList{"6", "5", "3", "2"}));
  choose(w, {"上衣", "T1"});
  EXPECT_EQ(shownIds(w), (QStringList{"4", "1"}));
  w->setGrouping(sales::ByCustomer);
  EXPECT_EQ(treeTexts(w), (QStringList{"按客户分(1)", "VIP(2)", "张三(3)", "普通(2)", "李四(3)"}));
  choose(w, {"普通", "李四"});
  EXPECT_EQ(shownIds(w), (QStringList{"3", "2"}));
  w->setGrouping(sales::BySalesperson);
  EXPECT_EQ(lists::treeItemAt(w->tree(), 0)->text(0), "按销售员分");
  choose(w, {"营业员"});
  EXPECT_EQ(shownIds(w), (QStringList{"6", "4", "1"}));
  // The category commands of the tree do nothing here; its refresh rebuilds it.
  EXPECT_FALSE(w->categoryMenu()->actions().value(0)->isEnabled());
  // The salesperson is written straight to TSSJ, so "赵六" can only appear if the refresh action,
  // the menu's last one, reads the tree again from the table.
  exec("insert into TSSJ (ID, XM, BM) values (3, '赵六', '营业员')");
  w->categoryMenu()->actions().last()->trigger();
  EXPECT_TRUE(treeTexts(w).contains("赵六(3)"));
}

TEST_F(SalesList, SearchesArePagedButTheNodeQueryIsWhatIsExported) {
  // With two lines a page, the root's six lines make three pages, hence "1/3页".
  app->PageSize = 2;
  SalesListWindow* w = open();
  choose(w, {});
  EXPECT_EQ(shownIds(w), (QStringList{"6", "5"}));
  EXPECT_EQ(w->listPane()->pageBox()->text(), "1/3页");
  // The node's statement is kept before any search, so later checks can tell when the list query
  // goes back to the tree node.
  const QString nodeSql = w->listPane()->kept().sql;

  // 模糊: any of ID, customer, barcode, salesperson contains the text; every line, whatever the tree.
  auto search = [&](const QString& text, bool exact) {
    // The exact search uses option 单选框1 and the fuzzy search uses 单选框2. Each search is started by
    // a real mouse click on the query button.
    w->findChild<QRadioButton*>(exact ? "单选框1" : "单选框2")->setChecked(true);
    w->findChild<QLineEdit*>("查询框")->setText(text);
    QTest::mouseClick(w->findChild<QPushButton*>("查询按钮1"), Qt::LeftButton);
  };
  search("王", false);
  EXPECT_EQ(w->listPane()->shown().recordCount, 3);
  EXPECT_TRUE(w->listPane()->kept().sql.contains("like"));
  // The three matches fill page one with two rows, so page two holds the single remaining row.
  w->listPane()->nextPage();
  EXPECT_EQ(list(w)->rowCount(), 1);
  EXPECT_EQ(list(w)->text(0, 4), "王五");
  // Paging rebuilt the list query from the tree: an export now writes the node's lines.
  EXPECT_EQ(w->listPane()->kept().sql, nodeSql);

  // 精确: the ID as text, the names exactly; blank text lists every line.
  search("2", true);
  EXPECT_EQ(w->listPane()->shown().recordCount, 1);
  EXPECT_EQ(shownIds(w), QStringList{"2"});
  search("张", true);
  EXPECT_EQ(w->listPane()->shown().recordCount, 0);
  // A text with a single quote must still give a count, here zero.
  search("O'Neil", false);
  EXPECT_EQ(w->listPane()->shown().recordCount, 0);
  // Text made only of spaces counts as blank, so all six lines come back.
  search("   ", false);
  EXPECT_EQ(w->listPane()->shown().recordCount, 6);
}

TEST_F(SalesList, OnlyAnAdministratorDeletesLinesAndTheRestOfTheTicketStays) {
  SalesListWindow* w = open();
  choose(w, {"2024", "1"});
  ASSERT_EQ(shownIds(w), (QStringList{"3", "2"}));
  select(w, {0});

  // A salesperson is refused with a message and the table keeps its six lines.
  app->CurrentOperatorRole = "营业员";
  w->DeleteSalesRecords();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"不好意思，您没有操作此项功能的权限！"});
  EXPECT_EQ(count("XSSJ"), 6);

  app->CurrentOperatorRole = "管理员";
  scripted.records.clear();
  scripted.answers = {prompts::Answer::No};
  // The Del key goes through the same path as DeleteSalesRecords. Answering No leaves every line,
  // and the default on the second button means that just pressing Enter does not delete.
  QTest::keyClick(list(w), Qt::Key_Delete);
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].text, "是否真的要删除您所选中的销售数据，删除后将永远不可恢复！");
  EXPECT_EQ(scripted.records[0].defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(count("XSSJ"), 6);

  scripted.answers = {prompts::Answer::Yes};
  w->DeleteSalesRecords();
  EXPECT_EQ(shownIds(w), QStringList{"2"});
  EXPECT_EQ(scalar("select group_concat(ID) from XSSJ where PH = 2").toString(), "2");

  // No row chosen: the question first, then the balloon.
  list(w)->selectRow(-1);
  scripted.records.clear();
  scripted.answers = {prompts::Answer::Yes};
  // With no row chosen the confirmation is still asked first, and only then does the balloon
  // appear. The count stays at 5, the six lines less the one deleted earlier.
  w->DeleteSalesRecords();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"});
  EXPECT_EQ(count("XSSJ"), 5);
}

// 利润 is what the line took less its cost, as 统计 reckons it: a 159 item sold at 折扣 0.8 for
// 127 that cost 80 made 47, and the column adds up to the statistics' 利润.
TEST_F(SalesList, TheProfitColumnIsTheAmountLessTheCostAsTheStatisticsReckonIt) {
  exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) values "
       "('张三', 'T2', '王五', '2024-03-19 11:00:00', 159, 80, 1, 127, 127, 7, '现金', 0.8),"
       "('张三', 'T1', '王五', '2024-03-19 12:00:00', 100, 50, 2, 180, 180, 8, '现金', 0.9)");
  SalesListWindow* w = open();
  choose(w, {"2024", "3", "19"});
  int profit = -1;
  for (int c = 0; c < list(w)->columnCount(); ++c)
    if (list(w)->columnCaption(c) == "利润") profit = c;
  ASSERT_GE(profit, 0);
  QStringList shown;
  for (int r = 0; r < list(w)->rowCount(); ++r) shown << list(w)->text(r, profit);
  EXPECT_EQ(shown, (QStringList{"80", "47"}));  // newest first
  w->rightTabs()->setCurrentIndex(1);
  EXPECT_EQ(statsRows(w), (QStringList{"19日|3|307|127|307", "||||", "合计：|3|307|127|307"}));
}

TEST_F(SalesList, TheStatisticsFollowTheTree) {
  SalesListWindow* w = open();
  choose(w, {"2024", "3"});
  w->rightTabs()->setCurrentIndex(1);
  EXPECT_EQ(w->SalesListPane(), "统计");
  // The pager only makes sense for the list, so it is hidden while the statistics tab shows.
  EXPECT_FALSE(w->listPane()->pagerPanel()->isVisible());
  EXPECT_EQ(conditions(w), "销售日期/按日统计 2024-03-01..2024-03-31");
  EXPECT_EQ(statsRows(w), (QStringList{"5日|3|270|120|270", "17日|1|150|70|0", "18日|2|220|140|220", "||||",
                                       "合计：|6|640|330|490"}));
  // A month of 29 days ends on its own last day.
  sale(6, "2024-02-10 12:00:00", "张三", "王五", "T1", 1, 90, 50, 90);
  w->FillSalesTree();
  choose(w, {"2024", "2"});
  EXPECT_EQ(conditions(w), "销售日期/按日统计 2024-02-01..2024-02-29");
  choose(w, {"2024", "3", "17"});
  EXPECT_EQ(conditions(w), "销售日期/按日统计 2024-03-17..2024-03-17");
  EXPECT_EQ(statsRows(w), (QStringList{"17日|1|150|70|0", "||||", "合计：|1|150|70|0"}));
  choose(w, {"2024"});
  EXPECT_EQ(conditions(w), "销售日期/按月统计 2024-01-01..2024-12-31");
  // The root counts by year, from the first year that has a sale, 2023, to the end of the last
  // year.
  choose(w, {});
  EXPECT_EQ(conditions(w), "销售日期/按年统计 2023-01-01..2024-12-31");

  w->setGrouping(sales::ByGoods);
  choose(w, {});
  // Outside the date grouping the period opens at 1800-01-01 and ends on the same 2024-03-20 each
  // time.
  EXPECT_EQ(conditions(w), "商品类别/所有类别 1800-01-01..2024-03-20");
  choose(w, {"裤子"});
  EXPECT_EQ(conditions(w), "商品名称/裤子 1800-01-01..2024-03-20");
  // The 裤子 totals add up its goods: quantity 3 + 3 = 6, amount 450 + 340 = 790 and profit 210 +
  // 220 = 430.
  EXPECT_EQ(statsRows(w), (QStringList{"T2|3|450|210|300", "T3|3|340|220|340", "||||", "合计：|6|790|430|640"}));
  const auto barsBefore = stats(w)->barSeries();
  // A goods item: its totals over all time; the charts keep what they showed.
  choose(w, {"上衣", "T1"});
  // A single goods item yields one "[T1]合计：" row over all time, but the bar series keep the 裤子
  // labels until something asks for a redraw.
  EXPECT_EQ(statsRows(w), (QStringList{"[T1]合计：|5|460|210|460", "||||", "合计：|5|460|210|460"}));
  ASSERT_EQ(stats(w)->barSeries().size(), barsBefore.size());
  EXPECT_EQ(stats(w)->barSeries()[0].labels, barsBefore[0].labels);
  // Clicking an option box then charts the one item row.
  w->findChild<QAbstractButton*>("单选框金额")->click();
  ASSERT_EQ(stats(w)->pieSlices().size(), 1);
  EXPECT_EQ(stats(w)->pieSlices()[0].label, "[T1]合计：");

  w->setGrouping(sales::ByCustomer);
  choose(w, {"VIP"});
  EXPECT_EQ(conditions(w), "客户名称/VIP 1800-01-01..2024-03-20");
  w->setGrouping(sales::BySalesperson);
  choose(w, {});
  EXPECT_EQ(conditions(w), "销售员类别/所有类别 1800-01-01..2024-03-20");
}

TEST_F(SalesList, F5RecomputesTheStatisticsAndTheToolbarRefreshesTheList) {
  // With one line a page, the list of day 18 shows only the newest line.
  app->PageSize = 1;
  SalesListWindow* w = open();
  choose(w, {"2024", "3", "18"});
  w->rightTabs()->setCurrentIndex(1);
  EXPECT_EQ(statsRows(w).last(), "合计：|2|220|140|220");
  // The new sale adds quantity 1, amount 100 and profit 100 − 50, so F5 must give 3, 320 and 190.
  sale(6, "2024-03-18 17:00:00", "张三", "王五", "T1", 1, 100, 50, 100);
  w->DispatchSalesListKey("F5", 1);
  EXPECT_EQ(statsRows(w).last(), "合计：|3|320|190|320");
  EXPECT_EQ(shownIds(w), QStringList{"6"});  // the list is not read while the statistics show
  lists::ListToolBarButton(w->toolBar(), 5)->trigger();  // 刷新
  EXPECT_EQ(w->listPane()->shown().recordCount, 2);
  EXPECT_FALSE(w->listPane()->pagerPanel()->isVisible());
  EXPECT_EQ(statsRows(w).last(), "合计：|3|320|190|320");
  // Back on the list: the node's lines anew from the first page.
  w->rightTabs()->setCurrentIndex(0);
  EXPECT_EQ(w->SalesListPane(), "记录");
  EXPECT_EQ(shownIds(w), QStringList{"7"});
  EXPECT_TRUE(w->listPane()->pagerPanel()->isVisible());
}

TEST_F(SalesList, AStartLaterThanTheEndKeepsWhatTheStatisticsShowed) {
  SalesListWindow* w = open();
  w->rightTabs()->setCurrentIndex(1);
  const QStringList before = statsRows(w);
  // The start is after the end. The pane must warn and leave its rows as they were, without
  // recomputing.
  stats(w)->setStart(QDateTime(QDate(2024, 3, 19), QTime(0, 0)));
  stats(w)->setEnd(QDateTime(QDate(2024, 3, 18), QTime(0, 0)));
  QTest::mouseClick(w->findChild<QPushButton*>("统计按钮销售"), Qt::LeftButton);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"起始时间不能大于或等于结束时间！"});
  EXPECT_EQ(statsRows(w), before);
}

TEST_F(SalesList, ChoosingAFieldAndAMethodPresetsTheDates) {
  SalesListWindow* w = open();
  lists::StatisticsPane* p = stats(w);
  // At creation the period starts on the first of the month.
  EXPECT_EQ(p->start().date(), QDate(2024, 3, 1));
  // Each signal is emitted by hand after its box is set, so the date presets here run from the
  // pane's signals. Method 1 moves the start to the first of January of the end's year (2024-07-15
  // gives 2024-01-01), and method 2 moves it to the first of the end's month (2024-07-01).
  p->setEnd(QDateTime(QDate(2024, 7, 15), QTime(0, 0)));
  p->methodBox()->setCurrentIndex(1);
  emit p->methodChosen(1);
  EXPECT_EQ(p->start().date(), QDate(2024, 1, 1));
  p->methodBox()->setCurrentIndex(2);
  emit p->methodChosen(2);
  EXPECT_EQ(p->start().date(), QDate(2024, 7, 1));
  p->fieldBox()->setCurrentIndex(sales::ByGoodsName);
  emit p->fieldChosen(sales::ByGoodsName);
  QStringList methods;
  for (int i = 0; i < p->methodBox()->count(); ++i) methods << p->methodBox()->itemText(i);
  // Goods names list "所有商品" followed by each category, and the period resets to the full range.
  EXPECT_EQ(methods, (QStringList{"所有商品", "上衣", "裤子"}));
  EXPECT_EQ(conditions(w), "商品名称/所有商品 1800-01-01..2024-03-20");
  p->fieldBox()->setCurrentIndex(sales::ByGoodsDetail);
  emit p->fieldChosen(sales::ByGoodsDetail);
  EXPECT_EQ(p->methodBox()->count(), 8);
  EXPECT_EQ(p->methodBox()->itemText(3), "按季节分");
}

// The chart of a month, drawn to a picture: bars in the series colours, Chinese labels.
TEST_F(SalesList, AChartDrawsToAPicture) {
  SalesListWindow* w = open();
  w->resize(1000, 640);
  choose(w, {"2024", "3"});
  w->rightTabs()->setCurrentIndex(1);
  w->findChild<QAbstractButton*>("选择框金额")->setChecked(true);
  w->findChild<QAbstractButton*>("选择框利润")->setChecked(true);
  stats(w)->drawCharts();
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::BarPage);
  settle();
  const QImage bar = stats(w)->barView()->grab().toImage();
  ASSERT_FALSE(bar.isNull());
  int blue = 0, yellow = 0;
  // Only every second pixel of every second row is read, so the thresholds count a quarter of the
  // picture. Only exact pure blue and pure yellow are counted, so the bars must be drawn in
  // exactly those colours.
  for (int y = 0; y < bar.height(); y += 2)
    for (int x = 0; x < bar.width(); x += 2) {
      const QColor c = bar.pixelColor(x, y);
      blue += c == QColor(0, 0, 255);
      yellow += c == QColor(255, 255, 0);
    }
  EXPECT_GT(blue, 20);
  EXPECT_GT(yellow, 20);
  // The axis is rounded up to 300 above the largest amount drawn, which is 270.
  EXPECT_EQ(stats(w)->barAxisMaximum(), 300);  // the largest amount drawn is 270
  EXPECT_TRUE(bar.save(home.file("销售统计柱状图.png")));
  saveShot(bar, "sales_bar_chart.png");
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::PiePage);
  settle();
  saveShot(stats(w)->pieView()->grab().toImage(), "sales_pie_chart.png");
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::LinePage);
  settle();
  saveShot(stats(w)->lineView()->grab().toImage(), "sales_line_chart.png");
  saveShot(w->grab().toImage(), "sales_window_statistics.png");
}

// More goods than a chart has room for: the list keeps every one and the totals, the charts
// the largest and "其他", and their items add up to the totals; drawing again leaves as many
// chart objects as drawing once.
TEST_F(SalesList, ChartsOfManyGroupsShowTheLargestAndTheRestAsOther) {
  // Since 7 and 40 share no factor, (i × 7) % 40 + 1 gives each of the 40 goods a different
  // quantity from 1 to 40. Their prices fall from 1000 in steps of 10.
  for (int i = 0; i < 40; ++i)
    sale(10 + i, "2024-03-10 10:00:00", "张三", "王五", QString("69012345678%1").arg(i, 2, 10, QChar('0')), (i * 7) % 40 + 1,
         1000 - i * 10, 5, 0);
  SalesListWindow* w = open();
  w->rightTabs()->setCurrentIndex(1);
  lists::StatisticsPane* p = stats(w);
  p->fieldBox()->setCurrentIndex(sales::ByGoodsName);
  emit p->fieldChosen(sales::ByGoodsName);
  w->findChild<QAbstractButton*>("选择框金额")->setChecked(true);
  w->findChild<QAbstractButton*>("选择框金额1")->setChecked(true);
  p->computeButton()->click();
  const QStringList rows = statsRows(w);
  ASSERT_EQ(rows.size(), 43 + 2);  // T1 … T3 and the 40 new goods, the empty row, the totals
  // The totals come straight from the table, so the last statistics row must match the whole
  // table, not just the charted part.
  const QVariantList totals = db().query("select sum(SL), sum(JE) from XSSJ").rows().at(0);
  const QStringList totalTexts = rows.last().split('|');
  EXPECT_EQ(totalTexts.value(1), totals.value(0).toString());
  EXPECT_EQ(totalTexts.value(2), totals.value(1).toString());
  // Nothing is drawn while the list is shown.
  EXPECT_TRUE(p->pieView()->chart()->series().isEmpty());

  // Deferred deletes are flushed before counting, so objects that a redraw deleted are gone. Equal
  // counts then show that redrawing adds nothing.
  auto objects = [this](QChartView* v) {
    settle();  // laid out as shown, each time alike
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return v->chart()->findChildren<QObject*>().size() + v->scene()->items().size();
  };
  auto check = [&] {
    p->tabs()->setCurrentIndex(lists::StatisticsPane::PiePage);
    auto* pie = qobject_cast<QPieSeries*>(p->pieView()->chart()->series().value(0));
    EXPECT_TRUE(pie);
    if (!pie) return;
    EXPECT_EQ(pie->count(), lists::PieRoom);
    EXPECT_TRUE(pie->slices().last()->label().startsWith("其他 "));
    // Folding the smaller goods into "其他" must lose nothing: the slices sum to the table's total
    // quantity.
    EXPECT_DOUBLE_EQ(pie->sum(), totals.value(0).toDouble());
    for (int page : {lists::StatisticsPane::BarPage, lists::StatisticsPane::LinePage}) {
      p->tabs()->setCurrentIndex(page);
      QChart* chart = (page == lists::StatisticsPane::BarPage ? p->barView() : p->lineView())->chart();
      QList<double> sums;
      if (auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0))) {
        for (QBarSet* set : bars->barSets()) {
          EXPECT_EQ(set->count(), lists::SeriesRoom);
          sums << set->sum();
        }
      } else {
        for (QAbstractSeries* s : chart->series()) {
          auto* line = qobject_cast<QLineSeries*>(s);
          EXPECT_EQ(line->count(), lists::SeriesRoom);
          double sum = 0;
          for (const QPointF& pt : line->points()) sum += pt.y();
          sums << sum;
        }
      }
      // Each bar set and each line holds SeriesRoom items. Their sums must equal the table's
      // quantity and amount totals, in that order.
      EXPECT_EQ(sums, (QList<double>{totals.value(0).toDouble(), totals.value(1).toDouble()})) << page;
    }
  };
  check();
  const qsizetype pie = objects(p->pieView()), bar = objects(p->barView()), line = objects(p->lineView());
  w->DispatchSalesListKey("F5", 1);  // computed and drawn again (the line chart's page is shown)
  check();
  // These compare against the counts taken after the first drawing, so a redraw must replace chart
  // objects rather than add to them.
  EXPECT_EQ(objects(p->pieView()), pie);
  EXPECT_EQ(objects(p->barView()), bar);
  EXPECT_EQ(objects(p->lineView()), line);
  w->resize(1000, 640);
  for (int page : {lists::StatisticsPane::PiePage, lists::StatisticsPane::BarPage, lists::StatisticsPane::LinePage}) {
    p->tabs()->setCurrentIndex(page);
    settle();
    saveShot(w->grab().toImage(), QString("sales_chart_other_%1.png").arg(page));
  }
}

// A node of many lines (a year of 12,000) and the pages far into the root: the same lines in
// the same order as the node's statement sorted, from whichever end they are read.
TEST_F(SalesList, PagesOfALargeNodeAreItsLinesInTicketOrder) {
  // Ticket numbers are PH = 100 + i/3 + (i % 7) × 500. For example, i = 0 gives 100, i = 1 gives
  // 600 and i = 3 gives 1601, so ticket order does not follow insert or date order.
  exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 11999) "
       "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
       "select '张三', 'T' || (i % 3 + 1), '王五', printf('2025-%02d-%02d 10:00:00', i % 12 + 1, i % 28 + 1), "
       "10, 5, 1, 10, 10, 100 + i / 3 + (i % 7) * 500, '现金', 1 from n");
  app->PageSize = 100;
  SalesListWindow* w = open();
  lists::ListPane* pane = w->listPane();
  auto expected = [this](const QString& where, int page) {
    // The expected page is taken from the table sorted by ticket then ID, both descending,
    // starting at (page − 1) × 100.
    return ids("select ID from XSSJ " + where + " order by PH desc, ID desc limit 100 offset ?", {(page - 1) * 100});
  };
  choose(w, {"2025"});
  // In SQLite a unary plus on a column stops an index on XSRQ from being used for that term.
  EXPECT_TRUE(pane->shown().sql.contains("+XSRQ"));  // read along the ticket numbers
  EXPECT_EQ(pane->shown().recordCount, 12000);
  const QString year = "where XSRQ >= '2025-01-01' and XSRQ < '2026-01-01'";
  // 12,000 lines at 100 a page make 120 pages, so pages 1 and 120 are the two ends and pages 60
  // and 61 meet in the middle.
  for (int page : {1, 2, 60, 61, 119, 120}) {
    pane->goToPage(page);
    EXPECT_EQ(shownIds(w), expected(year, page)) << page;
  }
  choose(w, {});
  // The root also holds the six shop lines, 12,006 in all, so page 121 holds only the last six.
  for (int page : {60, 61, 121}) {
    pane->goToPage(page);
    EXPECT_EQ(shownIds(w), expected(QString(), page)) << page;
  }
}

TEST_F(SalesList, TheSplitterWidensTheLeftPaneAndIsRemembered) {
  SalesListWindow* w = open();
  auto* split = w->findChild<ui::SplitterBar*>("分隔条1");
  QWidget* left = w->findChild<QWidget*>("高级选择夹1");
  const int leftWidth = left->width(), rightWidth = w->rightTabs()->width(), from = split->x();
  // The 60 pixels are taken from the right pane and given to the left.
  split->dragTo(from + 60);
  EXPECT_EQ(left->width(), leftWidth + 60);
  EXPECT_EQ(w->rightTabs()->width(), rightWidth - 60);
  // The right tabs start 3 pixels past the splitter's new x.
  EXPECT_EQ(w->rightTabs()->x(), from + 63);
  // The stored position is the splitter's new x, kept under 销售管理 as 分隔位置1.
  EXPECT_EQ(app->Settings.read("销售管理", "分隔位置1", ""), QString::number(from + 60));
}

}  // namespace
}  // namespace sk::test
