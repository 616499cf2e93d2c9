// 仓库管理 and 盘库单 in the main window: one warehouse window as an MDI child, laid out again
// when it is opened a second time, and the stock-take sheet as a modal dialog.
#include "StockFixture.h"
#include "frame/CommandTable.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseCommands.h"
#include "stock/WarehouseWindow.h"
#include "ui/SplitterBar.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTimer>

namespace sk::test {
namespace {

class WarehouseCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    main = new MainWindow;
    ASSERT_TRUE(main->startUp());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) w->hide();
    app->CurrentOperatorName = "小王";
    app->CurrentOperatorRole = "营业员";
    main->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    for (const char* c : {"仓库管理", "盘库单"}) commands().remove(QString::fromUtf8(c));
    delete main;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) delete w;
    app.reset();
  }
  QList<stock::WarehouseWindow*> warehouseWindows() const {
    QList<stock::WarehouseWindow*> out;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
      if (auto* w = qobject_cast<stock::WarehouseWindow*>(sub->widget())) out << w;
    return out;
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
  MainWindow* main = nullptr;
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
