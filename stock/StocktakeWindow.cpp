#include "stock/StocktakeWindow.h"

#include "platform/db/BesideWork.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "lists/RecordCommands.h"
#include "platform/db/BesideWork.h"
#include "platform/prompts/Prompts.h"
#include "stock/DocumentNumberBox.h"
#include "stock/DocumentNumbers.h"
#include "stock/GoodsRules.h"
#include "stock/StocktakeStore.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/LineBoxes.h"
#include "ui/Busy.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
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

const QString kTitle = QStringLiteral("提示信息：");

// What the operator is told when the book moved while the sheet was counted.
QString BookChangedText(const QList<StocktakeBookChange>& changes) {
  const StocktakeBookChange& first = changes.first();
  const QString change = QStringLiteral("条码%1的库存数由%2变为%3")
                             .arg(first.barcode, values::NumberText(first.shown), values::NumberText(first.now));
  const QString what = changes.size() == 1
                           ? QStringLiteral("盘点期间%1（其间有销售或进出库）").arg(change)
                           : QStringLiteral("盘点期间有%1个条码的库存数变了（其间有销售或进出库），如%2")
                                 .arg(changes.size())
                                 .arg(change);
  return what + QStringLiteral("，盘库单没有保存。表中已换成现在的库存数和盈亏数，请核对盘点数后再保存。");
}

// A barcode joins the sheet as goods of the shop, at its book stock now.
StocktakeJoin joinFromShop(const QString& barcode) {
  const QString refusal = CheckGoodsBarcodeExists(QStringLiteral("条码"), barcode);
  if (!refusal.isEmpty()) return {refusal};
  const std::optional<double> book = ReadStockOf(app().DbConnection, barcode);
  if (!book) return {DatabaseErrorText(app().DbConnection.lastDbError())};
  return {{}, *book};
}

}  // namespace

StocktakeWindow::StocktakeWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      sheet_(joinFromShop) {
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
  delete boxes_;  // they edit the sheet, which goes before the boxes do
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
  ui::LimitLength(barcodeBox_, GoodsBarcodeLength, QStringLiteral("条码"));
  barcodeBox_->installEventFilter(this);
  ui::PlacedCaption(entry_, QStringLiteral("库存数："), 152, 5, 56);
  bookBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("库存框"), 208, 5, 84);
  bookBox_->setReadOnly(true);
  bookBox_->setFocusPolicy(Qt::NoFocus);
  ui::PlacedCaption(entry_, QStringLiteral("盘点数："), 294, 5, 56);
  countBox_ = ui::Placed(new QLineEdit(entry_), QStringLiteral("盘点框"), 350, 5, 54);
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

  // The boxes draw the sheet's chosen line and hand it what is typed.
  boxes_ = new ui::LineBoxes(sheet_, this);
  boxes_->add(barcodeBox_, StocktakeBarcodeBox);
  boxes_->add(bookBox_, StocktakeBookBox);
  boxes_->add(countBox_, StocktakeCountBox);
  connect(boxes_, &ui::LineBoxes::changed, this, &StocktakeWindow::showBoxChange);
  connect(barcodeBox_, &QLineEdit::returnPressed, this, &StocktakeWindow::barcodeEntered);
  connect(lines_, &ui::ReportList::currentRowChanged, this, &StocktakeWindow::chooseLine);
  connect(lines_, &ui::ReportList::rowClicked, this, &StocktakeWindow::chooseLine);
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
  ui::ReportRows rows = lines_->newRows();
  rows.reserve(sheet_.lineCount());
  for (const StocktakeSheetLine& l : sheet_.lines()) rows.add(cells(l), l.id);
  showLines(std::move(rows));
}

void StocktakeWindow::showLines(ui::ReportRows&& rows) {
  lines_->setRows(std::move(rows));
  // No line is chosen: the boxes show no line of another sheet.
  lines_->selectRow(sheet_.chosenRow());
  boxes_->draw();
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
  // The way in force already (a radio button put back after No): nothing to load.
  if (scanning == sheet_.isScanning()) return;
  if (sheet_.isEditing() && sheet_.anythingCounted() &&
      !prompts::askYesNo(this,
                         QStringLiteral("改为%1盘点要重新载入库存，这张盘库单已盘点的数量将全部丢失。是否继续？")
                             .arg(scanning ? QStringLiteral("自动") : QStringLiteral("手动")),
                         kTitle, prompts::Icon::Question, prompts::DefaultButton::Second)) {
    // The sheet stays as counted, and the buttons show the way still in force.
    (sheet_.isScanning() ? scan_ : manual_)->setChecked(true);
    return;
  }
  sheet_.setScanning(scanning);
  LoadBookStock();
}

void StocktakeWindow::holdWhileLoading(bool hold) {
  loading_ = hold;
  // Nothing that starts the load again, drops the sheet or saves it half read runs meanwhile.
  entry_->setEnabled(!hold);
  numberBox_->setEnabled(!hold);
  if (!hold) {
    showEditing();
    setNavigation();
    return;
  }
  for (const char* caption : {"新建", "保存", "取消", "首张", "前进", "后退", "尾张"})
    commands_->setEnabled(QString::fromUtf8(caption), false);
}

void StocktakeWindow::LoadBookStock() {
  // Once begun, the load ends before another can begin.
  if (loading_) return;
  holdWhileLoading(true);
  centreBusyPicture();
  busy_->show();
  busy_->repaint();
  lines_->clearRows();
  sheet_.startCounting();
  boxes_->draw();
  // The book is read beside the window thread and becomes the sheet's lines and the list's rows
  // there; both go in at once.
  struct Book {
    bool read = false;
    QList<StocktakeSheetLine> lines;
    ui::ReportRows rows;
  };
  auto book = std::make_shared<Book>();
  book->rows = lines_->newRows();
  const bool scanning = sheet_.isScanning();
  ui::Busy::start(
      this, app().DbConnection,
      [book, scanning](db::Connection& db) {
        book->read = ReadBookStock(db, [&](const QString& barcode, double stock) {
          book->lines.append(StocktakeSheet::bookLine(barcode, stock, scanning));
          return !db::WorkStopRequested();
        });
        if (!book->read) return;
        book->rows.reserve(int(book->lines.size()));
        for (const StocktakeSheetLine& l : std::as_const(book->lines)) book->rows.add(cells(l), l.id);
        book->rows.noteWidest();
      },
      [this, book] {
        busy_->hide();
        holdWhileLoading(false);
        if (!book->read) {
          // Part of the book is no sheet: saved, the lines not read would go uncounted.
          ShowDatabaseError(this);
          CancelStocktakeSheet();
          return;
        }
        sheet_.addBookLines(std::move(book->lines));
        showLines(std::move(book->rows));
      });
}

void StocktakeWindow::chooseLine(int row) {
  if (row != sheet_.chosenRow()) sheet_.choose(row);
  boxes_->draw();
}

void StocktakeWindow::showBoxChange() {
  // A barcode that joined the sheet; the chosen line, counted or typed in, current in the list.
  for (int row = lines_->rowCount(); row < sheet_.lineCount(); ++row) lines_->addRow(cells(sheet_.line(row)));
  const int row = sheet_.chosenRow();
  if (row >= 0) {
    showRow(row);
    if (lines_->currentRow() != row) lines_->selectRow(row);  // scrolled into view
  }
  fitColumns();
  UpdateStocktakeTotals();
}

void StocktakeWindow::barcodeEntered() {
  // A scanner ends each barcode with Enter. Counted by hand, the count of the line scanned is
  // typed next; a barcode that named no line stays in the box to be mended.
  if (!sheet_.justScanned() || isScanning()) return;
  countBox_->setFocus();
  countBox_->selectAll();
}

void StocktakeWindow::RemoveCurrentLine() {
  if (sheet_.chosenRow() < 0) return;
  const int row = sheet_.chosenRow();
  sheet_.removeChosenLine();
  // The line that takes its place is current, else the one before; the boxes show it.
  const int next = sheet_.chosenRow();
  lines_->removeRow(row);
  lines_->selectRow(next);
  chooseLine(next);
  fitColumns();
  UpdateStocktakeTotals();
}

bool StocktakeWindow::countsPass() {
  const QString why = sheet_.countsRefusal();
  if (why.isEmpty()) return true;
  lines_->selectRow(sheet_.chosenRow());  // 盘点框 shows the line's count, to be mended there
  boxes_->draw();
  ui::RefuseAtField(countBox_, why);
  return false;
}

void StocktakeWindow::SaveStocktakeSheet() {
  if (!isEditing() || loading_ || !countsPass()) return;
  const StocktakeSaveResult result = [this] {
    const ui::Busy saving(this);
    StocktakeSaveResult r = stock::SaveStocktakeSheet(app().DbConnection, sheet_.number(), sheet_.linesToSave(),
                                                      QDateTime::currentDateTime());
    if (!r.bookChanges.isEmpty()) {
      // Nothing was written: the sheet shows the book now, and the next 保存 writes that.
      sheet_.takeBookChanges(r.bookChanges);
      showLines();
    }
    return r;
  }();
  if (!result.bookChanges.isEmpty()) {
    prompts::inform(this, BookChangedText(result.bookChanges), kTitle, prompts::Icon::Exclamation);
    return;
  }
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

bool StocktakeWindow::loading() const {
  // A load stopped by a close leaves its window busy no more, and the window closes.
  return loading_ && ui::Busy::busy(this);
}

void StocktakeWindow::reject() {
  if (!loading()) QDialog::reject();
}

void StocktakeWindow::closeEvent(QCloseEvent* event) {
  // Closed once the book is read (a close asked while the book is read stops the reading
  // first, and closes the window once it has given up).
  if (loading()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool StocktakeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == barcodeBox_ && event->type() == QEvent::KeyPress) {
    // The box holds the last whole barcode (manual counting keeps it on view): the next scan
    // starts afresh instead of being cut off by the length limit.
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && barcodeBox_->text().size() >= GoodsBarcodeLength &&
        !barcodeBox_->hasSelectedText())
      barcodeBox_->clear();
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
