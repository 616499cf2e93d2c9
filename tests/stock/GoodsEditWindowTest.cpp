// The goods editor driven as a user would: typing, its buttons, F2, and what lands in SPSJ.
#include "StockFixture.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/RefusalChecks.h"
#include "frame/SharedRoutines.h"
#include "frame/BuiltInPictures.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "platform/files/SafeFile.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsEditWindow.h"
#include "ui/OneLineBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace sk::test {
namespace {

using stock::GoodsEditWindow;

class GoodsEditor : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    addCategory("上衣", 1);
    addCategory("裤子", 2);
  }

  GoodsEditWindow* open(const QString& mode, qint64 id = 0) { return activate(new GoodsEditWindow(nullptr, mode, id)); }
  static void click(QWidget* w, const char* button) { QTest::mouseClick(control<QPushButton>(w, button), Qt::LeftButton); }
  QStringList goodsRow(const QString& barcode) {
    const db::Recordset rs = db().query(
        "select MC, ZJ, LB, BJ, CBJ, JF, BZ, TM, HH, JJ, PZ, YS, CM, ZK from SPSJ where TM = ?", {barcode});
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.text(i);
    return out;
  }
  QString photoOf(qint64 id) { return PhotoFilePath(GoodsKindFolder, id); }
  qint64 idOf(const QString& barcode) { return scalar("select ID from SPSJ where TM = ?", {barcode}).toLongLong(); }
};

TEST_F(GoodsEditor, AddKeptOpenEmptiesTheBarcodeForTheNextGoods) {
  GoodsEditWindow* w = open("添加");
  EXPECT_EQ(w->windowTitle(), "添加新商品信息");
  auto* closeAfter = control<QCheckBox>(w, "选择框1");
  EXPECT_TRUE(closeAfter->isChecked());
  QTest::mouseClick(closeAfter, Qt::LeftButton, {}, QPoint(5, closeAfter->height() / 2));
  EXPECT_FALSE(closeAfter->isChecked());
  EXPECT_EQ(app->Settings.read("添加新商品信息", "添加后关闭"), "假");

  type(edit(w, "条码框"), "6010011030853");
  EXPECT_EQ(edit(w, "货号框")->text(), "601001");
  type(edit(w, "名称框"), "纯棉衬衫");
  box(w, "类别框")->setCurrentIndex(1);
  type(edit(w, "备注框"), "new");
  click(w, "确定按钮商品");

  EXPECT_EQ(goodsRow("6010011030853"), (QStringList{"纯棉衬衫", "CMCS", "裤子", "79", "50", "79", "new", "6010011030853",
                                                    "601001", "春", "男裤", "黑色", "27", "1"}));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "条码框")->text(), "");
  EXPECT_EQ(edit(w, "货号框")->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "名称框"));
  EXPECT_EQ(edit(w, "名称框")->text(), "纯棉衬衫");

  // The next one takes the same name, prices and choices.
  QSignalSpy closed(w, &GoodsEditWindow::closedAfterSave);
  type(edit(w, "条码框"), "6010021030850");
  QTest::keyClick(edit(w, "名称框"), Qt::Key_F2);  // F2 saves, wherever the focus is
  settle();
  EXPECT_EQ(goodsRow("6010021030850").mid(0, 7), goodsRow("6010011030853").mid(0, 7));
  EXPECT_EQ(count("SPSJ"), 2);
  EXPECT_TRUE(closed.isEmpty());
  QPointer<GoodsEditWindow> guard(w);
  click(w, "取消按钮");
  settle();
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), idOf("6010021030850"));
  EXPECT_TRUE(guard.isNull());
  // The choice of the check box is remembered for the next add.
  GoodsEditWindow* again = open("添加");
  EXPECT_FALSE(control<QCheckBox>(again, "选择框1")->isChecked());
}

TEST_F(GoodsEditor, ABarcodeInUseOrNoBarcodeIsRefused) {
  addGoods("6010011030853", "旧衬衫");
  GoodsEditWindow* w = open("添加");
  click(w, "确定按钮商品");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"条码不能为空！请纠正！"});
  type(edit(w, "条码框"), "6010011030853");
  type(edit(w, "名称框"), "新衬衫");
  click(w, "确定按钮商品");
  EXPECT_EQ(scripted.balloonTexts().last(), "此条码已经被使用！请纠正！");
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "条码框"));
  EXPECT_EQ(count("SPSJ"), 1);
  EXPECT_EQ(goodsRow("6010011030853").first(), "旧衬衫");
  EXPECT_TRUE(w->isVisible());
}

TEST_F(GoodsEditor, ModifyKeepsTheBarcodeAndStoresTheSalePriceAsTyped) {
  const qint64 id = addGoods("6350015051707", "连衣裙", "上衣", "夏款");
  exec("update SPSJ set JJ = '夏', PZ = '女裙', YS = '红色', CM = 'XL', ZK = 0.9 where ID = ?", {id});
  GoodsEditWindow* w = open("修改", id);
  EXPECT_EQ(w->windowTitle(), "修改商品信息");
  EXPECT_TRUE(w->isModal());
  EXPECT_TRUE(edit(w, "条码框")->isReadOnly());
  EXPECT_TRUE(edit(w, "货号框")->isReadOnly());
  for (const char* b : {"算货号按钮", "详到码按钮", "码到详按钮"}) EXPECT_FALSE(control<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_FALSE(control<QCheckBox>(w, "选择框1")->isVisible());
  EXPECT_EQ(edit(w, "名称框")->text(), "连衣裙");
  EXPECT_EQ(box(w, "季节框")->currentText(), "夏");
  EXPECT_EQ(box(w, "品种框")->currentText(), "女裙");
  EXPECT_EQ(box(w, "尺码框")->currentText(), "XL");
  EXPECT_EQ(edit(w, "折扣框")->text(), "0.9");

  // Typing a sale price gives the points the same; choosing one from the list does not.
  QLineEdit* price = box(w, "售价框")->lineEdit();
  type(price, "89");
  EXPECT_EQ(edit(w, "积分框")->text(), "89");
  box(w, "售价框")->setCurrentIndex(0);
  EXPECT_EQ(edit(w, "积分框")->text(), "89");
  // A price typed is not completed to one of the list's: "5" stays 5, not 59.
  type(price, "5");
  EXPECT_EQ(price->text(), "5");
  EXPECT_EQ(edit(w, "积分框")->text(), "5");
  type(price, "89");
  type(edit(w, "进价框"), "０");  // typed through the input method: a full-width 0
  QSignalSpy closed(w, &GoodsEditWindow::closedAfterSave);
  click(w, "确定按钮商品");
  settle();
  EXPECT_EQ(goodsRow("6350015051707"), (QStringList{"连衣裙", "LYQ", "上衣", "89", "0", "89", "夏款", "6350015051707",
                                                    "635001", "夏", "女裙", "红色", "XL", "0.9"}));
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), id);
}

// 售价 steps from the price it shows, the stored one or the add mode's 79, not from an item of its
// list: a listed price chosen so leaves 积分 as it was, a price typed gives it its own; what is
// saved is what the boxes show.
TEST_F(GoodsEditor, TheSalePriceStepsFromWhatItShows) {
  const qint64 id = addGoods("6010011030853", "纯棉衬衫");
  exec("update SPSJ set BJ = 59, JF = 59 where ID = ?", {id});
  const QString added = QStringLiteral("6010021030850");
  const struct {
    const char* path;
    bool modify;
    const char* typed;  // into 售价 first, if anything
    Qt::Key step;       // Key_unknown: a notch of the wheel
    const char* price;
    const char* points;
  } cases[] = {
      {"修改, 售价 59 stored, Down", true, nullptr, Qt::Key_Down, "69", "59"},
      {"修改, 售价 59 stored, a wheel step down", true, nullptr, Qt::Key_unknown, "69", "59"},
      {"修改, 售价 59 stored, Up", true, nullptr, Qt::Key_Up, "49", "59"},
      {"添加, 售价 79 at the start, Down", false, nullptr, Qt::Key_Down, "89", "79"},
      {"添加, 售价 typed 75, a price its list lacks, Up", false, "75", Qt::Key_Up, "69", "75"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    GoodsEditWindow* w = open(c.modify ? "修改" : "添加", c.modify ? id : 0);
    QComboBox* price = box(w, "售价框");
    if (!c.modify) {
      type(edit(w, "条码框"), added);
      type(edit(w, "名称框"), "直筒裤");
    }
    if (c.typed) type(price->lineEdit(), c.typed);
    // The operator in the box: the wheel turns only the box that has the focus.
    price->setFocus();
    if (c.step == Qt::Key_unknown) queued::wheel(price->lineEdit());
    else QTest::keyClick(price, c.step);
    settle();
    ASSERT_EQ(price->currentText(), c.price);
    ASSERT_EQ(edit(w, "积分框")->text(), c.points);
    const QStringList shown = {price->currentText(), edit(w, "积分框")->text()};
    QPointer<GoodsEditWindow> guard(w);
    click(w, "确定按钮商品");
    settle();
    const QStringList goods = goodsRow(c.modify ? QStringLiteral("6010011030853") : added);
    EXPECT_EQ((QStringList{goods.value(3), goods.value(5)}), shown);
    EXPECT_TRUE(guard.isNull());  // saved and closed
    delete guard.data();
    exec("delete from SPSJ where TM = ?", {added});
    exec("update SPSJ set BJ = 59, JF = 59 where ID = ?", {id});
  }
}

// A stored colour, size, season, variety or category that is no item of its box's list (a list
// edited since, an older file) is shown in its box and saved unchanged when only the price is
// changed; an empty one stays empty.
TEST_F(GoodsEditor, ModifyKeepsAStoredTextItsListLacks) {
  const struct {
    const char* column;
    const char* box;
    const char* stored;
  } cases[] = {{"YS", "颜色框", "雾蓝"}, {"CM", "尺码框", "F"},   {"JJ", "季节框", "四季"}, {"PZ", "品种框", "童装"},
               {"LB", "类别框", "上装"}, {"LB", "类别框", ""},    {"YS", "颜色框", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.stored);
    exec("delete from SPSJ");
    const qint64 id = addGoods("6350015051707", "连衣裙", "上衣");
    exec(QStringLiteral("update SPSJ set JJ = '夏', PZ = '女裙', YS = '红色', CM = 'XL', %1 = ? where ID = ?")
             .arg(QString::fromUtf8(c.column)),
         {QString::fromUtf8(c.stored), id});
    QStringList before = goodsRow("6350015051707");
    GoodsEditWindow* w = open("修改", id);
    EXPECT_EQ(box(w, c.box)->currentText(), c.stored);
    type(box(w, "售价框")->lineEdit(), "99");
    click(w, "确定按钮商品");
    settle();
    before[1] = "LYQ";  // the mnemonic code, made at every save
    before[3] = before[5] = "99";  // 售价, and the points that follow it
    EXPECT_EQ(goodsRow("6350015051707"), before);
  }
}

TEST_F(GoodsEditor, AFailedStatementKeepsTheInputAndTheWindow) {
  const qint64 id = addGoods("6350015051707", "连衣裙");
  GoodsEditWindow* w = open("修改", id);
  exec("create trigger no_change before update on SPSJ begin select raise(abort, '商品已锁定'); end");
  type(edit(w, "名称框"), "新名字");
  click(w, "确定按钮商品");
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "名称框")->text(), "新名字");
  EXPECT_EQ(goodsRow("6350015051707").first(), "连衣裙");
}

// Every box checked before anything is written: a refused value is named at its box in Chinese,
// the focus stays there and the database is as it was.
TEST_F(GoodsEditor, TypedValuesAreRefusedAtTheirBoxes) {
  const qint64 id = addGoods("6350015051707", "连衣裙");
  struct Case {
    const char* mode;
    const char* box;
    QString value;
    const char* message;
  };
  const char* barcode = "条码必须是13位数字";
  const char* sale = "售价必须是0到999999之间的整数";
  const char* cost = "进价必须是0到999999之间的数字，最多两位小数";
  const char* discount = "折扣必须是0到1之间的数字，最多两位小数";
  const char* points = "积分必须是0到999999之间的数字";
  const Case cases[] = {
      {"添加", "条码框", "123456789012", barcode},  {"添加", "条码框", "ABCDEFGHIJKLM", barcode},
      {"添加", "条码框", "60100110308５3", barcode}, {"添加", "名称框", "", "名称不能为空"},
      {"添加", "名称框", "   ", "名称不能为空"},    {"添加", "货号框", "", "货号不能为空"},
      {"添加", "售价框", "-5", sale},              {"添加", "售价框", "-1", sale},
      {"添加", "售价框", "abc", sale},             {"添加", "售价框", "NaN", sale},
      {"添加", "售价框", "1e9", sale},             {"添加", "售价框", "1e308", sale},
      {"添加", "售价框", "1000000000", sale},      {"添加", "售价框", "1" + QString(308, '0'), sale},
      {"添加", "售价框", "", sale},                {"添加", "进价框", "abc", cost},
      {"添加", "进价框", "-1", cost},              {"添加", "折扣框", "1.5", discount},
      {"添加", "折扣框", "-1", discount},          {"添加", "折扣框", "九折", discount},
      {"添加", "积分框", "-1", points},            {"添加", "积分框", "inf", points},
      {"修改", "售价框", "abc", sale},             {"修改", "折扣框", "abc", discount},
      {"修改", "名称框", "", "名称不能为空"},      {"修改", "进价框", "1e308", cost},
      // A name of invisible characters names nothing.
      {"添加", "名称框", "\u200B", "名称不能为空"},  {"修改", "名称框", "\u200B\u3000\uFEFF", "名称不能为空"},
      // A purchase price is kept to the fen; the till sells at whole yuan.
      {"添加", "售价框", "12.345", sale},          {"添加", "进价框", "12.345", cost},
      {"修改", "售价框", "0.001", sale},           {"修改", "进价框", "99.999", cost},
      {"添加", "售价框", "59.9", sale},            {"修改", "售价框", "59.90", sale},
      // A discount to two places, as the till sells at it.
      {"添加", "折扣框", "0.555", discount},       {"修改", "折扣框", "0.005", discount},
  };
  const QString before = DumpDatabase(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.value.left(20).toStdString());
    GoodsEditWindow* w = open(c.mode, QString(c.mode) == "修改" ? id : 0);
    if (QString(c.mode) == "添加") {
      type(edit(w, "条码框"), "6010011030853");
      type(edit(w, "名称框"), "纯棉衬衫");
    }
    QWidget* target = w->findChild<QWidget*>(c.box);
    auto* line = qobject_cast<QLineEdit*>(target);
    type(line ? line : box(w, c.box)->lineEdit(), c.value);
    scripted.records.clear();
    click(w, "确定按钮商品");
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].kind, prompts::PromptRecord::Kind::Balloon);
    EXPECT_EQ(scripted.records[0].text, c.message);
    EXPECT_EQ(scripted.records[0].anchor, target);
    EXPECT_TRUE(target->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == target);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(DumpDatabase(db()), before);
    delete w;
  }

  // The values beside them pass: 0 for every number, a discount of 0 and of 1.
  GoodsEditWindow* w = open("添加");
  type(edit(w, "条码框"), "6010011030853");
  type(edit(w, "名称框"), "赠品");
  for (const char* b : {"进价框", "折扣框", "积分框"}) type(edit(w, b), "0");
  type(box(w, "售价框")->lineEdit(), "0");
  click(w, "确定按钮商品");
  EXPECT_EQ(goodsRow("6010011030853").mid(3, 3), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(goodsRow("6010011030853").last(), "0");

  // A sale price in yuan and a purchase price to the fen are saved as typed; a name pasted with a
  // second line keeps its first.
  w = open("修改", id);
  type(box(w, "售价框")->lineEdit(), "60");
  type(edit(w, "进价框"), "0.01");
  PasteInto(edit(w, "名称框"), "连衣裙\n红色 L");
  EXPECT_EQ(edit(w, "名称框")->text(), "连衣裙");
  click(w, "确定按钮商品");
  EXPECT_EQ(goodsRow("6350015051707").first(), "连衣裙");
  EXPECT_EQ(goodsRow("6350015051707").mid(3, 2), (QStringList{"60", "0.01"}));
}

TEST_F(GoodsEditor, AWrongCheckDigitIsKeptOnlyWhenTheOperatorSaysSo) {
  GoodsEditWindow* w = open("添加");
  QTest::mouseClick(control<QCheckBox>(w, "选择框1"), Qt::LeftButton, {}, QPoint(5, 5));
  type(edit(w, "条码框"), "6010011030850");
  type(edit(w, "名称框"), "纯棉衬衫");
  const QString before = DumpDatabase(db());
  click(w, "确定按钮商品");  // the scripted answer is the default: No
  ASSERT_EQ(scripted.records.size(), 1u);
  const prompts::PromptRecord& question = scripted.records[0];
  EXPECT_EQ(question.text, "条码“6010011030850”的最后一位（校验位）应为3，可能输错了。是否仍然使用这个条码？");
  EXPECT_EQ(question.title, "提示信息：");
  EXPECT_EQ(question.buttons, prompts::Buttons::YesNo);
  EXPECT_EQ(question.defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "条码框"));
  EXPECT_EQ(DumpDatabase(db()), before);

  scripted.answers = {prompts::Answer::Yes};
  click(w, "确定按钮商品");
  EXPECT_EQ(goodsRow("6010011030850").first(), "纯棉衬衫");
  // A barcode whose check digit is right asks nothing.
  scripted.records.clear();
  type(edit(w, "条码框"), "6010021030850");
  click(w, "确定按钮商品");
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(count("SPSJ"), 2);
}

// A box holds the characters its column does, each whole: a character outside the basic plane
// counts one. What does not fit is refused at the box, whole, and said there; what fits saves.
TEST_F(GoodsEditor, TextBoxesStopAtTheirColumnsLength) {
  GoodsEditWindow* w = open("添加");
  const QString rare = QStringLiteral("\U00020000");
  QLineEdit* name = edit(w, "名称框");
  name->setFocus();
  name->insert(QString(10000, QChar(u'长')));
  settle();
  EXPECT_EQ(name->text(), "");
  name->insert("a" + rare.repeated(30));
  name->insert(rare.repeated(20));
  settle();
  EXPECT_EQ(name->text(), "a" + rare.repeated(30));
  name->insert(rare.repeated(19));
  EXPECT_EQ(name->text(), "a" + rare.repeated(49));
  edit(w, "条码框")->insert("60100110308531234");
  settle();
  EXPECT_EQ(edit(w, "条码框")->text(), "");
  edit(w, "条码框")->insert("6010011030853");
  EXPECT_EQ(ui::LengthLimit(edit(w, "货号框")), 6);
  EXPECT_EQ(scripted.balloonTexts(), (QStringList{"名称最多50个字", "名称最多50个字", "条码最多13个字"}));
  scripted.records.clear();
  click(w, "确定按钮商品");
  EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
  EXPECT_EQ(goodsRow("6010011030853").first(), "a" + rare.repeated(49));

  // A name the box takes saves, also one whose characters would grow upper-cased (ß → SS,
  // ﬃ → FFI): its 助记 keeps to one character for each.
  const QString growing = QStringLiteral("\U0001F600\U00020BB7\U00020000\uFB03\u2E80") + QString(45, QChar(u'一'));
  const struct {
    const char* barcode;
    QString name, mnemonic;
  } names[] = {
      {"6010021030850", growing, QStringLiteral("\U0001F600\U00020BB7H\uFB03") + QString(46, QChar(u'Y'))},
      {"6010031030857", QString(26, QChar(0xDF)), QString(26, QChar(0xDF))},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n.barcode);
    w = open("添加");
    type(edit(w, "条码框"), n.barcode);
    type(edit(w, "名称框"), n.name);
    ASSERT_EQ(edit(w, "名称框")->text(), n.name);
    click(w, "确定按钮商品");
    EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    EXPECT_EQ(goodsRow(n.barcode).mid(0, 2), (QStringList{n.name, n.mnemonic}));
    scripted.records.clear();
  }
}

TEST_F(GoodsEditor, ViewModeWritesNothing) {
  const qint64 id = addGoods("6350015051707", "连衣裙");
  GoodsEditWindow* w = open("查看", id);
  EXPECT_EQ(w->windowTitle(), "查看商品信息");
  type(edit(w, "名称框"), "改了也不算");
  QSignalSpy closed(w, &GoodsEditWindow::closedAfterSave);
  QPointer<GoodsEditWindow> guard(w);
  click(w, "确定按钮商品");
  settle();
  EXPECT_TRUE(guard.isNull());
  EXPECT_TRUE(closed.isEmpty());
  EXPECT_EQ(goodsRow("6350015051707").first(), "连衣裙");
}

TEST_F(GoodsEditor, TheThreeBarcodeButtons) {
  GoodsEditWindow* w = open("添加");
  // 算: this year's digit, the season and variety codes, the next serial.
  box(w, "季节框")->setCurrentIndex(2);  // 秋 3
  box(w, "品种框")->setCurrentIndex(4);  // 女裙 5
  addGoods(QString::number(QDate::currentDate().year() % 10) + "35007" + "1030853", "同一前缀");
  click(w, "算货号按钮");
  const QString article = QString::number(QDate::currentDate().year() % 10) + "35008";
  EXPECT_EQ(edit(w, "货号框")->text(), article);

  // 码: article number, colour, size and purchase price.
  type(edit(w, "货号框"), "635001");
  box(w, "颜色框")->setCurrentIndex(box(w, "颜色框")->findText("红色"));
  box(w, "尺码框")->setCurrentIndex(box(w, "尺码框")->findText("XL"));
  type(edit(w, "进价框"), "120.6");
  click(w, "详到码按钮");
  EXPECT_EQ(edit(w, "条码框")->text(), "6350015051707");
  EXPECT_EQ(edit(w, "货号框")->text(), "635001");

  // A price too high for the barcode is refused; the barcode box keeps its text.
  type(edit(w, "进价框"), "950");
  click(w, "详到码按钮");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{QString::fromUtf8(stock::kPriceTooHighError)});
  EXPECT_EQ(edit(w, "条码框")->text(), "6350015051707");

  // 详: the barcode back into the boxes; the article number box follows the barcode only.
  type(edit(w, "条码框"), "6416000271458");
  click(w, "码到详按钮");
  EXPECT_EQ(box(w, "季节框")->currentText(), "冬");
  EXPECT_EQ(box(w, "品种框")->currentText(), "男衣");
  EXPECT_EQ(box(w, "颜色框")->currentText(), "其他");
  EXPECT_EQ(box(w, "尺码框")->currentText(), "27");
  EXPECT_EQ(edit(w, "进价框")->text(), "95");
  EXPECT_EQ(edit(w, "货号框")->text(), "641600");
}

// 码 and 详 compose and decode only what is a number: a box that cannot go into a barcode, or
// a barcode that holds no purchase price, is refused at that box, and nothing is written into
// the others.
TEST_F(GoodsEditor, TheBarcodeButtonsRefuseAtTheBoxTheyAreAbout) {
  const QString cost = "进价必须是0到999999之间的数字，最多两位小数";
  const QString article = QString::fromUtf8(stock::kArticleNumberError);
  const QString barcode = "条码必须是13位数字";
  const QString priceCode = QString::fromUtf8(stock::kPriceCodeError);
  const struct {
    const char* button;
    const char* box;
    const char* typed;
    QString refusal;        // empty: done
    const char* barcodeAfter;  // 码: the barcode box afterwards
    const char* costAfter;     // 详: the purchase price afterwards
  } cases[] = {
      {"详到码按钮", "进价框", "abc", cost, "", "abc"},
      {"详到码按钮", "进价框", "", cost, "", ""},
      {"详到码按钮", "进价框", "-60", cost, "", "-60"},
      {"详到码按钮", "进价框", "-5", cost, "", "-5"},
      {"详到码按钮", "进价框", "12.345", cost, "", "12.345"},
      {"详到码按钮", "进价框", "950", QString::fromUtf8(stock::kPriceTooHighError), "", "950"},
      {"详到码按钮", "货号框", "60100", article, "", "50"},
      {"详到码按钮", "货号框", "60100A", article, "", "50"},
      {"详到码按钮", "进价框", "949.99", {}, "6010011039993", "949.99"},
      {"详到码按钮", "进价框", "0", {}, "6010011030501", "0"},
      {"码到详按钮", "条码框", "123", barcode, "123", "50"},
      {"码到详按钮", "条码框", "ABCDEFGHIJKLM", barcode, "ABCDEFGHIJKLM", "50"},
      {"码到详按钮", "条码框", "6010011030494", priceCode, "6010011030494", "50"},
      {"码到详按钮", "条码框", "6110011030501", {}, "6110011030501", "0"},
      // An article number typed by hand: its season digit names no season, the rest is read.
      {"码到详按钮", "条码框", "6010011030501", "条码第2位“0”不是季节代码（1到4），季节没有读出", "6010011030501",
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.box + " " + c.typed);
    GoodsEditWindow* w = open("添加");
    type(edit(w, "货号框"), "601001");
    box(w, "尺码框")->setCurrentIndex(box(w, "尺码框")->findText("M"));
    type(edit(w, c.box), c.typed);
    scripted.records.clear();
    click(w, c.button);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    } else {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{c.refusal});
      EXPECT_EQ(scripted.records[0].anchor, edit(w, c.box));
      EXPECT_EQ(QApplication::focusWidget(), edit(w, c.box));
    }
    EXPECT_EQ(edit(w, "条码框")->text(), c.barcodeAfter);
    EXPECT_EQ(edit(w, "进价框")->text(), c.costAfter);
    delete w;
  }
}

TEST_F(GoodsEditor, ThePhotoXTakesEffectOnlyWhenSaved) {
  const qint64 id = addGoods("6350015051707", "连衣裙");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(photoOf(id)).absolutePath()));
  ASSERT_TRUE(files::replaceFile(photoOf(id), "PHOTO-1"));

  GoodsEditWindow* w = open("修改", id);
  EXPECT_EQ(w->photoBox()->picture(), "PHOTO-1");
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  EXPECT_EQ(w->photoBox()->picture(), DefaultPhoto());
  EXPECT_TRUE(QFile::exists(photoOf(id)));
  click(w, "取消按钮");
  settle();
  EXPECT_TRUE(QFile::exists(photoOf(id)));  // closed without saving: the photo stays

  w = open("修改", id);
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  click(w, "确定按钮商品");
  settle();
  EXPECT_FALSE(QFile::exists(photoOf(id)));
}

TEST_F(GoodsEditor, AddAndStayDoesNotCarryAPhotoFileOver) {
  GoodsEditWindow* w = open("添加");
  QTest::mouseClick(control<QCheckBox>(w, "选择框1"), Qt::LeftButton, {}, QPoint(5, 5));
  w->photoBox()->setPicture("PHOTO-A");
  type(edit(w, "名称框"), "纯棉衬衫");
  type(edit(w, "条码框"), "6010011030853");
  click(w, "确定按钮商品");
  const qint64 a = idOf("6010011030853");
  EXPECT_EQ(files::readFile(photoOf(a)).value_or(""), "PHOTO-A");

  // The x now clears the box for the next goods; the file of the one saved stays.
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  type(edit(w, "条码框"), "6010021030850");
  click(w, "确定按钮商品");
  EXPECT_EQ(files::readFile(photoOf(a)).value_or(""), "PHOTO-A");
  EXPECT_FALSE(QFile::exists(photoOf(idOf("6010021030850"))));

  // A photo left in the box is the next goods' photo too.
  w->photoBox()->setPicture("PHOTO-C");
  type(edit(w, "条码框"), "6010031030857");
  click(w, "确定按钮商品");
  type(edit(w, "条码框"), "6010041030854");
  click(w, "确定按钮商品");
  EXPECT_EQ(files::readFile(photoOf(idOf("6010031030857"))).value_or(""), "PHOTO-C");
  EXPECT_EQ(files::readFile(photoOf(idOf("6010041030854"))).value_or(""), "PHOTO-C");
}

}  // namespace
}  // namespace sk::test
