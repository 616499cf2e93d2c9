/*
 * Draws the ticket's lines, its selected line's boxes and its totals from the Ticket, and passes
 * the operator's clicks and typing back to it. The LineBoxes object asks this editor, through
 * boxText, boxOpen, typeIntoBox and finishBox, for what each of the four boxes shows and where
 * typing goes. Its changed signal redraws the selected row, the points and the totals. Every
 * change this code makes to the list is wrapped in drawing_, so the currentRowChanged it may raise
 * is not taken for a click.
 */
#include "sales/TicketLineEditor.h"

#include "lists/Picker.h"
#include "sales/TicketNumbers.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace sk::sales {

TicketLineEditor::TicketLineEditor(Ticket& ticket, const TicketLineBoxes& boxes, QObject* parent)
    : QObject(parent), ticket_(ticket), b_(boxes) {
  connect(b_.list, &ui::ReportList::currentRowChanged, this, &TicketLineEditor::rowChosen);
  boxes_ = new ui::LineBoxes(*this, this);
  // Each box is registered under its LineField value as an int; box, fieldOf and the model
  // overrides cast it back, so these ids must stay the enum's values.
  boxes_->add(b_.price, int(LineField::Price));
  boxes_->add(b_.quantity, int(LineField::Quantity));
  boxes_->add(b_.discount, int(LineField::Discount));
  boxes_->add(b_.amount, int(LineField::Amount));
  // What the boxes did to the line shows in its row and in the totals.
  connect(boxes_, &ui::LineBoxes::changed, this, [this] {
    if (ticket_.selectedRow() >= 0) showRow(ticket_.selectedRow());
    showPoints();
    UpdateTicketTotals();
  });
  // With no line selected yet, the boxes start out empty and closed.
  showBoxes();
}

void TicketLineEditor::setUpColumns(ui::ReportList* list) {
  using A = ui::ReportList::Align;
  struct Column {
    const char* caption;
    int width;
    A align;
  };
  // One entry per TicketColumn, in enum order; the last three have width 0 and are hidden below.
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
  // Reached only for a value outside the four enumerators.
  return nullptr;
}

std::optional<LineField> TicketLineEditor::fieldOf(const QObject* object) const {
  const int field = boxes_->fieldOf(object);
  // A negative id means the object is none of the registered boxes.
  if (field < 0) return std::nullopt;
  return LineField(field);
}

QString TicketLineEditor::boxText(int field) const { return ticket_.boxText(LineField(field)); }

// All four boxes open and close together, only on whether a line is selected.
bool TicketLineEditor::boxOpen(int) const { return ticket_.selectedRow() >= 0; }

void TicketLineEditor::typeIntoBox(int field, const QString& text) { ticket_.typeIntoLine(LineField(field), text); }

QString TicketLineEditor::finishBox(int field, bool leaving) {
  return ticket_.finishBox(LineField(field), leaving);
}

void TicketLineEditor::showLines() {
  ui::ReportRows rows = b_.list->newRows();
  rows.reserve(ticket_.lineCount());
  for (int row = 0; row < ticket_.lineCount(); ++row)
    rows.add(LineCells(ticket_.line(row), row), ticket_.line(row).id);
  drawing_ = true;
  b_.list->setRows(std::move(rows));
  drawing_ = false;
  // The rebuilt list's current row may differ from the ticket's selection, so the selection is
  // drawn again after the rows.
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
  // Only the columns an edit can change are rewritten; barcode, name, colour and size stay as
  // drawn.
  for (int column : {ColPrice, ColDiscount, ColQuantity, ColAmount, ColPoints}) b_.list->setText(row, column, cells[column]);
}

void TicketLineEditor::showSelection() {
  const int row = ticket_.selectedRow();
  // Skipped when the list already shows that row, so no needless selection signal is raised.
  if (b_.list->currentRow() == row) return;
  drawing_ = true;
  b_.list->selectRow(row);
  drawing_ = false;
}

void TicketLineEditor::showBoxes() {
  boxes_->draw();
  showPoints();
}

void TicketLineEditor::showPoints() {
  const int row = ticket_.selectedRow();
  const TicketLine* line = row >= 0 ? &ticket_.line(row) : nullptr;
  // The tag holds points per piece and the text the line's points; both are empty when no line is
  // selected.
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
  // Selection changes made while drawing come from the ticket itself and must not reselect or
  // clear typed text.
  if (drawing_) return;
  // A click selects the line it lands on; what was typed for the line before is done with
  // (said when its box was left).
  ticket_.selectLine(row);
  showBoxes();
}

void TicketLineEditor::refuseAt(LineField field, const QString& message) {
  showSelection();
  showBoxes();
  ui::RefuseAtField(box(field), message);
}

void TicketLineEditor::sayAt(LineField field, const QString& message) { ui::ShowAtField(box(field), message); }

bool TicketLineEditor::StoreTicketLine() {
  // Only the box holding a refused text stops storing; the line values themselves are not checked
  // here.
  if (const std::optional<LineField> f = ticket_.refusedBox()) {
    refuseAt(*f, ticket_.boxRefusal());
    return false;
  }
  UpdateTicketTotals();
  return true;
}

void TicketLineEditor::DeleteTicketLine() {
  const int row = ticket_.selectedRow();
  // With no line selected nothing is removed.
  if (row < 0) return;
  ticket_.removeLine(row);
  // The whole list is redrawn because the rows after the removed one now show new line numbers.
  showLines();
}

}  // namespace sk::sales
