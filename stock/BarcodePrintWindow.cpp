/*
 * Lets the operator collect goods for barcode labels and print them. The LabelSheet sheet_ holds
 * the rows, ReportList list_ mirrors it row for row, and LineBoxes boxes_ ties 打印数量 to the chosen
 * row. Adds, removals and choices change the sheet first, then the list and the box. Barcodes come
 * in through 条码框, where a full-length text adds a row and a shorter one shows suggestions; through
 * the goods picker; or through typeBarcode. Printing checks each row's copies and then 加入空数据, and
 * hands the sheet's run to PrintLabelRun.
 */
#include "stock/BarcodePrintWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/DropDownPick.h"
#include "lists/ListToolBar.h"
#include "lists/SearchDropDown.h"
#include "stock/BarcodeLabels.h"
#include "stock/GoodsCommands.h"
#include "stock/GoodsListWindow.h"
#include "stock/GoodsRules.h"
#include "ui/AnchorLayout.h"
#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"
#include "ui/LineBoxes.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace sk::stock {

namespace {

constexpr int kWidth = 680;
constexpr int kHeight = 440;
// Only ColRow and ColCopies are used by name; the others follow the column order added in build.
enum Column { ColRow, ColBarcode, ColName, ColColour, ColSize, ColPrice, ColCopies };

// An editable count box: NoInsert keeps typed counts out of the item list, and the starting text
// need not be one of the items.
QComboBox* countBox(QWidget* parent, const char* name, const QString& text, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromUtf8(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  c->setEditText(text);
  return c;
}

}  // namespace

BarcodePrintWindow::BarcodePrintWindow(QWidget* parent) : ui::FormWidget(QSize(kWidth, kHeight), parent) {
  // The window is deleted when closed, so its sheet goes with it.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("BarcodePrintWindow"));
  setWindowTitle(BarcodePrintCaption);
  setWindowIcon(CommandIcon(QStringLiteral("条码打印")));
  build();
  ui::CloseOnEscape(this);
}

BarcodePrintWindow::~BarcodePrintWindow() {
  hide();  // the focus leaving 条码框 is handled while the window is still whole
  delete boxes_;  // it edits the sheet, which goes before the boxes do
}

void BarcodePrintWindow::build() {
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"),
                                    {{1, QStringLiteral("添加(F3)"), QStringLiteral("添加条码")},
                                     {2, QStringLiteral("修改(F4)")},
                                     {3, QStringLiteral("删除(Del)"), QStringLiteral("删除条码")},
                                     {5, QStringLiteral("打印(F7)"), QStringLiteral("打印条码")},
                                     {7, QStringLiteral("退出(Esc)")}},
                                    [this](int index) { toolButton(index); });
  // The tool bar stops 190 pixels short of the right edge, leaving room for the 加入空数据 strip placed
  // at kWidth - 186.
  toolBar_->setGeometry(0, 0, kWidth - 190, 34);

  rightStrip_ = new QFrame(this);
  rightStrip_->setObjectName(QStringLiteral("外形框1"));
  rightStrip_->setGeometry(kWidth - 186, 3, 182, 28);
  ui::PlacedCaption(rightStrip_, QStringLiteral("加入空数据："), 0, 2, 96);
  QStringList blanks;
  // The list offers 0 to 23, while the rule accepts a typed count up to kMaxBlankLabels.
  for (int n = 0; n <= 23; ++n) blanks << QString::number(n);
  blanks_ = countBox(rightStrip_, "组合框1", QStringLiteral("0"), blanks);
  blanks_->setGeometry(100, 2, 78, 24);
  blanks_->setToolTip(QStringLiteral("标签纸前面已经用掉的标签个数"));
  new ui::ComboChoice(blanks_);  // it steps from the count it shows

  entryStrip_ = new QFrame(this);
  entryStrip_->setObjectName(QStringLiteral("外形框2"));
  entryStrip_->setFrameShape(QFrame::StyledPanel);
  entryStrip_->setGeometry(2, 36, kWidth - 4, 34);
  ui::PlacedCaption(entryStrip_, QStringLiteral("商品条码："), 4, 5, 76);
  barcode_ = new QLineEdit(entryStrip_);
  barcode_->setObjectName(QStringLiteral("条码框"));
  barcode_->setGeometry(82, 5, 160, 24);
  ui::LimitLength(barcode_, GoodsBarcodeLength, QStringLiteral("条码"));
  goodsButton_ = ui::PlacedPickerButton(entryStrip_, QStringLiteral("商品按钮"), QStringLiteral("选择商品"), 244, 5);
  ui::PlacedCaption(entryStrip_, QStringLiteral("打印数量："), 284, 5, 76);
  copies_ = countBox(entryStrip_, "组合框3", QStringLiteral("1"), {"1", "2", "3", "4", "5", "6", "8", "10", "20"});
  copies_->setGeometry(362, 5, 78, 24);
  copies_->setToolTip(QStringLiteral("选中行的打印数量"));
  // The filter judges 加入空数据 on Enter and on leaving it, as eventFilter shows.
  blanks_->installEventFilter(this);

  list_ = new ui::ReportList(this);
  list_->setObjectName(QStringLiteral("超级列表框1"));
  list_->setGeometry(2, 72, kWidth - 4, kHeight - 74);
  list_->addColumn(QString(), 50);
  list_->addColumn(QStringLiteral("条码"), 100);
  list_->addColumn(QStringLiteral("名称"), 120);
  list_->addColumn(QStringLiteral("颜色"), 60);
  list_->addColumn(QStringLiteral("尺码"), 60);
  list_->addColumn(QStringLiteral("报价"), 60, ui::ReportList::Align::Right);
  list_->addColumn(QStringLiteral("打印数量"), 80, ui::ReportList::Align::Right);
  // The filter on the list gives it F3, F7 and Del.
  list_->installEventFilter(this);

  dropDown_ = lists::MakeDropDownList(this, QStringLiteral("超级列表框2"));
  dropDown_->setColumnWidth(0, 40);  // the ID: the name or barcode beside it gets the room

  dataMenu_ = new QMenu(QStringLiteral("数据操作"), this);
  dataMenu_->setObjectName(QStringLiteral("数据操作"));
  auto item = [this](const QString& text, void (BarcodePrintWindow::*f)()) {
    QAction* a = dataMenu_->addAction(text, this, f);
    // Each action is named by its own text.
    a->setObjectName(text);
  };
  item(QStringLiteral("添加条码(F3)"), &BarcodePrintWindow::AddLabelRow);
  item(QStringLiteral("删除条码(Del)"), &BarcodePrintWindow::RemoveLabelRow);
  item(QStringLiteral("打印条码(F7)"), &BarcodePrintWindow::PrintLabels);
  dataMenu_->addSeparator();
  item(QStringLiteral("退出(Esc)"), &BarcodePrintWindow::CloseBarcodePrintWindow);

  ui::AnchorControl(toolBar_, true, true, true, false);
  ui::AnchorControl(entryStrip_, true, true, true, false);
  ui::AnchorControl(rightStrip_, false, true, true, false);
  ui::AnchorControl(list_, true, true, true, true);

  // Suggestions under 条码框 come from SPSJ and are taken with Enter.
  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::EnterKey, this);
  pick_->addBox(barcode_, QStringLiteral("SPSJ"));
  connect(barcode_, &QLineEdit::textChanged, this, &BarcodePrintWindow::barcodeChanged);
  connect(goodsButton_, &QPushButton::clicked, this, &BarcodePrintWindow::OpenLabelGoodsPicker);
  // 打印数量 draws the chosen row's count and hands it what is typed.
  boxes_ = new ui::LineBoxes(sheet_, this);
  boxes_->add(copies_, LabelCopiesBox);
  boxes_->draw();
  // When 打印数量 changes the chosen row's count, showCopies writes it into the list's 打印数量 cell.
  connect(boxes_, &ui::LineBoxes::changed, this, &BarcodePrintWindow::showCopies);
  // Current, clicked and activated rows all choose the row, so the box follows whichever way the
  // operator reaches a row.
  connect(list_, &ui::ReportList::currentRowChanged, this, &BarcodePrintWindow::ShowLabelCopies);
  connect(list_, &ui::ReportList::rowClicked, this, &BarcodePrintWindow::ShowLabelCopies);
  connect(list_, &ui::ReportList::rowActivated, this, &BarcodePrintWindow::ShowLabelCopies);
  connect(list_, &ui::ReportList::contextMenuRequested, this, [this](int, const QPoint& at) { dataMenu_->popup(at); });
}

void BarcodePrintWindow::toolButton(int index) {
  switch (index) {
    // The cases follow the indices given to MakeListToolBar in build.
    case 1: AddLabelRow(); break;
    case 3: RemoveLabelRow(); break;
    case 5: PrintLabels(); break;
    case 7: CloseBarcodePrintWindow(); break;
    default: break;  // 修改 has no function: the copies are changed in 打印数量
  }
}

void BarcodePrintWindow::barcodeChanged(const QString& text) {
  // A full-length text is taken as a finished barcode and added at once; AddLabelRow then clears
  // the box, which runs this again with empty text.
  if (text.size() == GoodsBarcodeLength) {
    AddLabelRow();
    return;
  }
  // Shorter text searches SPSJ's ID, TM and ZJ and shows the matches under 条码框.
  lists::SearchDropDown(barcode_, dropDown_, QStringLiteral("ID,TM,ZJ"), QStringLiteral("SPSJ"),
                        lists::PlaceUnder(barcode_, this));
}

// Setting the text goes through barcodeChanged, so only a full-length barcode adds a row; a
// shorter one shows suggestions.
void BarcodePrintWindow::typeBarcode(const QString& barcode) { barcode_->setText(barcode); }

void BarcodePrintWindow::AddLabelRow() {
  const QString barcode = barcode_->text();
  // The barcode must match TM exactly; the row takes name, colour, size and sale price from the
  // first match.
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select MC, YS, CM, BJ from SPSJ where TM = ?"), {barcode});
  if (rs.RecordCount() < 1) {
    // An unknown barcode stays in the box to be corrected, and no row is added.
    ShowBalloonTip(barcode_, QStringLiteral("没有此商品，请检查商品信息！"));
    return;
  }
  // The sheet gives the row its number and starting copies, and the list shows what the sheet
  // holds rather than what was passed in.
  const int added = sheet_.addRow({0, barcode, rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
  const LabelRow& row = sheet_.row(added);
  list_->addRow({QString::number(row.number), row.barcode, row.name, row.colour, row.size, row.salePrice,
                 QString::number(row.copies)});
  // The row just added is the chosen one, as a line just scanned is elsewhere: its count can be
  // typed at once.
  list_->selectRow(added);
  ShowLabelCopies(added);
  barcode_->clear();
  // Columns widen to fit the new row's texts.
  lists::AutoSizeColumns(list_);
}

void BarcodePrintWindow::RemoveLabelRow() {
  const int row = sheet_.chosenRow();
  // No row is chosen, so there is nothing to remove.
  if (row < 0) return;
  sheet_.removeChosenRow();
  // The row that takes its place is current, else the one before.
  const int next = sheet_.chosenRow();
  list_->removeRow(row);
  // The numbers of the rows after the removed one are read back from the sheet, since the removal
  // may have changed them.
  for (int r = row; r < sheet_.rowCount(); ++r) list_->setText(r, ColRow, QString::number(sheet_.row(r).number));
  list_->selectRow(next);
  ShowLabelCopies(next);
}

void BarcodePrintWindow::OpenLabelGoodsPicker() {
  GoodsListWindow* goods = OpenGoodsList(this, {QStringLiteral("条码打印"), barcode_, dropDown_});
  // No window was opened, so there is nothing to place.
  if (!goods) return;
  const QRect over = window()->frameGeometry();
  // The picker is centred over the top-level window's frame, not over this form.
  goods->move(over.center() - goods->rect().center());
}

void BarcodePrintWindow::ShowLabelCopies(int row) {
  // The row is chosen only when it differs from the current one; draw then shows its count in
  // 打印数量.
  if (row != sheet_.chosenRow()) sheet_.choose(row);
  boxes_->draw();
}

void BarcodePrintWindow::showCopies() {
  const int row = sheet_.chosenRow();
  // A count typed with no row chosen changes no cell.
  if (row >= 0) list_->setText(row, ColCopies, QString::number(sheet_.row(row).copies));
}

void BarcodePrintWindow::PrintLabels() {
  // A count refused stays in its box to be corrected; nothing prints.
  const QString copies = sheet_.copiesRefusal();
  if (!copies.isEmpty()) {
    ui::RefuseAtField(copies_, copies);
    return;
  }
  // Blanks are read only after every row's copies have passed; a refused or unreadable 加入空数据 ends
  // the print with nothing sent.
  const std::optional<double> blanks = ui::NumberFromField(blanks_, BlankLabelsField, BlankLabelsRule());
  if (!blanks) return;
  // The sheet builds the run from its rows and the blank count.
  PrintLabelRun(this, sheet_.run(*blanks));
}

void BarcodePrintWindow::CloseBarcodePrintWindow() {
  // Esc goes to the window's focused control, which passes it on to close the window.
  if (!isAncestorOf(QApplication::focusWidget())) list_->setFocus();
  SendKeystrokes(QStringLiteral("{Esc}"));
}

bool BarcodePrintWindow::eventFilter(QObject* watched, QEvent* event) {
  // 加入空数据 is judged when Enter is pressed in it and when it is left, where the focus goes; an
  // Enter refused is spent.
  if (watched == blanks_ && isVisible() && ui::LeavesOrEnters(event)) {
    const values::NumberCheck c = values::CheckNumber(BlankLabelsField, blanks_->currentText(), BlankLabelsRule());
    if (!c.ok && event->type() == QEvent::KeyPress) {
      ui::RefuseAtField(blanks_, c.message);
      return true;
    }
    // When the focus leaves with a bad count, the message is shown but the event passes on, so the
    // focus still moves.
    if (!c.ok) ui::ShowAtField(blanks_, c.message);
  }
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only unmodified keys are taken; Shift+Del or Ctrl+F7 reach the list as usual.
    if (key->modifiers() == Qt::NoModifier) {
      switch (key->key()) {
        case Qt::Key_F3: AddLabelRow(); return true;
        case Qt::Key_F7: PrintLabels(); return true;
        case Qt::Key_Delete: RemoveLabelRow(); return true;
        default: break;
      }
    }
  }
  // Everything not taken here goes to FormWidget's own filter.
  return ui::FormWidget::eventFilter(watched, event);
}

}  // namespace sk::stock
