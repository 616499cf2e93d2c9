#pragma once
// The cash drawer reckoned in entries of QXGL: each entry records the takings since the
// entry before (the amounts of the tickets numbered above that entry's XSPH), the balance the
// entry before left, the money taken out (negative) or put in, the balance after it and the
// largest ticket number it counted. The drawer holds the newest entry's balance plus the
// takings since. A sale writes nothing here; no entry and no sale read as 0.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <optional>

namespace sk::db {
class Connection;
}

namespace sk::sales {

// Amounts of money are kept to the fen: a balance adds its amounts without a binary tail
// (14132.45 − 0.07 is 14132.38, taking all a drawer holds leaves exactly 0).
double DrawerMoney(double v);

struct CashDrawerBalance {
  qint64 lastEntry = 0;    // ID of the newest entry (0: none yet)
  double lastBalance = 0;  // SYZJ of the newest entry
  qint64 lastTicket = 0;   // XSPH of the newest entry
  qint64 ticket = 0;       // the largest ticket number when it was read: the takings count up to it
  double income = 0;       // the takings of the tickets above lastTicket up to ticket
  double cash() const { return DrawerMoney(lastBalance + income); }
  // What the drawer holds after moving `moved` (negative: taken out).
  double after(double moved) const { return DrawerMoney(cash() + moved); }
  bool operator==(const CashDrawerBalance&) const = default;
};

// The position of the drawer now, whatever period the list shows; nothing when the entries or
// the takings could not be read (the connection's error says why).
std::optional<CashDrawerBalance> ReadCashDrawerBalance(db::Connection& db);

// Records an entry moving `moved` (negative: taken out) at `when` from the position `shown`,
// which the entry stores as it is: its takings, the balance before, its ticket number and the
// balance after. A sale numbered above shown.ticket is counted by the next entry. Should the
// drawer have changed since shown was read (another entry, sales lines deleted), nothing is
// written and *now gets the position as it is now.
enum class CashDrawerSave { Saved, Changed, Failed };  // Failed: the connection's error says why
CashDrawerSave SaveCashDrawerEntry(db::Connection& db, const CashDrawerBalance& shown, double moved,
                                   const QString& remark, const QDateTime& when, CashDrawerBalance* now = nullptr);

// The periods of 组合框3.
enum CashDrawerPeriod { DrawerToday = 0, DrawerThisMonth, DrawerThisYear, DrawerAll, DrawerCustom };
// The condition on RQ (without "where"; empty for every entry), values appended to args. A
// custom period covers the whole days from `from` to `to`.
QString CashDrawerPeriodCondition(int period, const QDate& today, const QDate& from, const QDate& to,
                                  QVariantList& args);
// The entries of a period as the list shows them (ID, RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ),
// values appended to args; newest first in CashDrawerListOrder.
QString CashDrawerListQuery(int period, const QDate& today, const QDate& from, const QDate& to, QVariantList& args);
inline const QString CashDrawerListOrder = QStringLiteral("RQ desc, ID desc");

}  // namespace sk::sales
