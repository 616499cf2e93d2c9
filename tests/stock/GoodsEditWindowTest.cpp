// The goods editor driven as a user would: typing, its buttons, F2, and what lands in SPSJ.
#include "StockFixture.h"
#include "frame/SharedRoutines.h"
#include "frame/BuiltInPictures.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "platform/files/SafeFile.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsEditWindow.h"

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
  type(edit(w, "条码框"), "6010021030852");
  QTest::keyClick(edit(w, "名称框"), Qt::Key_F2);  // F2 saves, wherever the focus is
  settle();
  EXPECT_EQ(goodsRow("6010021030852").mid(0, 7), goodsRow("6010011030853").mid(0, 7));
  EXPECT_EQ(count("SPSJ"), 2);
  EXPECT_TRUE(closed.isEmpty());
  QPointer<GoodsEditWindow> guard(w);
  click(w, "取消按钮");
  settle();
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), idOf("6010021030852"));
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
  type(price, "89.5");
  EXPECT_EQ(edit(w, "积分框")->text(), "89.5");
  box(w, "售价框")->setCurrentIndex(0);
  EXPECT_EQ(edit(w, "积分框")->text(), "89.5");
  type(price, "89.5");
  type(edit(w, "进价框"), "abc");
  QSignalSpy closed(w, &GoodsEditWindow::closedAfterSave);
  click(w, "确定按钮商品");
  settle();
  EXPECT_EQ(goodsRow("6350015051707"), (QStringList{"连衣裙", "LYQ", "上衣", "89.5", "0", "89.5", "夏款", "6350015051707",
                                                    "635001", "夏", "女裙", "红色", "XL", "0.9"}));
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), id);
}

TEST_F(GoodsEditor, AFailedStatementKeepsTheInputAndTheWindow) {
  const qint64 id = addGoods("6350015051707", "连衣裙");
  GoodsEditWindow* w = open("修改", id);
  type(box(w, "售价框")->lineEdit(), "八十");
  type(edit(w, "名称框"), "新名字");
  click(w, "确定按钮商品");
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "名称框")->text(), "新名字");
  EXPECT_EQ(goodsRow("6350015051707").first(), "连衣裙");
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
  type(edit(w, "条码框"), "6010011030853");
  click(w, "确定按钮商品");
  const qint64 a = idOf("6010011030853");
  EXPECT_EQ(files::readFile(photoOf(a)).value_or(""), "PHOTO-A");

  // The x now clears the box for the next goods; the file of the one saved stays.
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  type(edit(w, "条码框"), "6010021030852");
  click(w, "确定按钮商品");
  EXPECT_EQ(files::readFile(photoOf(a)).value_or(""), "PHOTO-A");
  EXPECT_FALSE(QFile::exists(photoOf(idOf("6010021030852"))));

  // A photo left in the box is the next goods' photo too.
  w->photoBox()->setPicture("PHOTO-C");
  type(edit(w, "条码框"), "6010031030851");
  click(w, "确定按钮商品");
  type(edit(w, "条码框"), "6010041030850");
  click(w, "确定按钮商品");
  EXPECT_EQ(files::readFile(photoOf(idOf("6010031030851"))).value_or(""), "PHOTO-C");
  EXPECT_EQ(files::readFile(photoOf(idOf("6010041030850"))).value_or(""), "PHOTO-C");
}

}  // namespace
}  // namespace sk::test
