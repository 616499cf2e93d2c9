// The warehouse window driven offscreen: the three kinds with their groupings and trees, what
// each node lists, the quick search and paging, export, the rows opened by double-click, and the
// statistics page following the tree, with its totals row, its date periods and its charts.
#include "WarehouseFixture.h"
#include "lists/ListPane.h"
#include "lists/QuickSearch.h"
#include "lists/SidePane.h"
#include "lists/StatisticsPane.h"
#include "lists/TreeItems.h"
#include "stock/GoodsEditWindow.h"
#include "stock/StockDocumentWindow.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseStatistics.h"
#include "stock/WarehouseWindow.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace sk::test {
namespace {

using stock::WarehouseWindow;

const QString G1 = QStringLiteral("1000010100011");
const QString G2 = QStringLiteral("1000020100013");
const QString G3 = QStringLiteral("1000030100015");
const QString G4 = QStringLiteral("1000040100017");

class Warehouse : public WarehouseFixture {
 protected:
  void SetUp() override {
    WarehouseFixture::SetUp();
    addCategory("衬衫", 2);
    addCategory("裤子", 1);
    goods(G1, "衬衫甲", "衬衫", "黑色", "M", "男衣", "春", 89, 40);
    goods(G2, "衬衫乙", "衬衫", "白色", "L", "男衣", "夏", 79, 30);
    goods(G3, "长裤", "裤子", "黑色", "30", "男裤", "秋", 89, 50);
    goods(G4, "无货", "裤子", "红色", "S", "女裙", "冬", 99, 60);
    exec("insert into GYSLB (LBMC, LBWZ) values ('面料', 1)");
    exec("insert into GYSSJ (XM, ZJ, BM) values ('华纺', 'HF', '面料'), ('丽人', 'LR', '')");
    addMovement(G1, 10, 1, "2025-12-30 10:00:00", "采购入库", "华纺", 40, 89);
    addMovement(G2, 5, 1, "2025-12-30 10:00:00", "采购入库", "华纺", 30, 79);
    addMovement(G3, 4, 2, "2026-03-01 00:00:00", "采购入库", "丽人", 50, 89);
    addMovement(G1, -2, 3, "2026-02-28 23:59:59", "退货出库", "华纺", 40, 89);
    addMovement(G2, 1, 4, "2026-03-01 15:00:00", "盘存盈余", "", 30, 79);
    addSale(G1, 1, 3, 267, 267);  // G1 5, G2 6, G3 4 in stock
    addStocktakeLine(1, G1, 8, 8, "2026-02-10 18:00:00");
    addStocktakeLine(1, G2, 5, 6, "2026-02-10 18:00:00");
    addStocktakeLine(2, G3, 4, 2, "2026-03-02 18:00:00");
  }

  void goods(const QString& tm, const QString& name, const QString& category, const QString& colour, const QString& size,
             const QString& variety, const QString& season, double price, double cost) {
    exec("insert into SPSJ (TM, HH, MC, ZJ, LB, YS, CM, PZ, JJ, BJ, CBJ, JF, ZK) values (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 1)",
         {tm, tm.left(6), name, category, colour, size, variety, season, price, cost, price});
  }

  WarehouseWindow* open() { return activate(new WarehouseWindow(nullptr)); }
  static ui::ReportList* list(WarehouseWindow* w) { return w->currentPane()->list(); }
  // Column c of every row of the current list.
  static QStringList texts(WarehouseWindow* w, int c) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r) out << list(w)->text(r, c);
    return out;
  }
  static QStringList treeTexts(WarehouseWindow* w) {
    QStringList out;
    for (int i = 0; i < lists::treeItemCount(w->tree()); ++i) {
      const QTreeWidgetItem* item = lists::treeItemAt(w->tree(), i);
      out << QString(lists::treeLevel(item), QLatin1Char(' ')) + item->text(0);
    }
    return out;
  }
  // Makes the node at the end of path (texts below the root) current; an empty path: the root.
  static void selectNode(WarehouseWindow* w, const QStringList& path) {
    QTreeWidgetItem* item = lists::treeItemAt(w->tree(), 0);
    for (const QString& text : path) {
      QTreeWidgetItem* next = nullptr;
      for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->text(0) == text) next = item->child(i);
      ASSERT_NE(next, nullptr) << text.toStdString();
      item = next;
    }
    w->tree()->setCurrentItem(item);
    settle();
  }
  static void showPage(WarehouseWindow* w, int page) {
    w->rightTabs()->setCurrentIndex(page);
    settle();
  }
  static stock::WarehouseStatistics* statistics(WarehouseWindow* w) { return w->statistics(); }
  static lists::StatisticsPane* stats(WarehouseWindow* w) { return w->statistics()->pane(); }
  // The statistics list: "key=numbers" per row, the empty row and the totals row included.
  static QStringList statisticsRows(WarehouseWindow* w) {
    QStringList out;
    ui::ReportList* l = stats(w)->list();
    for (int r = 0; r < l->rowCount(); ++r)
      out << l->text(r, 1) + "=" + QStringList{l->text(r, 2), l->text(r, 3), l->text(r, 4)}.join(',');
    return out;
  }
  static QString period(WarehouseWindow* w) {
    return stats(w)->start().date().toString("yyyy-MM-dd") + "~" + stats(w)->end().date().toString("yyyy-MM-dd");
  }
};

TEST_F(Warehouse, OpensOnEveryGoodsItemInStockGroupedByCategory) {
  WarehouseWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "仓库管理");
  EXPECT_EQ(w->WarehouseTab, 0);
  QStringList pages;
  for (int i = 0; i < w->rightTabs()->count(); ++i) pages << w->rightTabs()->tabText(i);
  EXPECT_EQ(pages, (QStringList{"现时库存", "入库记录", "盘库记录", "统计"}));
  QStringList groupings;
  for (int i = 0; i < w->groupingBox()->count(); ++i) groupings << w->groupingBox()->itemText(i);
  EXPECT_EQ(groupings, (QStringList{"按类别分", "按名称分", "按品种分", "按颜色分", "按季节分", "按尺码分", "按售价分",
                                    "按进价分", "按积分分"}));
  // The categories in the table's order.
  EXPECT_EQ(treeTexts(w), (QStringList{"所有商品", " 衬衫", " 裤子"}));
  EXPECT_EQ(list(w)->objectName(), "超级列表框1");
  EXPECT_EQ(list(w)->columnCaption(1), "商品条码");
  // Goods without any movement or sale have no stock line.
  EXPECT_EQ(texts(w, 1), (QStringList{G1, G2, G3}));
  EXPECT_EQ(texts(w, 4), (QStringList{"5", "6", "4"}));  // 数量
  EXPECT_EQ(texts(w, 5), (QStringList{"200", "180", "200"}));  // 成本金额
  EXPECT_NE(list(w)->itemData(0), 0);  // the goods ID
  EXPECT_TRUE(w->currentPane()->pagerPanel()->isHidden());
  saveShot(w->grab().toImage(), "warehouse-window.png");
}

TEST_F(Warehouse, EachStockGroupingNarrowsTheListToItsNode) {
  struct Case {
    int grouping;
    QString node;
    QStringList barcodes;
  };
  const Case cases[] = {
      {stock::ByCategory, "裤子", {G3}},   {stock::ByName, "衬衫乙", {G2}},   {stock::ByVariety, "男衣", {G1, G2}},
      {stock::ByColour, "黑色", {G1, G3}}, {stock::BySeason, "夏", {G2}},     {stock::BySize, "30", {G3}},
      {stock::BySalePrice, "89", {G1, G3}}, {stock::ByCostPrice, "30", {G2}}, {stock::ByPoints, "79", {G2}},
      {stock::ByColour, "紫色", {}},
  };
  WarehouseWindow* w = open();
  for (const Case& c : cases) {
    w->setGrouping(c.grouping);
    EXPECT_EQ(texts(w, 1), (QStringList{G1, G2, G3})) << "root of grouping " << c.grouping;
    selectNode(w, {c.node});
    EXPECT_EQ(texts(w, 1), c.barcodes) << c.node.toStdString();
  }
  // The value trees list what the goods in stock hold, the fixed ones their fixed values.
  w->setGrouping(stock::BySalePrice);
  EXPECT_EQ(treeTexts(w), (QStringList{"所有商品", " 79", " 89"}));
  w->setGrouping(stock::BySeason);
  EXPECT_EQ(treeTexts(w), (QStringList{"所有商品", " 春", " 夏", " 秋", " 冬"}));
}

TEST_F(Warehouse, MovementsByDateDayMonthYearAndTheMidnightBelongsToOneDay) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  EXPECT_EQ(w->WarehouseTab, 1);
  EXPECT_EQ(w->groupingBox()->currentText(), "按时间分");
  EXPECT_EQ(treeTexts(w), (QStringList{"全部记录", " 2025", "  12", "   30", " 2026", "  2", "   28", "  3", "   1"}));
  // The last day is current and listed: its lines by number, newest first.
  EXPECT_EQ(w->tree()->currentItem()->text(0), "1");
  EXPECT_EQ(texts(w, 1), (QStringList{"4", "2"}));
  EXPECT_EQ(texts(w, 3), (QStringList{G2, G3}));
  selectNode(w, {"2026", "2", "28"});
  EXPECT_EQ(texts(w, 1), QStringList{"3"});  // 23:59:59 only, not the next midnight
  selectNode(w, {"2026", "2"});
  EXPECT_EQ(texts(w, 1), QStringList{"3"});
  selectNode(w, {"2025"});
  EXPECT_EQ(texts(w, 1), (QStringList{"1", "1"}));
  selectNode(w, {});
  EXPECT_EQ(texts(w, 1), (QStringList{"4", "3", "2", "1", "1"}));
  EXPECT_EQ(texts(w, 0), (QStringList{"5", "4", "3", "1", "2"}));  // by number, then ID
}

TEST_F(Warehouse, MovementsByGoodsSupplierAndType) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  w->setGrouping(stock::MovementsByGoods);
  EXPECT_EQ(lists::treeItemAt(w->tree(), 0)->text(0), "按商品分");
  selectNode(w, {"衬衫"});
  EXPECT_EQ(texts(w, 1), (QStringList{"4", "3", "1", "1"}));
  selectNode(w, {"裤子", G3});
  EXPECT_EQ(texts(w, 3), QStringList{G3});

  w->setGrouping(stock::MovementsBySupplier);
  EXPECT_EQ(treeTexts(w), (QStringList{"按供应商分", " 面料", "  华纺"}));
  selectNode(w, {"面料"});
  EXPECT_EQ(texts(w, 1), (QStringList{"3", "1", "1"}));
  selectNode(w, {"面料", "华纺"});
  EXPECT_EQ(texts(w, 1), (QStringList{"3", "1", "1"}));

  w->setGrouping(stock::MovementsByType);
  EXPECT_EQ(treeTexts(w), (QStringList{"所有商品", " 盘存盈余", " 退货出库", " 采购入库"}));
  selectNode(w, {"退货出库"});
  EXPECT_EQ(texts(w, 1), QStringList{"3"});
}

TEST_F(Warehouse, StocktakeLinesByDateAndTheExactSearchForASheet) {
  WarehouseWindow* w = open();
  showPage(w, 2);
  EXPECT_EQ(list(w)->objectName(), "超级列表框3");
  EXPECT_EQ(w->groupingBox()->count(), 1);
  EXPECT_EQ(texts(w, 3), QStringList{G3});  // the last day: 2026-03-02
  selectNode(w, {});
  EXPECT_EQ(texts(w, 1), (QStringList{"2", "1", "1"}));
  EXPECT_EQ(texts(w, 6), (QStringList{"-2", "0", "1"}));  // 盈亏数

  lists::QuickSearchBar* search = w->sidePane()->quickSearch();
  search->box()->setText("1");
  w->findChild<QRadioButton*>("单选框1")->setChecked(true);  // 精确
  w->QuickSearchWarehouse();
  EXPECT_EQ(texts(w, 1), (QStringList{"1", "1"}));
  // Back on the stock list the same kind of search looks in barcodes, names, mnemonics, notes.
  showPage(w, 0);
  search->box()->setText("甲");
  w->findChild<QRadioButton*>("单选框2")->setChecked(true);  // 模糊
  w->QuickSearchWarehouse();
  EXPECT_EQ(texts(w, 1), QStringList{G1});
  search->box()->setText("1000020");
  w->QuickSearchWarehouse();
  EXPECT_EQ(texts(w, 1), QStringList{G2});
  search->box()->setText("'; drop table SPSJ; --");
  w->QuickSearchWarehouse();
  EXPECT_EQ(list(w)->rowCount(), 0);
  search->box()->setText("   ");
  w->QuickSearchWarehouse();
  EXPECT_EQ(texts(w, 1), (QStringList{G1, G2, G3}));
}

TEST_F(Warehouse, PagingGoesThroughTheOpenResultAndTheFirstPageBackToTheTree) {
  app->PageSize = 2;
  for (int i = 0; i < 4; ++i) addMovement(G1, 1, 10 + i, "2026-03-05 09:00:00");
  WarehouseWindow* w = open();
  showPage(w, 1);
  selectNode(w, {});  // 9 lines, 5 pages
  lists::ListPane* pane = w->currentPane();
  EXPECT_FALSE(pane->pagerPanel()->isHidden());
  EXPECT_TRUE(w->listPane(0)->pagerPanel()->isHidden());
  EXPECT_EQ(pane->pageBox()->text(), "1/5页");
  pane->lastPage();
  EXPECT_EQ(texts(w, 1), QStringList{"1"});
  pane->previousPage();
  EXPECT_EQ(pane->pageBox()->text(), "4/5页");
  // A search result is paged on its own; the tree's query stays what export writes.
  w->sidePane()->quickSearch()->box()->setText(G1);
  w->QuickSearchWarehouse();
  EXPECT_EQ(pane->pageBox()->text(), "1/3页");
  pane->nextPage();
  EXPECT_EQ(pane->pageBox()->text(), "2/3页");
  EXPECT_EQ(texts(w, 3), (QStringList{G1, G1}));
  EXPECT_FALSE(w->WarehouseSql().sql.contains("like"));
  pane->firstPage();
  EXPECT_EQ(pane->pageBox()->text(), "1/5页");
  EXPECT_EQ(texts(w, 1), (QStringList{"13", "12"}));
  // The statistics page shows no pager.
  showPage(w, 3);
  EXPECT_TRUE(pane->pagerPanel()->isHidden());
}

TEST_F(Warehouse, ExportWritesTheListQueryOrTheStatisticsComputedLast) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  selectNode(w, {});
  scripted.files = {home.file("movements.xlsx"), home.file("statistics.xlsx")};
  w->DispatchWarehouseShortcut("F6", 1);
  EXPECT_EQ(workbookSummary(home.file("movements.xlsx")), "入库记录 5");
  showPage(w, 3);
  EXPECT_TRUE(w->WarehouseSql().sql.contains("group by"));
  w->ExportWarehouseList();
  EXPECT_EQ(workbookSummary(home.file("statistics.xlsx")), "入库记录 2");  // 2025年, 2026年
}

TEST_F(Warehouse, DoubleClicksOpenTheGoodsItemAndTheStocktakeSheet) {
  WarehouseWindow* w = open();
  QString seen;
  QTimer::singleShot(0, [&seen] {
    auto* editor = qobject_cast<stock::GoodsEditWindow*>(QApplication::activeModalWidget());
    if (!editor) return;
    seen = editor->mode() + ":" + editor->findChild<QLineEdit*>("条码框")->text();
    editor->reject();
  });
  emit w->listPane(0)->rowActivated(1);
  EXPECT_EQ(seen, "查看:" + G2);

  showPage(w, 2);
  selectNode(w, {});
  emit w->currentPane()->rowActivated(1);  // a line of sheet 1
  settle();
  auto* sheet = w->findChild<stock::StocktakeWindow*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->isModal());
  EXPECT_EQ(sheet->numberBox()->text(), "NO.1");
  EXPECT_EQ(sheet->lineList()->rowCount(), 2);

  // A movement: its whole document by its number.
  showPage(w, 1);
  selectNode(w, {});
  emit w->currentPane()->rowActivated(1);  // a line of document 3
  settle();
  auto* document = w->findChild<stock::StockDocumentWindow*>();
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->isModal());
  EXPECT_EQ(document->numberBox()->text(), "NO.3");
  // They go when the warehouse window closes.
  QPointer<QWidget> a(sheet), b(document);
  w->close();
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(a.isNull() || !a->isVisible());
  EXPECT_TRUE(b.isNull() || !b->isVisible());
}

// A shop that renamed the 票号 column, then hid it, still opens the row's own sheet and document.
TEST_F(Warehouse, ARowOpensItsOwnDocumentWhateverTheNumberColumnIsCalled) {
  const char* changes[] = {
      "update \"窗口设置\" set \"标题\" = '单号', \"字段名\" = replace(\"字段名\", '[票号]', '[单号]') "
      "where \"标题\" = '票号' and \"类型\" in (12, 13)",
      "update \"窗口设置\" set \"显示否\" = 0 where \"标题\" = '单号' and \"类型\" in (12, 13)"};
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    exec(change);
    WarehouseWindow* w = open();
    showPage(w, 2);
    selectNode(w, {});
    emit w->currentPane()->rowActivated(1);  // a line of sheet 1
    settle();
    auto* sheet = w->findChild<stock::StocktakeWindow*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->numberBox()->text(), "NO.1");
    showPage(w, 1);
    selectNode(w, {});
    emit w->currentPane()->rowActivated(1);  // a line of document 3
    settle();
    auto* document = w->findChild<stock::StockDocumentWindow*>();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->numberBox()->text(), "NO.3");
    w->close();
    settle();
  }
}

TEST_F(Warehouse, F4OpensANewStocktakeSheetAsAModalDialog) {
  WarehouseWindow* w = open();
  bool modal = false;
  QTimer::singleShot(0, [&modal] {
    auto* sheet = qobject_cast<stock::StocktakeWindow*>(QApplication::activeModalWidget());
    modal = sheet && sheet->windowTitle() == "盘库单";
    if (sheet) sheet->reject();
  });
  w->DispatchWarehouseShortcut("F4", 1);
  EXPECT_TRUE(modal);
}

// ---- statistics ----

TEST_F(Warehouse, StockStatisticsGroupByTheTreesGroupingWithATotalsRow) {
  WarehouseWindow* w = open();
  w->setGrouping(stock::ByColour);
  showPage(w, 3);
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "按颜色分");
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "所有数据");
  EXPECT_FALSE(stats(w)->methodBox()->isEnabled());
  EXPECT_FALSE(stats(w)->startBox()->isEnabled());
  EXPECT_EQ(stats(w)->list()->columnCaption(3), "成本金额合计");
  EXPECT_EQ(stats(w)->list()->columnCaption(4), "销售金额合计");
  // Stock, at cost, at sale price per colour; an empty row, then the totals.
  EXPECT_EQ(statisticsRows(w), (QStringList{"白色=6,180,474", "黑色=9,400,801", "=,,", "合计：=15,580,1275"}));
  saveShot(w->grab().toImage(), "warehouse-statistics.png");
  // The charts draw every row but the last two.
  ASSERT_EQ(stats(w)->pieSlices().size(), 2);
  EXPECT_EQ(stats(w)->pieSlices()[1].label, "黑色");
  EXPECT_EQ(stats(w)->pieSlices()[1].value, 9);
  ASSERT_EQ(stats(w)->barSeries().size(), 1);
  EXPECT_EQ(stats(w)->barSeries()[0].title, "销售数量");
  EXPECT_EQ(stats(w)->barSeries()[0].colour, QColor(0, 0, 255));
  EXPECT_EQ(stats(w)->barAxisMaximum(), 100);
  // The other measures join the bar and line charts in their colours.
  w->findChild<QAbstractButton*>("选择框销售额")->click();
  EXPECT_EQ(stats(w)->barSeries().size(), 2);
  EXPECT_EQ(stats(w)->barSeries()[1].colour, QColor(255, 0, 0));
  EXPECT_EQ(stats(w)->barAxisMaximum(), 900);
  w->findChild<QAbstractButton*>("选择框成本额1")->click();
  EXPECT_EQ(stats(w)->lineSeries()[1].colour, QColor(255, 128, 0));
  EXPECT_EQ(stats(w)->lineSeries()[1].unit, "元");
  // A node of the tree sets the field and computes again.
  w->setGrouping(stock::BySeason);
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "按季节分");
  EXPECT_EQ(statisticsRows(w).last(), "合计：=15,580,1275");
}

TEST_F(Warehouse, TheValueAxisEndsAtTheNextHundredAbove) {
  exec("delete from XSSJ");
  exec("delete from CKSJ");
  WarehouseWindow* w = open();
  w->setGrouping(stock::ByColour);
  showPage(w, 3);
  EXPECT_EQ(statisticsRows(w), (QStringList{"=,,", "合计：=0,0,0"}));
  EXPECT_EQ(stats(w)->barAxisMaximum(), 100);  // nothing positive
  addMovement(G1, 250);
  addMovement(G2, 0);
  // With every box cleared, 数量 is ticked again and drawn alone: 0 to 250 give 300.
  auto* quantity = w->findChild<QAbstractButton*>("选择框数量");
  auto* cost = w->findChild<QAbstractButton*>("选择框成本额");
  cost->click();
  quantity->click();
  EXPECT_FALSE(quantity->isChecked());
  cost->click();
  EXPECT_TRUE(quantity->isChecked());
  w->findChild<QPushButton*>("统计按钮仓库")->click();
  ASSERT_EQ(stats(w)->barSeries().size(), 1);
  EXPECT_EQ(stats(w)->barSeries()[0].values, (QList<double>{0, 250}));
  EXPECT_EQ(stats(w)->barAxisMaximum(), 300);
  EXPECT_EQ(stats(w)->lineAxisMaximum(), 300);
}

TEST_F(Warehouse, MovementStatisticsFollowTheDateTree) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  showPage(w, 3);
  // The last day: start equal to end passes; its midnight line counts, the 23:59:59 before not.
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "销售日期");
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "按日统计");
  EXPECT_EQ(period(w), "2026-03-01~2026-03-01");
  EXPECT_EQ(statisticsRows(w), (QStringList{"1日=5,230,435", "=,,", "合计：=5,230,435"}));
  selectNode(w, {"2026"});
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "按月统计");
  EXPECT_EQ(period(w), "2026-01-01~2026-12-31");
  EXPECT_EQ(statisticsRows(w), (QStringList{"2月=-2,-80,-178", "3月=5,230,435", "=,,", "合计：=3,150,257"}));
  selectNode(w, {"2026", "2"});
  EXPECT_EQ(period(w), "2026-02-01~2026-02-28");  // the month's own last day
  EXPECT_EQ(statisticsRows(w).first(), "28日=-2,-80,-178");
  selectNode(w, {});
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "按年统计");
  EXPECT_EQ(period(w), "2025-01-01~2026-12-31");
  EXPECT_EQ(statisticsRows(w), (QStringList{"2025年=15,550,1285", "2026年=3,150,257", "=,,", "合计：=18,700,1542"}));
  // By month over two years the keys carry the year.
  stats(w)->methodBox()->setCurrentIndex(1);
  stats(w)->setStart(QDateTime(QDate(2025, 12, 1), QTime(0, 0)));
  stats(w)->setEnd(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
  stats(w)->computeButton()->click();
  EXPECT_EQ(statisticsRows(w).mid(0, 3), (QStringList{"2025-12=15,550,1285", "2026-02=-2,-80,-178", "2026-03=5,230,435"}));
}

TEST_F(Warehouse, MovementStatisticsByGoodsSupplierAndType) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  w->setGrouping(stock::MovementsBySupplier);
  showPage(w, 3);
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "供应商类别");
  // A supplier without a category groups under the empty key; lines of no known supplier drop out.
  EXPECT_EQ(statisticsRows(w), (QStringList{"=4,200,356", "面料=13,470,1107", "=,,", "合计：=17,670,1463"}));
  selectNode(w, {"面料"});
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "供应商名称");
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "面料");
  EXPECT_EQ(statisticsRows(w), (QStringList{"华纺=13,470,1107", "=,,", "合计：=13,470,1107"}));
  // One supplier: its own totals, the conditions as they were.
  selectNode(w, {"面料", "华纺"});
  EXPECT_EQ(statisticsRows(w), (QStringList{"[华纺]合计：=13,470,1107", "=,,", "合计：=13,470,1107"}));
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "供应商名称");

  w->setGrouping(stock::MovementsByType);
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "按商品细分");
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "按名称分");
  EXPECT_EQ(statisticsRows(w).mid(0, 3), (QStringList{"衬衫乙=6,180,474", "衬衫甲=8,320,712", "长裤=4,200,356"}));
  selectNode(w, {"退货出库"});
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "按单据类型分");
  EXPECT_TRUE(statisticsRows(w).contains("退货出库=-2,-80,-178"));
}

TEST_F(Warehouse, StocktakeStatisticsAreBookCountedAndDifference) {
  WarehouseWindow* w = open();
  showPage(w, 2);
  selectNode(w, {});
  showPage(w, 3);
  EXPECT_EQ(stats(w)->fieldBox()->currentText(), "盘点日期");
  EXPECT_EQ(statisticsRows(w), (QStringList{"2026年=17,16,-1", "=,,", "合计：=17,16,-1"}));
  // Back on the list it came from, the list is as it was.
  showPage(w, 2);
  EXPECT_EQ(texts(w, 1), (QStringList{"2", "1", "1"}));
}

// Stock-take lines of fractional book stocks: the list's 盈亏数 (PDS-KCS), the statistics'
// sum(PDS)-sum(KCS), the 合计 row and the pie's labels show the numbers to the stock's three
// decimals, without the binary tail of the subtraction (317 − 316.73456 is 0.265440000000012)
// and of the adding.
TEST_F(Warehouse, FractionalStocksShowWithoutABinaryTail) {
  exec("insert into PDSJ (PH, RQ, SPTM, KCS, PDS) values (3, '2027-01-05 18:00:00', ?, 316.73456, 317), "
       "(3, '2027-01-05 18:00:00', ?, 0.7, 1), (4, '2027-01-06 18:00:00', ?, 12.1, 10)",
       {G1, G2, G3});
  WarehouseWindow* w = open();
  showPage(w, 2);
  selectNode(w, {"2027", "1"});
  ASSERT_EQ(texts(w, 3), (QStringList{G3, G1, G2}));
  EXPECT_EQ(texts(w, 4), (QStringList{"12.1", "316.735", "0.7"}));  // 库存数
  EXPECT_EQ(texts(w, 6), (QStringList{"-2.1", "0.265", "0.3"}));    // 盈亏数

  showPage(w, 3);
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "按日统计");
  EXPECT_EQ(statisticsRows(w),
            (QStringList{"5日=317.435,318,0.565", "6日=12.1,10,-2.1", "=,,", "合计：=329.535,328,-1.535"}));
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::PiePage);
  settle();
  QStringList labels;
  for (QAbstractSeries* series : stats(w)->pieView()->chart()->series())
    for (QPieSlice* slice : static_cast<QPieSeries*>(series)->slices()) labels << slice->label();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_TRUE(labels[0].startsWith("5日 317.435")) << labels[0].toStdString();
  EXPECT_TRUE(labels[1].startsWith("6日 12.1")) << labels[1].toStdString();
}

TEST_F(Warehouse, AStartLaterThanTheEndIsRefusedAndTheResultsStay) {
  WarehouseWindow* w = open();
  showPage(w, 1);
  showPage(w, 3);
  const QStringList before = statisticsRows(w);
  stats(w)->setStart(QDateTime(QDate(2026, 5, 2), QTime(0, 0)));
  stats(w)->setEnd(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
  w->DispatchWarehouseShortcut("F5", 1);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"起始时间不能大于或等于结束时间！"});
  EXPECT_EQ(scripted.records.back().anchor, stats(w)->startBox());
  EXPECT_EQ(statisticsRows(w), before);
  // Choosing the field presets the period: a field other than the date from 1800 to now.
  stats(w)->fieldBox()->setCurrentIndex(stock::MovementType);
  emit stats(w)->fieldChosen(stock::MovementType);
  EXPECT_EQ(stats(w)->start().date(), QDate(1800, 1, 1));
  EXPECT_EQ(stats(w)->methodBox()->currentText(), "所有类型");
}

TEST_F(Warehouse, AChartDrawsToAPictureWithItsChineseLabels) {
  WarehouseWindow* w = open();
  w->resize(1000, 640);
  w->setGrouping(stock::ByColour);
  showPage(w, 3);
  w->findChild<QAbstractButton*>("选择框成本额")->click();
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::BarPage);
  // The axes of the first drawing go when the event loop deletes them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  const QImage bar = stats(w)->barView()->grab().toImage();
  EXPECT_GT(bar.width(), 300);
  saveShot(bar, "warehouse-bar-chart.png");
  stats(w)->tabs()->setCurrentIndex(lists::StatisticsPane::PiePage);
  settle();
  saveShot(w->grab().toImage(), "warehouse-pie-chart.png");
  // Something was drawn in the series' colour.
  bool blue = false;
  for (int y = 0; y < bar.height() && !blue; y += 2)
    for (int x = 0; x < bar.width() && !blue; x += 2) blue = bar.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
}

TEST_F(Warehouse, SchemesOfTheCurrentKindOnTheSearchPage) {
  exec("insert into ZSX (BT, LB, WZ, NR, ZSX) values ('黑色商品', 11, 1, '', 'YS = ''黑色'''), "
       "('三月入库', 12, 1, '', 'RQ >= ''2026-03-01''')");
  WarehouseWindow* w = open();
  w->sidePane()->tabs()->setCurrentIndex(1);
  settle();
  QListWidget* schemes = w->sidePane()->schemeList();
  ASSERT_EQ(schemes->count(), 1);
  EXPECT_EQ(schemes->item(0)->text(), "黑色商品");
  schemes->item(0)->setSelected(true);
  settle();
  EXPECT_EQ(texts(w, 1), (QStringList{G1, G3}));
  showPage(w, 1);
  w->sidePane()->tabs()->setCurrentIndex(0);
  w->sidePane()->tabs()->setCurrentIndex(1);
  settle();
  ASSERT_EQ(schemes->count(), 1);
  EXPECT_EQ(schemes->item(0)->text(), "三月入库");
  schemes->item(0)->setSelected(true);
  settle();
  EXPECT_EQ(texts(w, 1), (QStringList{"2", "4"}));  // as the table holds them
}

TEST_F(Warehouse, TheSplitterIsRestoredFromTheSettingsAndRemembered) {
  app->Settings.write("仓库管理", "分隔位置1", "200");
  WarehouseWindow* w = open();
  auto* split = w->findChild<ui::SplitterBar*>("分隔条1");
  QWidget* left = w->findChild<QWidget*>("高级选择夹1");
  EXPECT_EQ(split->x(), 200);
  EXPECT_EQ(left->width(), 200);
  EXPECT_EQ(w->rightTabs()->x(), 203);
  split->dragTo(260);
  EXPECT_EQ(left->width(), 260);
  EXPECT_EQ(w->rightTabs()->x(), 263);
  EXPECT_EQ(app->Settings.read("仓库管理", "分隔位置1", ""), "260");
  // Below the minimum of 100 the default of 140 stands.
  app->Settings.write("仓库管理", "分隔位置1", "99");
  w->restoreLayout();
  EXPECT_EQ(split->x(), 140);
}

}  // namespace
}  // namespace sk::test
