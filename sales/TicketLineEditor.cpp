#include "sales/TicketLineEditor.h"

#include "frame/App.h"
#include "lists/Picker.h"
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
}  // namespace

TicketLineEditor::TicketLineEditor(Ticket& ticket, const TicketLineBoxes& boxes, QObject* parent)
    : QObject(parent), ticket_(ticket), b_(boxes) {
  connect(b_.list, &ui::ReportList::currentRowChanged, this, &TicketLineEditor::showSelectedLine);
  // Only what the operator types recomputes a line; filling the boxes from a line does not.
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

int TicketLineEditor::lineCount() const { return ticket_.lineCount(); }
QString TicketLineEditor::cell(int row, int column) const { return ticket_.cell(row, column); }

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

bool TicketLineEditor::AddTicketLine(const QString& barcode) {
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select MC,YS,CM,BJ,ZK,CBJ,JF from SPSJ where TM=?"), {barcode});
  if (r.RecordCount() < 1) return false;
  const int row = ticket_.addGoodsLine(barcode, {r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)});
  b_.list->addRow(ticket_.lineCells(row), ticket_.lineId(row));
  UpdateTicketTotals();
  return true;
}

void TicketLineEditor::showLines() {
  b_.list->clearRows();
  for (int row = 0; row < ticket_.lineCount(); ++row) b_.list->addRow(ticket_.lineCells(row), ticket_.lineId(row));
  UpdateTicketTotals();
}

void TicketLineEditor::UpdateTicketTotals() {
  const TicketTotals t = ticket_.totals();
  b_.quantityTotal->setText(t.quantityText());
  b_.amountTotal->setText(t.amountText());
  b_.undiscountedTotal->setText(t.undiscountedText());
}

void TicketLineEditor::showSelectedLine() {
  const int row = b_.list->currentRow();
  if (row < 0) return;
  b_.quantity->setEditText(cell(row, ColQuantity));
  b_.amount->setEditText(cell(row, ColAmount));
  b_.price->setText(cell(row, ColPrice));
  b_.discount->setEditText(cell(row, ColDiscount));
  lists::setBoxTag(b_.points, cell(row, ColPointsPerPiece));
  b_.points->setText(cell(row, ColPoints));
}

LineValues TicketLineEditor::boxValues() const {
  return {b_.price->text(),         b_.discount->currentText(), b_.quantity->currentText(),
          b_.amount->currentText(), b_.points->text(),          lists::boxTag(b_.points)};
}

LineValues TicketLineEditor::baseValues() const {
  const int row = b_.list->currentRow();
  return row >= 0 ? ticket_.lineValues(row) : boxValues();
}

void TicketLineEditor::showValues(const LineValues& v, LineField typed) {
  // The box being typed in keeps the operator's text; the others show what follows from it.
  if (typed != LineField::Amount) b_.amount->setEditText(v.amount);
  if (typed != LineField::Discount) b_.discount->setEditText(v.discount);
  b_.points->setText(v.points);
}

void TicketLineEditor::edited(LineField field) {
  const LineEdit e = EditLine(baseValues(), field, boxText(field));
  // A value the rules refuse stays in its box only: the line keeps its last good value until
  // the box is left (and refused) or typed right.
  if (!e.ok()) return;
  showValues(e.values, field);
  const int row = b_.list->currentRow();
  if (row >= 0) {
    ticket_.storeLine(row, e.values);
    storeIntoList(row);
  }
  UpdateTicketTotals();
}

void TicketLineEditor::storeIntoList(int row) {
  for (int column : {ColPrice, ColDiscount, ColQuantity, ColAmount, ColPoints})
    b_.list->setText(row, column, ticket_.cell(row, column));
}

QString TicketLineEditor::lineText(int row, LineField field) const {
  const LineValues v = ticket_.lineValues(row);
  switch (field) {
    case LineField::Price: return v.price;
    case LineField::Quantity: return v.quantity;
    case LineField::Discount: return v.discount;
    case LineField::Amount: return v.amount;
  }
  return {};
}

bool TicketLineEditor::refuseBox(LineField field) {
  const int row = b_.list->currentRow();
  QWidget* w = box(field);
  if (row < 0 || !w->isEnabled() || !w->isVisible()) return false;
  const QString text = boxText(field);
  // What the line holds is no typing of the operator's: settling judges the line itself.
  if (text == lineText(row, field)) return false;
  const QString message = CheckLineValue(ticket_.lineValues(row), field, text);
  if (message.isEmpty()) return false;
  ui::RefuseAtField(w, message);
  return true;
}

bool TicketLineEditor::checkBoxes() {
  for (LineField f : kFields)
    if (refuseBox(f)) return false;
  return true;
}

void TicketLineEditor::StoreTicketLine() {
  const int row = b_.list->currentRow();
  if (row >= 0) {
    // Every box is checked against the line as the boxes make it.
    LineValues v = boxValues();
    for (LineField f : kFields) {
      const QString message = CheckLineValue(v, f, boxText(f));
      if (message.isEmpty()) continue;
      ui::RefuseAtField(box(f), message);
      return;
    }
    v.price = TypedNumberText(v.price);
    v.discount = TypedNumberText(v.discount);
    v.quantity = TypedNumberText(v.quantity);
    v.amount = TypedNumberText(v.amount);
    ticket_.storeLine(row, v);
    storeIntoList(row);
  }
  UpdateTicketTotals();
}

void TicketLineEditor::DeleteTicketLine() {
  const int row = b_.list->currentRow();
  if (row < 0) return;
  ticket_.removeLine(row);
  b_.list->removeRow(row);
  UpdateTicketTotals();
}

bool TicketLineEditor::eventFilter(QObject* watched, QEvent* event) {
  // Leaving a box of the selected line, or Enter in it, refuses a value its rule does not allow.
  // A window brought to the front, a popup or the program moving the focus is no leaving.
  bool check = false;
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    check = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason;
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    check = key == Qt::Key_Return || key == Qt::Key_Enter;
  }
  if (check)
    for (LineField f : kFields) {
      QWidget* w = box(f);
      auto* c = qobject_cast<QComboBox*>(w);
      if (w != watched && !(c && c->lineEdit() == watched)) continue;
      // An Enter refused is spent: it does not reach the combo box around the line edit again.
      if (refuseBox(f) && event->type() == QEvent::KeyPress) return true;
      break;
    }
  return QObject::eventFilter(watched, event);
}

}  // namespace sk::sales
