#pragma once
// The till's ticket: the one place that holds it. Its number, customer with level, salesperson,
// time, payment kind, whether it is being built or shown, its lines with their values as
// numbers, the line selected and what is being typed into a box of that line; the rules that
// hold for them (what a line value may be, how an edit recomputes the line, the totals, what
// settling refuses) and the record a save writes. The ticket window shows it and changes it only
// through these operations; the payment window and the receipt read it.
#include "sales/TicketSave.h"
#include "ui/ChosenLine.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sk::sales {

// Columns of the line list; the last three are never shown.
enum TicketColumn {
  ColLineNumber = 0,
  ColBarcode,
  ColName,
  ColColour,
  ColSize,
  ColPrice,
  ColDiscount,
  ColQuantity,
  ColAmount,
  ColCost,
  ColPoints,
  ColPointsPerPiece,
  TicketColumnCount
};

inline const QString TicketNumberPrefix = QStringLiteral("NO.");
// What an empty customer or salesperson box is saved as.
inline const QString WalkInCustomer = QStringLiteral("非会员");
inline const QString DefaultSalesperson = QStringLiteral("OK");
inline const QString CashPayment = QStringLiteral("现金");
inline const QString CardPayment = QStringLiteral("刷卡");

// Most pieces of one line, either way (a negative line takes goods back).
constexpr double MaxLineQuantity = 9999;
// The customer and salesperson columns hold this many characters.
constexpr int TicketNameLength = 50;

// "NO." and the number.
QString TicketNumberText(qint64 number);
// The number typed into the ticket number box ("NO." may stand before it), read as every typed
// number is (full-width digits too); nothing for a text that is no whole number above 0.
std::optional<qint64> TypedTicketNumber(const QString& text);
// What the ticket number box says of a text that names no ticket number.
QString TicketNumberRuleText();
// A new ticket takes one above the last ticket of the window and above every number used.
qint64 NewTicketNumber(qint64 lastTicket, qint64 largestUsed);

// The line values the operator types.
enum class LineField { Price, Quantity, Discount, Amount };
QString LineFieldName(LineField field);  // 单价, 数量, 折扣, 金额

// One line of a ticket.
struct TicketLine {
  qint64 id = 0;  // the XSSJ row of a saved line; 0 for a line being sold
  QString barcode, name, colour, size;
  double price = 0, discount = 1, quantity = 1, amount = 0;
  double cost = 0, points = 0, pointsPerPiece = 0;
  double value(LineField field) const;
  bool operator==(const TicketLine&) const = default;
};

// The text of a line value as the line and its box show it.
QString LineValueText(const TicketLine& line, LineField field);
// The texts of the line at row (0-based) in the list's columns; 行号 is its place among the
// lines as they stand. A saved line leaves the hidden ones empty.
QStringList LineCells(const TicketLine& line, int row);

// Why text cannot stand in field of line; empty when it can. Price, quantity and amount are
// whole numbers, as the sales lines keep them; the discount is a factor of 0 to 1. The amount
// lies between 0 and quantity × unit price (or that rounded to whole, as a computed amount
// is), so the discount stays between 0 and 1.
QString CheckLineValue(const TicketLine& line, LineField field, const QString& text);
// A line whose goods carry a value the line cannot keep (from an older file: a price with fen,
// a discount beyond two places): the box of that value and what the cashier is told there when
// the line is added; nothing when the goods' values pass.
struct GoodsValueRefusal {
  LineField field;
  QString message;
};
std::optional<GoodsValueRefusal> CheckGoodsValues(const TicketLine& line);

struct LineEdit {
  TicketLine line;  // the line after the edit; as it was when refused
  QString message;  // the refusal, empty when the edit passed
  bool ok() const { return message.isEmpty(); }
};
// text typed into field of line: the line with the typed value and what follows from it
// (quantity, discount and price give the amount; the amount gives the discount, within 0 to 1;
// quantity and price give the line's points), or the refusal.
LineEdit EditLine(const TicketLine& line, LineField field, const QString& text);

// A goods row as a new line takes it.
struct GoodsForLine {
  QString name, colour, size;
  double price = 0, discount = 1, cost = 0, points = 0;
};
// A line of one piece of the goods.
TicketLine GoodsLine(const QString& barcode, const GoodsForLine& goods);

struct TicketTotals {
  double quantity = 0, amount = 0, undiscounted = 0;
  QString quantityText() const;      // plain number
  QString amountText() const;        // the amount due, whole
  QString undiscountedText() const;  // whole
};

// What settling refuses, and where.
struct TicketRefusal {
  enum Field { Line, Customer, Salesperson };
  Field field = Line;
  int row = -1;                         // Line: the line (0-based)
  std::optional<LineField> lineField;   // Line: its box; none for a value of the goods row
  QString message;
};

// The walk-in customer: no name, or "非会员" however it is typed. He has no level or points.
bool IsWalkInCustomer(const QString& name);

// How a name is spelt in its table when a record has it (names compare without regard to case);
// nothing when none has.
using NameLookup = std::function<std::optional<QString>(const QString&)>;

// A ticket as the sales lines keep it.
struct StoredTicket {
  QString customer, salesperson, time;
  QList<TicketLine> lines;
};

class Ticket {
 public:
  qint64 number() const { return number_; }
  QString numberText() const { return TicketNumberText(number_); }
  bool isEditing() const { return editing_; }
  const QString& customer() const { return customer_; }
  qint64 customerId() const { return customerId_; }
  const QString& customerLevel() const { return customerLevel_; }
  const QString& salesperson() const { return salesperson_; }
  const QString& time() const { return time_; }
  const QString& payment() const { return payment_; }

  // A saved ticket shown, not to be changed (a number without lines shows empty), no line
  // selected.
  void showStored(qint64 number, const StoredTicket& stored);
  // A new ticket being built: no lines, no customer, sold by salesperson; time: when it began.
  void startNew(qint64 number, const QString& time, const QString& salesperson);
  // Built no further: shown as it stands.
  void stopEditing() { editing_ = false; }
  // The save went in under number at time, as its lines keep it.
  void saved(qint64 number, const QString& time);

  // The header as the operator sets it. id: the customer record picked, 0 for a typed name.
  // Another customer leaves the level of none until its own is set (the walk-in customer none
  // at all).
  void setCustomer(const QString& name, qint64 id = 0);
  void setCustomerLevel(const QString& level) { customerLevel_ = level; }
  void setSalesperson(const QString& name) { salesperson_ = name; }
  void setPayment(const QString& kind) { payment_ = kind == CardPayment ? CardPayment : CashPayment; }
  // Names found in their tables take the spelling their records have; others stay as typed.
  void spellNames(const NameLookup& customerNamed, const NameLookup& staffNamed);
  // Empty customer and salesperson become "非会员" and "OK"; names found in their tables take
  // the spelling their records have.
  void settleNames(const NameLookup& customerNamed, const NameLookup& staffNamed);

  int lineCount() const { return int(lines_.size()); }
  const TicketLine& line(int row) const { return lines_.at(row); }
  const QList<TicketLine>& lines() const { return lines_; }
  // Appends a line of one piece and selects it; returns its row.
  int addGoodsLine(const QString& barcode, const GoodsForLine& goods);
  // text typed into field of line row: the line takes it when the rules let it, else stays.
  LineEdit editLine(int row, LineField field, const QString& text);
  // Removes the line; the one that takes its place (else the one before) is selected.
  void removeLine(int row);

  // The line the boxes show and their typing changes; -1 for none.
  int selectedRow() const { return chosen_.row(); }
  // Selects row (-1: none), as a click on it does; what was typed for the line before goes.
  void selectLine(int row);
  // text typed into field of the selected line. Each text is judged against the line as it
  // stood when typing into that box began, so what passed on the way to a refused value
  // ("-0." on the way to "-0.5") does not stay behind: the line takes the text when the rules
  // let it, else goes back to that line and the box keeps the text as refused.
  LineEdit typeIntoLine(LineField field, const QString& text);
  // The operator left field's box (leaving) or pressed Enter in it: the refusal to be said there
  // (empty when the text stood). Leaving drops a refused text, the box shows the line's value
  // again; on Enter it stays to be put right.
  QString finishBox(LineField field, bool leaving);
  // What was typed into field's box is undone: the line is as it was before (a scanner's digits
  // that went into a line box, bound for the barcode box).
  void undoTyping(LineField field);
  // The text of field's box: what was typed into it, else the selected line's value; empty
  // when no line is selected.
  QString boxText(LineField field) const;
  // The box holding a value its line would not take, and why; nothing when none does.
  std::optional<LineField> refusedBox() const;
  QString boxRefusal() const;

  TicketTotals totals() const;

  QString customerToSave() const;
  QString salespersonToSave() const;
  // The first thing that keeps this ticket from being settled: a box holding a refused value
  // (what the operator typed last), a line value out of its rule, a customer or salesperson
  // that no record has (the defaults always may be). Nothing when it can be settled.
  std::optional<TicketRefusal> settleRefusal(const NameLookup& customerNamed, const NameLookup& staffNamed) const;
  TicketRecord record() const;

 private:
  qint64 number_ = 0;
  bool editing_ = false;
  QString customer_;
  qint64 customerId_ = 0;
  QString customerLevel_;
  QString salesperson_;
  QString time_;
  QString payment_ = CashPayment;
  QList<TicketLine> lines_;
  // The selected line and what is typed into its boxes (one box at a time).
  ui::ChosenLine chosen_;
  // The selected line as it stood when typing into the box being typed in began.
  TicketLine typedOver_;
  void select(int row);
};

}  // namespace sk::sales
