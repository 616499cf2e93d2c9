// The management windows cascaded and tiled in the main window: each keeps the room its
// controls need (the MDI area scrolls to the rest), so no control runs into another.
#include "tests/sales/SalesFixture.h"

#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "sales/CustomerCommands.h"
#include "sales/PointsCommands.h"
#include "sales/SalesCommands.h"
#include "sales/SalesManagementCommands.h"
#include "sales/StaffCommands.h"
#include "stock/GoodsCommands.h"
#include "stock/StockDocumentCommands.h"
#include "stock/SupplierCommands.h"
#include "stock/WarehouseCommands.h"
#include "tests/support/Shots.h"
#include "ui/AnchorLayout.h"

#include <QLayout>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace sk::test {
namespace {

// Adds the stock and sales command sets to SalesFixture, so that runCommand can open each
// management window by its title.
class TiledWindows : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    stock::RegisterGoodsCommands();
    stock::RegisterSupplierCommands();
    stock::RegisterWarehouseCommands();
    stock::RegisterStockDocumentCommands();
    sales::RegisterCustomerCommands();
    sales::RegisterSalesManagementCommands();
    sales::RegisterStaffCommands();
    sales::RegisterPointsCommands();
    registered << "商品管理" << "厂商管理" << "仓库管理" << "进货单" << "条码打印" << "盘库单" << "客户管理" << "销售管理"
               << "钱箱管理" << "同事管理" << "积分管理" << "积分兑换" << "积分转账";
    // start() runs only after every command set is registered and every title is added to
    // registered.
    start();
  }

  // Pairs of designed controls (in one layout, or anchored to one parent) that overlap,
  // anywhere in the window.
  static std::string overlaps(QWidget* root) {
    QStringList out;
    QList<QWidget*> parents{root};
    parents += root->findChildren<QWidget*>();
    // Each widget in the tree is treated as a parent in turn, root included, and only its direct
    // children are compared with each other.
    for (QWidget* p : parents) {
      if (!p->isVisible()) continue;
      QList<QWidget*> kids;
      for (QObject* o : p->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Hidden children are skipped, so only the current page of a tab control is checked; the
        // test below switches through every page for that reason.
        if (!w || w->isWindow() || !w->isVisible()) continue;
        // Only children placed by the parent's layout, or with an anchor entry above 0, count; any
        // other child may overlap freely.
        const bool designed = (p->layout() && p->layout()->indexOf(w) >= 0) || ui::FindAnchorEntry(w) > 0;
        if (designed) kids << w;
      }
      // Each unordered pair is compared once, in the parent's coordinates.
      for (int i = 0; i < kids.size(); ++i)
        for (int j = i + 1; j < kids.size(); ++j)
          if (kids[i]->geometry().intersects(kids[j]->geometry()))
            out << QStringLiteral("%1: %2 / %3").arg(root->windowTitle(), name(kids[i]), name(kids[j]));
    }
    // An empty string means no pair overlaps, which is what the test expects.
    return out.join('\n').toStdString();
  }
  static QString name(const QWidget* w) {
    // The object name, or the class name when it has none, followed by the geometry, e.g.
    // "QLabel@10,20 80x24".
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName()) +
           QStringLiteral("@%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
  }
};

TEST_F(TiledWindows, TiledSmallEveryWindowKeepsItsControlsApart) {
  for (const QString& c : {"主页", "商品管理", "仓库管理", "销售管理", "钱箱管理", "客户管理", "厂商管理", "同事管理",
                           "积分管理", "业务日记", "待办事项", "条码打印"})
    main->runCommand(c);
  main->show();
  QApplication::processEvents();
  QMdiArea* area = main->mdiArea();
  // Twelve commands were run, and twelve sub-windows are expected, one for each.
  ASSERT_EQ(area->subWindowList().size(), 12);
  // Each opens at its design, which needs no more than it has.
  for (QMdiSubWindow* sub : area->subWindowList()) {
    const QWidget* w = sub->widget();
    // The containment holds only if the size hint is at least the minimum in both width and
    // height.
    EXPECT_TRUE(QRect(QPoint(), w->sizeHint()).contains(QRect(QPoint(), w->minimumSizeHint())))
        << w->windowTitle().toStdString();
  }
  for (const QString& arrange : {"横向平铺", "纵向平铺", "层叠窗口"}) {
    main->runCommand(arrange);
    QApplication::processEvents();
    for (QMdiSubWindow* sub : area->subWindowList()) {
      QWidget* w = sub->widget();
      const std::string what = arrange.toStdString() + " " + w->windowTitle().toStdString();
      // Tiled or cascaded, a window never gets less than its minimum; the area scrolls instead.
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << what;
      EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what;
      // Every page of every tab control in turn.
      for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
          tabs->setCurrentIndex(i);
          // Processing events lets the layout place the new page before overlaps are measured.
          QApplication::processEvents();
          EXPECT_EQ(overlaps(w), "") << what << " page " << tabs->tabText(i).toStdString();
        }
        // Restoring the page means the next arrangement starts from the same tabs.
        tabs->setCurrentIndex(was);
      }
    }
    saveShot(main->grab().toImage(), QStringLiteral("tiled-%1.png").arg(arrange));
  }
}

}  // namespace
}  // namespace sk::test
