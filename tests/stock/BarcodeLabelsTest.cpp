// Barcode labels: the label window (goods typed, scanned, suggested or picked; copies; blank
// labels) and the stock document's 条码, down to the printed sheet a scanner reads.
#include "StockDocumentFixture.h"
#include "frame/CommandTable.h"
#include "frame/HomePageWindow.h"
#include "lists/Picker.h"
#include "platform/report/ReportData.h"
#include "stock/BarcodeLabels.h"
#include "stock/BarcodePrintWindow.h"
#include "stock/GoodsCommands.h"
#include "stock/GoodsListWindow.h"
#include "lists/ListPane.h"
#include "tests/support/DropDownChecks.h"
#include "tests/support/PrintCapture.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/Shots.h"
#include "ui/LineBoxes.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace sk::test {
namespace {

using stock::BarcodePrintWindow;

const QString kShirt = QStringLiteral("6010011030853");
const QString kJeans = QStringLiteral("6020024300959");

class Labels : public StockDocumentFixture {
 protected:
  void SetUp() override {
    StockDocumentFixture::SetUp();
    addGoods(kShirt, "纯棉衬衫");
    addGoods(kJeans, "牛仔裤");
    exec("update SPSJ set BJ = 89, YS = '白色', CM = 'M' where TM = ?", {kShirt});
    exec("update SPSJ set BJ = 209.5, YS = '蓝色', CM = '30' where TM = ?", {kJeans});
  }
  BarcodePrintWindow* openLabels() { return activate(new BarcodePrintWindow); }
  static void button(QWidget* w, int index) {
    auto* a = w->findChild<QAction*>(QStringLiteral("工具条1_%1").arg(index));
    ASSERT_NE(a, nullptr) << index;
    a->trigger();
    settle();
  }
  // The row chosen, its count typed into 打印数量.
  static void setCopies(BarcodePrintWindow* w, int row, const QString& copies) {
    w->labelList()->selectRow(row);
    settle();
    type(w->copiesBox()->lineEdit(), copies);
  }
  static void clickRow(BarcodePrintWindow* w, int row) {
    ui::ReportList* l = w->labelList();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(row, 1)).center());
    settle();
  }
  static QStringList numbers(BarcodePrintWindow* w) {
    QStringList out;
    for (int r = 0; r < w->labelList()->rowCount(); ++r) out << w->labelList()->text(r, 0);
    return out;
  }
  static QStringList copiesColumn(BarcodePrintWindow* w) {
    QStringList out;
    for (int r = 0; r < w->labelList()->rowCount(); ++r) out << w->labelList()->text(r, 6);
    return out;
  }
  // Who got which label: "" for a blank one, else its barcode.
  static QStringList barcodes(const report::ReportData& d) {
    QStringList out;
    for (int i = 0; i < d.recordCount(); ++i) out << (d.isBlank(i) ? QString() : d.field(i, "TM"));
    return out;
  }
};

TEST_F(Labels, BlankLabelsComeFirstThenEachRowsCopiesAndTheSheetScans) {
  app->Settings.write("条码标签", "地址", "人民路18号");
  BarcodePrintWindow* w = openLabels();
  EXPECT_EQ(w->windowTitle(), "条码打印管理窗口");
  EXPECT_EQ(w->copiesBox()->currentText(), "1");
  EXPECT_EQ(w->blanksBox()->currentText(), "0");
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  ASSERT_EQ(w->labelList()->rowCount(), 2);
  EXPECT_EQ(w->labelList()->text(1, 5), "209.5");
  setCopies(w, 0, "2");
  setCopies(w, 1, "2");
  w->blanksBox()->setEditText("3");
  saveShot(w->grab().toImage(), "barcode_print.png");

  PrintCapture capture(home.file("labels.pdf"));
  button(w, 5);
  ASSERT_EQ(capture.count(), 1) << scripted.messageTexts().join('\n').toStdString();
  const report::ReportData& d = capture.lastData();
  EXPECT_EQ(barcodes(d), (QStringList{"", "", "", kShirt, kShirt, kJeans, kJeans}));
  EXPECT_EQ(d.field(3, "MC"), "纯棉衬衫");
  EXPECT_EQ(d.field(5, "BJ"), "209.5");
  EXPECT_EQ(d.field(6, "DM"), "");  // no shop name set: none printed
  EXPECT_EQ(d.field(6, "DZ"), "地址:人民路18号");

  // The printed sheet, cut into its first nine labels, read by a scanner.
  const int dpi = 300;
  const QImage sheet = renderPage(home.file("labels.pdf"), 1, dpi, home.file("sheet"));
  ASSERT_FALSE(sheet.isNull());
  ASSERT_TRUE(app->ReportObject.reportTemplate() && app->ReportObject.reportTemplate()->labels);
  const auto* t = app->ReportObject.reportTemplate();
  const auto px = [&](double mm) { return int(mm * dpi / 25.4 + 0.5); };
  QStringList pictures;
  for (int slot = 0; slot < 9; ++slot) {
    const QPointF at = t->labels->origin(slot, t->margins);
    const QRect area(px(at.x()), px(at.y()), px(t->labels->size.width()), px(t->labels->size.height()));
    pictures << home.file(QStringLiteral("label%1.png").arg(slot));
    ASSERT_TRUE(sheet.copy(area).save(pictures.last()));
  }
  EXPECT_EQ(decodeBarcodes(pictures), (QStringList{"", "", "", kShirt, kShirt, kJeans, kJeans, "", ""}));
  EXPECT_TRUE(pdfText(home.file("labels.pdf")).contains("地址:人民路18号"));
  saveShot(sheet.scaledToWidth(1240, Qt::SmoothTransformation), "label_sheet.png");
}

// The top line of a label is the name the shop gave itself on 主页, unless 配置.ini names another
// one for the labels; the printed sheet reads it back.
TEST_F(Labels, TheLabelsPrintTheShopsOwnName) {
  {
    HomePageWindow page;
    page.show();
    QTest::mouseClick(control<QLabel>(&page, "透明标签1"), Qt::LeftButton);
    control<QLineEdit>(&page, "编辑框1")->setText("晨光服饰");
    QTest::mouseClick(control<QPushButton>(&page, "按钮2"), Qt::LeftButton);
  }
  BarcodePrintWindow* w = openLabels();
  type(edit(w, "条码框"), kShirt);
  const auto expectPrinted = [&](const QString& pdf, const QString& name) {
    PrintCapture capture(home.file(pdf));
    button(w, 5);
    ASSERT_EQ(capture.count(), 1) << scripted.messageTexts().join('\n').toStdString();
    EXPECT_EQ(capture.lastData().field(0, "DM"), name);
    EXPECT_TRUE(pdfText(home.file(pdf)).contains(name)) << pdfText(home.file(pdf)).toStdString();
  };
  expectPrinted("shop.pdf", "晨光服饰");
  app->Settings.write("条码标签", "店名", "晨光服饰城南店");
  expectPrinted("branch.pdf", "晨光服饰城南店");
}

// 打印数量 and 加入空数据 are whole counts (0 to 1000 labels a row, 0 to 100 blank ones) taken as
// typed, full-width digits included; anything else is refused at its box with the rule and prints
// nothing, and the row keeps the count it had before the box was typed in.
TEST_F(Labels, CountsAreTakenAsTypedOrRefusedAtTheirBox) {
  BarcodePrintWindow* w = openLabels();
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  const QString copiesRule = "打印数量必须是0到1000之间的整数";
  const QString blanksRule = "加入空数据必须是0到100之间的整数";
  const struct {
    const char* copies;
    const char* blanks;
    int labels;  // of the second row; -1: refused
    int blankLabels;
    const char* refusal;
  } cases[] = {
      {"5", "0", 5, 0, ""},       {"１０", "３", 10, 3, ""}, {" 3 ", "0", 3, 0, ""},   {"0", "0", 0, 0, ""},
      {"1000", "100", 1000, 100, ""},
      {"abc", "0", -1, 0, "c"},   {"1,000", "0", -1, 0, "c"}, {"-5", "0", -1, 0, "c"}, {"2.5", "0", -1, 0, "c"},
      {"1e2", "0", -1, 0, "c"},   {"", "0", -1, 0, "c"},      {"1001", "0", -1, 0, "c"},
      {"1", "abc", -1, 0, "b"},   {"1", "1,000", -1, 0, "b"}, {"1", "-5", -1, 0, "b"},  {"1", "2.5", -1, 0, "b"},
      {"1", "101", -1, 0, "b"},   {"1", "", -1, 0, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.copies) + " / " + c.blanks);
    // Row 1 at 1 label, taken (Enter), then the count of the case typed over it.
    w->labelList()->selectRow(0);
    settle();
    setCopies(w, 1, "1");
    QTest::keyClick(w->copiesBox(), Qt::Key_Return);
    setCopies(w, 1, QString::fromUtf8(c.copies));
    w->blanksBox()->setEditText(QString::fromUtf8(c.blanks));
    scripted.records.clear();
    PrintCapture capture;
    button(w, 5);
    if (c.labels < 0) {
      EXPECT_EQ(capture.count(), 0);
      EXPECT_EQ(scripted.balloonTexts(), QStringList{*c.refusal == 'c' ? copiesRule : blanksRule});
      EXPECT_EQ(scripted.records.back().anchor, *c.refusal == 'c' ? w->copiesBox() : w->blanksBox());
      // What the row shows is what it would print: its count before the box was typed in.
      EXPECT_EQ(w->labelList()->text(1, 6), "1");
      continue;
    }
    EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    EXPECT_EQ(w->labelList()->text(1, 6), QString::number(c.labels));
    ASSERT_EQ(capture.count(), 1);
    EXPECT_EQ(barcodes(capture.lastData()), QStringList(c.blankLabels, QString()) + QStringList{kShirt} +
                                                QStringList(c.labels, kJeans));
  }
}

// Typed into the box key by key: the row follows only what keeps the rule (nothing that passed on
// the way, the 2 of "2.5", stays behind); Enter or leaving the box refuses the rest there.
TEST_F(Labels, ACountTypedKeyByKeyIsRefusedWhenTheBoxIsLeft) {
  BarcodePrintWindow* w = openLabels();
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  w->labelList()->selectRow(0);
  settle();
  QComboBox* copies = w->copiesBox();
  copies->setFocus();
  copies->lineEdit()->selectAll();
  QTest::keyClicks(copies->lineEdit(), "12");
  EXPECT_EQ(w->labelList()->text(0, 6), "12");
  QTest::keyClick(copies, Qt::Key_Tab);
  settle();
  EXPECT_TRUE(scripted.records.empty());
  copies->setFocus();
  copies->lineEdit()->selectAll();
  QTest::keyClicks(copies->lineEdit(), "2.5");
  EXPECT_EQ(w->labelList()->text(0, 6), "12");  // back to the count before the box was typed in
  QTest::keyClick(copies, Qt::Key_Return);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"打印数量必须是0到1000之间的整数"});
  EXPECT_EQ(QApplication::focusWidget(), copies);
  scripted.records.clear();
  QTest::keyClick(copies, Qt::Key_Tab);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"打印数量必须是0到1000之间的整数"});
  copies->lineEdit()->selectAll();
  QTest::sendKeyEvent(QTest::Click, copies->lineEdit(), Qt::Key_unknown, QStringLiteral("３"), Qt::NoModifier);
  EXPECT_EQ(w->labelList()->text(0, 6), "3");
  EXPECT_EQ(w->labelList()->text(1, 6), "1");
}

// A run (the stock document's labels come as quantities) past its bounds is refused as it stands,
// never cut down; an empty list sends only the blank labels.
TEST_F(Labels, ARunPastItsBoundsIsRefusedWithTheReason) {
  EXPECT_EQ(stock::CheckLabelRun({0, {{kShirt, "纯棉衬衫", "89", 2}, {kJeans, "牛仔裤", "209.5", 1001}}}),
            "第2行（6020024300959）要打印1001张，每行最多1000张，请改小后再打印。");
  EXPECT_EQ(stock::CheckLabelRun({0, {{kShirt, "纯棉衬衫", "89", 1e12}}}),
            "第1行（6010011030853）要打印1000000000000张，每行最多1000张，请改小后再打印。");
  EXPECT_EQ(stock::CheckLabelRun({101, {}}), "加入空数据最多100个，请改小后再打印。");
  EXPECT_EQ(stock::CheckLabelRun({100, {{kShirt, "纯棉衬衫", "89", 1000}}}), "");
  report::ReportData blanksOnly;
  stock::FillLabelRecords(blanksOnly, {2, {}}, stock::ReadLabelSettings());
  EXPECT_EQ(blanksOnly.recordCount(), 2);
  EXPECT_EQ(blanksOnly.filledCount(), 0);
}

TEST_F(Labels, BarcodesAreTypedScannedOrTakenFromTheSuggestions) {
  BarcodePrintWindow* w = openLabels();
  QLineEdit* box = edit(w, "条码框");
  // Unknown goods: a message, the barcode stays to be corrected.
  type(box, "6999999999997");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"没有此商品，请检查商品信息！"});
  EXPECT_EQ(box->text(), "6999999999997");
  EXPECT_EQ(w->labelList()->rowCount(), 0);

  // The first digits show suggestions (ID and barcode); Down and Enter take one.
  type(box, "6020");
  ASSERT_TRUE(w->dropDown()->isVisible());
  ASSERT_EQ(w->dropDown()->rowCount(), 1);
  saveShot(w->grab().toImage(), "labels_dropdown.png");
  // Over the label rows only: 打印数量 and 加入空数据 stay clear.
  expectClearOf(w->dropDown(), {w->findChild<QWidget*>("组合框3"), w->findChild<QWidget*>("组合框1")});
  EXPECT_EQ(w->dropDown()->text(0, 1), kJeans);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), w->dropDown());
  QTest::keyClick(w->dropDown(), Qt::Key_Return);
  settle();
  ASSERT_EQ(w->labelList()->rowCount(), 1);
  EXPECT_EQ(w->labelList()->text(0, 1), kJeans);
  EXPECT_EQ(box->text(), "");
  EXPECT_FALSE(w->dropDown()->isVisible());

  // The same goods twice make two rows; F3 in the list adds what the box holds, Del removes.
  // The rows are numbered 1 to n after every add and delete.
  type(box, kShirt);
  type(box, kShirt);
  EXPECT_EQ(w->labelList()->rowCount(), 3);
  EXPECT_EQ(numbers(w), (QStringList{"1", "2", "3"}));
  w->labelList()->selectRow(0);
  w->labelList()->setFocus();
  press(w, Qt::Key_Delete);
  EXPECT_EQ(w->labelList()->rowCount(), 2);
  EXPECT_EQ(w->labelList()->text(0, 1), kShirt);
  EXPECT_EQ(numbers(w), (QStringList{"1", "2"}));

  // The box holds one line of at most 13 characters, as every barcode box: a text pasted is taken
  // to its first line break, a longer one is not taken and the box says so.
  const struct {
    const char* what;
    QString pasted;
    QStringList balloons;
    int added;
  } pastes[] = {
      {"two barcodes on two lines", kJeans + "\n" + kShirt, {}, 1},
      {"a barcode and a line break", kJeans + "\r\n", {}, 1},
      {"14 characters", kJeans + "1", {"条码最多13个字"}, 0},
  };
  for (const auto& p : pastes) {
    SCOPED_TRACE(p.what);
    scripted.records.clear();
    const int rows = w->labelList()->rowCount();
    type(box, "");
    box->insert(p.pasted);
    settle();
    EXPECT_EQ(scripted.balloonTexts(), p.balloons);
    ASSERT_EQ(w->labelList()->rowCount(), rows + p.added);
    if (p.added) EXPECT_EQ(w->labelList()->text(rows, 1), kJeans);
    EXPECT_EQ(box->text(), "");
    QStringList oneToN;
    for (int r = 1; r <= w->labelList()->rowCount(); ++r) oneToN << QString::number(r);
    EXPECT_EQ(numbers(w), oneToN);
  }
}

TEST_F(Labels, TheCopiesBoxShowsAndSetsTheCurrentRowsCount) {
  BarcodePrintWindow* w = openLabels();
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  w->copiesBox()->setEditText("4");  // no current row: no row changes
  EXPECT_EQ(w->labelList()->text(0, 6), "1");
  EXPECT_EQ(w->labelList()->text(1, 6), "1");
  setCopies(w, 1, "6");
  EXPECT_EQ(w->labelList()->text(1, 6), "6");
  w->labelList()->selectRow(0);
  settle();
  EXPECT_EQ(w->copiesBox()->currentText(), "1");
  w->labelList()->selectRow(1);
  settle();
  EXPECT_EQ(w->copiesBox()->currentText(), "6");
}

// 打印数量 shows the chosen row's count, one its list holds: clicked into and left with Tab, nothing
// typed, it hands the sheet nothing (only finishing the box is told); a count chosen from its list
// is typing.
TEST_F(Labels, TheCopiesBoxPassedThroughTypesNothing) {
  BarcodePrintWindow* w = openLabels();
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  setCopies(w, 1, "6");
  QTest::keyClick(w->copiesBox(), Qt::Key_Tab);
  settle();
  clickRow(w, 0);
  QComboBox* copies = w->copiesBox();
  ASSERT_EQ(copies->currentText(), "1");
  auto* boxes = w->findChild<ui::LineBoxes*>();
  ASSERT_NE(boxes, nullptr);
  QSignalSpy told(boxes, &ui::LineBoxes::changed);
  QTest::mouseClick(copies->lineEdit(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(copies->hasFocus());
  QTest::keyClick(copies, Qt::Key_Tab);
  settle();
  ASSERT_FALSE(copies->hasFocus());
  EXPECT_EQ(told.count(), 1);
  EXPECT_EQ(copiesColumn(w), (QStringList{"1", "6"}));
  // Chosen from the list: typing.
  told.clear();
  copies->setFocus();
  QTest::keyClick(copies, Qt::Key_Down);
  settle();
  EXPECT_EQ(copies->currentText(), "2");
  EXPECT_EQ(copiesColumn(w), (QStringList{"2", "6"}));
  EXPECT_GE(told.count(), 1);
}

// 打印数量 and 加入空数据 step from the count they show, whatever was chosen in them before: the
// wheel or an arrow key goes to the listed count after (or before) it, also from a count the list
// lacks; what prints is what the list and the boxes show.
TEST_F(Labels, TheCountBoxesStepFromWhatTheyShow) {
  using Steps = std::function<void(BarcodePrintWindow*)>;
  // The operator in the box: the wheel turns only the box that has the focus.
  const auto step = [](QComboBox* box, Qt::Key key) {
    box->setFocus();
    if (key == Qt::Key_unknown) queued::wheel(box->lineEdit());
    else QTest::keyClick(box, key);
    settle();
  };
  // 6 chosen from 打印数量's list for the shirt, then the jeans' row clicked: the box shows its 1.
  const auto sixForTheShirt = [](BarcodePrintWindow* w) {
    clickRow(w, 0);
    QComboBox* copies = w->copiesBox();
    copies->setFocus();
    copies->showPopup();
    settle();
    copies->view()->setCurrentIndex(copies->model()->index(copies->findText("6"), 0));
    QTest::keyClick(copies->view(), Qt::Key_Return);
    settle();
    clickRow(w, 1);
    ASSERT_EQ(copies->currentText(), "1");
  };
  const struct {
    const char* path;
    Steps steps;
    QStringList copies;  // the list's column after the steps
    int blanks;          // what 加入空数据 shows after them
  } cases[] = {
      {"打印数量 showing 1 after 6 was chosen on another row, a wheel step: 2",
       [&](BarcodePrintWindow* w) {
         sixForTheShirt(w);
         step(w->copiesBox(), Qt::Key_unknown);
       },
       {"6", "2"}, 0},
      {"打印数量 showing 1 after 6 was chosen on another row, Down: 2",
       [&](BarcodePrintWindow* w) {
         sixForTheShirt(w);
         step(w->copiesBox(), Qt::Key_Down);
       },
       {"6", "2"}, 0},
      {"打印数量 typed 7, a count its list lacks, Down: 8",
       [&](BarcodePrintWindow* w) {
         type(w->copiesBox()->lineEdit(), "7");
         step(w->copiesBox(), Qt::Key_Down);
       },
       {"1", "8"}, 0},
      {"加入空数据 typed 5, Down: 6",
       [&](BarcodePrintWindow* w) {
         type(w->blanksBox()->lineEdit(), "5");
         step(w->blanksBox(), Qt::Key_Down);
       },
       {"1", "1"}, 6},
      {"加入空数据 typed 30, a count its list lacks, Up: 23",
       [&](BarcodePrintWindow* w) {
         type(w->blanksBox()->lineEdit(), "30");
         step(w->blanksBox(), Qt::Key_Up);
       },
       {"1", "1"}, 23},
      {"加入空数据 emptied, a wheel step: 0",
       [&](BarcodePrintWindow* w) {
         type(w->blanksBox()->lineEdit(), "");
         step(w->blanksBox(), Qt::Key_unknown);
       },
       {"1", "1"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    BarcodePrintWindow* w = openLabels();
    type(edit(w, "条码框"), kShirt);
    type(edit(w, "条码框"), kJeans);
    c.steps(w);
    EXPECT_EQ(copiesColumn(w), c.copies);
    EXPECT_EQ(w->copiesBox()->currentText(), c.copies.value(w->sheet().chosenRow()));
    ASSERT_EQ(w->blanksBox()->currentText(), QString::number(c.blanks));
    PrintCapture capture;
    button(w, 5);
    ASSERT_EQ(capture.count(), 1) << scripted.messageTexts().join('\n').toStdString();
    EXPECT_EQ(barcodes(capture.lastData()), QStringList(c.blanks, QString()) +
                                                QStringList(c.copies[0].toInt(), kShirt) +
                                                QStringList(c.copies[1].toInt(), kJeans));
    delete w;
    scripted.records.clear();
  }
}

// A count refused in 打印数量 and left by a click on another row: said at the box, which keeps
// no focus; the click chooses that row, and the count typed next goes to it. The refused count
// changes nothing, and the labels are what the list shows.
TEST_F(Labels, ARefusedCountLeftByAClickOnAnotherRowChangesNothing) {
  BarcodePrintWindow* w = openLabels();
  EXPECT_FALSE(w->copiesBox()->isEnabled()) << "no row chosen";
  type(edit(w, "条码框"), kShirt);
  type(edit(w, "条码框"), kJeans);
  // The row just added is the chosen one, its count ready to be typed.
  EXPECT_EQ(w->sheet().chosenRow(), 1);
  EXPECT_EQ(w->labelList()->currentRow(), 1);
  EXPECT_TRUE(w->copiesBox()->isEnabled());
  clickRow(w, 0);
  QLineEdit* copies = w->copiesBox()->lineEdit();
  QTest::mouseClick(copies, Qt::LeftButton);
  type(copies, "2x");
  EXPECT_EQ(copiesColumn(w), (QStringList{"1", "1"}));
  clickRow(w, 1);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"打印数量必须是0到1000之间的整数"});
  EXPECT_EQ(scripted.records[0].anchor, w->copiesBox());
  EXPECT_EQ(QApplication::focusWidget(), w->labelList());
  EXPECT_EQ(w->sheet().chosenRow(), 1);
  EXPECT_EQ(w->copiesBox()->currentText(), "1");
  QTest::mouseClick(copies, Qt::LeftButton);
  type(copies, "3");
  EXPECT_EQ(copiesColumn(w), (QStringList{"1", "3"}));

  PrintCapture capture;
  button(w, 5);
  ASSERT_EQ(capture.count(), 1) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_EQ(barcodes(capture.lastData()), (QStringList{kShirt, kJeans, kJeans, kJeans}));
}

TEST_F(Labels, TheGoodsPickerAddsTheChosenGoods) {
  BarcodePrintWindow* w = openLabels();
  control<QPushButton>(w, "商品按钮")->click();
  settle();
  stock::GoodsListWindow* goods = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* g = qobject_cast<stock::GoodsListWindow*>(t)) goods = g;
  ASSERT_NE(goods, nullptr);
  EXPECT_EQ(goods->tag(), "条码打印");
  EXPECT_EQ(goods->parentWidget(), w);
  QPointer<stock::GoodsListWindow> guard(goods);
  const int row = goods->listPane()->list()->rowCount() - 1;  // every goods item is listed
  ASSERT_GE(row, 0);
  const QString chosen = goods->barcodeOf(row);
  goods->PickGoods(row);
  settle();
  EXPECT_TRUE(guard.isNull());
  ASSERT_EQ(w->labelList()->rowCount(), 1);
  EXPECT_EQ(w->labelList()->text(0, 1), chosen);
}

TEST_F(Labels, QuitClosesTheWindow) {
  QPointer<BarcodePrintWindow> w = openLabels();
  button(w, 7);
  settle();
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(Labels, AStockDocumentPrintsOneLabelPerPieceAtTheGoodsPriceNow) {
  addLine(1, kShirt, 5);
  addLine(1, kJeans, -2);
  addLine(1, kShirt, 1.5);
  stock::StockDocumentWindow* w = open();
  ASSERT_EQ(w->lineList()->rowCount(), 3);
  PrintCapture capture;
  w->toolButtonClicked(10);
  ASSERT_EQ(capture.count(), 1) << scripted.messageTexts().join('\n').toStdString();
  const report::ReportData& d = capture.lastData();
  EXPECT_EQ(barcodes(d), QStringList(6, kShirt));
  EXPECT_EQ(d.field(0, "BJ"), "89");  // SPSJ's price, not the line's 79
  EXPECT_EQ(d.field(0, "MC"), "纯棉衬衫");

  // While a document is edited, its own price for the goods counts: a line added at 99.
  w->toolButtonClicked(2);  // 编辑
  w->lineList()->selectRow(0);
  settle();
  type(box(w, "售价框")->lineEdit(), "99");
  QTest::keyClick(edit(w, "名称框"), Qt::Key_F3);
  settle();
  w->toolButtonClicked(10);
  ASSERT_EQ(capture.count(), 2);
  EXPECT_EQ(capture.lastData().field(0, "BJ"), "99");
}

}  // namespace
}  // namespace sk::test
