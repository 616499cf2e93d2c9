#include "stock/StocktakeWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "lists/RecordCommands.h"
#include "stock/DocumentNumberBox.h"
#include "stock/DocumentNumbers.h"
#include "stock/GoodsRules.h"
#include "stock/StocktakeSheets.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolBar>

namespace sk::stock {

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 520;

enum Column { ColBarcode, ColBook, ColCounted, ColDifference };
constexpr int kBarcodeWidth = 150;

// Val(): the number a text begins with, 0 when it begins with none.
double leadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString numberText(double v) { return values::NumberText(v); }

QString differenceText(double counted, double book) { return numberText(StocktakeDifference(counted, book)); }

}  // namespace

StocktakeWindow::StocktakeWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("StocktakeWindow"));
  setWindowTitle(StocktakeCaption);
  setWindowIcon(CommandIcon(StocktakeCaption));
  resize(kWidth, kHeight);  // the design size, which the anchors measure from
  buildControls();
  buildCommands();
  setMinimumSize(kWidth, kHeight);

  ReadFirstStocktakeSheet();
  ReadLastStocktakeSheet();
  ShowLastStocktakeSheet();
}

StocktakeWindow::~StocktakeWindow() {
  // Hidden while the sheet is still whole: the focus leaving its boxes runs their handlers
  // now, not from the base class's destructor.
  hide();
}

QSize StocktakeWindow::sizeHint() const { return {kWidth, kHeight}; }

void StocktakeWindow::buildControls() {
  menuBar_ = ui::Placed(new QMenuBar(this), QStringLiteral("菜单条"), 0, 0, kWidth, 26);

  numberBox_ = new DocumentNumberBox(this);
  numberBox_->setGeometry(548, 33, 144, 28);
  connect(numberBox_, &DocumentNumberBox::left, this, &StocktakeWindow::ShowTypedStocktakeSheet);

  entry_ = ui::Placed(new QFrame(this), QStringLiteral("外形框2"), 6, 72, 688, 34);
  entry_->setFrameShape(QFrame::StyledPanel);
  ui::PlacedCaption(entry_, QStringLiteral("条码："), 2, 5, 40);
  barcodeBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("条码框"), 42, 5, 122);
  ui::LimitLength(barcodeBox_, GoodsBarcodeLength);
  barcodeBox_->installEventFilter(this);
  ui::PlacedCaption(entry_, QStringLiteral("库存数："), 166, 5, 56);
  bookBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("库存框"), 222, 5, 54);
  bookBox_->setReadOnly(true);
  bookBox_->setFocusPolicy(Qt::NoFocus);
  ui::PlacedCaption(entry_, QStringLiteral("盘点数："), 278, 5, 56);
  countBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("盘点框"), 334, 5, 54);
  manual_ = ui::Placed(new QRadioButton(QStringLiteral("手动"), entry_), QStringLiteral("单选框1"), 396, 5, 52);
  scan_ = ui::Placed(new QRadioButton(QStringLiteral("自动"), entry_), QStringLiteral("单选框2"), 448, 5, 52);
  manual_->setChecked(true);
  ui::PlacedCaption(entry_, QStringLiteral("时间："), 500, 5, 40);
  timeBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("时间框"), 540, 5, 142);
  timeBox_->setReadOnly(true);
  timeBox_->setFocusPolicy(Qt::NoFocus);

  lines_ = ui::Placed(new ui::ReportList(this), QStringLiteral("超级列表框1"), 6, 110, 688, 374);
  lines_->addColumn(QStringLiteral("条码"), kBarcodeWidth);
  lines_->addColumn(QStringLiteral("库存数"), 60, ui::ReportList::Align::Right);
  lines_->addColumn(QStringLiteral("盘点数"), 60, ui::ReportList::Align::Right);
  lines_->addColumn(QStringLiteral("盈亏数"), 60, ui::ReportList::Align::Right);
  numberBox_->setNext(lines_);

  // The totals strip under the list.
  auto* totals = ui::Placed(new QFrame(this), QStringLiteral("外形框3"), 6, 488, 688, 28);
  auto* strip = new QHBoxLayout(totals);
  strip->setContentsMargins(4, 0, 4, 0);
  strip->setSpacing(4);
  auto total = [&](const QString& text, const QString& name) {
    strip->addWidget(new QLabel(text, totals));
    auto* value = new QLabel(QStringLiteral("0"), totals);
    value->setObjectName(name);
    value->setMinimumWidth(48);
    QFont f = value->font();
    f.setBold(true);
    value->setFont(f);
    value->setStyleSheet(QStringLiteral("QLabel { color: #c62828; }"));
    strip->addWidget(value);
    return value;
  };
  bookLabel_ = total(QStringLiteral("库存合计:"), QStringLiteral("库存标签"));
  strip->addSpacing(16);
  countedLabel_ = total(QStringLiteral("盘点合计:"), QStringLiteral("盘点标签"));
  strip->addSpacing(16);
  differenceLabel_ = total(QStringLiteral("盈亏合计:"), QStringLiteral("盈亏标签"));
  strip->addSpacing(16);
  recordLabel_ = total(QStringLiteral("总共还有:"), QStringLiteral("记录标签"));
  recordLabel_->setMinimumWidth(0);
  strip->addWidget(new QLabel(QStringLiteral("个款式"), totals));
  strip->addStretch(1);

  busy_ = ui::Placed(new QLabel(this), QStringLiteral("图片框1"), 0, 0, 50, 50);
  busy_->setPixmap(BusyPicture(50));
  busy_->hide();

  ui::AnchorControl(menuBar_, true, true, true, false);
  ui::AnchorControl(numberBox_, false, true, true, false);
  ui::AnchorControl(entry_, true, true, true, false);
  ui::AnchorControl(lines_, true, true, true, true);
  ui::AnchorControl(totals, true, false, true, true);

  connect(lines_, &ui::ReportList::currentRowChanged, this, &StocktakeWindow::showCurrentLine);
  connect(countBox_, &QLineEdit::textEdited, this, &StocktakeWindow::ApplyCountedQuantity);
  // Choosing the other way of counting loads the book stock anew.
  connect(manual_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) LoadBookStock();
  });
  connect(scan_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) LoadBookStock();
  });
}

void StocktakeWindow::buildCommands() {
  auto run = [this](void (StocktakeWindow::*f)()) { return [this, f] { (this->*f)(); }; };
  auto none = [] {};  // 导出 and 打印 have no function
  using Row = lists::RecordCommand;
  commands_ = new lists::RecordCommands(
      this, {Row{.caption = "新建", .button = {1, "新建"}, .run = run(&StocktakeWindow::NewStocktakeSheet)},
             Row{.caption = "保存", .button = {3, "保存"}, .separated = true,
                 .run = run(&StocktakeWindow::SaveStocktakeSheet)},
             Row{.caption = "取消", .button = {4, "取消"}, .run = run(&StocktakeWindow::CancelStocktakeSheet)},
             Row{.caption = "导出(F6)", .button = {6, "导出"}, .separated = true, .run = none},
             Row{.caption = "打印(F7)", .button = {7, "打印"}, .run = none},
             Row{.caption = "首张", .button = {9, "首张"}, .separated = true,
                 .run = run(&StocktakeWindow::ShowFirstStocktakeSheet)},
             Row{.caption = "前进", .button = {10, "前进"}, .run = run(&StocktakeWindow::ShowPreviousStocktakeSheet)},
             Row{.caption = "后退", .button = {11, "后退"}, .run = run(&StocktakeWindow::ShowNextStocktakeSheet)},
             Row{.caption = "尾张", .button = {12, "尾张"}, .run = run(&StocktakeWindow::ShowLastStocktakeSheet)},
             Row{.caption = "退出(Esc)", .button = {14, "退出"}, .separated = true, .run = [this] { reject(); }},
             // Del in the list: the line leaves the sheet.
             Row{.key = ui::vk::Delete, .run = run(&StocktakeWindow::RemoveCurrentLine)}});
  QToolBar* bar = commands_->makeToolBar(this, QStringLiteral("工具条1"));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setGeometry(0, 26, 540, 42);
  commands_->addMenu(menuBar_, QStringLiteral("【功能菜单】"), QStringLiteral("功能菜单"), lists::CommandPane::List);
  commands_->bindHotkeys();
  commands_->bindDeleteKey(lines_, lists::CommandPane::List);
}

bool StocktakeWindow::isCommandEnabled(const QString& caption) const { return commands_->isEnabled(caption); }

bool StocktakeWindow::isScanning() const { return scan_->isChecked(); }

void StocktakeWindow::toolButtonClicked(int slot) { commands_->runButton(slot); }

// ---- sheets ----

void StocktakeWindow::SetStocktakeEditing(bool on) {
  editing_ = on;
  entry_->setEnabled(on);
  commands_->setEnabled(QStringLiteral("新建"), !on);
  commands_->setEnabled(QStringLiteral("保存"), on);
  commands_->setEnabled(QStringLiteral("取消"), on);
}

void StocktakeWindow::setNavigation() {
  const DocumentNavigation way = NavigationAt(CurrentStocktakeSheet, FirstStocktakeSheet, LastStocktakeSheet);
  commands_->setEnabled(QStringLiteral("首张"), way.back);
  commands_->setEnabled(QStringLiteral("前进"), way.back);
  commands_->setEnabled(QStringLiteral("后退"), way.on);
  commands_->setEnabled(QStringLiteral("尾张"), way.on);
}

void StocktakeWindow::ShowStocktakeSheet() {
  SetStocktakeEditing(false);
  StocktakeBookTotal = {};
  StocktakeCountedTotal = {};
  setNavigation();
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select ID, RQ, SPTM, KCS, PDS from PDSJ where PH = ? order by ID"), {CurrentStocktakeSheet});
  ui::ReportRows rows = lines_->newRows();
  rows.reserve(rs.RecordCount());
  for (const QVariantList& r : rs.rows()) {
    const double book = r.value(3).toDouble(), counted = r.value(4).toDouble();
    StocktakeBookTotal.add(book);
    StocktakeCountedTotal.add(counted);
    rows.add({r.value(2).toString(), numberText(book), numberText(counted), differenceText(counted, book)},
             r.value(0).toLongLong());
  }
  lines_->setRows(std::move(rows));
  const QString when = rs.RecordCount() > 0 ? rs.at(0, 1).toString() : QString();
  timeBox_->setText(when.isEmpty() ? QString() : FormatDateTime(db::fromDbDateTime(when)));
  numberBox_->showNumber(CurrentStocktakeSheet);
  fitColumns();
  UpdateStocktakeTotals();
}

void StocktakeWindow::ShowTypedStocktakeSheet() {
  // Leaving the box on the number of the sheet being counted keeps the count; another number
  // shows that sheet and drops it.
  if (numberBox_->takeTypedNumber(CurrentStocktakeSheet, isEditing())) ShowStocktakeSheet();
}

void StocktakeWindow::showSheetNumber(qint64 number) {
  numberBox_->setText(QString::number(number));
  ShowTypedStocktakeSheet();
}

void StocktakeWindow::ReadFirstStocktakeSheet() { FirstStocktakeSheet = FirstDocumentNumber(StocktakeLines); }
void StocktakeWindow::ReadLastStocktakeSheet() { LastStocktakeSheet = LastDocumentNumber(StocktakeLines); }

void StocktakeWindow::ShowFirstStocktakeSheet() {
  CurrentStocktakeSheet = FirstStocktakeSheet;
  ShowStocktakeSheet();
}

void StocktakeWindow::ShowLastStocktakeSheet() {
  CurrentStocktakeSheet = LastStocktakeSheet;
  ShowStocktakeSheet();
}

void StocktakeWindow::ShowPreviousStocktakeSheet() {
  CurrentStocktakeSheet = PreviousDocumentNumber(StocktakeLines, CurrentStocktakeSheet, FirstStocktakeSheet);
  ShowStocktakeSheet();
}

void StocktakeWindow::ShowNextStocktakeSheet() {
  CurrentStocktakeSheet = NextDocumentNumber(StocktakeLines, CurrentStocktakeSheet, LastStocktakeSheet);
  ShowStocktakeSheet();
}

void StocktakeWindow::NewStocktakeSheet() {
  CurrentStocktakeSheet = LastStocktakeSheet + 1;
  numberBox_->showNumber(CurrentStocktakeSheet);
  SetStocktakeEditing(true);
  timeBox_->setText(FormatDateTime(QDateTime::currentDateTime()));
  LoadBookStock();
}

void StocktakeWindow::fitColumns() {
  // Each column as wide as its longest number (a count typed or scanned included); the room left
  // is shared out, so the list is not half empty.
  lines_->setColumnWidth(ColBarcode, kBarcodeWidth);
  lists::AutoSizeColumns(lines_);
  int used = 0;
  for (int c = ColBarcode; c <= ColDifference; ++c) used += lines_->columnWidth(c);
  // The scroll bar that more rows than fit bring may not be laid out yet.
  int room = lines_->viewport()->width();
  const QScrollBar* bar = lines_->verticalScrollBar();
  if (!bar->isVisible() && lines_->rowCount() > 0 &&
      lines_->rowCount() * lines_->sizeHintForRow(0) > lines_->viewport()->height())
    room -= bar->sizeHint().width();
  const int spare = room - used;
  if (spare <= 0) return;
  const int columns = ColDifference + 1;
  for (int c = ColBarcode; c <= ColDifference; ++c)
    lines_->setColumnWidth(c, lines_->columnWidth(c) + spare / columns + (c == ColDifference ? spare % columns : 0));
}

void StocktakeWindow::centreBusyPicture() {
  const QRect r = lines_->geometry();
  busy_->move(r.x() + (r.width() - busy_->width()) / 2, r.y() + (r.height() - busy_->height()) / 2);
  busy_->raise();
}

void StocktakeWindow::LoadBookStock() {
  centreBusyPicture();
  busy_->show();
  busy_->repaint();
  setCursor(Qt::WaitCursor);
  lines_->clearRows();
  StocktakeBookTotal = {};
  StocktakeCountedTotal = {};
  const bool scanning = isScanning();
  ui::ReportRows rows = lines_->newRows();
  lists::MessagePump pump;
  ReadBookStock(app().DbConnection, [&](const QString& barcode, double stock) {
    // Counted by hand, a line starts at a count 保存 takes: its book stock as a whole count.
    const double counted = scanning ? 0 : double(PrefilledCount(stock));
    StocktakeBookTotal.add(stock);
    StocktakeCountedTotal.add(counted);
    QString* cells = rows.add();
    cells[ColBarcode] = barcode;
    cells[ColBook] = numberText(stock);
    cells[ColCounted] = numberText(counted);
    cells[ColDifference] = differenceText(counted, stock);
    if (pump.due()) pump();
    return true;
  });
  lines_->setRows(std::move(rows));
  busy_->hide();
  unsetCursor();
  fitColumns();
  UpdateStocktakeTotals();
}

void StocktakeWindow::showCurrentLine(int row) {
  if (row < 0) return;
  barcodeBox_->setText(lines_->text(row, ColBarcode));
  bookBox_->setText(lines_->text(row, ColBook));
  countBox_->setText(lines_->text(row, ColCounted));
}

void StocktakeWindow::setCount(int row, const QString& counted, double book) {
  lines_->setText(row, ColCounted, counted);
  lines_->setText(row, ColDifference, differenceText(leadingNumber(counted), book));
}

void StocktakeWindow::ApplyCountedQuantity() {
  const int row = lines_->currentRow();
  if (row < 0) return;
  const double old = leadingNumber(lines_->text(row, ColCounted));
  setCount(row, countBox_->text(), leadingNumber(bookBox_->text()));
  StocktakeCountedTotal.add(leadingNumber(countBox_->text())).subtract(old);
  fitColumns();
  UpdateStocktakeTotals();
}

int StocktakeWindow::rowOf(const QString& barcode) const {
  for (int row = 0; row < lines_->rowCount(); ++row)
    if (lines_->text(row, ColBarcode) == barcode) return row;
  return -1;
}

bool StocktakeWindow::ScanStocktakeBarcode() {
  const QString barcode = barcodeBox_->text();
  if (barcode.size() != 13) return false;
  int row = rowOf(barcode);
  if (row < 0) {
    // Only goods the shop has are counted: a mis-scan would become stock of nothing.
    const QString refusal = CheckGoodsBarcodeExists(QStringLiteral("条码"), barcode);
    if (!refusal.isEmpty()) {
      ui::RefuseAtField(barcodeBox_, refusal);
      return false;
    }
    row = lines_->addRow({barcode, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
  }
  lines_->selectRow(row);  // current and scrolled into view; the boxes show the line
  if (!isScanning()) return true;  // the count is typed into 盘点框
  const double counted = leadingNumber(lines_->text(row, ColCounted)) + 1;
  setCount(row, numberText(counted), leadingNumber(lines_->text(row, ColBook)));
  countBox_->setText(lines_->text(row, ColCounted));
  StocktakeCountedTotal.add(1);
  fitColumns();
  UpdateStocktakeTotals();
  // Counted once: the box is empty for the next scan, so leaving it again counts nothing.
  barcodeBox_->clear();
  return true;
}

void StocktakeWindow::RemoveCurrentLine() {
  const int row = lines_->currentRow();
  if (row < 0) return;
  StocktakeBookTotal.subtract(leadingNumber(lines_->text(row, ColBook)));
  StocktakeCountedTotal.subtract(leadingNumber(lines_->text(row, ColCounted)));
  lines_->removeRow(row);
  fitColumns();
  UpdateStocktakeTotals();
}

bool StocktakeWindow::countsPass() {
  for (int row = 0; row < lines_->rowCount(); ++row) {
    const values::NumberCheck c =
        values::CheckNumber(StocktakeCountField, lines_->text(row, ColCounted), StocktakeCountRule());
    if (c.ok) continue;
    lines_->selectRow(row);  // 盘点框 shows the line's count, to be mended there
    ui::RefuseAtField(countBox_, c.message);
    return false;
  }
  return true;
}

void StocktakeWindow::SaveStocktakeSheet() {
  if (!countsPass()) return;
  QList<StocktakeLine> sheet;
  sheet.reserve(lines_->rowCount());
  for (int row = 0; row < lines_->rowCount(); ++row)
    sheet.append({lines_->text(row, ColBarcode), lines_->text(row, ColCounted)});
  setCursor(Qt::WaitCursor);
  const StocktakeSaveResult result =
      stock::SaveStocktakeSheet(app().DbConnection, CurrentStocktakeSheet, sheet, QDateTime::currentDateTime());
  unsetCursor();
  if (!result.saved) {
    // Rolled back: the sheet stays in the list for another attempt.
    ShowDatabaseError(this);
    return;
  }
  LastStocktakeSheet = CurrentStocktakeSheet;
  CancelStocktakeSheet();
}

void StocktakeWindow::CancelStocktakeSheet() {
  SetStocktakeEditing(false);
  ShowLastStocktakeSheet();
}

void StocktakeWindow::UpdateStocktakeTotals() {
  bookLabel_->setText(StocktakeBookTotal.text());
  countedLabel_->setText(StocktakeCountedTotal.text());
  differenceLabel_->setText(StocktakeCountedTotal.minus(StocktakeBookTotal).text());
  recordLabel_->setText(QString::number(lines_->rowCount()));
}

bool StocktakeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == barcodeBox_) {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ScanStocktakeBarcode();
    } else if (event->type() == QEvent::KeyPress) {
      // A scanner ends each barcode with Enter: the scan is complete. Scanning goes on in the
      // box; a typed count follows in 盘点框.
      auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Only a barcode that names a line is counted; a wrong one stays in the box to be mended.
        if (ScanStocktakeBarcode() && !isScanning()) {
          countBox_->setFocus();
          countBox_->selectAll();
        }
        return true;
      }
      // The box holds the last whole barcode (manual counting keeps it on view): the next scan
      // starts afresh instead of being cut off by the length limit.
      const QString typed = press->text();
      if (!typed.isEmpty() && typed.at(0).isPrint() && barcodeBox_->text().size() >= GoodsBarcodeLength &&
          !barcodeBox_->hasSelectedText())
        barcodeBox_->clear();
    }
  } else if (watched == lines_ && event->type() == QEvent::Resize) {
    fitColumns();
  }
  return QDialog::eventFilter(watched, event);
}

void OpenStocktakeWindow() {
  StocktakeWindow w;
  w.exec();
}

StocktakeWindow* OpenStocktakeSheetFor(QWidget* owner, qint64 number) {
  auto* w = new StocktakeWindow(owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setModal(false);
  w->show();
  w->showSheetNumber(number);
  w->activateWindow();
  return w;
}

}  // namespace sk::stock
