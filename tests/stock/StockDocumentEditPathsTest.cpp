// What 库存操作 saves is what it shows: each way of changing a document driven through the real
// window, and the saved lines compared with the boxes and the list at the moment of saving. Then
// the window's keys, pressed from each control that takes the focus.
#include "StockDocumentFixture.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "stock/GoodsBarcode.h"
#include "stock/SupplierListWindow.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/QueuedInput.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>

#include <functional>

namespace sk::test {
namespace {

using stock::StockDocumentWindow;

// These are the two goods every case starts from. SetUp gives them a colour and a size, and
// document 1 holds 5 shirts at 50 and 2 jeans at 40 from 东方制衣.
const QString kShirt = QStringLiteral("6010011030853");
const QString kJeans = QStringLiteral("6020024300959");

class StockDocumentPaths : public StockDocumentFixture {
 protected:
  void SetUp() override {
    StockDocumentFixture::SetUp();
    addGoods(kShirt, "纯棉衬衫");
    addGoods(kJeans, "牛仔裤");
    exec("update SPSJ set YS = '白色', CM = 'M' where TM = ?", {kShirt});
    exec("update SPSJ set YS = '蓝色', CM = '30' where TM = ?", {kJeans});
    // The ZJ values are what the supplier drop-down matches: "HD" finds 宏达贸易 by the start of HDMY.
    exec("insert into GYSSJ (XM, ZJ) values ('东方制衣', 'DFZY'), ('宏达贸易', 'HDMY')");
    addLine(1, kShirt, 5, 50, QStringLiteral("东方制衣"));
    addLine(1, kJeans, 2, 40, QStringLiteral("东方制衣"));
  }

  // The settle after typing leaves the drop-down that the typing opens in place for the checks
  // that follow.
  static void typeSupplier(StockDocumentWindow* w, const QString& name) {
    type(edit(w, "供应商框"), name);
    settle();
  }
  // Text committed by an input method, as Chinese is typed.
  static void compose(QLineEdit* e, const QString& text) {
    // The box is emptied by select-all and Delete, then the text arrives as one input-method
    // commit rather than as key presses.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(e, &commit);
    settle();
  }
  // The settle after selecting lets the fields show the chosen line before anything is checked.
  static void selectLine(StockDocumentWindow* w, int row) {
    w->lineList()->selectRow(row);
    settle();
  }

  // The document as the window shows it: per line its list row and the header boxes.
  static QList<QStringList> shown(StockDocumentWindow* w) {
    // Each line becomes its list row without the first column, followed by the header's supplier,
    // type and date. saved() builds the same shape from the database.
    const QStringList header = {edit(w, "供应商框")->text(), box(w, "单据类型框")->currentText(),
                                w->dateBox()->dateTime().toString("yyyy-MM-dd HH:mm:ss")};
    QList<QStringList> out;
    for (int r = 0; r < w->lineList()->rowCount(); ++r) out << row(w, r).mid(1) + header;
    return out;
  }
  // The saved lines of a document in the same shape.
  QList<QStringList> saved(qint64 number) {
    QList<QStringList> out;
    // Lines come back in CKSJ.ID order, so equality with shown() also requires the save to write
    // the lines in the list's order.
    db::Recordset rs = db().query(
        "select CKSJ.TM, SPSJ.MC, SPSJ.YS, SPSJ.CM, CKSJ.SL, CKSJ.CBJ, CKSJ.SL * CKSJ.CBJ, CKSJ.GYSXM, CKSJ.DJLX, CKSJ.RQ "
        "from CKSJ join SPSJ on SPSJ.TM = CKSJ.TM where CKSJ.PH = ? order by CKSJ.ID",
        {number});
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
      QStringList l;
      for (int i = 0; i < rs.fieldCount(); ++i)
        l << (i == 6 ? values::NumberText(values::RoundHalfAway(rs.number(i), 2)) : rs.text(i));
      out << l;
    }
    return out;
  }
  // 新建, the shirt added, then the command given.
  static void newWithShirt(StockDocumentWindow* w, const char* command = nullptr) {
    // Without a command, the document is left editing with the shirt line added at a count of 1.
    click(w, "新建");
    scan(w, kShirt);
    press(w, Qt::Key_F3);
    if (command) click(w, command);
  }
  // 删除 of the line of row (else of the line chosen), by the Del key in the list.
  static void deleteLine(StockDocumentWindow* w, int row = -1) {
    if (row >= 0) selectLine(w, row);
    // Del deletes a line only when the line list has the focus, as the key test checks.
    w->lineList()->setFocus();
    press(w, Qt::Key_Delete);
  }
  // Document 2, the shirt at 进价 20 and then 30, edited and its last line deleted.
  void lastOfTwoShirtLinesDeleted(StockDocumentWindow* w) {
    addLine(2, kShirt, 1, 20);
    addLine(2, kShirt, 1, 30);
    w->ReadLastStockDocument();
    click(w, "尾张");
    click(w, "编辑");
    deleteLine(w, 1);
  }
  // A new document: the shirt at 进价 10, again at 20; the first line chosen again.
  static void shirtAtTenThenTwenty(StockDocumentWindow* w) {
    click(w, "新建");
    scan(w, kShirt);
    type(edit(w, "进价框"), "10");
    press(w, Qt::Key_F3);
    type(edit(w, "进价框"), "20");
    press(w, Qt::Key_F3);
    selectLine(w, 0);
    ASSERT_EQ(edit(w, "进价框")->text(), "10");
  }
  // A new document: the shirt at 进价 33, again at 35 and 售价 99, then the jeans.
  static void twoShirtLinesAndJeans(StockDocumentWindow* w) {
    // The lines are: the shirt at 33 with the goods' 售价 79, the shirt at 35 with 售价 99, then the
    // jeans.
    click(w, "新建");
    scan(w, kShirt);
    type(edit(w, "进价框"), "33");
    press(w, Qt::Key_F3);
    scan(w, kShirt);
    type(edit(w, "进价框"), "35");
    type(box(w, "售价框")->lineEdit(), "99");
    press(w, Qt::Key_F3);
    scan(w, kJeans);
    press(w, Qt::Key_F3);
  }
  // What the goods fields show, in the form's order: 条码 货号 名称 类别 季节 品种 颜色 尺码 进价
  // 售价 积分 数量 备注.
  static QStringList fieldsShown(StockDocumentWindow* w) {
    QStringList out;
    for (const char* name : {"条码框", "货号框", "名称框"}) out << edit(w, name)->text();
    for (const char* name : {"类别框", "季节框", "品种框", "颜色框", "尺码框"}) out << box(w, name)->currentText();
    out << edit(w, "进价框")->text() << box(w, "售价框")->currentText();
    for (const char* name : {"积分框", "数量框", "备注框"}) out << edit(w, name)->text();
    return out;
  }
  // 售价 clicked into and left with Tab, nothing typed.
  static void passThroughSalePrice(StockDocumentWindow* w) {
    // The click puts the focus into the editable combo through its line edit, and Tab takes it
    // away with nothing typed.
    QComboBox* price = box(w, "售价框");
    QTest::mouseClick(price->lineEdit(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(price->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    ASSERT_FALSE(price->hasFocus());
  }
  // A price chosen from 售价's own list.
  static void pickSalePrice(StockDocumentWindow* w, const QString& text) {
    QComboBox* price = box(w, "售价框");
    // Return in the open popup takes the current entry: the path of choosing from the list rather
    // than typing.
    price->setFocus();
    price->showPopup();
    settle();
    QAbstractItemView* list = price->view();
    ASSERT_TRUE(list->isVisible());
    list->setCurrentIndex(price->model()->index(price->findText(text), 0));
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    ASSERT_EQ(price->currentText(), text);
  }
  // One step in 售价, the operator in it: a key pressed in it, or a notch of the wheel over it.
  static void stepSalePrice(StockDocumentWindow* w, Qt::Key key) {
    QComboBox* price = box(w, "售价框");
    price->setFocus();
    // Qt::Key_unknown picks the wheel notch instead of a key press.
    if (key == Qt::Key_unknown) queued::wheel(price->lineEdit());
    else QTest::keyClick(price, key);
    settle();
  }
  // Goods of 售价 79 and 积分 50 shown again; 编辑, 59 chosen from 售价's list on line 2, then
  // line 1 chosen: 售价 shows its 79.
  void firstLineChosenAfterAnotherPrice(StockDocumentWindow* w) {
    exec("update SPSJ set JF = 50");
    click(w, "尾张");
    click(w, "编辑");
    selectLine(w, 1);
    pickSalePrice(w, "59");
    selectLine(w, 0);
    ASSERT_EQ(box(w, "售价框")->currentText(), "79");
    ASSERT_EQ(edit(w, "积分框")->text(), "50");
  }
  // The number box reads "NO." followed by the number, so mid(3) of "NO.7" gives 7.
  static qint64 shownNumber(StockDocumentWindow* w) { return edit(w, "票号框")->text().mid(3).toLongLong(); }
  // A document another window wrote (a stock-take's adjustment, a redemption) shown last, then
  // 新建 and a line: the new document is the operator's own, 采购入库 without a supplier.
  void newAfterAnotherWindowsDocument(StockDocumentWindow* w, const QString& type, const QString& supplier) {
    // Document 2 is written with another window's type and a jeans count of -1 at cost 0.
    addLine(2, kJeans, -1, 0, supplier, type);
    w->ReadLastStockDocument();
    click(w, "尾张");
    ASSERT_EQ(box(w, "单据类型框")->currentText(), type);
    click(w, "新建");
    ASSERT_EQ(box(w, "单据类型框")->currentText(), "采购入库");
    ASSERT_EQ(edit(w, "供应商框")->text(), "");
    scan(w, kShirt);
    press(w, Qt::Key_F3);
  }
};

// Each path ends with the window about to save; the boxes and the list then are what the saved
// lines must carry, also where the header changed after the lines were added.
TEST_F(StockDocumentPaths, TheSavedLinesCarryWhatTheWindowShowsWhenSaved) {
  using Steps = std::function<void(StockDocumentWindow*)>;
  // closeAndSave saves through the closing question instead of 保存. goodsAsBoxes and goodsPrices
  // check the goods row after the save.
  struct Case {
    const char* path;
    Steps steps;
    bool closeAndSave = false;
    // The goods row of the barcode in 条码框 takes what the boxes show at the save.
    bool goodsAsBoxes = false;
    // Else, when given: the goods' sale and purchase price (BJ, CBJ, and JF when given) after
    // the save, of the goods of pricedBarcode (else of the barcode in 条码框).
    QStringList goodsPrices = {};
    QString pricedBarcode = {};
  };
  // No goods item has this barcode; the case that uses it makes the goods anew.
  const QString made = QStringLiteral("6010021030850");
  const Case cases[] = {
      {"new: a supplier typed after the line",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         typeSupplier(w, "东方制衣");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         typeSupplier(w, "宏达贸易");
       }},
      {"new: a supplier from the drop-down after the line",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kJeans);
         press(w, Qt::Key_F3);
         typeSupplier(w, "HD");
         // "HD" opens the drop-down on 宏达贸易. Down moves into the drop-down, and Space takes the
         // entry.
         ASSERT_TRUE(w->supplierDropDown()->isVisible());
         QTest::keyClick(edit(w, "供应商框"), Qt::Key_Down);
         QTest::keyClick(w->supplierDropDown(), Qt::Key_Space);
         settle();
       }},
      {"new: a supplier from the supplier list after the line",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // 按钮7 opens the supplier list as a child of the window. PickSupplier is called on 宏达贸易's
         // row.
         control<QPushButton>(w, "按钮7")->click();
         settle();
         stock::SupplierListWindow* list = w->findChild<stock::SupplierListWindow*>();
         ASSERT_NE(list, nullptr);
         ui::ReportList* rows = list->listPane()->list();
         for (int r = 0; r < rows->rowCount(); ++r)
           if (rows->text(r, 1) == "宏达贸易") list->PickSupplier(r);
         settle();
       }},
      {"new: type chosen and date set after the lines",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         choose(box(w, "单据类型框"), "退货出库");
         scan(w, kShirt);
         type(edit(w, "数量框"), "-1");
         press(w, Qt::Key_F3);
         scan(w, kJeans);
         type(edit(w, "数量框"), "-3");
         press(w, Qt::Key_F3);
         // The type and date change after both lines are added, so the saved lines must carry 调拨出库
         // and the new date, not the values in place when each line was added.
         choose(box(w, "单据类型框"), "调拨出库");
         w->dateBox()->setDateTime(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
       }},
      {"new: type typed after the line",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         type(box(w, "单据类型框")->lineEdit(), "样品入库");
       }},
      {"new: supplier and type through an input method, the type completed by its box",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // The composed 调拨 is completed by the combo to 调拨入库.
         compose(box(w, "单据类型框")->lineEdit(), "调拨");
         ASSERT_EQ(box(w, "单据类型框")->currentText(), "调拨入库");
         compose(edit(w, "供应商框"), "宏达贸易");
       }},
      {"new: an unknown supplier added on leaving the box",
       [this](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // The Yes answers the question to add the unknown supplier, asked when the focus leaves
         // the box. The check after the loop expects that supplier stored once.
         scripted.answers = {prompts::Answer::Yes};
         typeSupplier(w, "新来的厂家");
         leave(edit(w, "供应商框"), edit(w, "名称框"));
       }},
      {"existing: only the supplier typed",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         typeSupplier(w, "宏达贸易");
       }},
      {"existing: a line modified, one deleted, one added, then the header",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         selectLine(w, 0);
         type(edit(w, "数量框"), "7");
         type(edit(w, "进价框"), "55");
         press(w, Qt::Key_F4);
         selectLine(w, 1);
         w->lineList()->setFocus();
         press(w, Qt::Key_Delete);
         selectLine(w, 0);
         type(edit(w, "数量框"), "4");
         press(w, Qt::Key_F3);
         typeSupplier(w, "宏达贸易");
         choose(box(w, "单据类型框"), "调拨入库");
         w->dateBox()->setDateTime(QDateTime(QDate(2026, 4, 1), QTime(8, 0, 0)));
       }},
      {"existing: the header changed, then a line modified",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         typeSupplier(w, "宏达贸易");
         selectLine(w, 1);
         type(edit(w, "数量框"), "9");
         press(w, Qt::Key_F4);
         choose(box(w, "单据类型框"), "其他入库");
       }},
      {"a document shown, then new: its supplier and type carried over",
       [this](StockDocumentWindow* w) {
         // Document 2, from 宏达贸易 with type 调货入库, is shown last before 新建, so 新建 starts from its
         // header.
         addLine(2, kJeans, 1, 40, QStringLiteral("宏达贸易"), QStringLiteral("调货入库"));
         w->ReadLastStockDocument();
         click(w, "尾张");
         click(w, "新建");
         scan(w, kJeans);
         press(w, Qt::Key_F3);
       }},
      {"a document shown, then new: Down in 单据类型 steps from the type carried over",
       [this](StockDocumentWindow* w) {
         addLine(2, kJeans, 1, 40, QStringLiteral("宏达贸易"), QStringLiteral("调货入库"));
         w->ReadLastStockDocument();
         click(w, "尾张");
         click(w, "新建");
         QComboBox* type = box(w, "单据类型框");
         ASSERT_EQ(type->currentText(), "调货入库");
         type->setFocus();
         // Down in the type box steps from 调货入库 to the next entry, 其他入库.
         QTest::keyClick(type, Qt::Key_Down);
         settle();
         ASSERT_EQ(type->currentText(), "其他入库");
         scan(w, kJeans);
         press(w, Qt::Key_F3);
       }},
      {"cancelled, then new",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         typeSupplier(w, "宏达贸易");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // After 取消, 新建 starts again, and only what the second document shows must be saved.
         click(w, "取消");
         click(w, "新建");
         scan(w, kJeans);
         press(w, Qt::Key_F3);
       }},
      {"a navigation while editing, then edited",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         typeSupplier(w, "宏达贸易");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // The window pages while editing, then 编辑 applies to the document now shown.
         click(w, "尾张");
         click(w, "编辑");
         choose(box(w, "单据类型框"), "调拨入库");
       }},
      {"new: a second line of a barcode the document makes new, with another name and cost",
       [&](StockDocumentWindow* w) {
         // The typed fields compose a barcode, and made is typed over it. Scanning made again
         // brings back 直筒裤 and 40 from the line just added.
         click(w, "新建");
         type(edit(w, "名称框"), "直筒裤");
         type(edit(w, "进价框"), "40");
         type(edit(w, "数量框"), "1");
         type(edit(w, "条码框"), made);  // over what the fields composed
         press(w, Qt::Key_F3);
         scan(w, made);
         ASSERT_EQ(edit(w, "名称框")->text(), "直筒裤");
         ASSERT_EQ(edit(w, "进价框")->text(), "40");
         type(edit(w, "名称框"), "阔腿裤");
         type(edit(w, "进价框"), "55");
         type(edit(w, "数量框"), "2");
         press(w, Qt::Key_F3);
         // What was typed is what the list shows: the goods anew on both lines, each its cost.
         ASSERT_EQ(edit(w, "条码框")->text(), made);
         EXPECT_EQ(row(w, 0).mid(1), (QStringList{made, "阔腿裤", "黑色", "27", "1", "40", "40"}));
         EXPECT_EQ(row(w, 1).mid(1), (QStringList{made, "阔腿裤", "黑色", "27", "2", "55", "110"}));
       },
       false, true},
      {"existing: a line added for goods SPSJ has, with another name and cost",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         selectLine(w, 0);
         type(edit(w, "名称框"), "亚麻衬衫");
         type(edit(w, "进价框"), "61.5");
         press(w, Qt::Key_F3);
         EXPECT_EQ(row(w, 2).mid(2, 5), (QStringList{"亚麻衬衫", "白色", "M", "5", "61.5"}));
         EXPECT_EQ(row(w, 0)[2], "亚麻衬衫");
       },
       false, true},
      {"existing: a line chosen among three of one barcode shows its own values, and only it changes",
       [this](StockDocumentWindow* w) {
         // Document 2 holds three shirt lines with counts 1, 2 and 3 and costs 10, 20 and 0.01.
         // The update gives them 售价 39, 59 and 9 by cost.
         addLine(2, kShirt, 1, 10);
         addLine(2, kShirt, 2, 20);
         addLine(2, kShirt, 3, 0.01);
         exec("update CKSJ set BJ = case CBJ when 10 then 39 when 20 then 59 else 9 end where PH = 2");
         w->ReadLastStockDocument();
         click(w, "尾张");
         click(w, "编辑");
         const QStringList costs = {"10", "20", "0.01"}, prices = {"39", "59", "9"};
         // The lines are visited out of order, 2, 0, 1, so each must show its own values and not
         // those of the line chosen before it.
         for (int r : {2, 0, 1}) {
           selectLine(w, r);
           ASSERT_EQ(edit(w, "条码框")->text(), kShirt);
           ASSERT_EQ(edit(w, "数量框")->text(), QString::number(r + 1));
           ASSERT_EQ(edit(w, "进价框")->text(), costs[r]);
           ASSERT_EQ(box(w, "售价框")->currentText(), prices[r]);
           ASSERT_EQ(edit(w, "积分框")->text(), "79");  // the goods' points
         }
         selectLine(w, 0);
         type(edit(w, "数量框"), "0.2");
         press(w, Qt::Key_F4);
         // Only row 0 changes, to 0.2 × 10 = 2; row 2 keeps 3 × 0.01 = 0.03. The goods keep 79 and
         // 50, because the mended line is not the last line of the barcode.
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"0.2", "10", "2"}));
         ASSERT_EQ(row(w, 1).mid(5), (QStringList{"2", "20", "40"}));
         ASSERT_EQ(row(w, 2).mid(5), (QStringList{"3", "0.01", "0.03"}));
       },
       false, false, {"79", "50"}},
      {"new: the price of the last line of a barcode mended with 修改 reprices the goods",
       [](StockDocumentWindow* w) {
         // The second shirt line is added at 899 and then mended to 89 with cost 45. Being the
         // barcode's last line, it reprices the goods to 89 and 45.
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         scan(w, kShirt);
         type(box(w, "售价框")->lineEdit(), "899");
         press(w, Qt::Key_F3);
         selectLine(w, 1);
         type(box(w, "售价框")->lineEdit(), "89");
         type(edit(w, "进价框"), "45");
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 1).mid(5), (QStringList{"1", "45", "45"}));
       },
       false, false, {"89", "45"}},
      {"new: an older line of a barcode mended with 修改 leaves the goods' prices to the last line",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         scan(w, kShirt);
         type(box(w, "售价框")->lineEdit(), "99");
         press(w, Qt::Key_F3);
         selectLine(w, 0);
         type(box(w, "售价框")->lineEdit(), "69");
         press(w, Qt::Key_F4);
       },
       false, false, {"99", "50"}},
      {"new: the only line of a barcode deleted: the goods keep the prices they had",
       [](StockDocumentWindow* w) {
         // The shirt's only line, at cost 33, is deleted, and the goods keep 79 and 50. The jeans
         // line moves up to row 0.
         click(w, "新建");
         typeSupplier(w, "东方制衣");
         scan(w, kShirt);
         type(edit(w, "进价框"), "33");
         press(w, Qt::Key_F3);
         scan(w, kJeans);
         press(w, Qt::Key_F3);
         deleteLine(w, 0);
         ASSERT_EQ(row(w, 0)[1], kJeans);
       },
       false, false, {"79", "50"}, kShirt},
      {"new: the last of two lines of a barcode deleted: the goods take the prices and points of the one now last",
       [](StockDocumentWindow* w) {
         twoShirtLinesAndJeans(w);
         deleteLine(w, 1);
       },
       false, false, {"79", "33", "79"}, kShirt},
      {"new: a line that gave the goods 售价 and 积分 85, deleted: the goods take back the line before's",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         // 积分 follows a typed 售价. Once the 85 line is deleted, 积分 falls back to the goods' 79, and
         // the goods end with 79, 50 and 79.
         type(box(w, "售价框")->lineEdit(), "85");
         ASSERT_EQ(edit(w, "积分框")->text(), "85");
         press(w, Qt::Key_F3);
         deleteLine(w, 1);
         ASSERT_EQ(edit(w, "积分框")->text(), "79");
       },
       false, false, {"79", "50", "79"}, kShirt},
      {"new: 条码 of a chosen line passed through with Tab, nothing typed: the line keeps its own cost",
       [](StockDocumentWindow* w) {
         shirtAtTenThenTwenty(w);
         QLineEdit* barcode = edit(w, "条码框");
         QTest::mouseClick(barcode, Qt::LeftButton);
         ASSERT_EQ(QApplication::focusWidget(), barcode);
         QTest::keyClick(barcode, Qt::Key_Tab);
         settle();
         ASSERT_NE(QApplication::focusWidget(), barcode);
         ASSERT_EQ(edit(w, "进价框")->text(), "10");
         type(edit(w, "数量框"), "2");
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"2", "10", "20"}));
       },
       false, false, {"79", "20"}, kShirt},
      {"new: the chosen line's own barcode typed again into 条码: nothing changes",
       [](StockDocumentWindow* w) {
         shirtAtTenThenTwenty(w);
         type(edit(w, "数量框"), "2");
         // Scanning the line's own barcode keeps the typed count of 2 and the line's cost.
         scan(w, kShirt);
         ASSERT_EQ(edit(w, "进价框")->text(), "10");
         ASSERT_EQ(edit(w, "数量框")->text(), "2");
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"2", "10", "20"}));
       },
       false, false, {"79", "20"}, kShirt},
      {"new: part of the chosen line's own barcode left in 条码, then the whole of it: the line keeps its own cost",
       [](StockDocumentWindow* w) {
         shirtAtTenThenTwenty(w);
         // The first seven digits are entered, then the whole barcode; the line's cost and 积分 79
         // stay.
         scan(w, kShirt.left(7));
         scan(w, kShirt);
         ASSERT_EQ(edit(w, "进价框")->text(), "10");
         ASSERT_EQ(edit(w, "积分框")->text(), "79");
         type(edit(w, "数量框"), "2");
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"2", "10", "20"}));
       },
       false, false, {"79", "20"}, kShirt},
      {"new: a part of another goods' barcode left in 条码, then the chosen line's own: the line's own values, the count typed kept",
       [this](StockDocumentWindow* w) {
         // The jeans get prices of their own (80, 169 and 169), so the checks can tell whose
         // values the fields show.
         exec("update SPSJ set CBJ = 80, BJ = 169, JF = 169 where TM = ?", {kJeans});
         shirtAtTenThenTwenty(w);
         type(edit(w, "数量框"), "2");
         scan(w, kJeans.left(12));
         ASSERT_EQ(w->lineList()->currentRow(), 0);
         scan(w, kShirt);
         ASSERT_EQ((QStringList{edit(w, "名称框")->text(), edit(w, "进价框")->text(),
                                box(w, "售价框")->currentText(), edit(w, "数量框")->text()}),
                   (QStringList{"纯棉衬衫", "10", "79", "2"}));
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 0).mid(1), (QStringList{kShirt, "纯棉衬衫", "白色", "M", "2", "10", "20"}));
       },
       false, false, {"79", "20"}, kShirt},
      {"new: another goods' barcode scanned over the chosen line lets it go: the fields are the next line, which 添加 adds",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set CBJ = 80, BJ = 169, JF = 169 where TM = ?", {kJeans});
         shirtAtTenThenTwenty(w);
         type(edit(w, "数量框"), "2");
         scan(w, kJeans);
         // No line shows chosen, and none can be mended; the fields describe the jeans.
         ASSERT_EQ(w->lineList()->currentRow(), -1);
         ASSERT_FALSE(w->isCommandEnabled("修改"));
         ASSERT_EQ((QStringList{edit(w, "名称框")->text(), edit(w, "进价框")->text(),
                                box(w, "售价框")->currentText(), edit(w, "积分框")->text(), edit(w, "数量框")->text()}),
                   (QStringList{"牛仔裤", "80", "169", "169", "2"}));
         press(w, Qt::Key_F4);  // nothing to mend
         press(w, Qt::Key_F3);
         ASSERT_EQ(w->lineList()->rowCount(), 3);
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"1", "10", "10"}));
         ASSERT_EQ(row(w, 2).mid(1), (QStringList{kJeans, "牛仔裤", "蓝色", "30", "2", "80", "160"}));
         ASSERT_EQ(w->lineList()->currentRow(), 2);
       },
       false, false, {"169", "80", "169"}, kJeans},
      {"new: line 1 chosen, line 2's barcode pasted into 条码 and Tab: line 1 let go, the fields line 2's goods as the next line",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set CBJ = 80, BJ = 169, JF = 169 where TM = ?", {kJeans});
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         scan(w, kJeans);
         press(w, Qt::Key_F3);
         selectLine(w, 0);
         ASSERT_EQ(edit(w, "进价框")->text(), "50");
         QLineEdit* barcode = edit(w, "条码框");
         // Pasting with Ctrl+V and leaving with Tab acts the same as scanning the jeans' barcode.
         QApplication::clipboard()->setText(kJeans);
         barcode->setFocus();
         barcode->selectAll();
         QTest::keyClick(barcode, Qt::Key_V, Qt::ControlModifier);
         ASSERT_EQ(barcode->text(), kJeans);
         QTest::keyClick(barcode, Qt::Key_Tab);
         settle();
         ASSERT_EQ(w->lineList()->currentRow(), -1);
         ASSERT_FALSE(w->isCommandEnabled("修改"));
         ASSERT_EQ((QStringList{edit(w, "进价框")->text(), box(w, "售价框")->currentText(), edit(w, "积分框")->text()}),
                   (QStringList{"80", "169", "169"}));
         ASSERT_EQ(row(w, 0).mid(1), (QStringList{kShirt, "纯棉衬衫", "白色", "M", "1", "50", "50"}));
       },
       false, false, {"169", "80", "169"}, kJeans},
      {"existing: 售价 of the chosen line, one its list holds, passed through with Tab: 积分 stays the goods' own",
       [this](StockDocumentWindow* w) {
         // The shirt's 积分 of 50 differs from its 售价 of 79, so passing through 售价 must leave 积分 at
         // 50.
         exec("update SPSJ set JF = 50 where TM = ?", {kShirt});
         click(w, "尾张");  // shown again with the goods as they now are
         click(w, "编辑");
         selectLine(w, 0);
         ASSERT_EQ(box(w, "售价框")->currentText(), "79");
         ASSERT_EQ(edit(w, "积分框")->text(), "50");
         passThroughSalePrice(w);
         ASSERT_EQ(edit(w, "积分框")->text(), "50");
         press(w, Qt::Key_F4);
       },
       false, false, {"79", "50", "50"}, kShirt},
      {"new: 售价 of goods just loaded into a new line passed through with Tab: 积分 stays the goods' own",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set JF = 50 where TM = ?", {kShirt});
         click(w, "新建");
         scan(w, kShirt);
         ASSERT_EQ(box(w, "售价框")->currentText(), "79");
         passThroughSalePrice(w);
         ASSERT_EQ(edit(w, "积分框")->text(), "50");
         press(w, Qt::Key_F3);
       },
       false, false, {"79", "50", "50"}, kShirt},
      {"existing: a 售价 chosen from its list: 积分 follows it",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set JF = 50 where TM = ?", {kShirt});
         click(w, "尾张");
         click(w, "编辑");
         selectLine(w, 0);
         ASSERT_EQ(edit(w, "积分框")->text(), "50");
         // Choosing 69 from the list sets 积分 to 69 as well.
         pickSalePrice(w, "69");
         ASSERT_EQ(edit(w, "积分框")->text(), "69");
         press(w, Qt::Key_F4);
       },
       false, false, {"69", "50", "69"}, kShirt},
      {"existing: line 1 chosen after 59 was chosen on line 2, Down in 售价: the price after 79, 积分 with it",
       [this](StockDocumentWindow* w) {
         firstLineChosenAfterAnotherPrice(w);
         // These cases show the list's order around the prices: Down from 79 gives 89, Down from
         // 59 gives 69, and Up from a typed 75 gives 69.
         stepSalePrice(w, Qt::Key_Down);
         ASSERT_EQ(box(w, "售价框")->currentText(), "89");
         ASSERT_EQ(edit(w, "积分框")->text(), "89");
         press(w, Qt::Key_F4);
       },
       false, false, {"89", "50", "89"}, kShirt},
      {"existing: line 1 chosen after 59 was chosen on line 2, a wheel step down on 售价: the price after 79",
       [this](StockDocumentWindow* w) {
         firstLineChosenAfterAnotherPrice(w);
         // The same step as Down, made with a wheel notch.
         stepSalePrice(w, Qt::Key_unknown);
         ASSERT_EQ(box(w, "售价框")->currentText(), "89");
         ASSERT_EQ(edit(w, "积分框")->text(), "89");
         press(w, Qt::Key_F4);
       },
       false, false, {"89", "50", "89"}, kShirt},
      {"new: no line chosen, goods of 售价 59 loaded, Down in 售价: 69, 积分 with it",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set BJ = 59, JF = 59 where TM = ?", {kShirt});
         click(w, "新建");
         scan(w, kShirt);
         ASSERT_EQ(box(w, "售价框")->currentText(), "59");
         stepSalePrice(w, Qt::Key_Down);
         ASSERT_EQ(box(w, "售价框")->currentText(), "69");
         ASSERT_EQ(edit(w, "积分框")->text(), "69");
         press(w, Qt::Key_F3);
       },
       false, false, {"69", "50", "69"}, kShirt},
      {"new: 售价 typed 75, one its list lacks, Up: the listed price below it, 积分 with it",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         type(box(w, "售价框")->lineEdit(), "75");
         ASSERT_EQ(edit(w, "积分框")->text(), "75");
         stepSalePrice(w, Qt::Key_Up);
         ASSERT_EQ(box(w, "售价框")->currentText(), "69");
         ASSERT_EQ(edit(w, "积分框")->text(), "69");
         press(w, Qt::Key_F3);
       },
       false, false, {"69", "50", "69"}, kShirt},
      {"new: an older line of a barcode deleted: the goods keep the prices of the last",
       [](StockDocumentWindow* w) {
         twoShirtLinesAndJeans(w);
         deleteLine(w, 0);
       },
       false, false, {"99", "35"}, kShirt},
      {"existing: a line repriced with 修改, then deleted: the goods as before the edit",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         selectLine(w, 0);
         type(edit(w, "进价框"), "55");
         type(box(w, "售价框")->lineEdit(), "99");
         press(w, Qt::Key_F4);
         deleteLine(w);
       },
       false, false, {"79", "50", "79"}, kShirt},
      {"existing: the last line of a barcode deleted, the goods priced since by another document: they stay",
       [this](StockDocumentWindow* w) { lastOfTwoShirtLinesDeleted(w); }, false, false, {"79", "50"}, kShirt},
      {"existing: the last line of a barcode deleted, the goods priced by it: the line now last prices them",
       [this](StockDocumentWindow* w) {
         // A CBJ of 30 equals document 2's last shirt line, so that line priced the goods, and
         // deleting it gives them the 20 of the line now last. In the case before, CBJ 50 matches
         // neither line and stays.
         exec("update SPSJ set CBJ = 30 where TM = ?", {kShirt});
         lastOfTwoShirtLinesDeleted(w);
       },
       false, false, {"79", "20"}, kShirt},
      {"existing: a line deleted, then 添加 adds the line shown in its place",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         deleteLine(w, 0);
         // The jeans line moves into row 0 and is chosen. F3 adds it again as row 1, with its
         // count of 2 at 40.
         ASSERT_EQ(edit(w, "条码框")->text(), kJeans);
         press(w, Qt::Key_F3);
         ASSERT_EQ(row(w, 1).mid(1), (QStringList{kJeans, "牛仔裤", "蓝色", "30", "2", "40", "80"}));
       }},
      {"new: 修改 with another goods' barcode still in 条码 is refused there, the line shown again as it was",
       [this](StockDocumentWindow* w) {
         exec("update SPSJ set CBJ = 80, BJ = 169 where TM = ?", {kJeans});
         click(w, "新建");
         scan(w, kShirt);
         type(edit(w, "数量框"), "2");
         press(w, Qt::Key_F3);
         selectLine(w, 0);
         type(edit(w, "数量框"), "5");
         // The jeans barcode is typed without leaving the box, so the change of goods has not been
         // taken when F4 comes.
         type(edit(w, "条码框"), kJeans);  // not left
         scripted.records.clear();
         press(w, Qt::Key_F4);
         ASSERT_EQ(scripted.balloonTexts(),
                   QStringList{"条码必须是所选第1行的条码6010011030853：要换成另一件商品，请删除这一行再添加"});
         ASSERT_EQ(scripted.records.back().anchor, edit(w, "条码框"));
         ASSERT_EQ(row(w, 0).mid(1), (QStringList{kShirt, "纯棉衬衫", "白色", "M", "2", "50", "100"}));
         // The line shown again, with the count typed for it kept; it stays chosen.
         ASSERT_EQ(w->lineList()->currentRow(), 0);
         ASSERT_EQ((QStringList{edit(w, "条码框")->text(), edit(w, "进价框")->text(), edit(w, "数量框")->text()}),
                   (QStringList{kShirt, "50", "5"}));
         // The second F4 takes the kept count: 5 × 50 = 250.
         press(w, Qt::Key_F4);
         ASSERT_EQ(row(w, 0).mid(5), (QStringList{"5", "50", "250"}));
       }},
      {"new: 详 on a typed barcode fills every part it holds and keeps it",
       [](StockDocumentWindow* w) {
         click(w, "新建");
         type(edit(w, "条码框"), "6220014030808");
         // 详 fills the goods parts from the typed barcode, keeping the barcode. The line is then
         // added under the typed name, at 30.
         QTest::mouseClick(control<QPushButton>(w, "码到详按钮"), Qt::LeftButton);
         settle();
         ASSERT_EQ(edit(w, "条码框")->text(), "6220014030808");
         ASSERT_EQ(edit(w, "货号框")->text(), "622001");
         ASSERT_EQ((QStringList{box(w, "季节框")->currentText(), box(w, "品种框")->currentText(),
                                box(w, "颜色框")->currentText(), box(w, "尺码框")->currentText()}),
                   (QStringList{"夏", "男裤", "蓝色", "M"}));
         ASSERT_EQ(edit(w, "进价框")->text(), "30");
         ASSERT_EQ(box(w, "售价框")->currentText(), "69");
         type(edit(w, "名称框"), "牛仔外套");
         press(w, Qt::Key_F3);
         ASSERT_EQ(row(w, 0).mid(1), (QStringList{"6220014030808", "牛仔外套", "蓝色", "M", "1", "30", "30"}));
       },
       false, true},
      {"new: 退货出库 takes stock out: a positive 数量 is refused at its box, the negative one saved",
       [this](StockDocumentWindow* w) {
         click(w, "新建");
         choose(box(w, "单据类型框"), "退货出库");
         scan(w, kShirt);
         type(edit(w, "数量框"), "2");
         scripted.records.clear();
         // 退货出库 takes stock out, so 2 is refused at 数量框 and no line is added; -2 is accepted.
         press(w, Qt::Key_F3);
         ASSERT_EQ(scripted.balloonTexts(), QStringList{"数量必须是负数：退货出库是出库，出库2件请输入-2"});
         ASSERT_EQ(scripted.records.back().anchor, edit(w, "数量框"));
         ASSERT_EQ(w->lineList()->rowCount(), 0);
         type(edit(w, "数量框"), "-2");
         press(w, Qt::Key_F3);
         ASSERT_EQ(row(w, 0)[5], "-2");
       }},
      {"a stock-take shown, then new: 采购入库, not the stock-take's own type",
       [this](StockDocumentWindow* w) { newAfterAnotherWindowsDocument(w, QStringLiteral("盘存盈余"), QString()); }},
      {"a points redemption shown, then new: neither its type nor the member as supplier",
       [this](StockDocumentWindow* w) {
         newAfterAnotherWindowsDocument(w, QStringLiteral("积分兑换"), QStringLiteral("张三"));
       }},
      {"closing asks, Yes saves",
       [this](StockDocumentWindow* w) {
         click(w, "新建");
         scan(w, kShirt);
         press(w, Qt::Key_F3);
         typeSupplier(w, "宏达贸易");
         // The Yes answers the save question that closing the window asks.
         scripted.answers = {prompts::Answer::Yes};
       },
       true},
  };
  // Each case opens a fresh window on the shop as set up. It must end still editing with at least
  // one line, so the save does the work being checked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StockDocumentWindow* w = open();
    c.steps(w);
    ASSERT_TRUE(w->isEditing());
    const QList<QStringList> before = shown(w);
    ASSERT_FALSE(before.isEmpty());
    // The barcode and the name, 售价 and 进价 boxes are read before saving, because the save may
    // change what the fields show.
    const QString barcode = edit(w, "条码框")->text();
    const QStringList boxes = {edit(w, "名称框")->text(), box(w, "售价框")->currentText(), edit(w, "进价框")->text()};
    if (c.closeAndSave) {
      w->reject();
      settle();
      EXPECT_FALSE(w->isVisible());
    } else {
      click(w, "保存");
      EXPECT_FALSE(w->isEditing());
    }
    // The saved document is looked up by the number the window shows after the save.
    EXPECT_EQ(saved(shownNumber(w)), before);
    if (!c.closeAndSave) EXPECT_EQ(shown(w), before);  // and still shows it
    if (c.goodsAsBoxes) {
      // goodsRow gives the name at 0, 售价 at 2 and 进价 at 3, in the order the boxes were read.
      // goodsPrices is compared from position 2: 售价, 进价, then 积分.
      const QStringList goods = goodsRow(barcode);
      EXPECT_EQ((QStringList{goods.value(0), goods.value(2), goods.value(3)}), boxes);
    }
    if (!c.goodsPrices.isEmpty())
      EXPECT_EQ(goodsRow(c.pricedBarcode.isEmpty() ? barcode : c.pricedBarcode).mid(2, c.goodsPrices.size()),
                c.goodsPrices);
    delete w;
    scripted.records.clear();
    // The next case starts from the shop as set up.
    exec("delete from CKSJ");
    exec("delete from SPSJ where TM not in (?, ?)", {kShirt, kJeans});
    exec("update SPSJ set MC = '纯棉衬衫' where TM = ?", {kShirt});
    exec("update SPSJ set CBJ = 50, BJ = 79, JF = 79");
    addLine(1, kShirt, 5, 50, QStringLiteral("东方制衣"));
    addLine(1, kJeans, 2, 40, QStringLiteral("东方制衣"));
  }
  // Suppliers are never reset, so the supplier added by the unknown-supplier case must be there
  // exactly once.
  EXPECT_EQ(scalar("select count(*) from GYSSJ where XM = '新来的厂家'").toInt(), 1);
}

// The goods fields show the line chosen in the list and nothing else: no line is chosen when a
// document is shown (opened, paged to, saved, cancelled), and the fields are then empty; after
// 删除 the line that takes its place is chosen, else the one before. 新建 starts the form of
// the first line with its start values.
TEST_F(StockDocumentPaths, TheFieldsShowTheChosenLineElseNothing) {
  using Steps = std::function<void(StockDocumentWindow*)>;
  struct Case {
    const char* path;
    Steps steps;
    QStringList fields;  // in the form's order, as fieldsShown gives them
    int chosen;          // the row chosen in the list, -1 for none
  };
  // none is thirteen empty fields, the state when no line is chosen.
  const QStringList none(13, QString());
  // These are the shirt's fields on document 1: 进价 50, 售价 79, 积分 79 and count 5. shirt1 is the
  // same with count 1, as a scan adds it.
  const QStringList shirt = {kShirt, "601001", "纯棉衬衫", "", "", "", "白色", "M", "50", "79", "79", "5", ""};
  QStringList shirt1 = shirt;
  shirt1[11] = "1";
  const QStringList jeans = {kJeans, "602002", "牛仔裤", "", "", "", "蓝色", "30", "40", "79", "79", "2", ""};
  QStringList jeans9 = jeans;
  jeans9[11] = "9";
  // The start values, a new article number and the barcode composed from them (黑色 is code 1).
  const QString startArticle = stock::NextArticleNumber("1", "2");
  const QStringList start = {stock::ComposeGoodsBarcode(startArticle, "1", "27", "40"),
                             startArticle, "", "", "春", "男裤", "黑色", "27", "40", "89", "89", "1", ""};
  const Case cases[] = {
      {"opened", [](StockDocumentWindow*) {}, none, -1},
      {"a line chosen while browsing", [](StockDocumentWindow* w) { selectLine(w, 1); }, jeans, 1},
      {"paged after a line was chosen",
       [this, &none](StockDocumentWindow* w) {
         // Document 2 gives the navigation commands somewhere to go. Each command must drop the
         // choice and empty the fields.
         addLine(2, kJeans, 3, 45);
         w->ReadLastStockDocument();
         for (const char* command : {"后退", "前进", "尾张", "首张"}) {
           SCOPED_TRACE(command);
           selectLine(w, 0);
           ASSERT_NE(fieldsShown(w), none);
           click(w, command);
           ASSERT_EQ(fieldsShown(w), none);
           ASSERT_EQ(w->lineList()->currentRow(), -1);
         }
       },
       none, -1},
      {"新建 after a line was chosen",
       [](StockDocumentWindow* w) {
         selectLine(w, 0);
         // 新建 shows the start values with no line chosen, whatever was chosen before.
         click(w, "新建");
       },
       start, -1},
      {"新建 after a document cancelled",
       [](StockDocumentWindow* w) {
         newWithShirt(w, "取消");
         click(w, "新建");
       },
       start, -1},
      {"a line added: it is chosen", [](StockDocumentWindow* w) { newWithShirt(w); }, shirt1, 0},
      {"a line added, then saved", [](StockDocumentWindow* w) { newWithShirt(w, "保存"); }, none, -1},
      {"a line added, then cancelled", [](StockDocumentWindow* w) { newWithShirt(w, "取消"); }, none, -1},
      {"a line added, then paged while editing", [](StockDocumentWindow* w) { newWithShirt(w, "尾张"); }, none, -1},
      {"a new document saved without lines",
       [](StockDocumentWindow* w) {
         // Saving a new document with no lines also leaves the fields empty.
         click(w, "新建");
         click(w, "保存");
       },
       none, -1},
      {"编辑 keeps the line chosen while browsing",
       [](StockDocumentWindow* w) {
         selectLine(w, 1);
         click(w, "编辑");
       },
       jeans, 1},
      {"删除 of the first line: the line that takes its place",
       [](StockDocumentWindow* w) {
         // After row 0 is deleted, the jeans move up to row 0 and are chosen.
         click(w, "编辑");
         deleteLine(w, 0);
       },
       jeans, 0},
      {"删除 of the last line: the line before",
       [](StockDocumentWindow* w) {
         // Deleting the last row chooses the row before it, the shirt.
         click(w, "编辑");
         deleteLine(w, 1);
       },
       shirt, 0},
      {"删除 of every line: nothing",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         deleteLine(w, 1);
         deleteLine(w);
         ASSERT_EQ(w->lineList()->rowCount(), 0);
       },
       none, -1},
      {"修改: the line stays chosen, showing what it now holds",
       [](StockDocumentWindow* w) {
         click(w, "编辑");
         selectLine(w, 1);
         type(edit(w, "数量框"), "9");
         // jeans9 is the jeans line with its count now 9.
         press(w, Qt::Key_F4);
       },
       jeans9, 1},
      // Last: it deletes goods.
      {"a line whose goods were deleted meanwhile: its own barcode, name, colour and size, nothing of another",
       [this](StockDocumentWindow* w) {
         click(w, "编辑");
         selectLine(w, 0);
         // The jeans goods are deleted while the document is edited. Choosing the jeans line then
         // shows what the line itself holds, with an empty article number.
         exec("delete from SPSJ where TM = ?", {kJeans});
         selectLine(w, 1);
       },
       {kJeans, "", "牛仔裤", "", "", "", "蓝色", "30", "40", "79", "79", "2", ""}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    StockDocumentWindow* w = open();
    c.steps(w);
    EXPECT_EQ(fieldsShown(w), c.fields);
    EXPECT_EQ(w->lineList()->currentRow(), c.chosen);
    // 修改 and 删除 only for a line chosen.
    if (w->isEditing())
      for (const char* command : {"工具条2_2", "工具条2_3"})
        EXPECT_EQ(w->fields()->lineToolBar()->findChild<QAction*>(command)->isEnabled(), c.chosen >= 0) << command;
    delete w;
    // Documents other than 1 are removed between cases. SPSJ is not restored, which is why the
    // goods-deleting case comes last.
    exec("delete from CKSJ where PH <> 1");
  }
}

// 添加 with fields that show no line is refused at the first empty box, naming it, and nothing
// reaches the database; filled in box by box, the line is added as shown and saved so.
TEST_F(StockDocumentPaths, AddingFromEmptyFieldsIsRefusedAtTheFirstEmptyBox) {
  // This is the category that the 类别 step chooses.
  addCategory("上装", 1);
  StockDocumentWindow* w = open();
  // A dump of the whole database taken before any refusal, compared after each one.
  const QString before = DumpDatabase(db());
  // A saved document edited with no line chosen: its barcodes are not typed.
  click(w, "编辑");
  scripted.records.clear();
  press(w, Qt::Key_F3);
  // Editing with no line chosen leaves the fields empty, so F3 is refused at 条码框.
  ASSERT_EQ(scripted.balloonTexts(), QStringList{"条码不能为空：请先在列表中选中一行商品再添加"});
  EXPECT_EQ(scripted.records.back().anchor, edit(w, "条码框"));
  EXPECT_EQ(w->lineList()->rowCount(), 2);
  click(w, "取消");

  // A new document whose only line was deleted: the fields are empty.
  click(w, "新建");
  scan(w, kShirt);
  press(w, Qt::Key_F3);
  // Deleting the only line leaves every field empty.
  deleteLine(w);
  ASSERT_EQ(fieldsShown(w), QStringList(13, QString()));
  const QString made = QStringLiteral("6010021030850");
  struct Step {
    const char* refusedAt;
    const char* message;
    QString value;  // then typed or chosen there
  };
  // The boxes are listed in the order the refusals come, each with its message and the value then
  // entered.
  const Step steps[] = {
      {"条码框", "条码必须为13位数。", made},
      {"名称框", "名称不能为空", "直筒裤"},
      {"售价框", "售价必须是0到999999之间的整数", "89"},  // 积分 takes it too
      {"进价框", "进价必须是0到999999之间的数字，最多两位小数", "40"},
      {"类别框", "类别不能为空", "上装"},
      {"季节框", "季节不能为空", "夏"},
      {"品种框", "品种不能为空", "男衣"},
      {"颜色框", "颜色不能为空", "白色"},
      {"尺码框", "尺码不能为空", "M"},
      {"数量框", "数量必须是不为0的数字，最多99999件，最多三位小数", "3"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.refusedAt);
    scripted.records.clear();
    // Each F3 gives exactly one record, anchored at the box named, and adds nothing to the list or
    // the database.
    press(w, Qt::Key_F3);
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, s.message);
    QWidget* target = w->findChild<QWidget*>(s.refusedAt);
    EXPECT_EQ(scripted.records[0].anchor, target);
    EXPECT_EQ(w->lineList()->rowCount(), 0);
    EXPECT_EQ(DumpDatabase(db()), before);
    // Line edits are typed into, editable combos are typed through their line edit, and other
    // combos are chosen from.
    if (auto* line = qobject_cast<QLineEdit*>(target)) type(line, s.value);
    else if (box(w, s.refusedAt)->isEditable()) type(box(w, s.refusedAt)->lineEdit(), s.value);
    else choose(box(w, s.refusedAt), s.value);
  }
  // The barcode typed names no goods: the choices made since composed it anew, as they do.
  const QString barcode = edit(w, "条码框")->text();
  const QString article = edit(w, "货号框")->text();
  // The choices made after the barcode compose it anew from the article number and the codes of
  // those choices.
  ASSERT_EQ(barcode, stock::ComposeGoodsBarcode(article, "3", "03", "40"));
  scripted.records.clear();
  press(w, Qt::Key_F3);
  EXPECT_TRUE(scripted.records.empty());
  ASSERT_EQ(w->lineList()->rowCount(), 1);
  // The added line is 3 × 40 = 120.
  EXPECT_EQ(row(w, 0).mid(1), (QStringList{barcode, "直筒裤", "白色", "M", "3", "40", "120"}));
  click(w, "保存");
  // The goods row reads: name, category, 售价 89, 进价 40, 积分 89 (taken from 售价), article number,
  // season, kind, colour and size.
  EXPECT_EQ(goodsRow(barcode), (QStringList{"直筒裤", "上装", "89", "40", "89", article, "夏", "男衣", "白色", "M"}));
  // The new document is number 2, since document 1 already exists.
  EXPECT_EQ(linesOf(2).value(0).mid(0, 4), (QStringList{barcode, "3", "40", "89"}));
}

// A line deleted before 取消 leaves nothing behind: the goods it priced keep what they had.
TEST_F(StockDocumentPaths, CancelKeepsTheGoodsOfADeletedLineAsTheyWere) {
  // The dump is taken before the window opens. Deleting lines that would reprice the shirt, then
  // 取消, must leave the database equal to it.
  const QString before = DumpDatabase(db());
  StockDocumentWindow* w = open();
  twoShirtLinesAndJeans(w);
  deleteLine(w, 1);
  deleteLine(w, 0);
  click(w, "取消");
  EXPECT_EQ(DumpDatabase(db()), before);
}

// F3 and F4 run from every control that takes the focus; Del deletes a line only in the line
// list; Esc closes the window, but an open supplier drop-down takes it first.
TEST_F(StockDocumentPaths, TheKeysActWhereverTheFocusIs) {
  // This covers every control that takes the focus, including the line list 超级列表框1 and the number
  // box 票号框.
  const char* controls[] = {"供应商框", "单据类型框", "日期框1", "条码框", "货号框", "名称框", "类别框",
                            "季节框",   "品种框",     "颜色框",  "尺码框", "进价框", "售价框", "积分框",
                            "数量框",   "备注框",     "超级列表框1", "票号框"};
  StockDocumentWindow* w = open();
  click(w, "新建");
  scan(w, kShirt);
  // lines counts the rows the list is expected to hold.
  int lines = 0;
  for (const char* name : controls) {
    SCOPED_TRACE(name);
    QWidget* c = w->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_NE(c, nullptr);
    // Composite controls pass the focus to a child, such as a combo's line edit, so a focused
    // descendant also counts.
    auto focusOn = [&] {
      c->setFocus();
      settle();
      ASSERT_TRUE(c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()));
    };
    type(edit(w, "数量框"), "2");
    focusOn();
    press(w, Qt::Key_F3);
    // F3 adds a line from whichever control has the focus.
    ASSERT_EQ(w->lineList()->rowCount(), ++lines);

    selectLine(w, 0);
    type(edit(w, "数量框"), QString::number(lines + 10));
    focusOn();
    press(w, Qt::Key_F4);
    // F4 from any control mends row 0, whose count becomes lines + 10.
    EXPECT_EQ(row(w, 0)[5], QString::number(lines + 10));

    selectLine(w, lines - 1);
    focusOn();
    press(w, Qt::Key_Delete);
    // Del deletes a line only with the focus in the line list; from anywhere else the row count
    // stays.
    if (QString::fromUtf8(name) == "超级列表框1") --lines;
    EXPECT_EQ(w->lineList()->rowCount(), lines);
  }
  // The window is still editing after all eighteen controls, with seventeen lines left.
  ASSERT_TRUE(w->isEditing());
  delete w;

  for (const char* name : controls) {
    SCOPED_TRACE(name);
    // Each control gets a fresh new document. Esc from the control closes it without any question,
    // so messageTexts stays empty.
    QPointer<StockDocumentWindow> e = open();
    click(e, "新建");
    QWidget* c = e->findChild<QWidget*>(QString::fromUtf8(name));
    c->setFocus();
    settle();
    press(e, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    delete e.data();
  }
  EXPECT_TRUE(scripted.messageTexts().isEmpty());

  // The supplier drop-down open: Esc closes the drop-down, from the box and from the list.
  StockDocumentWindow* d = open();
  click(d, "新建");
  for (bool inList : {false, true}) {
    SCOPED_TRACE(inList ? "in the list" : "in the box");
    // "东" matches 东方制衣 and opens the drop-down.
    typeSupplier(d, "东");
    ASSERT_TRUE(d->supplierDropDown()->isVisible());
    // Down moves the focus into the drop-down's list.
    if (inList) QTest::keyClick(edit(d, "供应商框"), Qt::Key_Down);
    press(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->supplierDropDown()->isVisible());
    EXPECT_TRUE(d->isEditing());
  }
  // With the drop-down closed, Esc closes the window itself.
  press(d, Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
}

}  // namespace
}  // namespace sk::test
