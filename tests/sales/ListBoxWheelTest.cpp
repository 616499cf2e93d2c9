// The wheel over every box with a list of the windows that keep what such a box shows: it turns
// the box only while the operator is in it. Passing over a box that lacks the focus changes
// nothing there, takes no focus, and so puts nothing into the goods, the ticket or the entry
// the window saves.
#include "tests/sales/CustomerFixture.h"

#include "sales/CustomerEditWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/SalesTicketWindow.h"
#include "sales/StaffEditWindow.h"
#include "stock/BarcodePrintWindow.h"
#include "stock/GoodsEditWindow.h"
#include "stock/StockDocumentWindow.h"
#include "stock/SupplierEditWindow.h"
#include "tests/support/QueuedInput.h"
#include "ui/HotkeyRegistry.h"

#include <QComboBox>
#include <functional>

namespace sk::test {
namespace {

class ListBoxWheel : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    exec("insert into SPLB (LBMC, LBWZ) values ('上衣', 1), ('裤子', 2)");
    exec("insert into KHLB (LBMC, LBWZ) values ('金卡', 1), ('银卡', 2)");
    exec("insert into GYSLB (LBMC, LBWZ) values ('厂家', 1), ('批发', 2)");
    exec("insert into TSSJ (ID, XM, BM) values (2, '李四', '营业员'), (3, '王五', '营业员')");
    addGoods("6010011030853", "纯棉衬衫");
  }
  void TearDown() override {
    CustomerFixture::TearDown();
    ui::ClearGlobalHotkeys();
  }
};

TEST_F(ListBoxWheel, TheWheelTurnsOnlyTheBoxTheOperatorIsIn) {
  const auto stockDocument = [] {
    auto* w = activate(new stock::StockDocumentWindow(nullptr));
    w->NewStockDocument();
    return static_cast<QWidget*>(w);
  };
  const auto goodsEditor = [] { return static_cast<QWidget*>(activate(new stock::GoodsEditWindow(nullptr, "添加"))); };
  const auto labels = [] {
    auto* w = activate(new stock::BarcodePrintWindow);
    QTest::keyClicks(w->barcodeBox(), "6010011030853");  // a row, so 打印数量 counts for it
    return static_cast<QWidget*>(w);
  };
  const struct {
    const char* window;
    std::function<QWidget*()> open;
    const char* box;
    const char* other;  // where the operator is while the pointer passes over box
  } cases[] = {
      {"库存操作", stockDocument, "单据类型框", "供应商框"}, {"库存操作", stockDocument, "类别框", "条码框"},
      {"库存操作", stockDocument, "季节框", "条码框"},       {"库存操作", stockDocument, "品种框", "条码框"},
      {"库存操作", stockDocument, "颜色框", "条码框"},       {"库存操作", stockDocument, "尺码框", "条码框"},
      {"库存操作", stockDocument, "售价框", "条码框"},       {"商品", goodsEditor, "类别框", "名称框"},
      {"商品", goodsEditor, "季节框", "名称框"},             {"商品", goodsEditor, "品种框", "名称框"},
      {"商品", goodsEditor, "颜色框", "名称框"},             {"商品", goodsEditor, "尺码框", "名称框"},
      {"商品", goodsEditor, "售价框", "名称框"},
      {"客户", [] { return static_cast<QWidget*>(activate(new sales::CustomerEditWindow(nullptr, "添加"))); },
       "分类框1", "姓名框"},
      {"厂商", [] { return static_cast<QWidget*>(activate(new stock::SupplierEditWindow(nullptr, "添加"))); },
       "部门框", "姓名框"},
      {"同事", [] { return static_cast<QWidget*>(activate(new sales::StaffEditWindow(nullptr, "添加"))); },
       "部门框", "姓名框"},
      {"积分操作窗口", [] { return static_cast<QWidget*>(activate(new sales::PointsRedeemWindow(nullptr, "积分操作"))); },
       "组合框1", "客户框"},
      {"销售单", [] {
         auto* w = activate(sales::OpenSalesTicketWindow(nullptr));
         w->NewTicket();
         return static_cast<QWidget*>(w);
       },
       "销售员框", "客户框"},
      {"条码打印", labels, "组合框3", "条码框"},
      {"条码打印", labels, "组合框1", "条码框"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    QWidget* w = c.open();
    auto* box = w->findChild<QComboBox*>(QString::fromUtf8(c.box));
    auto* other = w->findChild<QWidget*>(QString::fromUtf8(c.other));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    ASSERT_GT(box->count(), 1);
    const QString shown = box->currentText();

    // The pointer passes over the box, the operator in another: nothing turns, the focus stays.
    other->setFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), other);
    queued::wheel(box);
    queued::wheel(box, false);
    queued::wheel(box);
    settle();
    EXPECT_EQ(box->currentText(), shown);
    EXPECT_EQ(QApplication::focusWidget(), other);

    // In the box, the wheel turns it.
    box->setFocus();
    settle();
    queued::wheel(box, box->currentIndex() == box->count() - 1 ? false : true);
    settle();
    EXPECT_NE(box->currentText(), shown);
    delete w;
    settle();
  }
}

}  // namespace
}  // namespace sk::test
