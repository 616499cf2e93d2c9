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
#include "stock/StocktakeStore.h"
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
#include <QScrollBar>
#include <QToolBar>

namespace sk::stock {

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 520;

enum Column { ColBarcode, ColBook, ColCounted, ColDifference };
constexpr int kBarcodeWidth = 150;

QString countText(qint64 counted) { return QString::number(counted); }

// A line as the list shows it.
QStringList cells(const StocktakeSheetLine& l) {
  return {l.barcode, values::NumberText(l.book), countText(l.counted), values::NumberText(l.difference())};
}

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
  // The book stock box is wide enough for a stock of six digits, three decimals and a sign.
  ui::PlacedCaption(entry_, QStringLiteral("条码："), 2, 5, 40);
  barcodeBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("条码框"), 42, 5, 108);
  ui::LimitLength(barcodeBox_, GoodsBarcodeLength);
  barcodeBox_->installEventFilter(this);
  ui::PlacedCaption(entry_, QStringLiteral("库存数："), 152, 5, 56);
  bookBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("库存框"), 208, 5, 84);
  bookBox_->setReadOnly(true);
  bookBox_->setFocusPolicy(Qt::NoFocus);
  ui::PlacedCaption(entry_, QStringLiteral("盘点数："), 294, 5, 56);
  countBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("盘点框"), 350, 5, 54);
  countBox_->installEventFilter(this);
  manual_ = ui::Placed(new QRadioButton(QStringLiteral("手动"), entry_), QStringLiteral("单选框1"), 408, 5, 50);
  scan_ = ui::Placed(new QRadioButton(QStringLiteral("自动"), entry_), QStringLiteral("单选框2"), 458, 5, 50);
  manual_->setChecked(true);
  ui::PlacedCaption(entry_, QStringLiteral("时间："), 508, 5, 40);
  timeBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("时间框"), 548, 5, 134);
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
    if (on) countingWay(false);
  });
  connect(scan_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) countingWay(true);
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

void StocktakeWindow::toolButtonClicked(int slot) { commands_->runButton(slot); }

// ---- sheets ----

void StocktakeWindow::showEditing() {
  const bool on = sheet_.isEditing();
  entry_->setEnabled(on);
  commands_->setEnabled(QStringLiteral("新建"), !on);
  commands_->setEnabled(QStringLiteral("保存"), on);
  commands_->setEnabled(QStringLiteral("取消"), on);
}

void StocktakeWindow::setNavigation() {
  const DocumentNavigation way = NavigationAt(sheet_.number(), FirstStocktakeSheet, LastStocktakeSheet);
  commands_->setEnabled(QStringLiteral("首张"), way.back);
  commands_->setEnabled(QStringLiteral("前进"), way.back);
  commands_->setEnabled(QStringLiteral("后退"), way.on);
  commands_->setEnabled(QStringLiteral("尾张"), way.on);
}

void StocktakeWindow::showLines() {
  refused_.clear();
  before_.reset();
  ui::ReportRows rows = lines_->newRows();
  rows.reserve(sheet_.lineCount());
  for (const StocktakeSheetLine& l : sheet_.lines()) rows.add(cells(l), l.id);
  lines_->setRows(std::move(rows));
  showCurrentLine(lines_->currentRow());  // none: the boxes show no line of another sheet
  numberBox_->showNumber(sheet_.number());
  timeBox_->setText(sheet_.time().isValid() ? FormatDateTime(sheet_.time()) : QString());
  showEditing();
  fitColumns();
  UpdateStocktakeTotals();
}

void StocktakeWindow::showRow(int row) {
  const QStringList texts = cells(sheet_.line(row));
  for (int c = ColBook; c <= ColDifference; ++c) lines_->setText(row, c, texts[c]);
}

void StocktakeWindow::ShowStocktakeSheet(qint64 number) {
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select ID, RQ, SPTM, KCS, PDS from PDSJ where PH = ? order by ID"), {number});
  QList<StocktakeSheetLine> lines;
  lines.reserve(rs.RecordCount());
  for (const QVariantList& r : rs.rows())
    lines.append({r.value(0).toLongLong(), r.value(2).toString(), r.value(3).toDouble(), r.value(4).toLongLong()});
  const QString when = rs.RecordCount() > 0 ? rs.at(0, 1).toString() : QString();
  sheet_.show(number, std::move(lines), when.isEmpty() ? QDateTime() : db::fromDbDateTime(when));
  setNavigation();
  showLines();
}

void StocktakeWindow::ShowTypedStocktakeSheet() {
  // Leaving the box on the number of the sheet being counted keeps the count; another number
  // shows that sheet and drops it.
  qint64 number = sheet_.number();
  if (numberBox_->takeTypedNumber(number, isEditing())) ShowStocktakeSheet(number);
}

void StocktakeWindow::showSheetNumber(qint64 number) {
  numberBox_->setText(QString::number(number));
  ShowTypedStocktakeSheet();
}

void StocktakeWindow::ReadFirstStocktakeSheet() { FirstStocktakeSheet = FirstDocumentNumber(StocktakeLines); }
void StocktakeWindow::ReadLastStocktakeSheet() { LastStocktakeSheet = LastDocumentNumber(StocktakeLines); }

void StocktakeWindow::ShowFirstStocktakeSheet() { ShowStocktakeSheet(FirstStocktakeSheet); }

void StocktakeWindow::ShowLastStocktakeSheet() { ShowStocktakeSheet(LastStocktakeSheet); }

void StocktakeWindow::ShowPreviousStocktakeSheet() {
  ShowStocktakeSheet(PreviousDocumentNumber(StocktakeLines, sheet_.number(), FirstStocktakeSheet));
}

void StocktakeWindow::ShowNextStocktakeSheet() {
  ShowStocktakeSheet(NextDocumentNumber(StocktakeLines, sheet_.number(), LastStocktakeSheet));
}

void StocktakeWindow::NewStocktakeSheet() {
  sheet_.startNew(LastStocktakeSheet + 1, QDateTime::currentDateTime());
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

void StocktakeWindow::countingWay(bool scanning) {
  sheet_.setScanning(scanning);
  LoadBookStock();
}

void StocktakeWindow::LoadBookStock() {
  centreBusyPicture();
  busy_->show();
  busy_->repaint();
  setCursor(Qt::WaitCursor);
  lines_->clearRows();
  sheet_.startCounting();
  lists::MessagePump pump;
  ReadBookStock(app().DbConnection, [&](const QString& barcode, double stock) {
    sheet_.addBookLine(barcode, stock);
    if (pump.due()) pump();
    return true;
  });
  busy_->hide();
  unsetCursor();
  showLines();
}

void StocktakeWindow::showCurrentLine(int row) {
  // Another line: the count box starts from that line's count.
  before_.reset();
  if (row < 0 || row >= sheet_.lineCount()) {
    for (QLineEdit* box : {barcodeBox_, bookBox_, countBox_}) box->clear();
    return;
  }
  const StocktakeSheetLine& l = sheet_.line(row);
  barcodeBox_->setText(l.barcode);
  bookBox_->setText(values::NumberText(l.book));
  // A count refused for the line is shown as it was typed, to be mended.
  const auto refused = refused_.constFind(l.barcode);
  countBox_->setText(refused != refused_.cend() ? refused->text : countText(l.counted));
}

void StocktakeWindow::ApplyCountedQuantity() {
  const int row = lines_->currentRow();
  if (row < 0 || row >= sheet_.lineCount()) return;
  const QString barcode = sheet_.line(row).barcode;
  if (!before_) before_ = sheet_.line(row).counted;
  // Judged as a whole against the line as it was when the box was entered: what passed on the
  // way to a refused count does not stay behind.
  const values::NumberCheck c = values::CheckNumber(StocktakeCountField, countBox_->text(), StocktakeCountRule());
  if (c.ok) {
    refused_.remove(barcode);
    sheet_.setCount(row, qint64(c.value));
  } else {
    refused_.insert(barcode, {countBox_->text(), c.message});
    sheet_.setCount(row, *before_);
  }
  showRow(row);
  fitColumns();
  UpdateStocktakeTotals();
}

bool StocktakeWindow::ScanStocktakeBarcode() {
  const QString barcode = barcodeBox_->text();
  if (barcode.size() != 13) return false;
  int row = sheet_.rowOf(barcode);
  if (row < 0) {
    // Only goods the shop has are counted: a mis-scan would become stock of nothing.
    const QString refusal = CheckGoodsBarcodeExists(QStringLiteral("条码"), barcode);
    if (!refusal.isEmpty()) {
      ui::RefuseAtField(barcodeBox_, refusal);
      return false;
    }
    row = sheet_.takeBarcode(barcode);
    lines_->addRow(cells(sheet_.line(row)));
  }
  lines_->selectRow(row);  // current and scrolled into view; the boxes show the line
  if (!isScanning()) return true;  // the count is typed into 盘点框
  // The scan counts from the line's count; a count typed for it and refused is gone.
  refused_.remove(barcode);
  sheet_.countOne(row);
  showRow(row);
  countBox_->setText(countText(sheet_.line(row).counted));
  fitColumns();
  UpdateStocktakeTotals();
  // Counted once: the box is empty for the next scan, so leaving it again counts nothing.
  barcodeBox_->clear();
  return true;
}

void StocktakeWindow::RemoveCurrentLine() {
  const int row = lines_->currentRow();
  if (row < 0 || row >= sheet_.lineCount()) return;
  refused_.remove(sheet_.line(row).barcode);
  sheet_.removeLine(row);
  lines_->removeRow(row);
  // The line that takes its place is current, else the one before; the boxes show it.
  lines_->selectRow(std::min(row, sheet_.lineCount() - 1));
  showCurrentLine(lines_->currentRow());
  fitColumns();
  UpdateStocktakeTotals();
}

bool StocktakeWindow::countsPass() {
  auto refuseAt = [this](int row, const QString& message) {
    lines_->selectRow(row);  // 盘点框 shows the line's count, to be mended there
    ui::RefuseAtField(countBox_, message);
    return false;
  };
  for (int row = 0; row < sheet_.lineCount(); ++row) {
    const auto refused = refused_.constFind(sheet_.line(row).barcode);
    if (refused != refused_.cend()) return refuseAt(row, refused->message);
  }
  const int row = sheet_.firstRefusedCount();
  if (row < 0) return true;
  return refuseAt(row, values::CheckNumberValue(StocktakeCountField, double(sheet_.line(row).counted),
                                                StocktakeCountRule()));
}

void StocktakeWindow::SaveStocktakeSheet() {
  if (!countsPass()) return;
  setCursor(Qt::WaitCursor);
  const StocktakeSaveResult result = stock::SaveStocktakeSheet(app().DbConnection, sheet_.number(),
                                                               sheet_.linesToSave(), QDateTime::currentDateTime());
  unsetCursor();
  if (!result.saved) {
    // Rolled back: the sheet stays in the list for another attempt.
    ShowDatabaseError(this);
    return;
  }
  LastStocktakeSheet = sheet_.number();
  CancelStocktakeSheet();
}

void StocktakeWindow::CancelStocktakeSheet() {
  sheet_.stopEditing();
  ShowLastStocktakeSheet();
}

void StocktakeWindow::UpdateStocktakeTotals() {
  bookLabel_->setText(sheet_.bookTotal().text());
  countedLabel_->setText(sheet_.countedTotal().text());
  differenceLabel_->setText(sheet_.differenceTotal().text());
  recordLabel_->setText(QString::number(sheet_.lineCount()));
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
  } else if (watched == countBox_) {
    const auto refused = [this]() -> const RefusedCount* {
      const int row = lines_->currentRow();
      if (row < 0 || row >= sheet_.lineCount()) return nullptr;
      const auto it = refused_.constFind(sheet_.line(row).barcode);
      return it == refused_.cend() ? nullptr : &*it;
    };
    if (event->type() == QEvent::FocusIn) {
      // The line as it stands when the box is entered is what a refused count leaves it at.
      if (!refused()) before_.reset();
    } else if (ui::LeavesOrEnters(event)) {
      // A count the line did not take is named when the box is left or Enter is pressed in it.
      if (const RefusedCount* r = refused()) {
        const QString message = r->message;
        ui::RefuseAtField(countBox_, message);
        if (event->type() == QEvent::KeyPress) return true;
      }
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
