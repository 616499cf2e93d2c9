#include "sales/TicketLineEditor.h"

#include "frame/App.h"
#include "lists/Picker.h"
#include "sales/TicketNumbers.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace sk::sales {


TicketLineEditor::TicketLineEditor(const TicketLineBoxes& boxes, QObject* parent) : QObject(parent), b_(boxes) {
  connect(b_.list, &ui::ReportList::currentRowChanged, this, &TicketLineEditor::showSelectedLine);
  // Only what the operator types recomputes a line; filling the boxes from a line does not.
  connect(b_.quantity->lineEdit(), &QLineEdit::textEdited, this, &TicketLineEditor::quantityEdited);
  connect(b_.discount->lineEdit(), &QLineEdit::textEdited, this, &TicketLineEditor::discountEdited);
  connect(b_.amount->lineEdit(), &QLineEdit::textEdited, this, &TicketLineEditor::amountEdited);
  connect(b_.price, &QLineEdit::textEdited, this, &TicketLineEditor::priceEdited);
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

int TicketLineEditor::lineCount() const { return b_.list->rowCount(); }
QString TicketLineEditor::cell(int row, int column) const { return b_.list->text(row, column); }

bool TicketLineEditor::AddTicketLine(const QString& barcode) {
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select MC,YS,CM,BJ,ZK,CBJ,JF from SPSJ where TM=?"), {barcode});
  if (r.RecordCount() < 1) return false;
  const QString price = r.text(3), discount = r.text(4), points = r.text(6);
  QStringList cells(TicketColumnCount);
  cells[ColLineNumber] = QString::number(b_.list->rowCount() + 1);
  cells[ColBarcode] = barcode;
  cells[ColName] = r.text(0);
  cells[ColColour] = r.text(1);
  cells[ColSize] = r.text(2);
  cells[ColPrice] = price;
  cells[ColDiscount] = discount;
  cells[ColQuantity] = QStringLiteral("1");
  cells[ColAmount] = LineAmountText(1, r.number(3), r.number(4));
  cells[ColCost] = r.text(5);
  cells[ColPoints] = points;  // one piece: the line's points are the points per piece
  cells[ColPointsPerPiece] = points;
  b_.list->addRow(cells);
  UpdateTicketTotals();
  return true;
}

void TicketLineEditor::UpdateTicketTotals() {
  double quantity = 0, amount = 0, undiscounted = 0;
  for (int row = 0; row < b_.list->rowCount(); ++row) {
    const double q = NumberOf(cell(row, ColQuantity));
    quantity += q;
    amount += NumberOf(cell(row, ColAmount));
    undiscounted += q * NumberOf(cell(row, ColPrice));
  }
  b_.quantityTotal->setText(PlainNumberText(quantity));
  b_.amountTotal->setText(FixedText(amount, 0));
  b_.undiscountedTotal->setText(FixedText(undiscounted, 0));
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

void TicketLineEditor::setAmount(double quantity, double price, double discount) {
  b_.amount->setEditText(LineAmountText(quantity, price, discount));
}

void TicketLineEditor::quantityEdited() {
  const double q = NumberOf(b_.quantity->currentText());
  setAmount(q, NumberOf(b_.price->text()), NumberOf(b_.discount->currentText()));
  b_.points->setText(FixedText(NumberOf(lists::boxTag(b_.points)) * q, 0));
  StoreTicketLine();
}

void TicketLineEditor::discountEdited() {
  setAmount(NumberOf(b_.quantity->currentText()), NumberOf(b_.price->text()), NumberOf(b_.discount->currentText()));
  StoreTicketLine();
}

void TicketLineEditor::amountEdited() {
  // With quantity × price 0 there is no discount to derive; the box keeps the one it has.
  if (const auto d = LineDiscountText(NumberOf(b_.amount->currentText()), NumberOf(b_.quantity->currentText()),
                                      NumberOf(b_.price->text())))
    b_.discount->setEditText(*d);
  StoreTicketLine();
}

void TicketLineEditor::priceEdited() {
  // A new price keeps the discount: the amount follows it, the points stay per piece × quantity.
  const double q = NumberOf(b_.quantity->currentText());
  setAmount(q, NumberOf(b_.price->text()), NumberOf(b_.discount->currentText()));
  b_.points->setText(FixedText(NumberOf(lists::boxTag(b_.points)) * q, 0));
  StoreTicketLine();
}

void TicketLineEditor::StoreTicketLine() {
  const int row = b_.list->currentRow();
  if (row >= 0) {
    b_.list->setText(row, ColPrice, b_.price->text());
    b_.list->setText(row, ColDiscount, b_.discount->currentText());
    b_.list->setText(row, ColQuantity, b_.quantity->currentText());
    b_.list->setText(row, ColAmount, b_.amount->currentText());
    b_.list->setText(row, ColPoints, b_.points->text());
  }
  UpdateTicketTotals();
}

void TicketLineEditor::DeleteTicketLine() {
  const int row = b_.list->currentRow();
  if (row < 0) return;
  b_.list->removeRow(row);
  UpdateTicketTotals();
}

}  // namespace sk::sales
