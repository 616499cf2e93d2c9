#pragma once
// The query of the members' points list: the journal rows (JFGL), the points that sales earn
// (the amount of each sales line of XSSJ) or both, for a period and, when one is named, one
// member. Every value is bound; periods are ranges of the stored date text.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace sk::sales {

// The query of the list for a kind (0 全部显示, 1 消费积分, 2 其他积分), a period (0 今天, 1 当月,
// 2 今年, 3 全部, 4 自定义 from..to, both days whole) and a member (empty: every member).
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
