// 厂商管理 in the main window: registered by the supplier windows, reserved to administrators,
// one window showing every supplier, which a second open only brings forward with its
// splitter laid out again.
#include "tests/frame/FrameFixture.h"
#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "stock/SupplierCommands.h"
#include "stock/SupplierListWindow.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"

#include <QAction>
#include <QTreeWidget>

namespace sk::test {
namespace {

class SupplierCommand : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    registered << "厂商管理";
  }
  void startAs(const QString& department) {
    FrameFixture::startAs(department);
    ASSERT_TRUE(app->DbConnection.execute("insert into GYSSJ (XM) values ('华纺'), ('锦绣')"));
  }
  QList<stock::SupplierListWindow*> supplierWindows() const { return mdiChildren<stock::SupplierListWindow>(); }
};

TEST_F(SupplierCommand, OpensOneWindowWithTheSplitterWhereItWasLeft) {
  startAs("管理员");
  EXPECT_FALSE(main->menuAction("厂商管理")->isEnabled());
  stock::RegisterSupplierCommands();
  EXPECT_TRUE(main->menuAction("厂商管理")->isEnabled());
  main->runCommand("厂商管理");
  QApplication::processEvents();
  ASSERT_EQ(supplierWindows().size(), 1);
  stock::SupplierListWindow* w = supplierWindows().first();
  EXPECT_EQ(w->listPane()->list()->rowCount(), 2);

  // No setting: the splitter at 140, the list from 143 and W − 153 wide.
  auto* splitter = w->findChild<ui::SplitterBar*>("分隔条1");
  QWidget* list = w->listPane()->list();
  const int W = w->parentWidget()->width();
  EXPECT_EQ(splitter->x(), 140);
  EXPECT_EQ(list->x(), 143);
  EXPECT_EQ(list->width(), W - 153);

  // A drag is remembered, and the next open lays the panes out from it.
  splitter->dragTo(200);
  EXPECT_EQ(app->Settings.read("供应商管理", "分隔位置"), "200");
  EXPECT_EQ(list->x(), 203);
  EXPECT_EQ(w->categories()->tree()->width(), 200);
  app->Settings.write("供应商管理", "分隔位置", "180");
  main->runCommand("厂商管理");
  QApplication::processEvents();
  EXPECT_EQ(supplierWindows().size(), 1);
  EXPECT_EQ(splitter->x(), 180);
  EXPECT_EQ(list->x(), 183);
  EXPECT_EQ(list->width(), W - 193);
}

TEST_F(SupplierCommand, AClerkIsRefusedFromTheMenu) {
  startAs("营业员");
  stock::RegisterSupplierCommands();
  main->runCommand("厂商管理");
  EXPECT_EQ(scripted.messageTexts(), QStringList{"不好意思，您没有操作此项功能的权限！"});
  EXPECT_TRUE(supplierWindows().isEmpty());
}

}  // namespace
}  // namespace sk::test
