// Every box with a length names its field when a text too long for it is refused: the windows
// whose boxes used to say only "此处最多N个字" (the stock document, the points windows, the till
// and its payment window, a computed print column, the supplier editor's hidden ID).
#include "tests/sales/CustomerFixture.h"

#include "lists/FormulaWindow.h"
#include "lists/PrintSettings.h"
#include "lists/PrintSettingsWindow.h"
#include "sales/PaymentWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"
#include "sales/SalesTicketWindow.h"
#include "sales/Ticket.h"
#include "stock/StockDocumentWindow.h"
#include "stock/SupplierEditWindow.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <functional>
#include <memory>

namespace sk::test {
namespace {

// Fixture that points the print settings at a file in the test's home, for the 公式设置 case, and
// clears global hotkeys after each test.
class LengthRefusals : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    lists::setPrintSettingsFile(home.file("打印设置.ini"));
  }
  void TearDown() override {
    CustomerFixture::TearDown();
    lists::setPrintSettingsFile({});
    ui::ClearGlobalHotkeys();
  }
};

TEST_F(LengthRefusals, EveryBoxNamesItsFieldWhenATextIsTooLong) {
  // ticket and printed must outlive every case because the 销售确认 and 公式设置 openers take them by
  // reference. printed gets one column, 单价, before any window uses it.
  sales::Ticket ticket;
  ui::ReportList printed;
  printed.addColumn("单价", 60);
  // Each opener creates and activates a new window, and the loop deletes it after its check, so
  // two cases on the same window each get a fresh one.
  const auto stockDocument = [] {
    auto* w = activate(new stock::StockDocumentWindow(nullptr));
    w->NewStockDocument();
    return static_cast<QWidget*>(w);
  };
  const auto redemption = [] { return static_cast<QWidget*>(activate(new sales::PointsRedeemWindow(nullptr, "积分兑换"))); };
  const auto adjustment = [] { return static_cast<QWidget*>(activate(new sales::PointsRedeemWindow(nullptr, "积分操作"))); };
  const auto transfer = [] { return static_cast<QWidget*>(activate(new sales::PointsTransferWindow(nullptr))); };
  const auto till = [] {
    auto* w = activate(sales::OpenSalesTicketWindow(nullptr));
    w->NewTicket();
    return static_cast<QWidget*>(w);
  };
  // length is how many characters the box holds, and field is the name the refusal balloon must
  // begin with.
  const struct {
    const char* window;
    std::function<QWidget*()> open;
    const char* box;
    int length;
    const char* field;
  } cases[] = {
      {"库存操作", stockDocument, "供应商框", 50, "供应商"},
      {"库存操作", stockDocument, "单据类型框", 50, "单据类型"},
      {"积分兑换窗口", redemption, "客户框", 50, "客户名称"},
      {"积分兑换窗口", redemption, "条码框", 13, "兑换商品"},
      {"积分兑换窗口", redemption, "数量框", 50, "数量"},
      {"积分兑换窗口", redemption, "所需积分框", 50, "所需积分"},
      {"积分操作窗口", adjustment, "客户框", 50, "客户名称"},
      {"积分操作窗口", adjustment, "组合框1", 50, "原因"},
      {"积分操作窗口", adjustment, "所需积分框", 50, "增减积分"},
      {"积分转账窗口", transfer, "客户框", 50, "转出客户"},
      {"积分转账窗口", transfer, "客户框1", 50, "转入客户"},
      {"积分转账窗口", transfer, "转账金额框", 50, "转账金额"},
      {"积分转账窗口", transfer, "手续费框", 50, "手续费"},
      {"销售单", till, "票号框", 23, "票号"},
      {"销售单", till, "客户框", 50, "客户"},
      {"销售单", till, "销售员框", 50, "销售员"},
      {"销售单", till, "条码框", 13, "条码"},
      {"销售确认",
       [&ticket] { return static_cast<QWidget*>(activate(new sales::PaymentWindow(ticket, {}, nullptr))); },
       "实收金额框", 15, "实收金额"},
      {"公式设置",
       [&printed] {
         auto* settings = new lists::PrintSettingsWindow(&printed);
         auto* f = activate(new lists::FormulaWindow(lists::FormulaWindow::Mode::Add, settings));
         // The loop deletes f directly. Its destroyed signal then schedules the settings window
         // for deletion, which the following settle carries out.
         f->setAttribute(Qt::WA_DeleteOnClose);
         QObject::connect(f, &QObject::destroyed, settings, &QObject::deleteLater);
         return static_cast<QWidget*>(f);
       },
       "新列名编辑框", 50, "新增列名"},
      {"厂商 (the hidden ID)",
       [] { return static_cast<QWidget*>(activate(new stock::SupplierEditWindow(nullptr, "添加"))); }, "ID框", 20,
       "ID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    QWidget* w = c.open();
    QWidget* found = w->findChild<QWidget*>(QString::fromUtf8(c.box));
    ASSERT_NE(found, nullptr);
    // A box may be a line edit or an editable combo box. For a combo the text goes into its line
    // edit, and a combo without one fails the next assert.
    auto* box = qobject_cast<QLineEdit*>(found);
    if (auto* combo = qobject_cast<QComboBox*>(found)) box = combo->lineEdit();
    ASSERT_NE(box, nullptr);
    box->clear();
    // Records are cleared after clear(), so the balloons counted come only from the insert below.
    scripted.records.clear();
    // One character more than it holds, as a paste brings it: nothing of it is taken.
    box->insert(QString(c.length + 1, QChar(0x5E03)));
    settle();
    EXPECT_EQ(box->text(), "");
    // For 票号框 the insert is 24 characters, and the only balloon must read 票号最多23个字 while the box
    // stays empty.
    EXPECT_EQ(scripted.balloonTexts(), QStringList{QString::fromUtf8(c.field) + QString("最多%1个字").arg(c.length)});
    // The settle after the delete lets any deferred deletion, such as the 公式设置 settings window,
    // finish before the next case.
    delete w;
    settle();
  }
}

}  // namespace
}  // namespace sk::test
