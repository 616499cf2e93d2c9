#include "sales/Ticket.h"

#include "platform/text/TypedValues.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/TicketNumbers.h"
#include "stock/GoodsRules.h"

#include <algorithm>
#include <cmath>

namespace sk::sales {

namespace {

// Costs and points come from the goods row, not from a box: beyond this the sales columns
// cannot hold them.
constexpr double kLargestStoredValue = 1e15;

// The sales lines keep whole prices, quantities and amounts: a fraction typed into one of
// these boxes is refused, not rounded away by the save.
values::NumberRule quantityRule() {
  values::NumberRule r;
  r.whole = true;
  r.nonZero = true;
  r.maxMagnitude = MaxLineQuantity;
  r.unit = QStringLiteral("件");
  return r;
}

// The rule of field for line. The amount leaves a discount of 0 to 1: it lies between 0 and
// quantity × price, or that rounded to whole as a computed amount is; with nothing to sell
// (a unit price of 0) it is 0.
values::NumberRule lineRule(const TicketLine& line, LineField field) {
  switch (field) {
    case LineField::Quantity: return quantityRule();
    case LineField::Discount: return stock::GoodsDiscountRule();
    case LineField::Price: {
      values::NumberRule r = stock::GoodsPriceRule();
      r.whole = true;
      return r;
    }
    case LineField::Amount: {
      const double base = line.quantity * line.price;
      const double whole = RoundHalfAway(base, 0);
      return values::WholeNumberRule(std::min({0.0, base, whole}), std::max({0.0, base, whole}));
    }
  }
  return {};
}

bool isDefault(const QString& name, const QString& fallback) {
  return name.isEmpty() || name.compare(fallback, Qt::CaseInsensitive) == 0;
}

// The customer or salesperson as settling sees it; empty when it may be saved.
QString nameRefusal(const QString& typed, const QString& fallback, const QString& field, const QString& kind,
                    const NameLookup& named) {
  const QString name = typed.trimmed();
  if (isDefault(name, fallback)) return {};
  const QString tooLong = values::CheckText(field, name, TicketNameLength, false);
  if (!tooLong.isEmpty()) return tooLong;
  return values::CheckExistingName(field, name, kind, [&named](const QString& n) { return named && named(n); });
}

// A trimmed, non-empty name as it is written: the default as the till writes it, a record's
// name as the record spells it; nothing when neither.
std::optional<QString> recordSpelling(const QString& name, const QString& fallback, const NameLookup& named) {
  if (isDefault(name, fallback)) return fallback;
  return named ? named(name) : std::nullopt;
}

// The name as it is saved: the default for an empty one, else as its record spells it.
QString settledName(const QString& typed, const QString& fallback, const NameLookup& named) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) return fallback;
  return recordSpelling(name, fallback, named).value_or(name);
}

// The name taken as the box will show it: spelt as its record has it; empty or unknown as typed.
QString spelledName(const QString& typed, const QString& fallback, const NameLookup& named) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) return typed;
  return recordSpelling(name, fallback, named).value_or(typed);
}

double wholeAmount(double quantity, double price, double discount) {
  return RoundHalfAway(quantity * price * discount, 0);
}

values::NumberRule ticketNumberRule() {
  values::NumberRule r;
  r.whole = true;
  r.nonZero = true;
  r.min = 0;
  return r;
}

}  // namespace

QString TicketNumberText(qint64 number) { return TicketNumberPrefix + QString::number(number); }

std::optional<qint64> TypedTicketNumber(const QString& typed) {
  QString text = typed.trimmed();
  if (text.startsWith(TicketNumberPrefix, Qt::CaseInsensitive)) text = text.mid(TicketNumberPrefix.size());
  const values::NumberCheck c = values::CheckNumber(QStringLiteral("票号"), text, ticketNumberRule());
  // Beyond 2^53 a double holds no exact whole number: no ticket goes that high.
  if (!c.ok || c.value > 9007199254740992.0) return std::nullopt;
  return static_cast<qint64>(c.value);
}

QString TicketNumberRuleText() { return values::NumberRuleText(QStringLiteral("票号"), ticketNumberRule()); }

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

double TicketLine::value(LineField field) const {
  switch (field) {
    case LineField::Price: return price;
    case LineField::Quantity: return quantity;
    case LineField::Discount: return discount;
    case LineField::Amount: return amount;
  }
  return 0;
}

QString LineValueText(const TicketLine& line, LineField field) { return PlainNumberText(line.value(field)); }

QStringList LineCells(const TicketLine& line, int row) {
  QStringList cells(TicketColumnCount);
  cells[ColLineNumber] = QString::number(row + 1);
  cells[ColBarcode] = line.barcode;
  cells[ColName] = line.name;
  cells[ColColour] = line.colour;
  cells[ColSize] = line.size;
  cells[ColPrice] = LineValueText(line, LineField::Price);
  cells[ColDiscount] = LineValueText(line, LineField::Discount);
  cells[ColQuantity] = LineValueText(line, LineField::Quantity);
  cells[ColAmount] = LineValueText(line, LineField::Amount);
  // A ticket read back carries no cost and points of its own.
  if (line.id == 0) {
    cells[ColCost] = PlainNumberText(line.cost);
    cells[ColPoints] = PlainNumberText(line.points);
    cells[ColPointsPerPiece] = PlainNumberText(line.pointsPerPiece);
  }
  return cells;
}

QString CheckLineValue(const TicketLine& line, LineField field, const QString& text) {
  return values::CheckNumber(LineFieldName(field), text, lineRule(line, field)).message;
}

std::optional<GoodsValueRefusal> CheckGoodsValues(const TicketLine& line) {
  if (std::isfinite(line.price) && line.price != std::floor(line.price)) {
    const QString rule = values::NumberRuleText(LineFieldName(LineField::Price), lineRule(line, LineField::Price));
    return GoodsValueRefusal{LineField::Price, QStringLiteral("这件商品的售价是%1元，不是整数；%2，请输入整数单价")
                                                   .arg(PlainNumberText(line.price), rule)};
  }
  for (LineField field : {LineField::Price, LineField::Discount}) {
    const values::NumberRule rule = lineRule(line, field);
    if (values::CheckNumberValue(LineFieldName(field), line.value(field), rule).isEmpty()) continue;
    return GoodsValueRefusal{field, QStringLiteral("这件商品的%1是%2，不能这样卖；%3，请输入%1")
                                        .arg(LineFieldName(field), PlainNumberText(line.value(field)),
                                             values::NumberRuleText(LineFieldName(field), rule))};
  }
  return std::nullopt;
}

LineEdit EditLine(const TicketLine& line, LineField field, const QString& text) {
  LineEdit edit{line, CheckLineValue(line, field, text)};
  if (!edit.ok()) return edit;
  TicketLine& l = edit.line;
  const double typed = values::ParseTypedNumber(text).value_or(0);
  switch (field) {
    case LineField::Quantity:
      l.quantity = typed;
      l.amount = wholeAmount(typed, l.price, l.discount);
      l.points = RoundHalfAway(l.pointsPerPiece * typed, 0);
      break;
    case LineField::Discount:
      l.discount = typed;
      l.amount = wholeAmount(l.quantity, l.price, typed);
      break;
    case LineField::Amount: {
      l.amount = typed;
      // With quantity × price 0 there is no discount to derive; the line keeps its own.
      const double base = l.quantity * l.price;
      if (base != 0 && std::isfinite(base)) {
        // Beyond 0 to 1 only by the rounding of a whole amount: the line keeps the full discount.
        l.discount = std::clamp(RoundHalfAway(typed / base, 2), 0.0, 1.0);
      }
      break;
    }
    case LineField::Price:
      // A new price keeps the discount: the amount follows it, the points stay per piece × quantity.
      l.price = typed;
      l.amount = wholeAmount(l.quantity, typed, l.discount);
      l.points = RoundHalfAway(l.pointsPerPiece * l.quantity, 0);
      break;
  }
  return edit;
}

TicketLine GoodsLine(const QString& barcode, const GoodsForLine& goods) {
  TicketLine l;
  l.barcode = barcode;
  l.name = goods.name;
  l.colour = goods.colour;
  l.size = goods.size;
  l.price = goods.price;
  l.discount = goods.discount;
  l.quantity = 1;
  l.amount = wholeAmount(1, goods.price, goods.discount);
  // The sales lines keep whole costs and points: the line holds them as they will be saved.
  l.cost = RoundHalfAway(goods.cost, 0);
  l.points = RoundHalfAway(goods.points, 0);  // one piece: the points per piece
  l.pointsPerPiece = goods.points;
  return l;
}

QString TicketTotals::quantityText() const { return PlainNumberText(quantity); }
QString TicketTotals::amountText() const { return FixedText(amount, 0); }
QString TicketTotals::undiscountedText() const { return FixedText(undiscounted, 0); }

bool IsWalkInCustomer(const QString& name) { return isDefault(name.trimmed(), WalkInCustomer); }

void Ticket::showStored(qint64 number, const StoredTicket& stored) {
  number_ = number;
  editing_ = false;
  customer_ = stored.customer;
  customerId_ = 0;
  customerLevel_.clear();
  salesperson_ = stored.salesperson;
  time_ = stored.time;
  lines_ = stored.lines;
  select(-1);
}

void Ticket::startNew(qint64 number, const QString& time, const QString& salesperson) {
  number_ = number;
  editing_ = true;
  customer_.clear();
  customerId_ = 0;
  customerLevel_.clear();
  salesperson_ = salesperson;
  time_ = time;
  lines_.clear();
  select(-1);
}

void Ticket::saved(qint64 number, const QString& time) {
  number_ = number;
  time_ = time;
  editing_ = false;
  chosen_.dropAll();
}

void Ticket::setCustomer(const QString& name, qint64 id) {
  // A level belongs to its customer: another name shows none until its own is read.
  if (name != customer_) customerLevel_ = IsWalkInCustomer(name) ? QString() : PointsLevel{}.text();
  customer_ = name;
  customerId_ = id;
}

void Ticket::spellNames(const NameLookup& customerNamed, const NameLookup& staffNamed) {
  customer_ = spelledName(customer_, WalkInCustomer, customerNamed);
  salesperson_ = spelledName(salesperson_, DefaultSalesperson, staffNamed);
}

void Ticket::settleNames(const NameLookup& customerNamed, const NameLookup& staffNamed) {
  customer_ = settledName(customer_, WalkInCustomer, customerNamed);
  salesperson_ = settledName(salesperson_, DefaultSalesperson, staffNamed);
}

int Ticket::addGoodsLine(const QString& barcode, const GoodsForLine& goods) {
  lines_.append(GoodsLine(barcode, goods));
  select(lineCount() - 1);
  return lineCount() - 1;
}

LineEdit Ticket::editLine(int row, LineField field, const QString& text) {
  if (row < 0 || row >= lineCount()) return {};
  LineEdit e = EditLine(lines_[row], field, text);
  if (e.ok()) lines_[row] = e.line;
  return e;
}

void Ticket::removeLine(int row) {
  if (row < 0 || row >= lineCount()) return;
  lines_.removeAt(row);
  select(std::min(row, lineCount() - 1));
}

void Ticket::select(int row) { chosen_.choose(row >= 0 && row < lineCount() ? row : -1); }

void Ticket::selectLine(int row) {
  if (row != chosen_.row()) select(row);
}

LineEdit Ticket::typeIntoLine(LineField field, const QString& text) {
  const int row = chosen_.row();
  if (!editing_ || row < 0) return {{}, QStringLiteral("请先在列表里选中一行，再输入") + LineFieldName(field)};
  const int box = int(field);
  TicketLine& line = lines_[row];
  // Typing goes on in the box it began in; another box starts anew from the line as it stands.
  if (!chosen_.isTyped(box)) {
    chosen_.dropAll();
    typedOver_ = line;
  }
  LineEdit e = EditLine(typedOver_, field, text);
  line = e.ok() ? e.line : typedOver_;
  chosen_.type(box, text, e.message);
  return e;
}

QString Ticket::finishBox(LineField field, bool leaving) { return chosen_.finish(int(field), leaving); }

void Ticket::undoTyping(LineField field) {
  if (!chosen_.isTyped(int(field)) || chosen_.row() < 0) return;
  lines_[chosen_.row()] = typedOver_;
  chosen_.drop(int(field));
}

QString Ticket::boxText(LineField field) const {
  if (chosen_.row() < 0) return {};
  if (chosen_.isTyped(int(field))) return chosen_.text(int(field));
  return LineValueText(lines_[chosen_.row()], field);
}

std::optional<LineField> Ticket::refusedBox() const {
  if (const std::optional<int> f = chosen_.refusedField()) return LineField(*f);
  return std::nullopt;
}

QString Ticket::boxRefusal() const {
  const std::optional<LineField> f = refusedBox();
  return f ? chosen_.refusal(int(*f)) : QString();
}

TicketTotals Ticket::totals() const {
  TicketTotals t;
  for (const TicketLine& l : lines_) {
    t.quantity += l.quantity;
    t.amount += l.amount;
    t.undiscounted += l.quantity * l.price;
  }
  return t;
}

QString Ticket::customerToSave() const { return settledName(customer_, WalkInCustomer, {}); }
QString Ticket::salespersonToSave() const { return settledName(salesperson_, DefaultSalesperson, {}); }

std::optional<TicketRefusal> Ticket::settleRefusal(const NameLookup& customerNamed,
                                                   const NameLookup& staffNamed) const {
  if (const std::optional<LineField> box = refusedBox())
    return TicketRefusal{TicketRefusal::Line, chosen_.row(), box, boxRefusal()};
  for (int row = 0; row < lineCount(); ++row) {
    const QString where = QStringLiteral("第%1行的").arg(row + 1);
    const TicketLine& l = lines_[row];
    for (LineField field : {LineField::Price, LineField::Quantity, LineField::Discount, LineField::Amount}) {
      const QString message = values::CheckNumberValue(LineFieldName(field), l.value(field), lineRule(l, field));
      if (!message.isEmpty()) return TicketRefusal{TicketRefusal::Line, row, field, where + message};
    }
    const std::pair<double, const char*> fromGoods[] = {{l.cost, "进价"}, {l.points, "积分"}};
    for (const auto& [value, name] : fromGoods)
      if (!std::isfinite(value) || std::fabs(value) >= kLargestStoredValue)
        return TicketRefusal{TicketRefusal::Line, row, std::nullopt,
                             QStringLiteral("第%1行商品的%2不是可以保存的数字，请先在商品资料里改正")
                                 .arg(row + 1)
                                 .arg(QString::fromUtf8(name))};
  }
  const QString c =
      nameRefusal(customer_, WalkInCustomer, QStringLiteral("客户"), QStringLiteral("客户"), customerNamed);
  if (!c.isEmpty()) return TicketRefusal{TicketRefusal::Customer, -1, std::nullopt, c};
  const QString s = nameRefusal(salesperson_, DefaultSalesperson, QStringLiteral("销售员"), QStringLiteral("同事"),
                                staffNamed);
  if (!s.isEmpty()) return TicketRefusal{TicketRefusal::Salesperson, -1, std::nullopt, s};
  return std::nullopt;
}

TicketRecord Ticket::record() const {
  TicketRecord t;
  t.number = number_;
  t.customer = customerToSave();
  t.salesperson = salespersonToSave();
  t.payment = payment_;
  for (const TicketLine& l : lines_)
    t.lines.append({l.barcode, l.price, l.cost, l.discount, l.quantity, l.amount, l.points});
  return t;
}

}  // namespace sk::sales
