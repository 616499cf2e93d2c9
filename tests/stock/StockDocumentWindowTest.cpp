// 库存操作 driven as the operator drives it: numbers and navigation, new and edited documents,
// the lines with their goods rows, the supplier box, closing, and what reaches the database
// (and what does not, until 保存).
#include "StockDocumentFixture.h"
#include "stock/GoodsBarcode.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "stock/SupplierListWindow.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/DropDownChecks.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"

#include <QGroupBox>
#include <QPushButton>

namespace sk::test {
namespace {

using stock::StockDocumentWindow;

const QString kShirt = QStringLiteral("6010011030853");
const QString kJeans = QStringLiteral("6020024300959");

class StockDocument : public StockDocumentFixture {
 protected:
  static QString number(StockDocumentWindow* w) { return edit(w, "票号框")->text(); }
  static QStringList navigation(StockDocumentWindow* w) {
    QStringList on;
    for (const char* c : {"首张", "前进", "后退", "尾张"})
      if (w->isCommandEnabled(QString::fromUtf8(c))) on << QString::fromUtf8(c);
    return on;
  }
  void typeNumber(StockDocumentWindow* w, const QString& text) {
    QLineEdit* box = edit(w, "票号框");
    box->setFocus();
    settle();
    box->setText(text);
    w->lineList()->setFocus();
    settle();
  }
  void shirtAndJeans() {
    addGoods(kShirt, "纯棉衬衫");
    addGoods(kJeans, "牛仔裤");
    exec("update SPSJ set JJ = '春', PZ = '男衣', YS = '白色', CM = 'M' where TM = ?", {kShirt});
    exec("update SPSJ set JJ = '夏', PZ = '男裤', YS = '蓝色', CM = '30' where TM = ?", {kJeans});
  }
};

TEST_F(StockDocument, AnEmptyShopOpensOnNumberZeroAndNewGivesOne) {
  StockDocumentWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "库存操作");
  EXPECT_EQ(w->size(), QSize(700, 520));
  EXPECT_EQ(number(w), "NO.0");
  EXPECT_EQ(w->lineList()->rowCount(), 0);
  // At the first number: only 后退 and 尾张, as with a single document.
  EXPECT_EQ(navigation(w), (QStringList{"后退", "尾张"}));
  EXPECT_FALSE(w->isEditing());
  EXPECT_FALSE(edit(w, "名称框")->isEnabled());
  EXPECT_TRUE(w->isCommandEnabled("新建"));
  EXPECT_TRUE(w->isCommandEnabled("条码"));

  click(w, "新建");
  EXPECT_EQ(number(w), "NO.1");
  EXPECT_TRUE(w->isEditing());
  for (const char* c : {"新建", "编辑", "删除"}) EXPECT_FALSE(w->isCommandEnabled(QString::fromUtf8(c))) << c;
  EXPECT_TRUE(w->isCommandEnabled("取消"));
  EXPECT_TRUE(edit(w, "条码框")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "名称框"));
  EXPECT_EQ(edit(w, "货号框")->text(), stock::NextArticleNumber("1", "2"));
  EXPECT_EQ(box(w, "单据类型框")->currentText(), "采购入库");
}

TEST_F(StockDocument, SavingWithoutLinesIsRefusedAndTheNumberStaysFree) {
  StockDocumentWindow* w = open();
  click(w, "新建");
  click(w, "保存");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"没有数据不能保存！"});
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(count("CKSJ"), 0);
  click(w, "新建");
  EXPECT_EQ(number(w), "NO.1");
}

TEST_F(StockDocument, NewGoodsAndKnownGoodsMakeOneDocumentWrittenOnSave) {
  shirtAndJeans();
  exec("insert into GYSSJ (XM, ZJ) values ('东门批发', 'DMPF')");
  StockDocumentWindow* w = open();
  click(w, "新建");
  type(edit(w, "供应商框"), "东门批发");
  leave(edit(w, "供应商框"), edit(w, "名称框"));
  EXPECT_TRUE(scripted.messageTexts().isEmpty());  // a known supplier: no question
  EXPECT_EQ(lists::boxTag(edit(w, "供应商框")), scalar("select ID from GYSSJ").toString());
  w->dateBox()->setDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 25, 30)));

  // A goods item the shop does not have yet: its barcode follows the choices.
  type(edit(w, "名称框"), "直筒裤");
  choose(box(w, "品种框"), "女裤");
  const QString article = stock::NextArticleNumber("1", "4");
  EXPECT_EQ(edit(w, "货号框")->text(), article);
  choose(box(w, "颜色框"), "蓝色");
  type(edit(w, "进价框"), "45");
  EXPECT_EQ(box(w, "售价框")->currentText(), "99");
  EXPECT_EQ(edit(w, "积分框")->text(), "99");
  const QString composed = stock::ComposeGoodsBarcode(article, "4", "27", "45");
  EXPECT_EQ(edit(w, "条码框")->text(), composed);
  EXPECT_FALSE(w->fields()->barcodeKnown());
  type(edit(w, "数量框"), "2");
  press(w, Qt::Key_F3);
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  EXPECT_EQ(row(w, 0), (QStringList{"1", composed, "直筒裤", "蓝色", "27", "2", "45", "90"}));

  // A goods item the shop has: leaving the barcode box loads it.
  scan(w, kShirt);
  EXPECT_TRUE(w->fields()->barcodeKnown());
  EXPECT_EQ(edit(w, "名称框")->text(), "纯棉衬衫");
  EXPECT_EQ(box(w, "尺码框")->currentText(), "M");
  EXPECT_EQ(edit(w, "进价框")->text(), "50");
  type(edit(w, "数量框"), "3");
  press(w, Qt::Key_F3);
  EXPECT_EQ(row(w, 1), (QStringList{"2", kShirt, "纯棉衬衫", "白色", "M", "3", "50", "150"}));
  EXPECT_EQ(w->quantityLabel()->text(), "5");
  EXPECT_EQ(w->amountLabel()->text(), "240");
  // Nothing is written before 保存.
  EXPECT_EQ(count("CKSJ"), 0);
  EXPECT_TRUE(goodsRow(composed).isEmpty());
  saveShot(w->grab().toImage(), "stock_document.png");

  click(w, "保存");
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(number(w), "NO.1");
  EXPECT_EQ(linesOf(1), (QList<QStringList>{
                            {composed, "2", "45", "99", "东门批发", "采购入库", "2026-03-05 14:25:30"},
                            {kShirt, "3", "50", "79", "东门批发", "采购入库", "2026-03-05 14:25:30"}}));
  EXPECT_EQ(goodsRow(composed),
            (QStringList{"直筒裤", "", "99", "45", "99", article, "春", "女裤", "蓝色", "27"}));
  EXPECT_EQ(scalar("select ZJ from SPSJ where TM = ?", {composed}).toString(), "ZTK");
  // The rows now carry the lines' IDs.
  EXPECT_EQ(w->lineList()->itemData(1), scalar("select max(ID) from CKSJ").toLongLong());
  // Browsing again: F3 adds nothing.
  press(w, Qt::Key_F3);
  EXPECT_EQ(w->lineList()->rowCount(), 2);
  EXPECT_EQ(count("CKSJ"), 2);
}

// 数量合计 is the number the quantities make, while edited and read back from the saved lines:
// no tail of binary adding (1.234 stays 1.234, 0.1 + 0.2 is 0.3).
TEST_F(StockDocument, TheQuantityTotalIsTheNumberTheLinesMake) {
  shirtAndJeans();
  const struct {
    QStringList quantities;
    const char* total;
  } cases[] = {  // quantities of either sign: a document of 盘点调整
      {{"1.234"}, "1.234"},
      {{"0.1", "0.2"}, "0.3"},
      {{"1.1", "2.2", "-0.3"}, "3"},
      {{"99999", "0.001", "-12.5"}, "99986.501"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    StockDocumentWindow* w = open();
    click(w, "新建");
    choose(box(w, "单据类型框"), "盘点调整");
    scan(w, kShirt);
    for (const QString& q : c.quantities) {
      type(edit(w, "数量框"), q);
      press(w, Qt::Key_F3);
    }
    EXPECT_EQ(w->quantityLabel()->text(), c.total);
    click(w, "保存");
    delete w;
    w = open();  // the last document, as saved
    EXPECT_EQ(w->quantityLabel()->text(), c.total);
    for (int r = 0; r < c.quantities.size(); ++r) EXPECT_EQ(row(w, r)[5], c.quantities[r]);
    delete w;
  }
}

TEST_F(StockDocument, ClosingAsksAndNoUndoesTheLinesTheGoodsAndTheAddedSupplier) {
  shirtAndJeans();
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "Yes" : "No");
    scripted.records.clear();
    StockDocumentWindow* w = open();
    click(w, "新建");
    scripted.answers = {prompts::Answer::Yes};
    type(edit(w, "供应商框"), "新来的厂家");
    leave(edit(w, "供应商框"), edit(w, "名称框"));
    ASSERT_EQ(scripted.messageTexts(),
              QStringList{"此供应商信息还不存在，是否自动添加！（其具体信息以后可去供应商管理里修改）"});
    // The focus stays where the operator went.
    EXPECT_EQ(QApplication::focusWidget(), edit(w, "名称框"));
    EXPECT_EQ(count("GYSSJ"), 0);
    scan(w, kShirt);
    type(edit(w, "名称框"), "长袖衬衫");
    press(w, Qt::Key_F3);
    ASSERT_EQ(w->lineList()->rowCount(), 1);

    scripted.answers = {save ? prompts::Answer::Yes : prompts::Answer::No};
    w->reject();
    settle();
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(scripted.records.back().text, "票据已经改动，是否保存？");
    EXPECT_EQ(scripted.records.back().title, "提示信息：");
    EXPECT_EQ(count("CKSJ"), save ? 1 : 0);
    EXPECT_EQ(goodsRow(kShirt).first(), save ? "长袖衬衫" : "纯棉衬衫");
    EXPECT_EQ(scalar("select count(*) from GYSSJ where XM = '新来的厂家' and ZJ = 'XLDCJ'").toInt(), save ? 1 : 0);
    if (save) EXPECT_EQ(linesOf(1).value(0).value(4), "新来的厂家");
    delete w;
  }
}

TEST_F(StockDocument, ClosingWhileBrowsingOrWithoutLinesAsksNothing) {
  StockDocumentWindow* browsing = open();
  browsing->reject();
  EXPECT_FALSE(browsing->isVisible());
  StockDocumentWindow* empty = open();
  click(empty, "新建");
  empty->reject();
  EXPECT_FALSE(empty->isVisible());
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

TEST_F(StockDocument, WhatOtherWindowsSaveMeanwhileSurvivesTheDocumentsCancel) {
  shirtAndJeans();
  StockDocumentWindow* w = open();
  click(w, "新建");
  scan(w, kShirt);
  press(w, Qt::Key_F3);
  // Meanwhile: a sale at the till, a supplier added through the picker, a reminder done.
  addSale(kShirt, 7, 1, 79, 79);
  exec("insert into GYSSJ (XM, ZJ) values ('选来的厂家', 'XLDCJ')");
  exec("insert into DBSJ (NR, CLQK) values ('到货', '已完成')");
  click(w, "取消");
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(count("XSSJ"), 1);
  EXPECT_EQ(count("GYSSJ"), 1);
  EXPECT_EQ(count("DBSJ"), 1);
  EXPECT_EQ(count("CKSJ"), 0);
}

TEST_F(StockDocument, ANumberTakenMeanwhileIsNotHandedOutAgain) {
  shirtAndJeans();
  addLine(1, kShirt, 5);
  StockDocumentWindow* w = open();
  EXPECT_EQ(number(w), "NO.1");
  click(w, "新建");
  EXPECT_EQ(number(w), "NO.2");
  scan(w, kJeans);
  press(w, Qt::Key_F3);
  // A stock-take saved meanwhile takes number 2 for its adjustments.
  exec("insert into CKSJ (PH, RQ, DJLX, TM, SL) values (2, '2026-03-06 18:00:00', '盘存盈余', ?, -1)", {kShirt});
  click(w, "保存");
  EXPECT_EQ(number(w), "NO.3");
  EXPECT_EQ(linesOf(2).size(), 1);
  EXPECT_EQ(linesOf(2)[0][5], "盘存盈余");
  ASSERT_EQ(linesOf(3).size(), 1);
  EXPECT_EQ(linesOf(3)[0][0], kJeans);
  click(w, "新建");
  EXPECT_EQ(number(w), "NO.4");
}

TEST_F(StockDocument, ABarcodeOfOtherThanThirteenCharactersIsRefused) {
  StockDocumentWindow* w = open();
  click(w, "新建");
  for (const QString& code : {QStringLiteral("601001103085"), QString()}) {
    type(edit(w, "条码框"), code);
    press(w, Qt::Key_F3);
    EXPECT_EQ(scripted.balloonTexts().last(), "条码必须为13位数。") << code.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), edit(w, "条码框"));
  }
  EXPECT_EQ(w->lineList()->rowCount(), 0);
  EXPECT_EQ(scripted.balloonTexts().size(), 2);
  // The box stops at 13 characters: a 14th is never typed.
  type(edit(w, "条码框"), "60100110308531");
  EXPECT_EQ(edit(w, "条码框")->text(), "6010011030853");
}

// In whole yuan, as the sale price is; a purchase price that is none proposes nothing.
TEST(SuggestSalePrice, TwiceThePriceEndingInNine) {
  const std::pair<const char*, const char*> cases[] = {
      {"40", "89"}, {"45", "99"}, {"100", "209"}, {"12.5", "29"}, {"33.3", "69"}, {"0", "9"},   {"0.01", "9"},
      {" 50 ", "109"}, {"４０", "89"}, {"", nullptr}, {"abc", nullptr}, {"1e2", nullptr}, {"-5", nullptr}, {"12.345", nullptr}};
  for (const auto& [price, suggested] : cases) {
    const std::optional<QString> s = stock::SuggestSalePrice(QString::fromUtf8(price));
    if (suggested) EXPECT_EQ(s, QString::fromUtf8(suggested)) << price;
    else EXPECT_FALSE(s.has_value()) << price;
  }
}

TEST_F(StockDocument, SteppingSkipsMissingNumbersAndEndsAtTheBounds) {
  shirtAndJeans();
  for (int n : {1, 2, 5}) addLine(n, kShirt, n);
  addLine(5, "6999999999994", 9);  // goods since deleted: neither shown nor totalled
  StockDocumentWindow* w = open();
  EXPECT_EQ(number(w), "NO.5");
  EXPECT_EQ(w->lineList()->rowCount(), 1);
  EXPECT_EQ(w->quantityLabel()->text(), "5");
  EXPECT_EQ(navigation(w), (QStringList{"首张", "前进"}));
  click(w, "前进");
  EXPECT_EQ(number(w), "NO.2");
  EXPECT_EQ(navigation(w).size(), 4);
  click(w, "前进");
  EXPECT_EQ(number(w), "NO.1");
  EXPECT_EQ(navigation(w), (QStringList{"后退", "尾张"}));
  click(w, "后退");
  click(w, "后退");
  EXPECT_EQ(number(w), "NO.5");

  // A number no document has: an empty list; from beyond the last one step goes back to it.
  typeNumber(w, "12");
  EXPECT_EQ(number(w), "NO.12");
  EXPECT_EQ(w->lineList()->rowCount(), 0);
  EXPECT_EQ(w->quantityLabel()->text(), "0");
  EXPECT_EQ(w->amountLabel()->text(), "0");
  click(w, "前进");
  EXPECT_EQ(number(w), "NO.5");
  typeNumber(w, "-3");
  click(w, "后退");
  EXPECT_EQ(number(w), "NO.1");
}

// A line's values are checked at their fields before the line is taken: each refusal names its
// field in Chinese and keeps the focus there; no line is added and, once the document is saved,
// nothing refused is in the database.
TEST_F(StockDocument, TypedValuesOfALineAreRefusedAtTheirFields) {
  shirtAndJeans();
  StockDocumentWindow* w = open();
  click(w, "新建");
  stock::StockGoodsFields* f = w->fields();
  // A new goods item described in full; composing is off so each field holds what is typed.
  auto newGoods = [&] {
    f->setStockLineAutoCompose(false);
    type(f->barcodeBox(), "6010021030850");
    type(f->articleBox(), "601002");
    type(f->nameBox(), "直筒裤");
    type(f->costBox(), "40");
    type(box(w, "售价框")->lineEdit(), "89");
    type(edit(w, "积分框"), "89");
    type(f->quantityBox(), "1");
  };
  struct Case {
    const char* field;
    QString value;
    const char* message;
  };
  const char* quantity = "数量必须是不为0的数字，最多99999件，最多三位小数";
  const char* cost = "进价必须是0到999999之间的数字，最多两位小数";
  const char* sale = "售价必须是0到999999之间的整数";
  const Case cases[] = {
      {"条码框", "123456789012", "条码必须为13位数。"},
      {"条码框", "ABCDEFGHIJKLM", "条码必须是13位数字"},
      {"名称框", "", "名称不能为空"},
      {"数量框", "0", quantity},
      {"数量框", "abc", quantity},
      {"数量框", "", quantity},
      {"数量框", "NaN", quantity},
      {"数量框", "1e9", quantity},
      {"数量框", "1e308", quantity},
      {"数量框", "100000", quantity},
      {"数量框", "-100000", quantity},
      {"数量框", "0.0001", quantity},  // stock quantities keep three decimals
      {"进价框", "-1", cost},
      {"进价框", "abc", cost},
      {"进价框", "1" + QString(308, '0'), cost},
      {"售价框", "abc", sale},
      {"售价框", "-5", sale},
      {"售价框", "59.9", sale},
      {"积分框", "-1", "积分必须是0到999999之间的数字"},
  };
  const QString before = DumpDatabase(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value.left(20).toStdString());
    newGoods();
    QWidget* target = w->findChild<QWidget*>(c.field);
    if (auto* line = qobject_cast<QLineEdit*>(target)) type(line, c.value);
    else type(box(w, c.field)->lineEdit(), c.value);
    scripted.records.clear();
    press(w, Qt::Key_F3);
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, c.message);
    EXPECT_EQ(scripted.records[0].anchor, target);
    EXPECT_TRUE(QApplication::focusWidget() == target || target->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->lineList()->rowCount(), 0);
    EXPECT_EQ(DumpDatabase(db()), before);
  }
  // A wrong check digit is asked about (No by default) and the line not taken.
  newGoods();
  type(f->barcodeBox(), "6010021030857");
  scripted.records.clear();
  press(w, Qt::Key_F3);
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].text, "条码“6010021030857”的最后一位（校验位）应为0，可能输错了。是否仍然使用这个条码？");
  EXPECT_EQ(scripted.records[0].defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(QApplication::focusWidget(), f->barcodeBox());
  EXPECT_EQ(w->lineList()->rowCount(), 0);

  // The values beside them pass: a negative quantity (stock going out), prices of 0, a name that
  // fills its box with characters that grow upper-cased (its 助记 keeps to one for each).
  const QString growing = QStringLiteral("\U0001F600\U00020BB7\U00020000\uFB03\u2E80") + QString(45, QChar(u'一'));
  choose(box(w, "单据类型框"), "其他出库");
  newGoods();
  type(f->nameBox(), growing);
  type(f->quantityBox(), "-1");
  type(f->costBox(), "0");
  type(box(w, "售价框")->lineEdit(), "0");
  type(edit(w, "积分框"), "0");
  press(w, Qt::Key_F3);
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  // Modifying the line: refused the same way, the line as it was.
  w->lineList()->selectRow(0);
  settle();
  type(f->quantityBox(), "五");
  scripted.records.clear();
  press(w, Qt::Key_F4);
  ASSERT_EQ(scripted.balloonTexts(), QStringList{quantity});
  EXPECT_EQ(row(w, 0)[5], "-1");
  type(f->quantityBox(), "-1");
  EXPECT_EQ(DumpDatabase(db()), before);
  EXPECT_TRUE(w->isEditing());
  scripted.records.clear();
  click(w, "保存");
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  ASSERT_EQ(linesOf(1).size(), 1);
  EXPECT_EQ(linesOf(1)[0].mid(0, 4), (QStringList{"6010021030850", "-1", "0", "0"}));
  EXPECT_EQ(goodsRow("6010021030850").mid(0, 5), (QStringList{growing, "", "0", "0", "0"}));
  EXPECT_EQ(scalar("select ZJ from SPSJ where TM = ?", {"6010021030850"}).toString(),
            QStringLiteral("\U0001F600\U00020BB7H\uFB03") + QString(46, QChar(u'Y')));
}

// A goods item made new by a line and deleted with it before 保存 is not written; goods a
// remaining line carries are.
TEST_F(StockDocument, NewGoodsOfADeletedLineAreNotWritten) {
  shirtAndJeans();
  StockDocumentWindow* w = open();
  click(w, "新建");
  stock::StockGoodsFields* f = w->fields();
  f->setStockLineAutoCompose(false);
  type(f->barcodeBox(), "6010021030850");
  type(f->nameBox(), "直筒裤");
  press(w, Qt::Key_F3);
  type(f->barcodeBox(), "6010031030857");
  type(f->nameBox(), "阔腿裤");
  press(w, Qt::Key_F3);
  scan(w, kShirt);
  press(w, Qt::Key_F3);
  ASSERT_EQ(w->lineList()->rowCount(), 3);
  w->lineList()->selectRow(0);
  w->lineList()->setFocus();
  press(w, Qt::Key_Delete);
  ASSERT_EQ(w->lineList()->rowCount(), 2);
  click(w, "保存");
  EXPECT_TRUE(goodsRow("6010021030850").isEmpty());
  EXPECT_EQ(goodsRow("6010031030857").value(0), "阔腿裤");
  EXPECT_EQ(linesOf(1).size(), 2);
  EXPECT_EQ(count("SPSJ"), 3);
}

// A second line of goods the document makes new describes them anew, as for goods SPSJ has:
// one goods row, and every line shows what the last line said. Modifying a line does the same.
TEST_F(StockDocument, ASecondLineOfNewGoodsDescribesThemAnew) {
  for (bool leaveBox : {false, true}) {
    SCOPED_TRACE(leaveBox ? "the barcode box left between the lines" : "typed on");
    exec("delete from CKSJ");
    exec("delete from SPSJ");
    StockDocumentWindow* w = open();
    click(w, "新建");
    type(edit(w, "名称框"), "直筒裤");
    choose(box(w, "颜色框"), "蓝色");
    const QString code = edit(w, "条码框")->text();
    ASSERT_EQ(code.size(), 13);
    press(w, Qt::Key_F3);
    if (leaveBox) leave(edit(w, "条码框"), edit(w, "名称框"));
    type(edit(w, "名称框"), "阔腿裤");
    type(edit(w, "数量框"), "2");
    press(w, Qt::Key_F3);
    ASSERT_EQ(w->lineList()->rowCount(), 2);
    EXPECT_EQ(row(w, 1), (QStringList{"2", code, "阔腿裤", "蓝色", "27", "2", "40", "80"}));
    EXPECT_EQ(row(w, 0)[2], "阔腿裤");
    EXPECT_EQ(edit(w, "名称框")->text(), "阔腿裤");

    // Modifying a line describes the goods anew, for both lines.
    w->lineList()->selectRow(0);
    settle();
    type(edit(w, "名称框"), "直筒裤");
    press(w, Qt::Key_F4);
    EXPECT_EQ(row(w, 0)[2], "直筒裤");
    EXPECT_EQ(row(w, 1)[2], "直筒裤");
    click(w, "保存");
    EXPECT_EQ(linesOf(1).size(), 2);
    EXPECT_EQ(column("select MC from SPSJ"), QStringList{"直筒裤"});
    delete w;
  }
}

TEST_F(StockDocument, AKnownBarcodeNeverTakesTheFieldsOfAnotherGoodsItem) {
  shirtAndJeans();
  StockDocumentWindow* w = open();
  click(w, "新建");
  scan(w, kShirt);
  type(edit(w, "名称框"), "衬衫改名");
  // The jeans scanned, and added before the box is left: the fields still show the shirt.
  type(edit(w, "条码框"), kJeans);
  type(edit(w, "数量框"), "4");
  edit(w, "条码框")->setFocus();
  press(w, Qt::Key_F3);
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  EXPECT_EQ(row(w, 0), (QStringList{"1", kJeans, "牛仔裤", "蓝色", "30", "4", "50", "200"}));
  click(w, "保存");
  EXPECT_EQ(goodsRow(kJeans), (QStringList{"牛仔裤", "", "79", "50", "79", "602002", "夏", "男裤", "蓝色", "30"}));
  EXPECT_EQ(goodsRow(kShirt).first(), "纯棉衬衫");
}

TEST_F(StockDocument, GoodsCreatedElsewhereUnderTheSameBarcodeMeanwhileAreKept) {
  StockDocumentWindow* w = open();
  click(w, "新建");
  type(edit(w, "名称框"), "新款短裙");
  choose(box(w, "品种框"), "女裙");
  const QString code = edit(w, "条码框")->text();
  ASSERT_EQ(code.size(), 13);
  press(w, Qt::Key_F3);
  type(edit(w, "数量框"), "2");
  press(w, Qt::Key_F3);  // the same new goods again: two lines
  ASSERT_EQ(w->lineList()->rowCount(), 2);
  // The goods editor saves an item under that barcode before the document is saved.
  exec("insert into SPSJ (TM, HH, MC, BJ) values (?, ?, '别人录的', 120)", {code, code.left(6)});
  click(w, "保存");
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(linesOf(1).size(), 2);
  EXPECT_EQ(goodsRow(code).mid(0, 3), (QStringList{"别人录的", "", "120"}));
  EXPECT_EQ(scalar("select count(*) from SPSJ where TM = ?", {code}).toInt(), 1);
}

TEST_F(StockDocument, TheSupplierBoxSuggestsAsTheOperatorTypes) {
  exec("insert into GYSSJ (XM, ZJ) values ('东门批发', 'DMPF'), ('东郊服饰', 'DJFS'), ('西门', 'XM')");
  StockDocumentWindow* w = open();
  QLineEdit* supplier = edit(w, "供应商框");
  type(supplier, "东");
  EXPECT_FALSE(w->supplierDropDown()->isVisible());  // browsing: no suggestions
  click(w, "新建");
  type(supplier, "东");
  ASSERT_TRUE(w->supplierDropDown()->isVisible());
  EXPECT_EQ(w->supplierDropDown()->rowCount(), 2);
  saveShot(w->grab().toImage(), "stock_document_dropdown.png");
  // Over the lines: the type, the time and the goods boxes the operator fills next stay clear.
  expectClearOf(w->supplierDropDown(),
                {w->findChild<QWidget*>("单据类型框"), w->findChild<QWidget*>("日期框1"), w->findChild<QWidget*>("分组框2")});
  const QString first = w->supplierDropDown()->text(0, 1);
  // Leaving the box with no suggestion chosen takes the first; the focus goes where the operator
  // clicked or tabbed, and what is typed next lands there.
  const struct {
    const char* how;
    std::function<void()> leave;
  } ways[] = {
      {"a click into 名称", [&] { leave(supplier, edit(w, "名称框")); }},
      {"Tab", [&] {
         QTest::keyClick(supplier, Qt::Key_Tab);
         settle();
       }},
      {"Down into the suggestions, then a click into 名称", [&] {
         QTest::keyClick(supplier, Qt::Key_Down);
         ASSERT_EQ(QApplication::focusWidget(), w->supplierDropDown());
         edit(w, "名称框")->setFocus(Qt::MouseFocusReason);
         settle();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    type(supplier, "东");
    ASSERT_TRUE(w->supplierDropDown()->isVisible());
    way.leave();
    EXPECT_EQ(supplier->text(), first);
    EXPECT_EQ(lists::boxTag(supplier), scalar("select ID from GYSSJ where XM = ?", {first}).toString());
    EXPECT_FALSE(w->supplierDropDown()->isVisible());
    QWidget* went = QApplication::focusWidget();
    ASSERT_NE(went, nullptr);
    EXPECT_NE(went, supplier);
    EXPECT_FALSE(w->supplierDropDown()->hasFocus());
    if (auto* e = qobject_cast<QLineEdit*>(went)) {
      e->selectAll();
      QTest::keyClicks(e, "X");
      settle();
      EXPECT_EQ(e->text(), "X");
    }
    EXPECT_EQ(supplier->text(), first);
  }
  // A click on a suggestion, as the window system hands it over, takes that one.
  type(supplier, "东");
  const QString second = w->supplierDropDown()->text(1, 1);
  queued::clickAt(w->supplierDropDown()->viewport(),
                  w->supplierDropDown()->visualRect(w->supplierDropDown()->model()->index(1, 1)).center());
  settle();
  EXPECT_EQ(supplier->text(), second);
  EXPECT_EQ(QApplication::focusWidget(), supplier);
  // Down moves into the suggestions, Space takes the chosen one.
  type(supplier, "DJ");
  ASSERT_TRUE(w->supplierDropDown()->isVisible());
  QTest::keyClick(supplier, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), w->supplierDropDown());
  QTest::keyClick(w->supplierDropDown(), Qt::Key_Space);
  settle();
  EXPECT_EQ(supplier->text(), "东郊服饰");
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

TEST_F(StockDocument, TheSupplierListPicksIntoTheDocumentBeingEdited) {
  exec("insert into GYSSJ (XM, ZJ) values ('东门批发', 'DMPF'), ('西门', 'XM')");
  StockDocumentWindow* w = open();
  auto* button = control<QPushButton>(w, "按钮7");
  EXPECT_FALSE(button->isEnabledTo(w));  // browsing
  click(w, "新建");
  ASSERT_TRUE(button->isEnabledTo(w));
  button->click();
  settle();
  stock::SupplierListWindow* list = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<stock::SupplierListWindow*>(t)) list = s;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->parentWidget(), w);
  QPointer<stock::SupplierListWindow> guard(list);
  ui::ReportList* rows = list->listPane()->list();
  int west = -1;
  for (int r = 0; r < rows->rowCount(); ++r)
    if (rows->text(r, 1) == "西门") west = r;
  ASSERT_GE(west, 0);
  list->PickSupplier(west);
  settle();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(edit(w, "供应商框")->text(), "西门");
  EXPECT_EQ(lists::boxTag(edit(w, "供应商框")), scalar("select ID from GYSSJ where XM = '西门'").toString());
  EXPECT_FALSE(w->supplierDropDown()->isVisible());
}

TEST_F(StockDocument, EditingADocumentChangesItsLinesOnlyWhenSaved) {
  shirtAndJeans();
  addLine(1, kShirt, 5, 50);
  addLine(1, kJeans, 2, 40);
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "保存" : "取消");
    StockDocumentWindow* w = open();
    ASSERT_EQ(w->lineList()->rowCount(), 2);
    click(w, "编辑");
    EXPECT_EQ(number(w), "NO.1");
    for (const char* name : {"条码框", "货号框"}) EXPECT_FALSE(edit(w, name)->isEnabled()) << name;
    for (const char* name : {"算货号按钮", "详到码按钮", "码到详按钮"})
      EXPECT_FALSE(control<QPushButton>(w, name)->isEnabled()) << name;
    EXPECT_TRUE(edit(w, "名称框")->isEnabled());

    w->lineList()->selectRow(0);
    settle();
    EXPECT_EQ(edit(w, "条码框")->text(), kShirt);
    EXPECT_EQ(edit(w, "数量框")->text(), "5");
    type(edit(w, "数量框"), "7");
    choose(box(w, "单据类型框"), "调货入库");
    w->dateBox()->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(8, 0, 0)));
    press(w, Qt::Key_F4);
    EXPECT_EQ(row(w, 0).mid(5), (QStringList{"7", "50", "350"}));
    // The line stays chosen, and can be mended again.
    EXPECT_EQ(w->lineList()->currentRow(), 0);
    EXPECT_TRUE(w->fields()->lineToolBar()->findChild<QAction*>("工具条2_2")->isEnabled());
    w->lineList()->selectRow(1);
    w->lineList()->setFocus();
    press(w, Qt::Key_Delete);
    EXPECT_EQ(w->lineList()->rowCount(), 1);
    EXPECT_EQ(w->quantityLabel()->text(), "7");
    EXPECT_EQ(linesOf(1).size(), 2);  // nothing written yet
    click(w, save ? "保存" : "取消");
    if (!save) {
      EXPECT_EQ(linesOf(1), (QList<QStringList>{{kShirt, "5", "50", "79", "东门批发", "采购入库", "2026-03-02 09:30:00"},
                                                {kJeans, "2", "40", "79", "东门批发", "采购入库", "2026-03-02 09:30:00"}}));
      EXPECT_EQ(w->lineList()->rowCount(), 2);  // 取消 shows the last document again
    } else {
      EXPECT_EQ(linesOf(1),
                (QList<QStringList>{{kShirt, "7", "50", "79", "东门批发", "调货入库", "2026-04-01 08:00:00"}}));
    }
    delete w;
  }
}

TEST_F(StockDocument, TheChoicesComposeTheBarcodeUntilKnownGoodsAreFound) {
  StockDocumentWindow* w = open();
  click(w, "新建");
  choose(box(w, "季节框"), "夏");
  const QString article = stock::NextArticleNumber("2", "2");
  EXPECT_EQ(edit(w, "货号框")->text(), article);
  EXPECT_EQ(edit(w, "条码框")->text(), stock::ComposeGoodsBarcode(article, "1", "27", "40"));
  choose(box(w, "尺码框"), "XL");
  EXPECT_EQ(edit(w, "条码框")->text(), stock::ComposeGoodsBarcode(article, "1", "05", "40"));

  // The barcode red goods would get is known: choosing red loads them and composing stops.
  const QString red = stock::ComposeGoodsBarcode(article, "5", "05", "40");
  addGoods(red, "红色连衣裙");
  choose(box(w, "颜色框"), "红色");
  EXPECT_EQ(edit(w, "条码框")->text(), red);
  EXPECT_EQ(edit(w, "名称框")->text(), "红色连衣裙");
  EXPECT_TRUE(w->fields()->barcodeKnown());
  choose(box(w, "颜色框"), "黄色");
  EXPECT_EQ(edit(w, "条码框")->text(), red);

  // 详 reads the choices back from a barcode; a goods item added in this document counts for
  // the next article number although it is not saved yet.
  type(edit(w, "条码框"), stock::ComposeGoodsBarcode(article, "3", "03", "35"));
  control<QPushButton>(w, "码到详按钮")->click();
  EXPECT_EQ(box(w, "颜色框")->currentText(), "白色");
  EXPECT_EQ(box(w, "尺码框")->currentText(), "M");
  EXPECT_EQ(edit(w, "进价框")->text(), "35");
  press(w, Qt::Key_F3);
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  control<QPushButton>(w, "算货号按钮")->click();
  EXPECT_EQ(edit(w, "货号框")->text(), article.left(3) + "002");
}

// Composing as the fields change, and the 码 and 详 buttons, take numbers only: a purchase price
// that is none is said at 进价框 and composes nothing, and it is typed on key for key.
TEST_F(StockDocument, ComposingRefusesAPurchasePriceThatIsNoNumberAtItsBox) {
  StockDocumentWindow* w = open();
  click(w, "新建");
  choose(box(w, "季节框"), "夏");
  const QString composed = edit(w, "条码框")->text();
  ASSERT_EQ(composed.size(), 13);
  const QString cost = "进价必须是0到999999之间的数字，最多两位小数";
  type(edit(w, "进价框"), "abc");
  EXPECT_EQ(scripted.balloonTexts().last(), cost);
  EXPECT_EQ(scripted.records.back().anchor, edit(w, "进价框"));
  EXPECT_EQ(edit(w, "进价框")->text(), "abc");
  EXPECT_EQ(edit(w, "条码框")->text(), composed);
  scripted.records.clear();
  control<QPushButton>(w, "详到码按钮")->click();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{cost});
  EXPECT_EQ(edit(w, "条码框")->text(), composed);
  // Typed key by key, "1e2" passes "1" on the way: nothing worked out from it stays.
  ASSERT_EQ(box(w, "售价框")->currentText(), "89");
  type(edit(w, "进价框"), "1e2");
  EXPECT_EQ(box(w, "售价框")->currentText(), "89");
  EXPECT_EQ(edit(w, "积分框")->text(), "89");
  EXPECT_EQ(edit(w, "条码框")->text(), composed);
  type(edit(w, "进价框"), "45");
  EXPECT_EQ(box(w, "售价框")->currentText(), "99");
  EXPECT_EQ(edit(w, "积分框")->text(), "99");
  EXPECT_EQ(edit(w, "条码框")->text(), stock::ComposeGoodsBarcode(edit(w, "货号框")->text(), "1", "27", "45"));
  // 详 of a barcode that holds no purchase price changes nothing.
  type(edit(w, "进价框"), "45");
  type(edit(w, "条码框"), "123");
  scripted.records.clear();
  control<QPushButton>(w, "码到详按钮")->click();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"条码必须是13位数字"});
  EXPECT_EQ(scripted.records.back().anchor, edit(w, "条码框"));
  EXPECT_EQ(edit(w, "进价框")->text(), "45");
}

// 详 reads every part a barcode holds into the fields and leaves the barcode as it is; a digit
// that names no season, variety or size is said at 条码框 and that box keeps its choice.
TEST_F(StockDocument, DecodingFillsWhatTheBarcodeHoldsAndSaysWhatItCannot) {
  const struct {
    const char* barcode;
    QStringList parts;  // 货号, 季节, 品种, 颜色, 尺码, 进价, 售价
    const char* said;
  } cases[] = {
      {"6220014030808", {"622001", "夏", "男裤", "蓝色", "M", "30", "69"}, ""},
      {"6431020360501", {"643102", "冬", "女衣", "其他", "36", "0", "9"}, ""},
      {"6520014030805", {"652001", "春", "男裤", "蓝色", "M", "30", "69"},
       "条码第2位“5”不是季节代码（1到4），季节没有读出"},
      {"6290010090956", {"629001", "夏", "男裤", "其他", "27", "45", "99"},
       "条码第3位“9”不是品种代码（1到6），品种没有读出；条码第8、9位“09”不是尺码代码（01到08或24到38），尺码没有读出"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.barcode);
    StockDocumentWindow* w = open();
    click(w, "新建");
    type(edit(w, "条码框"), c.barcode);
    scripted.records.clear();
    QTest::mouseClick(control<QPushButton>(w, "码到详按钮"), Qt::LeftButton);
    settle();
    EXPECT_EQ(edit(w, "条码框")->text(), c.barcode);
    EXPECT_EQ((QStringList{edit(w, "货号框")->text(), box(w, "季节框")->currentText(), box(w, "品种框")->currentText(),
                           box(w, "颜色框")->currentText(), box(w, "尺码框")->currentText(), edit(w, "进价框")->text(),
                           box(w, "售价框")->currentText()}),
              c.parts);
    if (*c.said) {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{c.said});
      EXPECT_EQ(scripted.records.back().anchor, edit(w, "条码框"));
    } else {
      EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    }
    delete w;
  }
}

// The sign of 数量 agrees with the document type: an 出库 type takes stock out, an 入库 type takes
// it in, 盘点调整 either way. A quantity against the type is refused at 数量框 saying how to type
// it; a type changed after the lines is refused at the save, at the first line against it.
TEST_F(StockDocument, TheQuantityAgreesWithTheDocumentType) {
  shirtAndJeans();
  const struct {
    const char* type;
    const char* quantity;
    const char* refusal;  // empty: taken
  } cases[] = {
      {"采购入库", "3", ""},
      {"采购入库", "-3", "数量必须是正数：采购入库是入库，入库3件请输入3"},
      {"退货出库", "2", "数量必须是负数：退货出库是出库，出库2件请输入-2"},
      {"退货出库", "-2", ""},
      {"调拨出库", "0.5", "数量必须是负数：调拨出库是出库，出库0.5件请输入-0.5"},
      {"样品出库", "1", "数量必须是负数：样品出库是出库，出库1件请输入-1"},
      {"盘点调整", "4", ""},
      {"盘点调整", "-4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.quantity);
    StockDocumentWindow* w = open();
    click(w, "新建");
    type(box(w, "单据类型框")->lineEdit(), QString::fromUtf8(c.type));
    scan(w, kShirt);
    type(edit(w, "数量框"), c.quantity);
    scripted.records.clear();
    press(w, Qt::Key_F3);
    if (*c.refusal) {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{c.refusal});
      EXPECT_EQ(scripted.records.back().anchor, edit(w, "数量框"));
      EXPECT_EQ(w->lineList()->rowCount(), 0);
    } else {
      ASSERT_EQ(w->lineList()->rowCount(), 1);
      EXPECT_EQ(row(w, 0)[5], c.quantity);
    }
    delete w;
  }

  // Returned to the supplier: the stock goes down by what the list shows.
  const double before = scalar("select KCS from V_KCSJ where TM = ?", {kShirt}).toDouble();
  StockDocumentWindow* w = open();
  click(w, "新建");
  scan(w, kShirt);
  type(edit(w, "数量框"), "3");
  press(w, Qt::Key_F3);
  choose(box(w, "单据类型框"), "退货出库");
  scripted.records.clear();
  click(w, "保存");
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"第1行的数量必须是负数：退货出库是出库，出库3件请输入-3"});
  EXPECT_EQ(scripted.records.back().anchor, edit(w, "数量框"));
  EXPECT_EQ(count("CKSJ"), 0);
  type(edit(w, "数量框"), "-3");
  press(w, Qt::Key_F4);
  click(w, "保存");
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(linesOf(1).value(0).mid(0, 2), (QStringList{kShirt, "-3"}));
  EXPECT_EQ(row(w, 0)[5], "-3");
  EXPECT_EQ(scalar("select KCS from V_KCSJ where TM = ?", {kShirt}).toDouble(), before - 3);
}

// The goods boxes write back what they show: a colour, size, season, variety or category that
// is no item of its list (a list edited since) stays as stored, and a remark pasted with a second
// line keeps its first, as the goods editor's does.
TEST_F(StockDocument, TheGoodsBoxesWriteBackWhatTheyShow) {
  shirtAndJeans();
  exec("update SPSJ set LB = '上装', JJ = '四季', PZ = '童装', YS = '雾蓝', CM = 'F' where TM = ?", {kShirt});
  exec("update SPSJ set LB = '' where TM = ?", {kJeans});
  addLine(1, kShirt, 5, 50);
  addLine(1, kJeans, 2, 40);
  StockDocumentWindow* w = open();
  click(w, "编辑");
  w->lineList()->selectRow(0);
  settle();
  EXPECT_EQ((QStringList{box(w, "类别框")->currentText(), box(w, "季节框")->currentText(), box(w, "品种框")->currentText(),
                         box(w, "颜色框")->currentText(), box(w, "尺码框")->currentText()}),
            (QStringList{"上装", "四季", "童装", "雾蓝", "F"}));
  type(edit(w, "数量框"), "6");
  PasteInto(edit(w, "备注框"), "袖口加固\n第二行");
  EXPECT_EQ(edit(w, "备注框")->text(), "袖口加固");
  press(w, Qt::Key_F4);
  w->lineList()->selectRow(1);
  settle();
  EXPECT_EQ(box(w, "类别框")->currentText(), "");
  type(edit(w, "数量框"), "3");
  press(w, Qt::Key_F4);
  click(w, "保存");
  EXPECT_EQ(goodsRow(kShirt).mid(6), (QStringList{"四季", "童装", "雾蓝", "F"}));
  EXPECT_EQ(goodsRow(kShirt)[1], "上装");
  EXPECT_EQ(scalar("select BZ from SPSJ where TM = ?", {kShirt}).toString(), "袖口加固");
  EXPECT_EQ(goodsRow(kJeans)[1], "");
  EXPECT_EQ(goodsRow(kJeans).mid(6), (QStringList{"夏", "男裤", "蓝色", "30"}));
  // Such a colour has no code: 码 says so at its box instead of composing with another.
  click(w, "新建");
  scan(w, kShirt);
  scripted.records.clear();
  QTest::mouseClick(control<QPushButton>(w, "详到码按钮"), Qt::LeftButton);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"颜色必须从列表中选：“雾蓝”没有条码代码"});
  EXPECT_EQ(edit(w, "条码框")->text(), kShirt);
}

TEST_F(StockDocument, DeletingADocumentAsksWithNoAsTheDefault) {
  shirtAndJeans();
  for (int n : {1, 2, 3}) addLine(n, kShirt, n);
  StockDocumentWindow* w = open();
  click(w, "删除");
  EXPECT_EQ(scripted.records.back().text, "是否真的要删除您所选中的数据，删除后将永远不可恢复！");
  EXPECT_EQ(scripted.records.back().defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(count("CKSJ"), 3);
  scripted.answers = {prompts::Answer::Yes};
  click(w, "删除");
  EXPECT_EQ(count("CKSJ"), 2);
  EXPECT_EQ(number(w), "NO.2");
  click(w, "首张");
  scripted.answers = {prompts::Answer::Yes};
  click(w, "删除");
  EXPECT_EQ(number(w), "NO.2");
  EXPECT_EQ(w->FirstStockDocument, 2);
}

TEST_F(StockDocument, LeavingTheNumberBoxKeepsTheEditUnlessAnotherNumberIsTyped) {
  shirtAndJeans();
  addLine(1, kShirt, 1);
  addLine(2, kShirt, 2);
  StockDocumentWindow* w = open();
  click(w, "新建");
  scan(w, kJeans);
  press(w, Qt::Key_F3);
  typeNumber(w, "3");
  EXPECT_TRUE(w->isEditing());
  EXPECT_EQ(number(w), "NO.3");
  EXPECT_EQ(w->lineList()->rowCount(), 1);
  // 首张 ends the edit as 取消 does.
  click(w, "首张");
  EXPECT_FALSE(w->isEditing());
  EXPECT_EQ(number(w), "NO.1");
  EXPECT_EQ(count("CKSJ"), 2);
}

}  // namespace
}  // namespace sk::test
