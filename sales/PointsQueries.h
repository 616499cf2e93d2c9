#pragma once
// The query of the members' points list: the journal rows (JFGL), the points that sales earn
// (the amount of each sales line of XSSJ) or both, for a period and, when one is named, one
// member. Every value is bound; periods are ranges of the stored date text.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace sk::sales {

// The kinds (组合框1) and periods (组合框3) of the points list, as its boxes number them.
enum PointsKind { AllPoints = 0, SalesPoints = 1, OtherPoints = 2 };
enum PointsPeriod { Today = 0, ThisMonth = 1, ThisYear = 2, AllTime = 3, Custom = 4 };

// The query of the list for a kind, a period (Custom: from..to, both days whole) and a member
// (empty: every member).
struct PointsListQuery {
  QString sql;
  QVariantList args;
  QString orderBy;
  QString countSql;        // the rows counted faster (both kinds together), same values
  QString reverseOrderBy;  // orderBy turned round, for the pages read from the end
};
PointsListQuery BuildPointsListQuery(int kind, int period, const QDate& from, const QDate& to,
                                     const QString& member, const QDate& today);

}  // namespace sk::sales
