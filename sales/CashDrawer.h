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

namespace sk::db {
class Connection;
}

namespace sk::sales {

struct CashDrawerBalance {
  double lastBalance = 0;  // SYZJ of the newest entry
  qint64 lastTicket = 0;   // XSPH of the newest entry
  double income = 0;       // the takings since
  double cash() const { return lastBalance + income; }
};

// The position of the drawer now, whatever period the list shows.
CashDrawerBalance ReadCashDrawerBalance(db::Connection& db);

// Records an entry moving `moved` (negative: taken out) at `when`. The takings, the balance
// before and the ticket number it counts up to are read together inside the save, so a sale
// made after the drawer was last shown is counted by this entry and by no other. False with
// the connection's error when nothing was saved; *saved gets what was stored.
struct SavedCashDrawerEntry {
  double income = 0, lastBalance = 0, moved = 0, balance = 0;
  qint64 ticket = 0;
};
bool SaveCashDrawerEntry(db::Connection& db, double moved, const QString& remark, const QDateTime& when,
                         SavedCashDrawerEntry* saved = nullptr);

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
