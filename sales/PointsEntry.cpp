#include "sales/PointsEntry.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/TicketNumbers.h"

#include <cmath>
#include <optional>

namespace sk::sales {

namespace {

const QString kRedemption = QStringLiteral("积分兑换");

PointsResult refused(PointsResult::Field field, const QString& message) {
  PointsResult r;
  r.field = field;
  r.message = message;
  return r;
}

PointsResult databaseFailure() {
  PointsResult r;
  r.databaseError = true;
  return r;
}

PointsResult saved() {
  PointsResult r;
  r.saved = true;
  return r;
}

std::optional<double> positive(const QString& text) {
  const std::optional<double> v = ParseNumber(text);
  if (!v || *v <= 0) return std::nullopt;
  return v;
}

std::optional<double> nonZero(const QString& text) {
  const std::optional<double> v = ParseNumber(text);
  if (!v || *v == 0) return std::nullopt;
  return v;
}

// The refusal when member owns fewer than needed points, else nothing.
std::optional<PointsResult> lacksPoints(const QString& member, double needed, PointsResult::Field field) {
  const double owned = ReadPointsLevel(member).points;
  if (owned + 1e-9 >= needed) return std::nullopt;
  return refused(field, QStringLiteral("【") + member + QStringLiteral("】的积分不够！拥有积分：") +
                            PlainNumberText(owned) + QStringLiteral("，需要积分：") + PlainNumberText(needed) +
                            QStringLiteral("。"));
}

bool insertJournalRow(const QString& text, double points, const QString& member) {
  return app().DbConnection.execute(QStringLiteral("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, ?, ?, ?, ?)"),
                                    {db::toDbDateTime(CurrentDateTime()), text, points, member,
                                     app().CurrentOperatorName});
}

}  // namespace

QString TransferDebitText(const QString& to) { return QStringLiteral("转积分给[") + to + QStringLiteral("]"); }
QString TransferCreditText(const QString& from) {
  return QStringLiteral("从[") + from + QStringLiteral("]那转入积分");
}

PointsResult SavePointsRedemption(const PointsRedemption& e) {
  if (CountRows(QStringLiteral("SPSJ"), QStringLiteral("TM = ?"), {e.barcode}) < 1)
    return refused(PointsResult::Goods, QStringLiteral("没有此商品，请检查商品信息！"));
  const std::optional<double> quantity = positive(e.quantity);
  if (!quantity) return refused(PointsResult::Quantity, QStringLiteral("数量必须是大于0的数字，请重新填写！"));
  const std::optional<double> typed = nonZero(e.points);
  if (!typed) return refused(PointsResult::Points, QStringLiteral("所需积分必须是不为0的数字，请重新填写！"));
  const double points = std::fabs(*typed);
  if (auto r = lacksPoints(e.member, points, PointsResult::Points)) return *r;

  auto& db = app().DbConnection;
  db::Transaction t(db);
  if (!t.isActive()) return databaseFailure();
  // The document number is taken inside the transaction, so no other line takes it meanwhile.
  const long long number = QueryMaxValue(QStringLiteral("CKSJ"), QStringLiteral("PH")) + 1;
  if (!db.execute(QStringLiteral("insert into CKSJ (RQ, TM, PH, SL, GYSXM, DJLX) values (?, ?, ?, ?, ?, ?)"),
                  {db::toDbDateTime(CurrentDateTime()), e.barcode, number, -*quantity, e.member, kRedemption}) ||
      !insertJournalRow(kRedemption, -points, e.member) || !t.commit())
    return databaseFailure();
  return saved();
}

PointsResult SavePointsAdjustment(const PointsAdjustment& e) {
  const std::optional<double> points = nonZero(e.points);
  if (!points) return refused(PointsResult::Points, QStringLiteral("增减积分必须是不为0的数字，请重新填写！"));
  if (*points < 0)
    if (auto r = lacksPoints(e.member, -*points, PointsResult::Points)) return *r;
  auto& db = app().DbConnection;
  db::Transaction t(db);
  if (!t.isActive() || !insertJournalRow(e.reason, *points, e.member) || !t.commit()) return databaseFailure();
  return saved();
}

PointsResult SavePointsTransfer(const PointsTransfer& e) {
  // Names compare as the tables do, without regard to case.
  if (e.from.compare(e.to, Qt::CaseInsensitive) == 0)
    return refused(PointsResult::Receiver, QStringLiteral("转出客户和转入客户是同一个人，不能自己转给自己！"));
  const std::optional<double> amount = positive(e.amount);
  if (!amount) return refused(PointsResult::Amount, QStringLiteral("转账金额必须是大于0的数字，请重新填写！"));
  if (auto r = lacksPoints(e.from, *amount, PointsResult::Amount)) return *r;
  auto& db = app().DbConnection;
  db::Transaction t(db);
  if (!t.isActive() || !insertJournalRow(TransferDebitText(e.to), -*amount, e.from) ||
      !insertJournalRow(TransferCreditText(e.from), *amount, e.to) || !t.commit())
    return databaseFailure();
  return saved();
}

}  // namespace sk::sales
