// 商品管理 in the main window: registered by the goods windows, reserved to administrators,
// one window that a second open only brings forward with its splitters laid out again.
#include "tests/frame/FrameFixture.h"
#include "lists/ListPane.h"
#include "stock/GoodsCommands.h"
#include "stock/GoodsListWindow.h"
#include "ui/ReportList.h"

#include <QAction>

namespace sk::test {
namespace {

class GoodsCommand : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    registered << "商品管理";
  }
  void startAs(const QString& department) {
    FrameFixture::startAs(department);
    ASSERT_TRUE(app->DbConnection.execute("insert into SPSJ (TM, HH, MC) values ('T1', 'T1', '衬衫'), ('T2', 'T2', '长裤')"));
  }
  QList<stock::GoodsListWindow*> goodsWindows() const { return mdiChildren<stock::GoodsListWindow>(); }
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
