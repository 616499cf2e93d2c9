#pragma once
// The version of the shop database's schema (PRAGMA user_version) and the step that brings a
// file written by an older version of the program up to it.
#include <QString>

namespace sk::db {
class Connection;
}

namespace sk {

// The schema this program builds and reads; frame/data/schema.sql sets the same number.
// 1: covering indexes and the stock views; 2: the index on CKSJ.PH; 3: the index on XSSJ.PH;
// 4: ZDPH (the ticket numbers used) with its triggers, the index on XSSJ.XSRQ;
// 5: the points journal's indexes by date and by member; 6: the index on PDSJ.PH;
// 7: the statistics' sums in the index on XSSJ.XSRQ; 8: the same index in date and ID order,
// so lists newest first page through it without sorting the lines of one time;
// 9: PDSJ.KCS keeps a fractional book stock (REAL); 10: the stock views round to the stock's
// three decimals, the sales lists' 利润 is the amount less the cost.
inline constexpr int kSchemaVersion = 10;

// The version stored in the open database (0 for files written before versions existed).
int SchemaVersion(db::Connection& c);

enum class SchemaUpgrade {
  Current,   // already this version: nothing done
  Upgraded,  // was older: now equal to a fresh database in views, triggers, indexes, version
  Newer,     // written by a newer program: left untouched
  Failed,    // the upgrade could not be made: rolled back, the file is as it was
};

// In one transaction: the tables added since the first version that the file lacks are
// created and given their rows from what the file holds, the tables whose columns changed type
// since are built anew in the blank database's form with their rows and autonumbers as they
// were, every view and trigger of the blank database that the file lacks or holds in another
// form is replaced, every index is added or rebuilt the same way, default rows a version changed
// take the new form where the file still holds them exactly in the old one (with the saved
// searches made from them), and the version is set. Other rows are not touched. error (when
// given) says why it failed, in Chinese.
SchemaUpgrade UpgradeSchema(db::Connection& c, QString* error = nullptr);

// A table that files of the first version lack (the upgrade creates it); name in any case.
bool IsTableAddedSinceFirstVersion(const QString& name);

// Shown when data.mdb comes from a newer program.
QString newerDatabaseMessage();
// Shown when an older data.mdb could not be brought up to this version: why (in Chinese), and
// what waits for the upgrade. The program goes on with the file as it was.
QString upgradeFailedMessage(const QString& reason);

}  // namespace sk
