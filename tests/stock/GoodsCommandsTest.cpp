// 商品管理 in the main window: registered by the goods windows, reserved to administrators,
// one window that a second open only brings forward with its splitters laid out again.
#include "StockFixture.h"
#include "frame/CommandTable.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "lists/ListPane.h"
#include "stock/GoodsCommands.h"
#include "stock/GoodsListWindow.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QMdiSubWindow>

namespace sk::test {
namespace {

class GoodsCommand : public ::testing::Test {
 protected:
  void TearDown() override {
    commands().remove("商品管理");
    delete main;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) delete w;
    app.reset();
  }
  void startAs(const QString& department) {
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    main = new MainWindow;
    ASSERT_TRUE(main->startUp());
    ASSERT_TRUE(app->DbConnection.execute("insert into SPSJ (TM, HH, MC) values ('T1', 'T1', '衬衫'), ('T2', 'T2', '长裤')"));
    // As the login leaves it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) w->hide();
    app->CurrentOperatorName = "小王";
    app->CurrentOperatorRole = department;
    main->show();
    QApplication::processEvents();
  }
  QList<stock::GoodsListWindow*> goodsWindows() const {
    QList<stock::GoodsListWindow*> out;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
      if (auto* w = qobject_cast<stock::GoodsListWindow*>(sub->widget())) out << w;
    return out;
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
  MainWindow* main = nullptr;
};

TEST_F(GoodsCommand, OpensOneWindowShowingEveryGoodsItem) {
  startAs("管理员");
  EXPECT_FALSE(main->menuAction("商品管理")->isEnabled());
  stock::RegisterGoodsCommands();
  EXPECT_TRUE(main->menuAction("商品管理")->isEnabled());
  main->runCommand("商品管理");
  QApplication::processEvents();
  ASSERT_EQ(goodsWindows().size(), 1);
  stock::GoodsListWindow* w = goodsWindows().first();
  EXPECT_EQ(w->listPane()->list()->rowCount(), 2);

  // Opened again: the same window, its lower splitter 20 pixels lower than a plain restore.
  QWidget* split2 = w->findChild<QWidget*>("分隔条2");
  const int H = w->parentWidget()->height();
  main->runCommand("商品管理");
  QApplication::processEvents();
  EXPECT_EQ(goodsWindows().size(), 1);
  EXPECT_EQ(split2->y(), H - 200 - 59 + 20);
}

TEST_F(GoodsCommand, AClerkIsRefusedFromTheMenu) {
  startAs("营业员");
  stock::RegisterGoodsCommands();
  main->runCommand("商品管理");
  EXPECT_EQ(scripted.messageTexts(), QStringList{"不好意思，您没有操作此项功能的权限！"});
  EXPECT_TRUE(goodsWindows().isEmpty());
}

}  // namespace
}  // namespace sk::test
