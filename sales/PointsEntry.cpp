/*
 * Checks and saves the three points entries. Each Save function reads the owned points through
 * ReadPointsLevel (for a transfer, the giver's alone), runs the matching Check function with them
 * and returns its refusal before any statement. A passing entry then opens one transaction and
 * chains its inserts and the commit with ||, so the first failing statement skips the rest and the
 * result is a database failure. The Check functions stop at the first refused field, in the order
 * the windows show them, and name that field in the result. Each number rule is built once, as a
 * function-local static.
 */
#include "sales/PointsEntry.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/text/NumberText.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/RememberedSalesperson.h"
#include "sales/TicketNumbers.h"
#include "stock/GoodsRules.h"

#include <optional>

namespace sk::sales {

namespace {

// Used both as the stock line's kind (DJLX) and as the text of its journal row.
const QString kRedemption = QStringLiteral("积分兑换");

// The checks' ok() tests only the message, so a refusal carries it; saved and databaseError stay
// false.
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

// nonZero with min 0 makes 1 the least whole value; a min left empty lets maxMagnitude bound both
// signs, as PointsRule does.
values::NumberRule wholeRule(bool nonZero, std::optional<double> min, double maxMagnitude, const QString& unit) {
  values::NumberRule r;
  r.whole = true;
  r.nonZero = nonZero;
  r.min = min;
  r.maxMagnitude = maxMagnitude;
  r.unit = unit;
  return r;
}

// The refusal when name is no customer's, else nothing.
std::optional<PointsResult> noCustomer(const QString& field, const QString& name, PointsResult::Field at) {
  // An empty message from CheckExistingName means the name passed IsCustomer.
  const QString message = values::CheckExistingName(field, name, QStringLiteral("客户"), IsCustomer);
  if (message.isEmpty()) return std::nullopt;
  return refused(at, message);
}

// A name too long for the journal row's text is cut short, marked with "…".
QString journalText(const QString& before, const QString& name, const QString& after) {
  // Room is what JFGL.SM leaves once the fixed words are counted: "转积分给[" (5) and "]" (1) leave
  // 44, so a 60-character name becomes its first 43 characters and "…", 50 in all.
  const int room = PointsReasonLength - values::CharacterCount(before + after);
  if (values::CharacterCount(name) <= room) return before + name + after;
  return before + values::FirstCharacters(name, room - 1) + QStringLiteral("…") + after;
}

// The refusal when member owns fewer than needed points, else nothing.
std::optional<PointsResult> lacksPoints(const QString& member, double owned, double needed, PointsResult::Field field) {
  // The small margin lets owned points that sum, as doubles can, a hair under the needed whole
  // number still count as enough.
  if (owned + 1e-9 >= needed) return std::nullopt;
  return refused(field, QStringLiteral("【") + member + QStringLiteral("】的积分不够！拥有积分：") +
                            PlainNumberText(owned) + QStringLiteral("，需要积分：") + PlainNumberText(needed) +
                            QStringLiteral("。"));
}

// The words on a transfer's fee; none without one.
QString feeWords(const QString& words, double fee) { return fee > 0 ? words + values::NumberText(fee) : QString(); }

// Stamps the current time and operator; points are signed, a negative value taking off. A false
// return makes the callers stop before the commit.
bool insertJournalRow(const QString& text, double points, const QString& member) {
  return app().DbConnection.execute(QStringLiteral("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, ?, ?, ?, ?)"),
                                    {db::toDbDateTime(CurrentDateTime()), text, points, member,
                                     app().CurrentOperatorName});
}

}  // namespace

const values::NumberRule& RedeemQuantityRule() {
  // With min 0 and zero refused: 1 to 9999 whole pieces.
  static const values::NumberRule rule = wholeRule(true, 0.0, 9999, QStringLiteral("件"));
  return rule;
}

const values::NumberRule& PointsRule() {
  // No minimum: negative adjustments pass, bounded by the magnitude alone.
  static const values::NumberRule rule = wholeRule(true, std::nullopt, 9999999, QStringLiteral("分"));
  return rule;
}

const values::NumberRule& RedeemPointsRule() {
  static const values::NumberRule rule = wholeRule(true, 0.0, 9999999, QStringLiteral("分"));
  return rule;
}

const values::NumberRule& TransferAmountRule() {
  static const values::NumberRule rule = wholeRule(true, 0.0, 9999999, QStringLiteral("分"));
  return rule;
}

const values::NumberRule& TransferFeeRule() {
  static const values::NumberRule rule = [] {
    // Zero is allowed here and an empty box counts as 0, so a transfer needs no fee.
    values::NumberRule r = wholeRule(false, 0.0, 9999999, QStringLiteral("分"));
    r.emptyIsZero = true;
    return r;
  }();
  return rule;
}

// Given at the fee box when the fee equals or exceeds the amount, leaving nothing to arrive.
QString TransferFeeTooHighText() { return QStringLiteral("手续费必须小于转账金额"); }

QString TransferDebitText(const QString& to, double fee) {
  // The fee words sit in the fixed part after the name, so only the name is ever shortened.
  return journalText(QStringLiteral("转积分给["), to, QStringLiteral("]") + feeWords(QStringLiteral("，含手续费"), fee));
}
QString TransferCreditText(const QString& from, double fee) {
  return journalText(QStringLiteral("从["), from, QStringLiteral("]那转入积分") + feeWords(QStringLiteral("，已扣手续费"), fee));
}

namespace {

// The points of an entry by their rule and, owned given, against what the member owns.
PointsCheck redemptionPoints(const QString& member, const QString& points, std::optional<double> owned) {
  PointsCheck c;
  const values::NumberCheck typed = values::CheckNumber(QStringLiteral("所需积分"), points, RedeemPointsRule());
  if (!typed.ok) {
    c.refusal = refused(PointsResult::Points, typed.message);
    return c;
  }
  // Stored negative: 120 points typed make the journal row -120; owned 500 then gives after 380,
  // while owned 100 is refused.
  c.change = -typed.value;
  if (!owned) return c;
  if (auto r = lacksPoints(member, *owned, typed.value, PointsResult::Points)) c.refusal = *r;
  else c.after = *owned + c.change;
  return c;
}

PointsCheck adjustmentPoints(const QString& member, const QString& points, std::optional<double> owned) {
  PointsCheck c;
  const values::NumberCheck typed = values::CheckNumber(QStringLiteral("增减积分"), points, PointsRule());
  if (!typed.ok) {
    c.refusal = refused(PointsResult::Points, typed.message);
    return c;
  }
  c.change = typed.value;
  if (!owned) return c;
  // Only a negative adjustment is held against what the member owns: owned 30 refuses -50, yet +50
  // gives after 80.
  if (typed.value < 0)
    if (auto r = lacksPoints(member, *owned, -typed.value, PointsResult::Points)) {
      c.refusal = *r;
      return c;
    }
  c.after = *owned + c.change;
  return c;
}

}  // namespace

PointsCheck CheckPointsRedemption(const PointsRedemption& e, std::optional<double> owned) {
  const QString member = e.member.trimmed();
  PointsCheck c;
  if (auto r = noCustomer(QStringLiteral("客户名称"), member, PointsResult::Member)) {
    c.refusal = *r;
    return c;
  }
  const QString noGoods = stock::CheckGoodsBarcodeExists(QStringLiteral("兑换商品"), e.barcode.trimmed());
  if (!noGoods.isEmpty()) {
    c.refusal = refused(PointsResult::Goods, noGoods);
    return c;
  }
  const values::NumberCheck quantity = values::CheckNumber(QStringLiteral("数量"), e.quantity, RedeemQuantityRule());
  if (!quantity.ok) {
    c.refusal = refused(PointsResult::Quantity, quantity.message);
    return c;
  }
  // The whole check is replaced by the points check, so the quantity is set after it, and it is
  // set even when the points are refused.
  c = redemptionPoints(member, e.points, owned);
  c.quantity = quantity.value;
  return c;
}

PointsCheck CheckPointsAdjustment(const PointsAdjustment& e, std::optional<double> owned) {
  const QString member = e.member.trimmed();
  PointsCheck c;
  if (auto r = noCustomer(QStringLiteral("客户名称"), member, PointsResult::Member)) {
    c.refusal = *r;
    return c;
  }
  // Checked before the points, so a bad reason is reported even when the points are wrong too.
  const QString reason = values::CheckText(QStringLiteral("原因"), e.reason, PointsReasonLength, true);
  if (!reason.isEmpty()) {
    c.refusal = refused(PointsResult::Reason, reason);
    return c;
  }
  return adjustmentPoints(member, e.points, owned);
}

TransferCheck CheckPointsTransfer(const PointsTransfer& e, std::optional<double> giverOwns,
                                  std::optional<double> receiverOwns) {
  TransferCheck c;
  const QString from = e.from.trimmed(), to = e.to.trimmed();
  // Each early return hands back c as filled so far, with the refusal put in.
  const auto refuse = [&c](const PointsResult& r) {
    c.refusal = r;
    return c;
  };
  if (auto r = noCustomer(QStringLiteral("转出客户"), from, PointsResult::Member)) return refuse(*r);
  if (auto r = noCustomer(QStringLiteral("转入客户"), to, PointsResult::Receiver)) return refuse(*r);
  // Names compare as the tables do, without regard to case.
  if (from.compare(to, Qt::CaseInsensitive) == 0)
    return refuse(refused(PointsResult::Receiver, QStringLiteral("转出客户和转入客户是同一个人，不能自己转给自己！")));
  const values::NumberCheck a = values::CheckNumber(QStringLiteral("转账金额"), e.amount, TransferAmountRule());
  if (!a.ok) return refuse(refused(PointsResult::Amount, a.message));
  const values::NumberCheck f = values::CheckNumber(QStringLiteral("手续费"), e.fee, TransferFeeRule());
  if (!f.ok) return refuse(refused(PointsResult::Fee, f.message));
  c.amount = a.value;
  c.fee = f.value;
  // Amount 100 with fee 10 arrives as 90; a fee of 100 arrives as 0 and is refused at the fee box.
  c.arrives = TransferArrives(a.value, f.value);
  if (c.arrives <= 0) return refuse(refused(PointsResult::Fee, TransferFeeTooHighText()));
  // The giver loses the whole amount, the fee included.
  if (giverOwns) {
    // Owning 95 refuses an amount of 100 even with a fee of 10, since the giver pays the fee as
    // well.
    if (auto r = lacksPoints(from, *giverOwns, a.value, PointsResult::Amount)) return refuse(*r);
    c.giverAfter = *giverOwns - a.value;
  }
  // Filled whenever receiverOwns is given, whether or not giverOwns was.
  if (receiverOwns) c.receiverAfter = *receiverOwns + c.arrives;
  return c;
}

PointsResult SavePointsRedemption(const PointsRedemption& e) {
  const QString member = e.member.trimmed();
  const QString barcode = e.barcode.trimmed();
  // The owned points are read before the transaction opens, and the same check the preview runs
  // decides here.
  const PointsCheck points = CheckPointsRedemption(e, ReadPointsLevel(member).points);
  if (!points.ok()) return points.refusal;

  auto& db = app().DbConnection;
  db::Transaction t(db);
  if (!t.isActive()) return databaseFailure();
  // The document number is taken inside the transaction, so no other line takes it meanwhile.
  const long long number = QueryMaxValue(QStringLiteral("CKSJ"), QStringLiteral("PH")) + 1;
  // The quantity is written negative, as goods leaving stock; the journal change is already
  // negative from the check.
  if (!db.execute(QStringLiteral("insert into CKSJ (RQ, TM, PH, SL, GYSXM, DJLX) values (?, ?, ?, ?, ?, ?)"),
                  {db::toDbDateTime(CurrentDateTime()), barcode, number, -points.quantity, member, kRedemption}) ||
      !insertJournalRow(kRedemption, points.change, member) || !t.commit())
    return databaseFailure();
  return saved();
}

PointsResult SavePointsAdjustment(const PointsAdjustment& e) {
  const QString member = e.member.trimmed();
  const PointsCheck points = CheckPointsAdjustment(e, ReadPointsLevel(member).points);
  if (!points.ok()) return points.refusal;
  auto& db = app().DbConnection;
  db::Transaction t(db);
  // One journal row, with the reason as its text and the signed change as its points.
  if (!t.isActive() || !insertJournalRow(e.reason, points.change, member) || !t.commit()) return databaseFailure();
  return saved();
}

PointsResult SavePointsTransfer(const PointsTransfer& e) {
  // Only the giver's points are read: the receiver only gains, so their balance cannot refuse the
  // transfer.
  const TransferCheck c = CheckPointsTransfer(e, ReadPointsLevel(e.from.trimmed()).points);
  if (!c.ok()) return c.refusal;
  const QString from = e.from.trimmed(), to = e.to.trimmed();
  auto& db = app().DbConnection;
  db::Transaction t(db);
  // Two rows, the giver's -amount and the receiver's +arrives: with amount 100 and fee 10 they are
  // -100 and +90, so the fee goes to neither member.
  if (!t.isActive() || !insertJournalRow(TransferDebitText(to, c.fee), -c.amount, from) ||
      !insertJournalRow(TransferCreditText(from, c.fee), c.arrives, to) || !t.commit())
    return databaseFailure();
  return saved();
}

}  // namespace sk::sales
