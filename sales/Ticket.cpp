#include "sales/Ticket.h"

#include "platform/text/TypedValues.h"
#include "sales/TicketNumbers.h"
#include "stock/GoodsRules.h"

#include <algorithm>
#include <cmath>

namespace sk::sales {

namespace {

// Costs and points come from the goods row, not from a box: beyond this the sales columns
// cannot hold them.
constexpr double kLargestStoredValue = 1e15;

values::NumberRule quantityRule() {
  values::NumberRule r;
  r.nonZero = true;
  r.maxMagnitude = MaxLineQuantity;
  r.unit = QStringLiteral("件");
  return r;
}

values::NumberRule rangeRule(double low, double high) {
  values::NumberRule r;
  r.min = low;
  r.max = high;
  return r;
}

bool isDefault(const QString& name, const QString& fallback) {
  return name.isEmpty() || name.compare(fallback, Qt::CaseInsensitive) == 0;
}

// The customer or salesperson as settling sees it; empty when it may be saved.
QString nameRefusal(const QString& typed, const QString& fallback, const QString& field, const QString& kind,
                    const std::function<bool(const QString&)>& exists) {
  const QString name = typed.trimmed();
  if (isDefault(name, fallback)) return {};
  const QString tooLong = values::CheckText(field, name, TicketNameLength, false);
  if (!tooLong.isEmpty()) return tooLong;
  return values::CheckExistingName(field, name, kind, exists);
}

}  // namespace

QString TicketNumberText(qint64 number) { return TicketNumberPrefix + QString::number(number); }

qint64 TypedTicketNumber(const QString& typed) {
  QString text = typed.trimmed();
  if (text.startsWith(TicketNumberPrefix, Qt::CaseInsensitive)) text = text.mid(TicketNumberPrefix.size());
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  return ok ? n : 0;
}

QString TypedNumberText(const QString& typed) {
  const std::optional<double> plain = ParseNumber(typed);
  return plain && plain == values::ParseTypedNumber(typed) ? typed.trimmed() : values::TypedNumberText(typed);
}

qint64 NewTicketNumber(qint64 lastTicket, qint64 largestUsed) { return std::max(lastTicket, largestUsed) + 1; }

QString LineFieldName(LineField field) {
  switch (field) {
    case LineField::Price: return QStringLiteral("单价");
    case LineField::Quantity: return QStringLiteral("数量");
    case LineField::Discount: return QStringLiteral("折扣");
    case LineField::Amount: return QStringLiteral("金额");
  }
  return {};
}

QString CheckLineValue(const LineValues& line, LineField field, const QString& text) {
  values::NumberRule rule;
  switch (field) {
    case LineField::Quantity: rule = quantityRule(); break;
    case LineField::Discount: rule = stock::GoodsDiscountRule(); break;
    case LineField::Price: rule = stock::GoodsPriceRule(); break;
    case LineField::Amount: {
      // The amount that leaves a discount of 0 to 1. With nothing to take a discount of (a unit
      // price of 0), the amount is what the goods are sold for.
      const double base = NumberOf(line.quantity) * NumberOf(line.price);
      const double whole = RoundHalfAway(base, 0);
      rule = base == 0 ? stock::GoodsPriceRule()
                       : rangeRule(std::min({0.0, base, whole}), std::max({0.0, base, whole}));
      break;
    }
  }
  return values::CheckNumber(LineFieldName(field), text, rule).message;
}

LineEdit EditLine(const LineValues& line, LineField field, const QString& text) {
  LineEdit edit{line, CheckLineValue(line, field, text)};
  if (!edit.ok()) return edit;
  LineValues& v = edit.values;
  const double typed = values::ParseTypedNumber(text).value_or(0);
  const double quantity = NumberOf(v.quantity), price = NumberOf(v.price), discount = NumberOf(v.discount);
  const double perPiece = NumberOf(v.pointsPerPiece);
  switch (field) {
    case LineField::Quantity:
      v.quantity = TypedNumberText(text);
      v.amount = LineAmountText(typed, price, discount);
      v.points = FixedText(perPiece * typed, 0);
      break;
    case LineField::Discount:
      v.discount = TypedNumberText(text);
      v.amount = LineAmountText(quantity, price, typed);
      break;
    case LineField::Amount:
      v.amount = TypedNumberText(text);
      // With quantity × price 0 there is no discount to derive; the line keeps its own.
      if (const auto d = LineDiscountText(typed, quantity, price)) {
        // Beyond 0 to 1 only by the rounding of a whole amount: the line keeps the full discount.
        const double ratio = NumberOf(*d);
        v.discount = ratio > 1 ? FixedText(1, 2) : ratio < 0 ? FixedText(0, 2) : *d;
      }
      break;
    case LineField::Price:
      // A new price keeps the discount: the amount follows it, the points stay per piece × quantity.
      v.price = TypedNumberText(text);
      v.amount = LineAmountText(quantity, typed, discount);
      v.points = FixedText(perPiece * quantity, 0);
      break;
  }
  return edit;
}

QString TicketTotals::quantityText() const { return PlainNumberText(quantity); }
QString TicketTotals::amountText() const { return FixedText(amount, 0); }
QString TicketTotals::undiscountedText() const { return FixedText(undiscounted, 0); }

QString Ticket::cell(int row, int column) const {
  if (row < 0 || row >= lineCount() || column < 0 || column >= TicketColumnCount) return {};
  return lines_[row].cells.value(column);
}

QStringList Ticket::lineCells(int row) const { return row >= 0 && row < lineCount() ? lines_[row].cells : QStringList(); }
qint64 Ticket::lineId(int row) const { return row >= 0 && row < lineCount() ? lines_[row].id : 0; }
void Ticket::clearLines() { lines_.clear(); }

int Ticket::addGoodsLine(const QString& barcode, const GoodsForLine& goods) {
  QStringList cells(TicketColumnCount);
  cells[ColLineNumber] = QString::number(lineCount() + 1);
  cells[ColBarcode] = barcode;
  cells[ColName] = goods.name;
  cells[ColColour] = goods.colour;
  cells[ColSize] = goods.size;
  cells[ColPrice] = goods.price;
  cells[ColDiscount] = goods.discount;
  cells[ColQuantity] = QStringLiteral("1");
  cells[ColAmount] = LineAmountText(1, NumberOf(goods.price), NumberOf(goods.discount));
  cells[ColCost] = goods.cost;
  cells[ColPoints] = goods.points;  // one piece: the line's points are the points per piece
  cells[ColPointsPerPiece] = goods.points;
  lines_.append({cells, 0});
  return lineCount() - 1;
}

int Ticket::addSavedLine(const QStringList& cells, qint64 id) {
  QStringList c = cells;
  while (c.size() < TicketColumnCount) c.append(QString());
  lines_.append({c, id});
  return lineCount() - 1;
}

void Ticket::removeLine(int row) {
  if (row >= 0 && row < lineCount()) lines_.removeAt(row);
}

LineValues Ticket::lineValues(int row) const {
  return {cell(row, ColPrice),  cell(row, ColDiscount), cell(row, ColQuantity),
          cell(row, ColAmount), cell(row, ColPoints),   cell(row, ColPointsPerPiece)};
}

void Ticket::storeLine(int row, const LineValues& v) {
  if (row < 0 || row >= lineCount()) return;
  QStringList& c = lines_[row].cells;
  c[ColPrice] = v.price;
  c[ColDiscount] = v.discount;
  c[ColQuantity] = v.quantity;
  c[ColAmount] = v.amount;
  c[ColPoints] = v.points;
}

TicketTotals Ticket::totals() const {
  TicketTotals t;
  for (const Line& line : lines_) {
    const double q = NumberOf(line.cells[ColQuantity]);
    t.quantity += q;
    t.amount += NumberOf(line.cells[ColAmount]);
    t.undiscounted += q * NumberOf(line.cells[ColPrice]);
  }
  return t;
}

QString Ticket::customerToSave() const {
  const QString name = customer.trimmed();
  return name.isEmpty() ? WalkInCustomer : name;
}

QString Ticket::salespersonToSave() const {
  const QString name = salesperson.trimmed();
  return name.isEmpty() ? DefaultSalesperson : name;
}

std::optional<TicketRefusal> Ticket::settleRefusal(const std::function<bool(const QString&)>& customerExists,
                                                   const std::function<bool(const QString&)>& staffExists) const {
  for (int row = 0; row < lineCount(); ++row) {
    const QString where = QStringLiteral("第%1行的").arg(row + 1);
    const LineValues v = lineValues(row);
    const std::pair<LineField, QString> typed[] = {{LineField::Price, v.price},
                                                   {LineField::Quantity, v.quantity},
                                                   {LineField::Discount, v.discount},
                                                   {LineField::Amount, v.amount}};
    for (const auto& [field, text] : typed) {
      const QString message = CheckLineValue(v, field, text);
      if (!message.isEmpty()) return TicketRefusal{TicketRefusal::Line, row, field, where + message};
    }
    const std::pair<int, const char*> fromGoods[] = {{ColCost, "进价"}, {ColPoints, "积分"}};
    for (const auto& [column, name] : fromGoods) {
      const QString text = cell(row, column).trimmed();
      if (text.isEmpty()) continue;
      const std::optional<double> n = ParseNumber(text);
      if (!n || std::fabs(*n) >= kLargestStoredValue)
        return TicketRefusal{TicketRefusal::Line, row, std::nullopt,
                             QStringLiteral("第%1行商品的%2不是可以保存的数字，请先在商品资料里改正")
                                 .arg(row + 1)
                                 .arg(QString::fromUtf8(name))};
    }
  }
  const QString c =
      nameRefusal(customer, WalkInCustomer, QStringLiteral("客户"), QStringLiteral("客户"), customerExists);
  if (!c.isEmpty()) return TicketRefusal{TicketRefusal::Customer, -1, std::nullopt, c};
  const QString s = nameRefusal(salesperson, DefaultSalesperson, QStringLiteral("销售员"), QStringLiteral("同事"),
                                staffExists);
  if (!s.isEmpty()) return TicketRefusal{TicketRefusal::Salesperson, -1, std::nullopt, s};
  return std::nullopt;
}

TicketRecord Ticket::record() const {
  TicketRecord t;
  t.number = number;
  t.customer = customerToSave();
  t.salesperson = salespersonToSave();
  t.payment = payment;
  for (const Line& line : lines_) {
    const QStringList& c = line.cells;
    t.lines.append({c[ColBarcode], c[ColPrice], c[ColCost], c[ColDiscount], c[ColQuantity], c[ColAmount], c[ColPoints]});
  }
  return t;
}

}  // namespace sk::sales
