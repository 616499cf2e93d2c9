// 仓库管理 and 盘库单 in the main window: one warehouse window as an MDI child, laid out again
// when it is opened a second time, and the stock-take sheet as a modal dialog.
#include "tests/frame/FrameFixture.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseCommands.h"
#include "stock/WarehouseWindow.h"
#include "ui/SplitterBar.h"

#include <QAction>
#include <QTimer>

namespace sk::test {
namespace {

class WarehouseCommands : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    registered << "仓库管理" << "盘库单";
    startAs("营业员");
  }
  QList<stock::WarehouseWindow*> warehouseWindows() const { return mdiChildren<stock::WarehouseWindow>(); }
};

TEST_F(WarehouseCommands, OneWindowLaidOutAgainWhenOpenedOnceMore) {
  EXPECT_FALSE(main->menuAction("仓库管理")->isEnabled());
  EXPECT_FALSE(main->menuAction("盘库单")->isEnabled());
  stock::RegisterWarehouseCommands();
  EXPECT_TRUE(main->menuAction("仓库管理")->isEnabled());
  EXPECT_TRUE(main->menuAction("盘库单")->isEnabled());

  // Every operator opens it from the menu.
  main->runCommand("仓库管理");
  QApplication::processEvents();
  ASSERT_EQ(warehouseWindows().size(), 1);
  stock::WarehouseWindow* w = warehouseWindows().first();
  auto* split = w->findChild<ui::SplitterBar*>("分隔条1");
  EXPECT_EQ(split->x(), 140);
  app->Settings.write("仓库管理", "分隔位置1", "180");
  main->runCommand("仓库管理");
  QApplication::processEvents();
  EXPECT_EQ(warehouseWindows().size(), 1);
  EXPECT_EQ(split->x(), 180);
  EXPECT_TRUE(scripted.records.empty());

  bool modal = false;
  QTimer::singleShot(0, [&modal] {
    auto* sheet = qobject_cast<stock::StocktakeWindow*>(QApplication::activeModalWidget());
    modal = sheet != nullptr;
    if (sheet) sheet->reject();
  });
  main->runCommand("盘库单");
  EXPECT_TRUE(modal);
}

}  // namespace
}  // namespace sk::test
