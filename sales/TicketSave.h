#pragma once
// Writing a settled ticket: one XSSJ row per line, all in one transaction and all with the one
// time of the save. Every insert is checked; the first failure rolls the whole ticket back, so a
// ticket is saved completely or not at all. The number is settled inside the same transaction: one used meanwhile (a restore,
// another program on the file) gives way to the next free one.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "sales/Clock.h"

namespace sk::db {
class Connection;
}

namespace sk::sales {

// One line as the sales lines keep it.
struct SavedLine {
  QString barcode;
  double price = 0, cost = 0, discount = 1, quantity = 0, amount = 0, points = 0;
};

struct TicketRecord {
  qint64 number = 0;
  QString customer;     // "非会员" for a walk-in sale
  QString salesperson;  // "OK" when none was chosen
  QString payment;      // "现金" or "刷卡"
  QList<SavedLine> lines;
};

// What a save wrote: the number the lines went in under (the ticket's, or the next free one
// when that has been used meanwhile) and their time, as the sales lines keep it.
struct SavedTicket {
  qint64 number = 0;
  QString time;
};

// False when nothing was saved; the connection's lastError() then says why. `now` gives the
// time of the save, taken once for all its lines.
bool SaveTicketLines(db::Connection& db, const TicketRecord& ticket,
                     const std::function<QDateTime()>& now = &CurrentDateTime, SavedTicket* saved = nullptr);

}  // namespace sk::sales
