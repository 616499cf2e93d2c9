#include "sales/PointsQueries.h"

#include "platform/db/Connection.h"

namespace sk::sales {

namespace {

// Where the rows come from: the journal and the sales lines, with the fields in the list's
// order and the columns of the date and of the member.
struct Source {
  const char* table;
  const char* fields;
  const char* date;
  const char* member;
};
const Source kJournal{"JFGL", "ID,RQ,SM,JF,MC,CZY", "RQ", "MC"};
const Source kSales{"XSSJ", "ID,XSRQ,'消费积分' as SM,JE,KHXM,TSXM", "XSRQ", "KHXM"};  // a sale's amount is its points

QString day(const QDate& d) { return db::toDbDate(d); }

// The WHERE clause of one source (empty for none), its values appended to args.
QString whereOf(const Source& s, int period, const QDate& from, const QDate& to, const QString& member,
                const QDate& today, QVariantList& args) {
  const QString date = QString::fromUtf8(s.date);
  QStringList conditions;
  // Each period is a range of stored date texts, from its first moment up to the next one.
  auto range = [&](const QDate& first, const QDate& next) {
    conditions << date + QStringLiteral(" >= ? and ") + date + QStringLiteral(" < ?");
    args << day(first) << day(next);
  };
  switch (period) {
    case Today: range(today, today.addDays(1)); break;
    case ThisMonth: {
      const QDate first(today.year(), today.month(), 1);
      range(first, first.addMonths(1));
      break;
    }
    case ThisYear: range(QDate(today.year(), 1, 1), QDate(today.year() + 1, 1, 1)); break;
    case Custom:
      // The last day whole: up to and including midnight at the start of the day after it.
      conditions << date + QStringLiteral(" between ? and ?");
      args << day(from) << day(to.addDays(1));
      break;
    default: break;
  }
  if (!member.isEmpty()) {
    conditions << QString::fromUtf8(s.member) + QStringLiteral(" = ?");
    args << member;
  }
  return conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

QString selectOf(const Source& s, const QString& where) {
  return QStringLiteral("select ") + QString::fromUtf8(s.fields) + QStringLiteral(" from ") +
         QString::fromUtf8(s.table) + where;
}

}  // namespace


PointsListQuery BuildPointsListQuery(int kind, int period, const QDate& from, const QDate& to,
                                     const QString& member, const QDate& today) {
  PointsListQuery q;
  if (kind == SalesPoints || kind == OtherPoints) {
    const Source& s = kind == SalesPoints ? kSales : kJournal;
    q.sql = selectOf(s, whereOf(s, period, from, to, member, today, q.args));
    q.orderBy = QString::fromUtf8(s.date) + QStringLiteral(" desc, ID desc");
    q.reverseOrderBy = QString::fromUtf8(s.date) + QStringLiteral(" asc, ID asc");
    return q;
  }
  // Both, as the view V_JFSJ unites them, written out so that each part reads its own index
  // in date order and the two are merged; counted part by part.
  const QString journalWhere = whereOf(kJournal, period, from, to, member, today, q.args);
  const QString salesWhere = whereOf(kSales, period, from, to, member, today, q.args);
  q.sql = selectOf(kJournal, journalWhere) + QStringLiteral(" union all ") + selectOf(kSales, salesWhere);
  q.countSql = QStringLiteral("select (select count(*) from JFGL") + journalWhere +
               QStringLiteral(") + (select count(*) from XSSJ") + salesWhere + QStringLiteral(")");
  // The two parts' IDs can meet: the other columns order the rare pair that shares the time too.
  q.orderBy = QStringLiteral("RQ desc, ID desc, SM desc, JF desc, MC desc, CZY desc");
  q.reverseOrderBy = QStringLiteral("RQ asc, ID asc, SM asc, JF asc, MC asc, CZY asc");
  return q;
}

}  // namespace sk::sales
