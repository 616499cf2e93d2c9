#pragma once
// The till's ticket without its widgets: its number, customer, salesperson, time, payment kind
// and lines, and the rules that hold for them: what a line's boxes accept, how an edit
// recomputes the line, the totals, the numbers a ticket takes and what settling refuses. The
// ticket window shows it, the payment window settles it and the receipt prints it.
#include "sales/TicketSave.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sk::sales {

// Columns of a line (the line list's columns); the last three are never shown.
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
// The number typed into the ticket number box ("NO." may stand before it); 0 for no number.
qint64 TypedTicketNumber(const QString& text);
// A new ticket takes one above the last ticket of the window and above every number used.
qint64 NewTicketNumber(qint64 lastTicket, qint64 largestUsed);

// The line boxes the operator types into.
enum class LineField { Price, Quantity, Discount, Amount };
QString LineFieldName(LineField field);  // 单价, 数量, 折扣, 金额

// One line's values as texts, as its boxes show them.
struct LineValues {
  QString price, discount, quantity, amount, points, pointsPerPiece;
};

// A typed number as a line keeps it: as typed where that reads back as the same number, else in
// plain digits (full-width digits, say). Text that is no number stays as it is.
QString TypedNumberText(const QString& typed);

// Why text cannot stand in field of line; empty when it can. The amount must leave the
// discount between 0 and 1: it lies between 0 and quantity × unit price (or that rounded to
// whole, as a computed amount is).
QString CheckLineValue(const LineValues& line, LineField field, const QString& text);

struct LineEdit {
  LineValues values;  // the line after the edit; as it was when refused
  QString message;    // the refusal, empty when the edit passed
  bool ok() const { return message.isEmpty(); }
};
// text typed into field of line: the line with the typed value and what follows from it
// (quantity, discount and price give the amount; the amount gives the discount, within 0 to 1;
// quantity and price give the line's points), or the refusal.
LineEdit EditLine(const LineValues& line, LineField field, const QString& text);

// A goods row as a new line takes it.
struct GoodsForLine {
  QString name, colour, size, price, discount, cost, points;
};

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

class Ticket {
 public:
  qint64 number = 0;
  QString customer;       // as typed; empty means the walk-in customer
  QString customerLevel;  // the customer's level symbols and points, as shown
  QString salesperson;    // as typed; empty means the default
  QString time;
  QString payment = CashPayment;

  QString numberText() const { return TicketNumberText(number); }

  int lineCount() const { return int(lines_.size()); }
  QString cell(int row, int column) const;
  QStringList lineCells(int row) const;
  qint64 lineId(int row) const;  // the XSSJ row of a saved line; 0 for a new one
  void clearLines();
  // A line of one piece of the goods; returns its row. Its number follows the lines before it.
  int addGoodsLine(const QString& barcode, const GoodsForLine& goods);
  // A line read back from a saved ticket.
  int addSavedLine(const QStringList& cells, qint64 id);
  void removeLine(int row);
  LineValues lineValues(int row) const;
  void storeLine(int row, const LineValues& values);

  TicketTotals totals() const;

  QString customerToSave() const;
  QString salespersonToSave() const;
  // The first thing that keeps this ticket from being settled: a line value out of its rule,
  // a customer or salesperson that does not exist (the defaults always do). Nothing when it
  // can be settled.
  std::optional<TicketRefusal> settleRefusal(const std::function<bool(const QString&)>& customerExists,
                                             const std::function<bool(const QString&)>& staffExists) const;
  TicketRecord record() const;

 private:
  struct Line {
    QStringList cells;
    qint64 id = 0;
  };
  QList<Line> lines_;
};

}  // namespace sk::sales
