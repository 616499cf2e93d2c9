// 进货单 and 条码打印 in the main window, the warehouse window's way into a stock document,
// and the goods list's F8 into the label window.
#include "tests/frame/FrameFixture.h"
#include "lists/ListPane.h"
#include "stock/BarcodePrintWindow.h"
#include "stock/GoodsListWindow.h"
#include "stock/StockDocumentCommands.h"
#include "stock/StockDocumentWindow.h"
#include "stock/StockLinks.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

namespace sk::test {
namespace {

// Each test runs as a 营业员, with two goods and two stock movements in documents 4 and 7, so the
// last document is 7.
class StockCommands : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    registered << "进货单" << "条码打印";
    startAs("营业员");
    ASSERT_TRUE(app->DbConnection.execute(
        "insert into SPSJ (TM, HH, MC, BJ) values ('6010011030853', '601001', '衬衫', 89), ('6020024300959', '602002', '长裤', 99)"));
    ASSERT_TRUE(app->DbConnection.execute(
        "insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) values "
        "(4, '东门', '采购入库', '2026-03-01 10:00:00', '6010011030853', 40, 89, 3), "
        "(7, '东门', '采购入库', '2026-03-02 10:00:00', '6020024300959', 50, 99, 1)"));
  }
  void TearDown() override {
    // TearDown clears the print-labels link and deletes any stock document window left at top
    // level, so none carries into the next test.
    stock::stockLinks().setPrintLabels({});
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<stock::StockDocumentWindow*>(w)) delete w;
    FrameFixture::TearDown();
  }
  QList<stock::BarcodePrintWindow*> labelWindows() const { return mdiChildren<stock::BarcodePrintWindow>(); }
};

// runCommand blocks while the modal dialog runs. The zero-delay timer therefore does its checks
// inside the dialog's event loop and rejects the dialog so runCommand can return.
TEST_F(StockCommands, TheMenuOpensTheStockDocumentAsAModalDialogOnTheLastDocument) {
  EXPECT_FALSE(main->menuAction("进货单")->isEnabled());
  stock::RegisterStockDocumentCommands();
  EXPECT_TRUE(main->menuAction("进货单")->isEnabled());
  QString shown;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<stock::StockDocumentWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    modal = w->isModal();
    shown = w->numberBox()->text();
    w->reject();
  });
  main->runCommand("进货单");  // returns when the dialog is closed
  EXPECT_TRUE(modal);
  // NO.7 is the higher of the two document numbers, the last document.
  EXPECT_EQ(shown, "NO.7");
}

TEST_F(StockCommands, TheWarehouseWindowOpensTheDocumentOfAMovementAsAWindowItOwns) {
  QWidget warehouse;
  warehouse.show();
  // Document 4 opens for the warehouse window as a non-modal child of it, showing document 4's
  // single line.
  stock::StockDocumentWindow* w = stock::OpenStockDocumentFor(&warehouse, 4);
  QPointer<stock::StockDocumentWindow> guard(w);
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->parentWidget(), &warehouse);
  EXPECT_EQ(w->numberBox()->text(), "NO.4");
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  EXPECT_EQ(w->lineList()->text(0, 1), "6010011030853");
  // The warehouse window closing: an edited document asks first.
  w->toolButtonClicked(2);  // 编辑
  scripted.answers = {prompts::Answer::No};
  // Because the document is being edited, closing asks whether to save. Answering No closes it
  // unsaved, the call still returns true, and the window is gone once events are processed.
  EXPECT_TRUE(stock::CloseStockDocumentsOf(&warehouse));
  EXPECT_EQ(scripted.messageTexts(), QStringList{"票据已经改动，是否保存？"});
  QApplication::processEvents();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(StockCommands, LabelPrintingIsOneWindowThatTheGoodsListFills) {
  EXPECT_FALSE(main->menuAction("条码打印")->isEnabled());
  stock::RegisterStockDocumentCommands();
  EXPECT_TRUE(main->menuAction("条码打印")->isEnabled());
  // A second 条码打印 reuses the label window instead of opening another one.
  main->runCommand("条码打印");
  main->runCommand("条码打印");
  QApplication::processEvents();
  ASSERT_EQ(labelWindows().size(), 1);

  // F8 in the goods list: its selected barcodes, one row each.
  auto* goods = new stock::GoodsListWindow(main);
  goods->RefreshGoodsList();
  ASSERT_EQ(goods->listPane()->list()->rowCount(), 2);
  // Multi-select is switched on so that row 1 can join row 0 in the selection.
  goods->listPane()->list()->setMultiSelect(true);
  goods->listPane()->list()->selectRow(0);
  ui::ReportList* list = goods->listPane()->list();
  list->selectionModel()->select(list->model()->index(1, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(list->selectedRows(), (QList<int>{0, 1}));
  // F8 sends both selected barcodes to the one label window, one label row each, in list order.
  goods->GoodsListShortcut("F8", 1);
  QApplication::processEvents();
  ASSERT_EQ(labelWindows().size(), 1);
  const ui::ReportList* labels = labelWindows().first()->labelList();
  ASSERT_EQ(labels->rowCount(), 2);
  EXPECT_EQ(labels->text(0, 1), goods->barcodeOf(0));
  EXPECT_EQ(labels->text(1, 1), goods->barcodeOf(1));
  delete goods;
}

}  // namespace
}  // namespace sk::test
