#include "sales/TicketLineEditor.h"

#include "lists/Picker.h"
#include "sales/TicketNumbers.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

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
  connect(b_.list, &ui::ReportList::currentRowChanged, this, &TicketLineEditor::rowChosen);
  // Only what the operator types changes a line; showing a line in the boxes does not.
  connect(b_.quantity->lineEdit(), &QLineEdit::textEdited, this, [this] { typed(LineField::Quantity); });
  connect(b_.discount->lineEdit(), &QLineEdit::textEdited, this, [this] { typed(LineField::Discount); });
  connect(b_.amount->lineEdit(), &QLineEdit::textEdited, this, [this] { typed(LineField::Amount); });
  connect(b_.price, &QLineEdit::textEdited, this, [this] { typed(LineField::Price); });
  // An editable combo box takes the focus and the keys itself and hands them to its line edit
  // past any filter; both are watched.
  for (LineField f : kFields) {
    watched_.append({box(f), f});
    if (auto* c = qobject_cast<QComboBox*>(box(f))) watched_.append({c->lineEdit(), f});
  }
  for (const auto& [object, field] : watched_) object->installEventFilter(this);
  showBoxes();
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

std::optional<LineField> TicketLineEditor::fieldOf(QObject* watched) const {
  // Compared as addresses only: the boxes may be going while the window closes.
  for (const auto& [object, field] : watched_)
    if (object == watched) return field;
  return std::nullopt;
}

void TicketLineEditor::showLines() {
  ui::ReportRows rows = b_.list->newRows();
  rows.reserve(ticket_.lineCount());
  for (int row = 0; row < ticket_.lineCount(); ++row)
    rows.add(LineCells(ticket_.line(row), row), ticket_.line(row).id);
  drawing_ = true;
  b_.list->setRows(std::move(rows));
  drawing_ = false;
  showSelection();
  showBoxes();
  UpdateTicketTotals();
}

void TicketLineEditor::lineAdded(int row) {
  drawing_ = true;
  b_.list->addRow(LineCells(ticket_.line(row), row), ticket_.line(row).id);
  drawing_ = false;
  showSelection();
  showBoxes();
  UpdateTicketTotals();
}

void TicketLineEditor::selectLine(int row) {
  rowChosen(row);
  showSelection();
}

void TicketLineEditor::showRow(int row) {
  const QStringList cells = LineCells(ticket_.line(row), row);
  for (int column : {ColPrice, ColDiscount, ColQuantity, ColAmount, ColPoints}) b_.list->setText(row, column, cells[column]);
}

void TicketLineEditor::showSelection() {
  const int row = ticket_.selectedRow();
  if (b_.list->currentRow() == row) return;
  drawing_ = true;
  b_.list->selectRow(row);
  drawing_ = false;
}

void TicketLineEditor::showBoxes() {
  const int row = ticket_.selectedRow();
  for (LineField f : kFields) {
    setBoxText(box(f), ticket_.boxText(f));
    box(f)->setEnabled(row >= 0);
  }
  const TicketLine* line = row >= 0 ? &ticket_.line(row) : nullptr;
  lists::setBoxTag(b_.points, line ? PlainNumberText(line->pointsPerPiece) : QString());
  b_.points->setText(line ? PlainNumberText(line->points) : QString());
}

void TicketLineEditor::UpdateTicketTotals() {
  const TicketTotals t = ticket_.totals();
  b_.quantityTotal->setText(t.quantityText());
  b_.amountTotal->setText(t.amountText());
  b_.undiscountedTotal->setText(t.undiscountedText());
}

void TicketLineEditor::rowChosen(int row) {
  if (drawing_) return;
  if (ticket_.selectLine(row)) {
    showBoxes();
    return;
  }
  // A value refused in a box of the selected line holds that line: the list goes back to it
  // and the refusal is said at the box, once the click that chose another line is over.
  refuseLater(*ticket_.refusedBox());
}

void TicketLineEditor::typed(LineField field) {
  ticket_.typeIntoLine(field, ui::FieldText(box(field)));
  if (ticket_.selectedRow() >= 0) showRow(ticket_.selectedRow());
  showBoxes();
  UpdateTicketTotals();
}

void TicketLineEditor::refuse(LineField field) {
  showSelection();
  ui::RefuseAtField(box(field), ticket_.boxRefusal());
}

void TicketLineEditor::refuseLater(LineField field) {
  if (refusalQueued_) return;
  refusalQueued_ = true;
  QTimer::singleShot(0, this, [this, field] {
    refusalQueued_ = false;
    if (ticket_.refusedBox() == field) refuse(field);
  });
}

bool TicketLineEditor::StoreTicketLine() {
  if (const std::optional<LineField> f = ticket_.refusedBox()) {
    refuse(*f);
    return false;
  }
  UpdateTicketTotals();
  return true;
}

void TicketLineEditor::DeleteTicketLine() {
  const int row = ticket_.selectedRow();
  if (row < 0) return;
  ticket_.removeLine(row);
  showLines();
}

bool TicketLineEditor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
    return QObject::eventFilter(watched, event);
  const std::optional<LineField> field = fieldOf(watched);
  if (!field) return QObject::eventFilter(watched, event);
  if (type == QEvent::FocusIn) {
    ticket_.boxEntered();
  } else if (ui::LeavesOrEnters(event) && ticket_.refusedBox() == field) {
    // Leaving a box, or Enter in it, refuses a value its line would not take.
    if (type == QEvent::FocusOut) {
      refuseLater(*field);
    } else {
      refuse(*field);
      // An Enter refused is spent: it does not reach the combo box around the line edit again.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sk::sales
