// The stock-take sheet driven offscreen: book stock loaded in both ways of counting, counts
// typed and scanned, the save with its adjustments (the stock equals the count afterwards, also
// after a sale made while counting), a failed save, and browsing the saved sheets.
#include "WarehouseFixture.h"
#include "platform/text/NumberText.h"
#include "platform/db/BesideWork.h"
#include "stock/StocktakeStore.h"
#include "stock/StocktakeWindow.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <functional>
#include <thread>

namespace sk::test {
namespace {

using stock::StocktakeWindow;
namespace queued = test::queued;

const QString A = QStringLiteral("1000010100011");
const QString B = QStringLiteral("1000020100013");
const QString C = QStringLiteral("1000030100015");
const QString Z = QStringLiteral("1000040100017");  // no stock at all
const QString kSwitchToScanning = QStringLiteral("改为自动盘点要重新载入库存，这张盘库单已盘点的数量将全部丢失。是否继续？");
const QString kSwitchToManual = QStringLiteral("改为手动盘点要重新载入库存，这张盘库单已盘点的数量将全部丢失。是否继续？");

class Stocktake : public WarehouseFixture {
 protected:
  void SetUp() override {
    WarehouseFixture::SetUp();
    for (const QString& tm : {A, B, C, Z}) addGoods(tm, "衬衫");
    addMovement(A, 5);
    addMovement(B, 3);
    addMovement(C, 2);
    addMovement(Z, 1);
    addSale(A, 1, 1, 79, 79);  // A: 4
    addSale(Z, 2, 1, 79, 79);  // Z: 0, not listed
    addSale(C, 3, 4, 79, 79);  // C: -2, listed
  }

  StocktakeWindow* open() { return activate(new StocktakeWindow(nullptr)); }
  static ui::ReportList* lines(StocktakeWindow* w) { return w->lineList(); }
  // Barcode → the row's texts after the barcode.
  static QMap<QString, QStringList> rows(StocktakeWindow* w) {
    QMap<QString, QStringList> out;
    for (int r = 0; r < lines(w)->rowCount(); ++r)
      out[lines(w)->text(r, 0)] = QStringList{lines(w)->text(r, 1), lines(w)->text(r, 2), lines(w)->text(r, 3)};
    return out;
  }
  static int rowOf(StocktakeWindow* w, const QString& barcode) {
    for (int r = 0; r < lines(w)->rowCount(); ++r)
      if (lines(w)->text(r, 0) == barcode) return r;
    return -1;
  }
  static QStringList totals(StocktakeWindow* w) {
    return {w->bookLabel()->text(), w->countedLabel()->text(), w->differenceLabel()->text(), w->recordLabel()->text()};
  }
  // A barcode typed (or scanned) into 条码框, then the box is left with Tab.
  static void scan(StocktakeWindow* w, const QString& barcode) {
    w->barcodeBox()->setFocus();
    w->barcodeBox()->clear();
    QTest::keyClicks(w->barcodeBox(), barcode);
    QTest::keyClick(w->barcodeBox(), Qt::Key_Tab);
    settle();
  }
  static void typeCount(StocktakeWindow* w, const QString& barcode, const QString& count) {
    lines(w)->selectRow(rowOf(w, barcode));
    type(w->countBox(), count);
    settle();
  }
  // A click as the operator gives it: on a row of the list, or into a box.
  static void clickRow(StocktakeWindow* w, const QString& barcode) {
    ui::ReportList* l = lines(w);
    const QRect r = l->visualRect(l->model()->index(rowOf(w, barcode), 0));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    settle();
  }
  static void clickInto(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
  }
  static void scanning(StocktakeWindow* w) {
    w->scanButton()->click();
    settle();
  }
  QStringList adjustments() {
    return column("select PH || ':' || TM || ':' || SL from CKSJ where DJLX = '盘存盈余' order by TM");
  }
};

TEST_F(Stocktake, OpensOnNumberZeroAndANewSheetListsEveryBarcodeWithStock) {
  StocktakeWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "盘库单");
  EXPECT_EQ(w->numberBox()->text(), "NO.0");
  EXPECT_EQ(lines(w)->rowCount(), 0);
  EXPECT_FALSE(w->isEditing());
  EXPECT_TRUE(w->isCommandEnabled("新建"));
  EXPECT_FALSE(w->barcodeBox()->isEnabled());

  w->toolButtonClicked(1);  // 新建
  EXPECT_EQ(w->numberBox()->text(), "NO.1");
  EXPECT_TRUE(w->isEditing());
  EXPECT_TRUE(w->barcodeBox()->isEnabled());
  EXPECT_TRUE(w->manualButton()->isChecked());
  // Manual: every line counted as its book; a barcode at 0 is left out, a negative one is not
  // and starts at the least count there is.
  EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{A, {"4", "4", "0"}}, {B, {"3", "3", "0"}}, {C, {"-2", "0", "2"}}}));
  EXPECT_EQ(totals(w), (QStringList{"5", "7", "2", "3"}));
  EXPECT_TRUE(w->busyPicture()->isHidden());

  // Scanning: every line at 0, short by its book.
  scanning(w);
  EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{A, {"4", "0", "-4"}}, {B, {"3", "0", "-3"}}, {C, {"-2", "0", "2"}}}));
  EXPECT_EQ(totals(w), (QStringList{"5", "0", "-5", "3"}));
  saveShot(w->grab().toImage(), "stocktake-sheet.png");
}

// A book stock with a fraction (half a piece taken in) is shown as it is, in both ways of
// counting (a manual count starts at the nearest whole count), and the sheet's columns show
// every number whole.
// The boxes of the entry strip show their whole values: a barcode, a book stock of −99980.499,
// a count of 99999 and the time.
TEST_F(Stocktake, TheEntryBoxesShowTheirWholeValues) {
  addMovement(A, -99984.499);  // A: -99980.499
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  typeCount(w, A, "99999");
  ASSERT_EQ(w->bookBox()->text(), "-99980.499");
  ASSERT_EQ(w->countBox()->text(), "99999");
  for (QLineEdit* box : {w->barcodeBox(), w->bookBox(), w->countBox(), w->timeBox()}) {
    SCOPED_TRACE(box->objectName().toStdString());
    ASSERT_FALSE(box->text().isEmpty());
    // The room a line edit leaves its text: its contents less the margins it keeps.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    const int room = contents.width() - box->textMargins().left() - box->textMargins().right() - 2 * 2;
    EXPECT_GE(room, box->fontMetrics().horizontalAdvance(box->text())) << box->text().toStdString();
  }
}

TEST_F(Stocktake, ABookStockWithAFractionIsShownAsItIs) {
  addMovement(B, 0.5);
  addMovement(A, -10004);  // A: -10000
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  EXPECT_EQ(rows(w)[B], (QStringList{"3.5", "4", "0.5"}));
  EXPECT_EQ(totals(w), (QStringList{"-9998.5", "4", "10002.5", "3"}));
  lines(w)->selectRow(rowOf(w, B));
  EXPECT_EQ(w->bookBox()->text(), "3.5");
  scanning(w);
  EXPECT_EQ(rows(w)[B], (QStringList{"3.5", "0", "-3.5"}));
  EXPECT_EQ(rows(w)[A], (QStringList{"-10000", "0", "10000"}));
  typeCount(w, A, "99999");
  EXPECT_EQ(rows(w)[A], (QStringList{"-10000", "99999", "109999"}));
  // Each column is wide enough for its numbers, and together they fill the list.
  ui::ReportList* l = lines(w);
  const QFontMetrics fm(l->font());
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < l->rowCount(); ++r)
      EXPECT_GE(l->columnWidth(c), fm.horizontalAdvance(l->text(r, c))) << c << " " << l->text(r, c).toStdString();
  int width = 0;
  for (int c = 0; c < 4; ++c) width += l->columnWidth(c);
  EXPECT_GE(width, l->viewport()->width() - 2);
  saveShot(w->grab().toImage(), "stocktake-fraction.png");
}

TEST_F(Stocktake, AManualSheetSavedUnchangedWritesSheetLinesOnly) {
  exec("delete from XSSJ where SPTM = ?", {C});  // no negative book, which no count can stand for
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  w->SaveStocktakeSheet();
  EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
  EXPECT_EQ(column("select PH || ':' || SPTM || ':' || KCS || ':' || PDS from PDSJ order by SPTM"),
            (QStringList{"1:" + A + ":4.0:4", "1:" + B + ":3.0:3", "1:" + C + ":2.0:2"}));
  EXPECT_EQ(count("CKSJ"), 4);  // the four movements of the set-up, no adjustment
  EXPECT_EQ(scalar("select count(distinct RQ) from PDSJ").toInt(), 1);
  // The sheet just saved is shown, browsing.
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(w->numberBox()->text(), "NO.1");
  EXPECT_EQ(rows(w)[A], (QStringList{"4", "4", "0"}));
  EXPECT_NE(lines(w)->itemData(0), 0);  // the PDSJ ID
  EXPECT_FALSE(w->timeBox()->text().isEmpty());
}

// Stock documents take fractional quantities, so a book stock can be one, to the stock's three
// decimals. The sheet saves it as it stands and reads back as it was shown; each adjustment is
// the 盈亏 shown and brings the stock exactly to the count. Counted by hand, a line starts at a
// count 保存 takes. No number shows a binary tail (0.1 + 0.2 is shown 0.3); a stock line of
// more decimals, from an older file, is taken to three. A line deleted and scanned back comes
// with the book the save writes; a barcode the window put into 条码 by choosing a line counts
// nothing when the operator only passes through the box. A book that moved while counting is
// shown before it is saved; a switch of the way of counting asks before it drops the counts; a
// part of a barcode never stands in 条码 beside another line's count.
TEST_F(Stocktake, AFractionalBookStockIsSavedAndReadBackAsShown) {
  struct Case {
    const char* what;
    QList<std::pair<QString, double>> movements;
    std::function<void(StocktakeWindow*)> steps;  // after 新建; the lines not counted as pre-filled
    QMap<QString, QStringList> shown;
    QStringList totals;
  };
  const Case cases[] = {
      {"half a piece, 15 counted", {{B, 3}, {B, 12.5}}, [](StocktakeWindow* w) { typeCount(w, B, "15"); },
       {{B, {"15.5", "15", "-0.5"}}}, {"15.5", "15", "-0.5", "1"}},
      {"three places, the count pre-filled upwards", {{B, 300}, {B, 16.735}}, {}, {{B, {"316.735", "317", "0.265"}}},
       {"316.735", "317", "0.265", "1"}},
      {"five places of an older file", {{B, 300}, {B, 16.73456}}, {}, {{B, {"316.735", "317", "0.265"}}},
       {"316.735", "317", "0.265", "1"}},
      {"pre-filled downwards, beside a book of 0.1 + 0.2",
       {{A, 8.234}, {B, 0.1}, {B, 0.2}},
       {},
       {{A, {"8.234", "8", "-0.234"}}, {B, {"0.3", "0", "-0.3"}}},
       {"8.534", "8", "-0.534", "2"}},
      {"手动: a line deleted, scanned back with Enter and counted 7",
       {{A, 2}, {B, 3}},
       [](StocktakeWindow* w) {
         clickRow(w, B);
         QTest::keyClick(lines(w), Qt::Key_Delete);
         ASSERT_EQ(rowOf(w, B), -1);
         clickInto(w->barcodeBox());
         QTest::keyClicks(w->barcodeBox(), B);
         QTest::keyClick(w->barcodeBox(), Qt::Key_Return);
         settle();
         ASSERT_EQ(w->bookBox()->text(), "3");
         ASSERT_TRUE(w->countBox()->hasFocus());
         QTest::keyClicks(w->countBox(), "7");
       },
       {{A, {"2", "2", "0"}}, {B, {"3", "7", "4"}}},
       {"5", "9", "4", "2"}},
      {"手动: a line deleted and scanned back, saved untouched: at its book like every line, nothing adjusted",
       {{A, 2}, {B, 3}},
       [](StocktakeWindow* w) {
         clickRow(w, B);
         QTest::keyClick(lines(w), Qt::Key_Delete);
         ASSERT_EQ(rowOf(w, B), -1);
         scan(w, B);
         ASSERT_EQ(w->countBox()->text(), "3");
       },
       {{A, {"2", "2", "0"}}, {B, {"3", "3", "0"}}},
       {"5", "5", "0", "2"}},
      {"自动: a line deleted and scanned back: counted once from 0",
       {{A, 2}, {B, 3}},
       [](StocktakeWindow* w) {
         scanning(w);
         clickRow(w, B);
         QTest::keyClick(lines(w), Qt::Key_Delete);
         ASSERT_EQ(rowOf(w, B), -1);
         scan(w, B);
       },
       {{A, {"2", "0", "-2"}}, {B, {"3", "1", "-2"}}},
       {"5", "1", "-4", "2"}},
      {"自动: a line clicked, then 条码 and 盘点数 clicked into, nothing typed",
       {{B, 3}},
       [](StocktakeWindow* w) {
         scanning(w);
         clickRow(w, B);
         ASSERT_EQ(w->barcodeBox()->text(), B);
         clickInto(w->barcodeBox());
         clickInto(w->countBox());
         ASSERT_TRUE(w->countBox()->hasFocus());
       },
       {{B, {"3", "0", "-3"}}},
       {"3", "0", "-3", "1"}},
      {"手动: 7 counted, two sold at the till before 保存: nothing written, the book now shown, saved again",
       {{B, 3}},
       [this](StocktakeWindow* w) {
         typeCount(w, B, "7");
         ASSERT_EQ(rows(w)[B], (QStringList{"3", "7", "4"}));
         addSale(B, 9, 2, 158, 158);
         w->SaveStocktakeSheet();
         ASSERT_EQ(scripted.messageTexts(),
                   QStringList{"盘点期间条码" + B +
                               "的库存数由3变为1（其间有销售或进出库），盘库单没有保存。表中已换成现在的库存数和盈亏数，"
                               "请核对盘点数后再保存。"});
         ASSERT_EQ(count("PDSJ"), 0);
         ASSERT_EQ(count("CKSJ"), 1);
         ASSERT_TRUE(w->isEditing());
         scripted.records.clear();
       },
       {{B, {"1", "7", "6"}}},
       {"1", "7", "6", "1"}},
      {"手动: a count typed, 自动 clicked, No: the sheet and 手动 stay",
       {{A, 2}, {B, 3}},
       [this](StocktakeWindow* w) {
         typeCount(w, B, "7");
         scripted.answers = {prompts::Answer::No};
         scanning(w);
         ASSERT_EQ(scripted.messageTexts(), QStringList{kSwitchToScanning});
         ASSERT_EQ(scripted.records[0].title, "提示信息：");
         ASSERT_FALSE(w->isScanning());
         ASSERT_TRUE(w->manualButton()->isChecked());
         ASSERT_FALSE(w->scanButton()->isChecked());
         scripted.records.clear();
         typeCount(w, A, "5");
       },
       {{A, {"2", "5", "3"}}, {B, {"3", "7", "4"}}},
       {"5", "12", "7", "2"}},
      {"自动: B scanned twice, 手动 clicked, Yes: the book loaded afresh by hand",
       {{A, 2}, {B, 3}},
       [this](StocktakeWindow* w) {
         scanning(w);  // nothing counted yet: no question
         ASSERT_TRUE(scripted.records.empty());
         scan(w, B);
         scan(w, B);
         ASSERT_EQ(rows(w)[B], (QStringList{"3", "2", "-1"}));
         scripted.answers = {prompts::Answer::Yes};
         w->manualButton()->click();
         settle();
         ASSERT_EQ(scripted.messageTexts(), QStringList{kSwitchToManual});
         ASSERT_FALSE(w->isScanning());
         ASSERT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));
         scripted.records.clear();
         typeCount(w, A, "5");
       },
       {{A, {"2", "5", "3"}}, {B, {"3", "3", "0"}}},
       {"5", "8", "3", "2"}},
      {"手动: A chosen, part of B's barcode left in 条码 with Tab, then 9 typed: refused, A shown and counted",
       {{A, 2}, {B, 3}},
       [this](StocktakeWindow* w) {
         clickRow(w, A);
         clickInto(w->barcodeBox());
         QTest::keyClicks(w->barcodeBox(), B.left(6));
         QTest::keyClick(w->barcodeBox(), Qt::Key_Tab);
         settle();
         ASSERT_EQ(scripted.balloonTexts(), QStringList{"条码必须是已有的商品条码，没有“" + B.left(6) + "”这个商品条码"});
         ASSERT_EQ(scripted.records[0].anchor, w->barcodeBox());
         ASSERT_TRUE(w->countBox()->hasFocus());
         ASSERT_EQ((QStringList{w->barcodeBox()->text(), w->bookBox()->text()}), (QStringList{A, "2"}));
         QTest::keyClicks(w->countBox(), "9");
         scripted.records.clear();
       },
       {{A, {"2", "9", "7"}}, {B, {"3", "3", "0"}}},
       {"5", "12", "7", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("delete from CKSJ");
    exec("delete from XSSJ");
    exec("delete from PDSJ");
    for (const auto& [tm, quantity] : c.movements) addMovement(tm, quantity);
    StocktakeWindow* w = open();
    w->NewStocktakeSheet();
    if (c.steps) c.steps(w);
    EXPECT_EQ(rows(w), c.shown);
    EXPECT_EQ(totals(w), c.totals);

    w->SaveStocktakeSheet();
    EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
    EXPECT_FALSE(w->isEditing());
    EXPECT_EQ(rows(w), c.shown);  // the saved sheet, read back
    EXPECT_EQ(totals(w), c.totals);
    for (const auto& [tm, line] : c.shown.asKeyValueRange()) {
      SCOPED_TRACE(tm.toStdString());
      EXPECT_EQ(scalar("select KCS from PDSJ where SPTM = ?", {tm}).toDouble(), line[0].toDouble());
      const QVariant adjustment = scalar("select SL from CKSJ where DJLX = '盘存盈余' and TM = ?", {tm});
      EXPECT_EQ(adjustment.toDouble(), line[2].toDouble());
      EXPECT_EQ(stockOf(tm), line[1].toDouble());  // exactly, without a tail
    }
    delete w;
    scripted.records.clear();
  }
}

// Goods taken in as 0.1 and 0.2 and counted 0, by hand and by scanning: the sheet shows 0.3 and
// −0.3, saves them, and the stock is then exactly 0 in every view: the next sheet does not
// list it, and scanned onto it, it is counted from 0.
TEST_F(Stocktake, AStockSummedFromFractionsCountedToZeroIsExactlyZero) {
  for (const bool scanned : {false, true}) {
    SCOPED_TRACE(scanned ? "自动" : "手动");
    exec("delete from CKSJ");
    exec("delete from XSSJ");
    exec("delete from PDSJ");
    addMovement(B, 0.1);
    addMovement(B, 0.2);
    StocktakeWindow* w = open();
    w->NewStocktakeSheet();
    if (scanned) scanning(w);
    EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"0.3", "0", "-0.3"}}}));
    EXPECT_EQ(totals(w), (QStringList{"0.3", "0", "-0.3", "1"}));
    w->SaveStocktakeSheet();
    EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
    EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"0.3", "0", "-0.3"}}}));
    EXPECT_EQ(scalar("select KCS from PDSJ where SPTM = ?", {B}).toDouble(), 0.3);
    EXPECT_EQ(scalar("select SL from CKSJ where DJLX = '盘存盈余'").toDouble(), -0.3);
    EXPECT_EQ(scalar("select KCS from V_KCSJ where TM = ?", {B}), QVariant(0.0));
    EXPECT_EQ(scalar("select KCS from V_KCSJ_XX where TM = ?", {B}), QVariant(0.0));
    EXPECT_EQ(scalar("select BB from 测试 where TM = ?", {B}), QVariant(0.0));

    // The next sheet: nothing in stock, so not listed; scanned, it joins at 0.
    w->NewStocktakeSheet();
    if (scanned) scanning(w);
    EXPECT_EQ(lines(w)->rowCount(), 0);
    scan(w, B);
    EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"0", scanned ? "1" : "0", scanned ? "1" : "0"}}}));
    if (!scanned) typeCount(w, B, "1");
    EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"0", "1", "1"}}}));
    w->SaveStocktakeSheet();
    EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"0", "1", "1"}}}));
    EXPECT_EQ(stockOf(B), 1.0);
    EXPECT_EQ(column("select '' || SL from CKSJ where DJLX = '盘存盈余' order by ID"), (QStringList{"-0.3", "1.0"}));
    delete w;
    scripted.records.clear();
  }
}

// A count typed through an input method in full-width digits is the number it shows; one in
// exponent form is no count: the line keeps the count it had, the box is refused when Enter is
// pressed in it and at 保存, and nothing is written until it is mended. Both ways of counting.
TEST_F(Stocktake, FullWidthAndExponentCountsOnBothWaysOfCounting) {
  auto typeThroughInputMethod = [](StocktakeWindow* w, const QString& barcode, const QString& text) {
    lines(w)->selectRow(rowOf(w, barcode));
    w->countBox()->setFocus();
    w->countBox()->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w->countBox(), &commit);
    settle();
  };
  const QString refusal = QStringLiteral("盘点数必须是0到99999之间的整数");
  for (const bool scanned : {false, true}) {
    SCOPED_TRACE(scanned ? "自动" : "手动");
    exec("delete from PDSJ");
    exec("delete from CKSJ where DJLX = '盘存盈余'");
    StocktakeWindow* w = open();
    w->NewStocktakeSheet();
    if (scanned) {
      scanning(w);
      scan(w, A);
      scan(w, A);
    }
    const QString a = scanned ? "2" : "4";  // A's count before anything is typed
    EXPECT_EQ(rows(w)[A], (QStringList{"4", a, scanned ? "-2" : "0"}));

    typeThroughInputMethod(w, B, QStringLiteral("１２"));
    EXPECT_EQ(w->countBox()->text(), QStringLiteral("１２"));
    EXPECT_EQ(rows(w)[B], (QStringList{"3", "12", "9"}));

    typeThroughInputMethod(w, A, QStringLiteral("1e2"));
    EXPECT_EQ(rows(w)[A], (QStringList{"4", a, scanned ? "-2" : "0"}));
    EXPECT_TRUE(scripted.records.empty());
    QTest::keyClick(w->countBox(), Qt::Key_Return);
    ASSERT_EQ(scripted.balloonTexts(), QStringList{refusal});
    EXPECT_EQ(scripted.records[0].anchor, w->countBox());

    // Refused again at 保存 while it stands, with its line current and the box showing it.
    scripted.records.clear();
    w->SaveStocktakeSheet();
    ASSERT_EQ(scripted.balloonTexts(), QStringList{refusal});
    EXPECT_EQ(w->barcodeBox()->text(), A);
    EXPECT_EQ(w->countBox()->text(), "1e2");
    EXPECT_TRUE(w->isEditing());
    EXPECT_EQ(count("PDSJ"), 0);

    scripted.records.clear();
    typeThroughInputMethod(w, A, QStringLiteral("１００"));
    EXPECT_EQ(rows(w)[A], (QStringList{"4", "100", "96"}));
    const QMap<QString, QStringList> shown = rows(w);
    w->SaveStocktakeSheet();
    EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
    EXPECT_EQ(rows(w), shown);
    EXPECT_EQ(stockOf(A), 100);
    EXPECT_EQ(stockOf(B), 12);
    EXPECT_EQ(column("select SPTM || ':' || KCS || ':' || PDS from PDSJ where SPTM in (?, ?) order by SPTM", {A, B}),
              (QStringList{A + ":4.0:100", B + ":3.0:12"}));
    // Back to the books the next round starts from.
    exec("delete from CKSJ where DJLX = '盘存盈余'");
    delete w;
    scripted.records.clear();
  }
}

TEST_F(Stocktake, ScanningCountsEachScanOnceAndTheStockEqualsTheCountsAfterTheSave) {
  addMovement(A, 0, 7);  // an older document numbered 7: the adjustments take 8
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  scanning(w);
  for (int i = 0; i < 3; ++i) scan(w, B);
  // Leaving the box again (it is empty now) counts nothing more.
  w->barcodeBox()->setFocus();
  QTest::keyClick(w->barcodeBox(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(w->barcodeBox()->text(), "");
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));
  // A barcode the book lacks joins at 0 and counts.
  scan(w, Z);
  scan(w, Z);
  EXPECT_EQ(rows(w)[Z], (QStringList{"0", "2", "2"}));
  // Enter (a scanner's) counts too, and the box stays ready for the next scan.
  w->barcodeBox()->setFocus();
  QTest::keyClicks(w->barcodeBox(), C);
  QTest::keyClick(w->barcodeBox(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(w->barcodeBox()->hasFocus());
  EXPECT_EQ(w->barcodeBox()->text(), "");
  EXPECT_EQ(rows(w)[C], (QStringList{"-2", "1", "3"}));
  EXPECT_EQ(totals(w), (QStringList{"5", "6", "1", "4"}));
  // Twelve characters are no barcode.
  scan(w, B.left(12));
  EXPECT_EQ(lines(w)->rowCount(), 4);

  w->SaveStocktakeSheet();
  // A never scanned: minus its book. One number for all adjustments of the sheet.
  EXPECT_EQ(adjustments(), (QStringList{"8:" + A + ":-4.0", "8:" + C + ":3.0", "8:" + Z + ":2.0"}));
  for (const auto& [tm, counted] : {std::pair{A, 0}, {B, 3}, {C, 1}, {Z, 2}}) EXPECT_EQ(stockOf(tm), counted) << tm.toStdString();
  EXPECT_EQ(column("select SPTM || ':' || KCS || ':' || PDS from PDSJ where PH = 1 order by SPTM"),
            (QStringList{A + ":4.0:0", B + ":3.0:3", C + ":-2.0:1", Z + ":0.0:2"}));
}

// A sale made while counting: 保存 writes nothing and says so, the sheet shows the book now with
// its differences and totals, and the next 保存 writes what the sheet then shows.
TEST_F(Stocktake, ABookThatMovedWhileCountingIsShownBeforeTheSheetIsSaved) {
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  typeCount(w, A, "6");
  EXPECT_EQ(rows(w)[A], (QStringList{"4", "6", "2"}));
  EXPECT_EQ(totals(w), (QStringList{"5", "9", "4", "3"}));
  // The till sells two of A and one of B before the sheet is saved.
  addSale(A, 9, 2, 158, 158);
  addSale(B, 9, 1, 79, 79);
  lines(w)->selectRow(rowOf(w, C));  // left out of this sheet
  w->RemoveCurrentLine();
  const QString before = DumpDatabase(db());
  w->SaveStocktakeSheet();
  EXPECT_EQ(scripted.messageTexts(),
            QStringList{"盘点期间有2个条码的库存数变了（其间有销售或进出库），如条码" + A +
                        "的库存数由4变为2，盘库单没有保存。表中已换成现在的库存数和盈亏数，请核对盘点数后再保存。"});
  EXPECT_EQ(scripted.records.at(0).title, "提示信息：");
  EXPECT_EQ(DumpDatabase(db()), before);
  EXPECT_TRUE(w->isEditing());
  const QMap<QString, QStringList> shown = {{A, {"2", "6", "4"}}, {B, {"2", "3", "1"}}};
  EXPECT_EQ(rows(w), shown);
  EXPECT_EQ(totals(w), (QStringList{"4", "9", "5", "2"}));

  scripted.records.clear();
  w->SaveStocktakeSheet();
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(stockOf(A), 6);
  EXPECT_EQ(stockOf(B), 3);
  EXPECT_EQ(stockOf(C), -2);
  EXPECT_EQ(adjustments(), (QStringList{"2:" + A + ":4.0", "2:" + B + ":1.0"}));
  EXPECT_EQ(rows(w), shown);  // read back
}

// A book stock that cannot be read whole, by 新建 or by the other way of counting, is said in
// Chinese and leaves no sheet to save: the last saved sheet is shown and nothing is written.
TEST_F(Stocktake, ABookStockReadThatFailsIsSaidAndLeavesNothingToSave) {
  addStocktakeLine(1, A, 4, 4);
  const struct {
    const char* what;
    QString view;  // in place of the stock view: a partial read, then the failure
    QString said;
  } cases[] = {
      {"a row the query cannot give",
       "create temp view V_KCSJ as select TM, case when TM = '" + B +
           "' then abs(-9223372036854775808) else KCS end as KCS from main.V_KCSJ",
       "数据库操作没有完成"},
      {"the query's time limit met after the first rows",
       "create temp view V_KCSJ as select TM, KCS from main.V_KCSJ union all select * from (with recursive "
       "n(x) as (select 1 union all select x + 1 from n) select 'X', count(*) from n)",
       "查询用时超过 0.3 秒，已停止。"},
  };
  db().setGuardTimeLimit(300);
  const QString before = DumpDatabase(db());
  for (const auto& c : cases) {
    for (const bool switched : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (switched ? ", 自动 clicked" : ", 新建"));
      StocktakeWindow* w = open();
      if (switched) {
        w->NewStocktakeSheet();
        ASSERT_EQ(lines(w)->rowCount(), 3);
      }
      // The book is read beside the window thread, on a connection of its own.
      const OnWorkerConnections view({"drop view if exists temp.V_KCSJ", c.view});
      exec(c.view);
      if (switched) scanning(w);
      else w->toolButtonClicked(1);
      ASSERT_EQ(scripted.messageTexts().size(), 1u);
      EXPECT_TRUE(scripted.messageTexts()[0].startsWith(c.said)) << scripted.messageTexts()[0].toStdString();
      EXPECT_FALSE(w->isEditing());
      EXPECT_FALSE(w->isCommandEnabled("保存"));
      EXPECT_TRUE(w->busyPicture()->isHidden());
      EXPECT_EQ(w->numberBox()->text(), "NO.1");
      EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{A, {"4", "4", "0"}}}));
      w->SaveStocktakeSheet();
      exec("drop view temp.V_KCSJ");
      EXPECT_EQ(DumpDatabase(db()), before);
      delete w;
      scripted.records.clear();
    }
  }
}

// The book loads beside the window thread: the command returns at once, and the way of counting,
// 保存 and the other commands wait meanwhile, so a click then neither starts the load again
// inside itself nor saves half a sheet. Closing the window stops the load: the window closes
// once it has given up, with no sheet of part of the book.
TEST_F(Stocktake, TheWayOfCountingAndTheCommandsWaitWhileTheBookLoads) {
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  const WorkEndsLater later;
  // From here on the book has a row more, and its reading beside the window thread waits for the
  // click.
  std::atomic<bool> clicked = false;
  const OnWorkerConnections view({"drop view if exists temp.V_KCSJ",
                                  "create temp view V_KCSJ as select * from (select '" + Z +
                                      "' as TM, 1 as KCS) union all select TM, KCS from main.V_KCSJ"},
                                 [&] { waitOnWorker([&] { return clicked.load(); }); });
  w->scanButton()->click();
  EXPECT_TRUE(ui::Busy::busy(w));
  EXPECT_FALSE(w->isCommandEnabled("保存"));
  EXPECT_FALSE(w->isCommandEnabled("取消"));
  EXPECT_FALSE(w->isCommandEnabled("首张"));
  w->manualButton()->click();
  clicked = true;
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(w->isEditing());
  EXPECT_TRUE(w->isScanning());
  EXPECT_TRUE(w->scanButton()->isChecked());
  EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{Z, {"1", "0", "-1"}},
                                                 {A, {"4", "0", "-4"}},
                                                 {B, {"3", "0", "-3"}},
                                                 {C, {"-2", "0", "2"}}}));
  EXPECT_EQ(lines(w)->rowCount(), 4);
  EXPECT_EQ(totals(w), (QStringList{"6", "0", "-6", "4"}));
  EXPECT_TRUE(w->isCommandEnabled("保存"));
  // Taken once the book is read.
  w->manualButton()->click();
  ASSERT_TRUE(waitIdle());
  EXPECT_FALSE(w->isScanning());
  EXPECT_EQ(lines(w)->rowCount(), 4);

  // Closed during the load: held until the stop has come.
  QPointer<StocktakeWindow> guard(w);
  std::atomic<bool> began = false;
  ui::Busy::setWorkerHook([&](db::Connection&) {
    began = true;
    waitOnWorker([] { return db::WorkStopRequested(); });
  });
  w->scanButton()->click();
  ASSERT_TRUE(waitUntil([&] { return began.load(); }));
  queued::closeRequest(w);
  ASSERT_TRUE(waitUntil([&] { return !guard || !guard->isVisible(); }));
  ASSERT_TRUE(waitIdle());
  ui::Busy::setWorkerHook({});
  ASSERT_TRUE(guard);
  EXPECT_EQ(lines(w)->rowCount(), 0);
  EXPECT_EQ(count("PDSJ"), 0);
  delete w;
}

// A shop with 60,000 barcodes in stock, whose book loads long enough for the operator to act
// meanwhile. What is clicked or typed during a load, queued by the window system as the
// operator's own input is or handed straight to the controls, is dropped, and nothing of it
// runs when the load ends: 自动 and 保存 clicked while 新建 loads save nothing and leave the
// counting 手动; 手动 clicked, a click into 条码框 and a barcode typed while 自动 loads leave
// the counting 自动 and no box holding the typing. Each sheet is its book.
TEST_F(Stocktake, InputMadeWhileALargeBookLoadsIsDroppedNotRunAfterwards) {
  constexpr int kBarcodes = 60000;
  exec("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) with recursive n(x) as (select 1 union all "
       "select x + 1 from n where x < ?) select 2, '华纺', '采购入库', '2026-03-01 09:00:00', printf('2%012d', x), "
       "50, 79, 1 + x % 5 from n",
       {kBarcodes});
  const qint64 movements = count("CKSJ");
  StocktakeWindow* w = open();
  QToolBar* bar = w->findChild<QToolBar*>("工具条1");
  ASSERT_TRUE(bar);
  QWidget* save = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == "保存") save = bar->widgetForAction(a);
  ASSERT_TRUE(save);
  // The book of the fixture (A 4, B 3, C -2) and 1 to 5 pieces of each new barcode.
  const QString book = "180005", lineCount = QString::number(kBarcodes + 3);

  bool during = false;
  {
    const DuringBusyWork loading(w, [&] {
      during = true;
      queued::click(w->scanButton());
      queued::click(save);
      QTest::mouseClick(w->scanButton(), Qt::LeftButton);
      QTest::mouseClick(save, Qt::LeftButton);
    });
    w->toolButtonClicked(1);  // 新建
    settle();
  }
  ASSERT_TRUE(during) << "the clicks came while the book loaded";
  EXPECT_EQ(count("PDSJ"), 0);
  EXPECT_EQ(count("CKSJ"), movements);
  EXPECT_TRUE(w->isEditing());
  EXPECT_FALSE(w->isScanning());
  EXPECT_TRUE(w->manualButton()->isChecked());
  EXPECT_TRUE(w->isCommandEnabled("保存"));
  EXPECT_EQ(totals(w), (QStringList{book, "180007", "2", lineCount}));  // C counted 0

  during = false;
  {
    const DuringBusyWork loading(w, [&] {
      during = true;
      queued::click(w->manualButton());
      queued::click(w->barcodeBox());
      queued::keys(w, "6943");
      QTest::keyClicks(w->barcodeBox(), "6944");
    });
    QTest::mouseClick(w->scanButton(), Qt::LeftButton);
    settle();
  }
  ASSERT_TRUE(during) << "the clicks came while the book loaded";
  EXPECT_EQ(count("PDSJ"), 0);
  EXPECT_TRUE(w->isScanning());
  EXPECT_TRUE(w->scanButton()->isChecked());
  for (QLineEdit* box : w->findChildren<QLineEdit*>())
    EXPECT_FALSE(box->text().contains("694")) << box->objectName().toStdString() << ": " << box->text().toStdString();
  EXPECT_EQ(totals(w), (QStringList{book, "0", "-" + book, lineCount}));
}

TEST_F(Stocktake, LinesCountsAndModes) {
  StocktakeWindow* w = open();
  // Typing a count with no line current changes nothing.
  w->NewStocktakeSheet();
  w->countBox()->setFocus();
  QTest::keyClicks(w->countBox(), "9");
  EXPECT_EQ(totals(w), (QStringList{"5", "7", "2", "3"}));

  // A line made current fills the boxes; a count that is no number leaves the line as it was.
  typeCount(w, B, "x");
  EXPECT_EQ(w->barcodeBox()->text(), B);
  EXPECT_EQ(w->bookBox()->text(), "3");
  EXPECT_EQ(w->countBox()->text(), "x");
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));
  EXPECT_EQ(totals(w), (QStringList{"5", "7", "2", "3"}));
  typeCount(w, B, "0");
  EXPECT_EQ(totals(w), (QStringList{"5", "4", "-1", "3"}));

  // Del leaves the line out of the sheet and its numbers out of the totals.
  lines(w)->selectRow(rowOf(w, A));
  lines(w)->setFocus();
  QTest::keyClick(lines(w), Qt::Key_Delete);
  EXPECT_EQ(rowOf(w, A), -1);
  EXPECT_EQ(totals(w), (QStringList{"1", "0", "-1", "2"}));

  // Another way of counting loads the book afresh: asked first, what was counted is gone.
  scripted.answers = {prompts::Answer::Yes};
  scanning(w);
  EXPECT_EQ(scripted.messageTexts(), QStringList{kSwitchToScanning});
  EXPECT_EQ(rows(w).size(), 3);
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "0", "-3"}));
  w->manualButton()->click();
  settle();
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));
}

// The entry boxes show the current line of the sheet shown, and nothing when no line is current:
// after showing a sheet (opened, paged to, 取消, saved), a new sheet or the other way of counting;
// after Del the line that takes its place is current, else the one before.
TEST_F(Stocktake, TheEntryBoxesShowTheCurrentLineElseNothing) {
  addStocktakeLine(1, B, 3, 1);
  addStocktakeLine(1, C, -2, 0);
  addStocktakeLine(2, A, 4, 4);
  struct Case {
    const char* path;
    std::function<void(StocktakeWindow*)> steps;
    QStringList boxes;  // 条码, 库存数, 盘点数
  };
  const QStringList none = {"", "", ""};
  const Case cases[] = {
      {"opened", [](StocktakeWindow*) {}, none},
      {"a line of a saved sheet current", [](StocktakeWindow* w) { lines(w)->selectRow(0); }, {A, "4", "4"}},
      {"paged after a line was current",
       [](StocktakeWindow* w) {
         lines(w)->selectRow(0);
         w->toolButtonClicked(9);  // 首张
       },
       none},
      {"a new sheet cancelled with a line current",
       [](StocktakeWindow* w) {
         w->NewStocktakeSheet();
         typeCount(w, B, "5");
         ASSERT_EQ(w->countBox()->text(), "5");
         w->toolButtonClicked(4);  // 取消
         ASSERT_EQ(w->numberBox()->text(), "NO.2");
       },
       none},
      {"a new sheet saved with a line current",
       [](StocktakeWindow* w) {
         w->NewStocktakeSheet();
         typeCount(w, B, "5");
         w->SaveStocktakeSheet();
         ASSERT_EQ(w->numberBox()->text(), "NO.3");
       },
       none},
      {"新建 after a line was current",
       [](StocktakeWindow* w) {
         lines(w)->selectRow(0);
         w->NewStocktakeSheet();
       },
       none},
      {"the other way of counting after a count, the loss agreed to",
       [this](StocktakeWindow* w) {
         w->NewStocktakeSheet();
         typeCount(w, B, "5");
         scripted.answers = {prompts::Answer::Yes};
         scanning(w);
       },
       none},
      {"Del: the line that takes its place",
       [](StocktakeWindow* w) {
         w->NewStocktakeSheet();
         lines(w)->selectRow(rowOf(w, A));
         lines(w)->setFocus();
         QTest::keyClick(lines(w), Qt::Key_Delete);
         settle();
         ASSERT_EQ(rowOf(w, A), -1);
       },
       {B, "3", "3"}},
      {"Del of the last line: the line before, then none",
       [](StocktakeWindow* w) {
         w->NewStocktakeSheet();
         lines(w)->setFocus();
         lines(w)->selectRow(lines(w)->rowCount() - 1);
         QTest::keyClick(lines(w), Qt::Key_Delete);
         settle();
         ASSERT_EQ(w->barcodeBox()->text(), lines(w)->text(lines(w)->rowCount() - 1, 0));
         while (lines(w)->rowCount() > 0) QTest::keyClick(lines(w), Qt::Key_Delete);
         settle();
       },
       none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StocktakeWindow* w = open();
    c.steps(w);
    EXPECT_EQ((QStringList{w->barcodeBox()->text(), w->bookBox()->text(), w->countBox()->text()}), c.boxes);
    delete w;
    exec("delete from PDSJ where PH > 2");
    exec("delete from CKSJ where DJLX = '盘存盈余'");
  }
}

TEST_F(Stocktake, ManualCountingScanAfterScanCountsTheLineScanned) {
  // Scan, Enter, type the count, back to the barcode box (which still shows the last barcode),
  // scan the next one: the count goes to the line scanned last, never to the one before.
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  auto scanWithEnter = [w](const QString& barcode) {
    w->barcodeBox()->setFocus();
    QTest::keyClicks(w->barcodeBox(), barcode);
    QTest::keyClick(w->barcodeBox(), Qt::Key_Return);
    settle();
  };
  scanWithEnter(A);
  ASSERT_TRUE(w->countBox()->hasFocus());
  QTest::keyClicks(w->countBox(), "7");
  w->barcodeBox()->setFocus();
  w->barcodeBox()->deselect();
  w->barcodeBox()->end(false);  // clicked into: the cursor stands in the text, nothing selected
  scanWithEnter(B);
  EXPECT_EQ(w->barcodeBox()->text(), B);
  ASSERT_TRUE(w->countBox()->hasFocus());
  QTest::keyClicks(w->countBox(), "1");
  EXPECT_EQ(rows(w)[A], (QStringList{"4", "7", "3"}));
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "1", "-2"}));

  // A barcode cut short is no scan: it stays in the box to be mended, the count box is not
  // offered for the line before.
  w->barcodeBox()->selectAll();
  scanWithEnter(C.left(12));
  EXPECT_TRUE(w->barcodeBox()->hasFocus());
  EXPECT_EQ(w->barcodeBox()->text(), C.left(12));
}

TEST_F(Stocktake, AFailedSaveWritesNothingAndKeepsTheSheet) {
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  typeCount(w, C, "1");
  typeCount(w, B, "2x");
  w->SaveStocktakeSheet();
  ASSERT_EQ(scripted.balloonTexts(), QStringList{"盘点数必须是0到99999之间的整数"});
  EXPECT_EQ(scripted.records[0].anchor, w->countBox());
  EXPECT_EQ(w->barcodeBox()->text(), B);  // the line of the count is current
  EXPECT_EQ(count("PDSJ"), 0);
  EXPECT_EQ(adjustments(), QStringList{});
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(w->countBox()->text(), "2x");
  EXPECT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));  // "2" on the way stays no count

  // A statement the database refuses rolls back the lines written before it.
  exec("create temp trigger no_adjustments before insert on CKSJ begin select raise(abort, 'disk full'); end");
  typeCount(w, B, "2");
  w->SaveStocktakeSheet();
  EXPECT_TRUE(scripted.records.back().text.contains("disk full"));
  EXPECT_EQ(count("PDSJ"), 0);
  exec("drop trigger no_adjustments");
  w->SaveStocktakeSheet();
  EXPECT_EQ(count("PDSJ"), 3);
  EXPECT_EQ(adjustments(), (QStringList{"2:" + B + ":-1.0", "2:" + C + ":3.0"}));
}

// A count is a whole number of pieces: a refused one is named at 盘点框 with its line current,
// and nothing is written. Only goods the shop has can be scanned onto the sheet.
TEST_F(Stocktake, TypedCountsAndScansAreRefusedAtTheirBoxes) {
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  const QString count = QStringLiteral("盘点数必须是0到99999之间的整数");
  const QString before = DumpDatabase(db());
  for (const QString& bad : {QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("1.5"), QStringLiteral("NaN"),
                             QStringLiteral("1e9"), QStringLiteral("1e308"), QStringLiteral("100000"), QString(),
                             QString(10000, '9')}) {
    SCOPED_TRACE(bad.left(20).toStdString());
    typeCount(w, A, "4");
    if (bad.size() < 100) {
      typeCount(w, B, bad);
    } else {  // pasted
      lines(w)->selectRow(rowOf(w, B));
      w->countBox()->setFocus();
      w->countBox()->selectAll();
      w->countBox()->insert(bad);
    }
    // 保存 while the count stands in the box: refused there, with its line current.
    scripted.records.clear();
    w->SaveStocktakeSheet();
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, count);
    EXPECT_EQ(scripted.records[0].anchor, w->countBox());
    EXPECT_TRUE(w->countBox()->hasFocus());
    EXPECT_EQ(w->barcodeBox()->text(), B);
    EXPECT_TRUE(w->isEditing());
    EXPECT_EQ(DumpDatabase(db()), before);
    // The box left by a click on another line: said at the box, the click chooses that line
    // and keeps the focus, and the count's line keeps the count it had.
    scripted.records.clear();
    clickRow(w, A);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{count});
    EXPECT_EQ(scripted.records[0].anchor, w->countBox());
    EXPECT_EQ(QApplication::focusWidget(), lines(w));
    EXPECT_EQ((QStringList{w->barcodeBox()->text(), w->countBox()->text()}), (QStringList{A, "4"}));
    EXPECT_EQ(rows(w)[B], (QStringList{"3", "3", "0"}));
  }

  // A barcode no goods item has is said at 条码框 when it is left, where the operator went; the
  // box shows the chosen line again. 12 digits are no scan at all.
  for (const QString& code : {QStringLiteral("ABCDEFGHIJKLM"), QStringLiteral("1000990100019")}) {
    scripted.records.clear();
    scan(w, code);
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, "条码必须是已有的商品条码，没有“" + code + "”这个商品条码");
    EXPECT_EQ(scripted.records[0].anchor, w->barcodeBox());
    EXPECT_FALSE(w->barcodeBox()->hasFocus());
    EXPECT_EQ(w->barcodeBox()->text(), A);
    EXPECT_EQ(rowOf(w, code), -1);
  }
  // Nor does a part of a barcode stand in the box beside another line.
  scripted.records.clear();
  scan(w, "100001010001");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"条码必须是已有的商品条码，没有“100001010001”这个商品条码"});
  EXPECT_EQ(w->barcodeBox()->text(), A);
  EXPECT_EQ(lines(w)->rowCount(), 3);
  scripted.records.clear();

  // The counts beside them pass: 0 and 99999. A negative book must be counted too.
  typeCount(w, C, "0");
  typeCount(w, B, "0");
  typeCount(w, A, "99999");
  w->SaveStocktakeSheet();
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_EQ(column("select SPTM || ':' || PDS from PDSJ order by SPTM"),
            (QStringList{A + ":99999", B + ":0", C + ":0"}));
}

TEST_F(Stocktake, EmptySheetsCancelAndClosingWriteAsExpected) {
  exec("delete from CKSJ");
  exec("delete from XSSJ");
  StocktakeWindow* w = open();
  w->NewStocktakeSheet();
  EXPECT_EQ(lines(w)->rowCount(), 0);
  // Saved without lines: nothing written, yet the number is used and the empty sheet shown.
  w->SaveStocktakeSheet();
  EXPECT_EQ(count("PDSJ"), 0);
  EXPECT_EQ(w->numberBox()->text(), "NO.1");
  EXPECT_FALSE(w->isEditing());
  w->NewStocktakeSheet();
  EXPECT_EQ(w->numberBox()->text(), "NO.2");
  // 取消 shows the last sheet again; closing while editing asks nothing and writes nothing.
  w->toolButtonClicked(4);
  EXPECT_EQ(w->numberBox()->text(), "NO.1");
  w->NewStocktakeSheet();
  w->close();
  settle();
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(count("PDSJ"), 0);
}

TEST_F(Stocktake, BrowsingSavedSheetsByNumber) {
  addStocktakeLine(2, A, 4, 4);
  addStocktakeLine(5, B, 3, 1);
  addStocktakeLine(5, C, -2, 0);
  addStocktakeLine(9, A, 1, 2, "2026-04-01 08:30:00");
  StocktakeWindow* w = open();
  // Opens on the last sheet.
  EXPECT_EQ(w->numberBox()->text(), "NO.9");
  EXPECT_EQ(w->timeBox()->text(), "2026/04/01 08:30:00");
  EXPECT_FALSE(w->isCommandEnabled("后退"));
  EXPECT_FALSE(w->isCommandEnabled("尾张"));
  EXPECT_TRUE(w->isCommandEnabled("前进"));
  // 前进 steps down over the missing numbers, 后退 up.
  w->toolButtonClicked(10);
  EXPECT_EQ(w->numberBox()->text(), "NO.5");
  EXPECT_EQ(rows(w), (QMap<QString, QStringList>{{B, {"3", "1", "-2"}}, {C, {"-2", "0", "2"}}}));
  EXPECT_EQ(totals(w), (QStringList{"1", "1", "0", "2"}));
  EXPECT_TRUE(w->isCommandEnabled("首张") && w->isCommandEnabled("尾张"));
  w->toolButtonClicked(10);
  EXPECT_EQ(w->numberBox()->text(), "NO.2");
  EXPECT_FALSE(w->isCommandEnabled("首张"));
  EXPECT_FALSE(w->isCommandEnabled("前进"));
  EXPECT_TRUE(w->isCommandEnabled("后退"));
  w->toolButtonClicked(10);
  EXPECT_EQ(w->numberBox()->text(), "NO.2");
  w->toolButtonClicked(11);
  EXPECT_EQ(w->numberBox()->text(), "NO.5");
  w->toolButtonClicked(12);
  EXPECT_EQ(w->numberBox()->text(), "NO.9");

  // A number typed into the box: "NO." goes while it has the focus, the sheet shows on leaving.
  QTest::mouseClick(w->numberBox(), Qt::LeftButton);
  settle();
  EXPECT_EQ(w->numberBox()->text(), "9");
  w->numberBox()->setText("5");
  lines(w)->setFocus();
  settle();
  EXPECT_EQ(w->numberBox()->text(), "NO.5");
  EXPECT_EQ(lines(w)->rowCount(), 2);
  // A number no sheet has shows an empty list.
  w->showSheetNumber(7);
  EXPECT_EQ(w->numberBox()->text(), "NO.7");
  EXPECT_EQ(lines(w)->rowCount(), 0);
  EXPECT_EQ(totals(w), (QStringList{"0", "0", "0", "0"}));

  // Navigating while a new sheet is edited drops it; leaving the number box on its own number
  // keeps what is being counted.
  w->NewStocktakeSheet();
  EXPECT_EQ(w->numberBox()->text(), "NO.10");
  typeCount(w, A, "7");
  QTest::mouseClick(w->numberBox(), Qt::LeftButton);
  lines(w)->setFocus();
  settle();
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(w->numberBox()->text(), "NO.10");
  EXPECT_EQ(rows(w)[A], (QStringList{"4", "7", "3"}));
  w->toolButtonClicked(9);
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(w->numberBox()->text(), "NO.2");
}

TEST_F(Stocktake, TheSaveWritesOnlyAgainstTheBookItWasGiven) {
  // The book read inside the transaction is not the one given for B and Z: nothing is written,
  // and those lines come back with the book now.
  const QDateTime when(QDate(2026, 5, 1), QTime(9, 0));
  const QString untouched = DumpDatabase(db());
  const stock::StocktakeSaveResult moved =
      stock::SaveStocktakeSheet(db(), 3, {{A, 4, 4}, {B, 0, 2}, {Z, 1, 1}, {C, 0, -2}}, when);
  EXPECT_FALSE(moved.saved);
  QStringList changes;
  for (const stock::StocktakeBookChange& c : moved.bookChanges)
    changes << c.barcode + ":" + values::NumberText(c.shown) + ":" + values::NumberText(c.now);
  EXPECT_EQ(changes, (QStringList{B + ":2:3", Z + ":1:0"}));
  EXPECT_EQ(DumpDatabase(db()), untouched);

  const stock::StocktakeSaveResult r =
      stock::SaveStocktakeSheet(db(), 3, {{A, 4, 4}, {B, 0, 3}, {Z, 1, 0}, {C, 0, -2}}, when);
  ASSERT_TRUE(r.saved) << db().lastError().toStdString();
  EXPECT_TRUE(r.bookChanges.isEmpty());
  EXPECT_EQ(r.adjustments, 3);
  EXPECT_EQ(r.adjustmentNumber, 2);
  EXPECT_EQ(adjustments(), (QStringList{"2:" + B + ":-3.0", "2:" + C + ":2.0", "2:" + Z + ":1.0"}));
  // A count that is no whole number of pieces fails the save, naming its line; nothing is written.
  const QString before = DumpDatabase(db());
  EXPECT_FALSE(stock::SaveStocktakeSheet(db(), 4, {{A, 4, 4}, {B, -1, 0}}, QDateTime::currentDateTime()).saved);
  EXPECT_EQ(db().lastError(), "条码 " + B + " 的盘点数必须是0到99999之间的整数，盘库单没有保存。");
  EXPECT_EQ(DumpDatabase(db()), before);
  EXPECT_EQ(column("select RQ from PDSJ group by RQ"), QStringList{"2026-05-01 09:00:00"});
  EXPECT_EQ(stockOf(B), 0);
  EXPECT_EQ(stockOf(Z), 1);
}

}  // namespace
}  // namespace sk::test
