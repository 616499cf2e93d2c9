#include "sales/TicketLineEditor.h"

#include "lists/Picker.h"
#include "sales/TicketNumbers.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace sk::sales {

namespace {
constexpr LineField kFields[] = {LineField::Price, LineField::Quantity, LineField::Discount, LineField::Amount};

void setBoxText(QWidget* box, const QString& text) {
  if (auto* c = qobject_cast<QComboBox*>(box)) {
    if (c->currentText() != text) c->setEditText(text);
  } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
    if (e->text() != text) e->setText(text);
  }
}
}  // namespace

TicketLineEditor::TicketLineEditor(Ticket& ticket, const TicketLineBoxes& boxes, QObject* parent)
    : QObject(parent), ticket_(ticket), b_(boxes) {
  connect(b_.list, &ui::ReportList::currentRowChanged, this, &TicketLineEditor::showSelectedLine);
  // Only what the operator types changes a line; showing a line in the boxes does not.
  connect(b_.quantity->lineEdit(), &QLineEdit::textEdited, this, [this] { edited(LineField::Quantity); });
  connect(b_.discount->lineEdit(), &QLineEdit::textEdited, this, [this] { edited(LineField::Discount); });
  connect(b_.amount->lineEdit(), &QLineEdit::textEdited, this, [this] { edited(LineField::Amount); });
  connect(b_.price, &QLineEdit::textEdited, this, [this] { edited(LineField::Price); });
  // An editable combo box takes the focus and the keys itself and hands them to its line edit
  // past any filter; both are watched.
  for (LineField f : kFields) {
    box(f)->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(box(f))) c->lineEdit()->installEventFilter(this);
  }
}

void TicketLineEditor::setUpColumns(ui::ReportList* list) {
  using A = ui::ReportList::Align;
  struct Column {
    const char* caption;
    int width;
    A align;
  };
  static const Column kColumns[TicketColumnCount] = {
      {"行号", 44, A::Left},  {"条码", 118, A::Left},  {"名称", 200, A::Left}, {"颜色", 64, A::Left},
      {"尺码", 52, A::Left},  {"单价", 72, A::Right},  {"折扣", 60, A::Right}, {"数量", 60, A::Right},
      {"金额", 84, A::Right}, {"CBJ", 0, A::Left},     {"ZJF", 0, A::Left},    {"JF", 0, A::Left}};
  list->clearColumns();
  for (const Column& c : kColumns) list->addColumn(QString::fromUtf8(c.caption), c.width, c.align);
  for (int c = ColCost; c < TicketColumnCount; ++c) list->hideColumn(c);
}

QWidget* TicketLineEditor::box(LineField field) const {
  switch (field) {
    case LineField::Price: return b_.price;
    case LineField::Quantity: return b_.quantity;
    case LineField::Discount: return b_.discount;
    case LineField::Amount: return b_.amount;
  }
  return nullptr;
}

QString TicketLineEditor::boxText(LineField field) const { return ui::FieldText(box(field)); }

void TicketLineEditor::showLines() {
  refused_.clear();
  before_.reset();
  ui::ReportRows rows = b_.list->newRows();
  rows.reserve(ticket_.lineCount());
  for (const TicketLine& l : ticket_.lines()) rows.add(LineCells(l), l.id);
  b_.list->setRows(std::move(rows));
  UpdateTicketTotals();
}

void TicketLineEditor::lineAdded(int row) {
  b_.list->addRow(LineCells(ticket_.line(row)), ticket_.line(row).id);
  UpdateTicketTotals();
}

void TicketLineEditor::showRow(int row) {
  const QStringList cells = LineCells(ticket_.line(row));
  for (int column : {ColPrice, ColDiscount, ColQuantity, ColAmount, ColPoints}) b_.list->setText(row, column, cells[column]);
}

void TicketLineEditor::UpdateTicketTotals() {
  const TicketTotals t = ticket_.totals();
  b_.quantityTotal->setText(t.quantityText());
  b_.amountTotal->setText(t.amountText());
  b_.undiscountedTotal->setText(t.undiscountedText());
}

const TicketLine& TicketLineEditor::editedLine() const {
  const int row = b_.list->currentRow();
  return row >= 0 && row < ticket_.lineCount() ? ticket_.line(row) : free_;
}

void TicketLineEditor::showSelectedLine() {
  // Another line: what was typed and refused for the last one is gone with its boxes.
  refused_.clear();
  before_.reset();
  if (b_.list->currentRow() < 0) return;
  showBoxes(editedLine(), std::nullopt);
}

void TicketLineEditor::showBoxes(const TicketLine& line, std::optional<LineField> typed) {
  // The box being typed in keeps the operator's text; the others show the line.
  for (LineField f : kFields)
    if (f != typed && !refused_.contains(int(f))) setBoxText(box(f), LineValueText(line, f));
  lists::setBoxTag(b_.points, PlainNumberText(line.pointsPerPiece));
  b_.points->setText(PlainNumberText(line.points));
}

void TicketLineEditor::edited(LineField field) {
  const int row = b_.list->currentRow();
  const bool onLine = row >= 0 && row < ticket_.lineCount();
  // Taken when the box is entered; a box typed in without being entered first takes it now.
  if (!before_ || beforeField_ != field) {
    before_ = editedLine();
    beforeField_ = field;
  }
  // Each key is judged against the line as it was before the box was entered, so what passed
  // on the way to a refused value ("-0." on the way to "-0.5") does not stay behind.
  const LineEdit e = EditLine(*before_, field, boxText(field));
  if (e.ok()) {
    refused_.remove(int(field));
    // The other boxes' refusals stand: their values never reached the line.
  } else {
    refused_.insert(int(field), e.message);
  }
  const TicketLine& now = e.ok() ? e.line : *before_;
  if (onLine) {
    ticket_.restoreLine(row, now);
    showRow(row);
  } else {
    free_ = now;
  }
  showBoxes(now, field);
  UpdateTicketTotals();
}

void TicketLineEditor::refuse(LineField field) { ui::RefuseAtField(box(field), refused_.value(int(field))); }

bool TicketLineEditor::StoreTicketLine() {
  for (LineField f : kFields)
    if (refused_.contains(int(f)) && box(f)->isEnabled()) {
      refuse(f);
      return false;
    }
  UpdateTicketTotals();
  return true;
}

void TicketLineEditor::DeleteTicketLine() {
  const int row = b_.list->currentRow();
  if (row < 0 || row >= ticket_.lineCount()) return;
  ticket_.removeLine(row);
  b_.list->removeRow(row);
  UpdateTicketTotals();
}

bool TicketLineEditor::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a box, or Enter in it, refuses a value its line would not take. A window brought to
  // the front, a popup or the program moving the focus is no leaving.
  bool check = false;
  const bool entered = event->type() == QEvent::FocusIn;
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    check = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason;
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    check = key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  if (!check && !entered) return QObject::eventFilter(watched, event);
  for (LineField f : kFields) {
    QWidget* w = box(f);
    auto* c = qobject_cast<QComboBox*>(w);
    if (w != watched && !(c && c->lineEdit() == watched)) continue;
    // The line as it stands when a box is entered is what a refusal there goes back to.
    if (entered) {
      if (!refused_.contains(int(f))) before_.reset();
      break;
    }
    if (refused_.contains(int(f))) {
      refuse(f);
      // An Enter refused is spent: it does not reach the combo box around the line edit again.
      if (event->type() == QEvent::KeyPress) return true;
    }
    break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sk::sales
