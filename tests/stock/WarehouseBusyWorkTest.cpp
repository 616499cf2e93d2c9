// 仓库管理 busy at a large shop: a click on 入库(F3) while the stock statistics by category are
// worked out is dropped, and 库存操作 does not open afterwards; a click made before the work
// began, and one made after it, opens it. The click is queued through the window system as the
// busy work for the window begins, so it is made during the work by its own time.
#include "tests/frame/FrameFixture.h"
#include "lists/ListToolBar.h"
#include "platform/db/BesideWork.h"
#include "lists/StatisticsPane.h"
#include "stock/StockDocumentWindow.h"
#include "stock/WarehouseCommands.h"
#include "stock/WarehouseStatistics.h"
#include "stock/WarehouseWindow.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <functional>

namespace sk::test {
namespace {

namespace queued = sk::test::queued;

class WarehouseBusy : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    registered << "仓库管理" << "盘库单";
    startAs(AdministratorRole, QStringLiteral("系统管理员"));
    stock::RegisterWarehouseCommands();
    fillShop();
    main->runCommand("仓库管理");
    QApplication::processEvents();
    ASSERT_EQ(mdiChildren<stock::WarehouseWindow>().size(), 1);
    w = mdiChildren<stock::WarehouseWindow>().first();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
  }

  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(app->DbConnection.execute(sql, args)) << sql.toStdString() << ": " << app->DbConnection.lastError().toStdString();
  }

  // 20,000 goods in two categories, 100,000 lines taken into stock and 100,000 sold.
  void fillShop() {
    exec("insert into SPLB (LBMC, LBWZ) values ('上衣', 1), ('裤子', 2)");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
         "insert into SPSJ (TM, HH, MC, LB, BJ, CBJ, JF, ZK) select printf('69%011d', i), printf('%06d', i), "
         "'商品' || i, case i % 2 when 0 then '上衣' else '裤子' end, 100, 50, 100, 1 from n");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
         "insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) select i / 10 + 1, '华纺', '采购入库', "
         "printf('2025-%02d-%02d 09:00:00', i % 12 + 1, i % 28 + 1), printf('69%011d', i % 20000 + 1), 50, 100, 3 from n");
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
         "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) select '非会员', "
         "printf('69%011d', i % 20000 + 1), 'OK', printf('2025-%02d-%02d 15:00:00', i % 12 + 1, i % 28 + 1), "
         "100, 50, 1, 100, 100, i / 3 + 1, '现金', 1 from n");
  }

  QWidget* toolButton(int index) const {
    QToolBar* bar = w->findChild<QToolBar*>(QStringLiteral("工具条1"));
    return bar->widgetForAction(lists::ListToolBarButton(bar, index));
  }

  stock::WarehouseWindow* w = nullptr;
};

TEST_F(WarehouseBusy, AClickOnStockInWhileTheStatisticsByCategoryAreWorkedOutIsDropped) {
  // 库存操作 opens as a modal dialog: counted and closed as it opens.
  int documents = 0;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<stock::StockDocumentWindow*>(t); d && d->isVisible()) {
        ++documents;
        d->reject();
      }
  });
  watch.start();

  w->rightTabs()->setCurrentIndex(3);  // 统计
  QApplication::processEvents();
  lists::StatisticsPane* stats = w->statistics()->pane();
  ASSERT_EQ(stats->fieldBox()->currentText(), "按类别分");
  stats->list()->clearRows();

  queued::click(stats->computeButton());
  QWidget* stockIn = toolButton(1);  // 入库(F3)
  queued::click(stockIn);            // made before the work began
  {
    DuringBusyWork during(w, [&] { queued::click(stockIn); }, [&] { queued::click(stockIn); });
    StatementsOutsideBusyWork outside(app->DbConnection.handle());
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(outside.text(), "");
    EXPECT_EQ(during.pieces, 1);
  }
  ui::ReportList* rows = stats->list();
  ASSERT_EQ(rows->rowCount(), 4);  // 上衣, 裤子, the empty row, the totals
  EXPECT_EQ(rows->text(3, 2), "200000");
  EXPECT_EQ(documents, 1);

  queued::click(stockIn);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(documents, 2);
}

// Closing 仓库管理 while it builds its tree of goods names, or works out its statistics, stops
// the work: the window closes once the work has given up, nothing is said, the busy pictures go.
TEST_F(WarehouseBusy, ClosingTheWindowDuringItsTreeOrItsStatisticsClosesIt) {
  const struct {
    const char* what;
    std::function<void(stock::WarehouseWindow*)> command;
  } cases[] = {
      {"the tree by name", [](stock::WarehouseWindow* window) { window->setGrouping(1); }},
      {"the statistics", [](stock::WarehouseWindow* window) { window->rightTabs()->setCurrentIndex(3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (mdiChildren<stock::WarehouseWindow>().isEmpty()) {
      main->runCommand("仓库管理");
      QApplication::processEvents();
    }
    QPointer<stock::WarehouseWindow> window = mdiChildren<stock::WarehouseWindow>().value(0);
    ASSERT_TRUE(window);
    scripted.records.clear();
    ASSERT_TRUE(sk::test::closeDuringItsWork(window.data(), [&] { c.command(window); }));
    EXPECT_TRUE(scripted.messageTexts().isEmpty());
    EXPECT_TRUE(main->busyPicture(1)->isHidden());
    EXPECT_TRUE(main->busyPicture(2)->isHidden());
  }
}

}  // namespace
}  // namespace sk::test
