// A sale price is whole yuan wherever goods get it, so the till sells goods at the price they
// were given: 59.9 is refused in the goods editor and in the stock document, 60 is taken there,
// and the till then sells the goods for 60.
#include "stock/GoodsEditWindow.h"
#include "stock/StockDocumentWindow.h"
#include "tests/sales/TillFixture.h"

namespace sk::test {
namespace {

const QString kDress = QStringLiteral("6350015051707");
const QString kWholeYuan = QStringLiteral("售价必须是0到999999之间的整数");

class GoodsPriceToSale : public TillFixture {
 protected:
  template <class T>
  static T* in(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void key(Qt::Key k) {
    QTest::keyClick(QApplication::focusWidget(), k);
    settle();
  }
};

TEST_F(GoodsPriceToSale, APriceGivenInTheGoodsEditorIsThePriceTheTillSellsAt) {
  addGoods(kDress, QStringLiteral("连衣裙"), QStringLiteral("红色"), QStringLiteral("XL"), 79, 1, 40, 79);
  const qint64 id = scalar("select ID from SPSJ where TM = ?", {kDress}).toLongLong();

  // The goods editor: 59.9 refused at 售价框, 60 saved.
  auto* editor = activate(new stock::GoodsEditWindow(nullptr, QStringLiteral("修改"), id));
  QPointer<stock::GoodsEditWindow> editorOpen(editor);
  retype(in<QComboBox>(editor, "售价框"), QStringLiteral("59.9"));
  in<QPushButton>(editor, "确定按钮商品")->click();
  settle();
  ASSERT_EQ(scripted.balloonTexts(), QStringList{kWholeYuan});
  EXPECT_EQ(scripted.records.back().anchor, in<QComboBox>(editor, "售价框"));
  EXPECT_EQ(scalar("select BJ from SPSJ where ID = ?", {id}).toDouble(), 79);
  retype(in<QComboBox>(editor, "售价框"), QStringLiteral("60"));
  in<QPushButton>(editor, "确定按钮商品")->click();
  settle();
  EXPECT_TRUE(editorOpen.isNull());
  EXPECT_EQ(scalar("select BJ from SPSJ where ID = ?", {id}).toDouble(), 60);

  // The stock document: the goods come with 60; 59.9 typed there is refused the same way.
  auto* document = activate(new stock::StockDocumentWindow(nullptr));
  document->NewStockDocument();
  retype(in<QLineEdit>(document, "条码框"), kDress);
  in<QLineEdit>(document, "数量框")->setFocus(Qt::MouseFocusReason);  // a click into 数量框
  settle();
  EXPECT_EQ(in<QComboBox>(document, "售价框")->currentText(), "60");
  retype(in<QComboBox>(document, "售价框"), QStringLiteral("59.9"));
  scripted.records.clear();
  key(Qt::Key_F3);
  ASSERT_EQ(scripted.balloonTexts(), QStringList{kWholeYuan});
  EXPECT_EQ(document->lineList()->rowCount(), 0);
  retype(in<QComboBox>(document, "售价框"), QStringLiteral("60"));
  key(Qt::Key_F3);
  ASSERT_EQ(document->lineList()->rowCount(), 1);
  document->SaveStockDocument();
  EXPECT_EQ(scalar("select BJ from CKSJ where TM = ?", {kDress}).toDouble(), 60);
  EXPECT_EQ(scalar("select BJ from SPSJ where ID = ?", {id}).toDouble(), 60);
  delete document;

  // The till sells it for the price it was given.
  open();
  control<QCheckBox>("选择框1")->click();  // no receipt
  press(Qt::Key_F3);
  type(box("条码框"), kDress);
  settle();
  ASSERT_EQ(lines()->rowCount(), 1);
  scripted.records.clear();
  settleWith(QStringLiteral("60"));
  press(Qt::Key_F2);
  EXPECT_TRUE(scripted.balloonTexts().isEmpty()) << scripted.balloonTexts().join('\n').toStdString();
  const db::Recordset sold = db().query("select DJ, SL, JE from XSSJ where SPTM = ?", {kDress});
  ASSERT_EQ(sold.RecordCount(), 1);
  EXPECT_EQ(sold.rows()[0], (QVariantList{60, 1, 60}));
}

}  // namespace
}  // namespace sk::test
