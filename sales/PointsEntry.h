#pragma once
// The points entries the redemption, adjustment and transfer windows save. Each writes all its
// rows in one transaction or nothing, and is refused before any statement when a member is no
// customer, the goods do not exist, a typed number breaks its rule, the member has too few
// points, or the members of a transfer are one and the same. A member's points are
// CustomerPointsLevel's: the journal JFGL plus the member's purchases.
#include "platform/text/TypedValues.h"

#include <QString>
#include <optional>

namespace sk::sales {

// 积分兑换: goods taken for points. A stock line of kind 积分兑换 takes the quantity out of stock
// (CKSJ, the next document number, the member's name as GYSXM) and a journal row 积分兑换 takes
// the points off; the points typed are more than 0 (a sign typed by mistake is refused).
struct PointsRedemption {
  QString member;
  QString barcode;
  QString quantity;  // as typed: RedeemQuantityRule
  QString points;    // as typed: RedeemPointsRule
};

// 积分操作: points added (positive) or taken off (negative) for a reason; one journal row. The
// reason is saved as typed; one that is blank or longer than JFGL.SM is refused.
struct PointsAdjustment {
  QString member;
  QString reason;
  QString points;  // as typed: PointsRule
};

// The characters of a journal row's text (JFGL.SM), and so of a reason.
inline constexpr int PointsReasonLength = 50;

// 积分转账: points moved from one member to another: A loses the amount ("转积分给[B]"), B gains
// the amount less the fee ("从[A]那转入积分"); a fee is named in both texts.
struct PointsTransfer {
  QString from;
  QString to;
  QString amount;  // as typed: TransferAmountRule
  QString fee;     // as typed: TransferFeeRule (empty counts as 0)
};

struct PointsResult {
  // The box a refusal points at.
  enum Field { None, Member, Receiver, Goods, Quantity, Points, Amount, Fee, Reason };
  bool saved = false;
  Field field = None;
  QString message;           // the refusal; empty for a database error
  bool databaseError = false;  // the connection's error says why
};

// The rules of the typed numbers: whole pieces and whole points.
const values::NumberRule& RedeemQuantityRule();  // 数量: 1 to 9999 pieces
const values::NumberRule& PointsRule();          // 增减积分: not 0, at most 9999999 either way
const values::NumberRule& RedeemPointsRule();    // 所需积分: 1 to 9999999
const values::NumberRule& TransferAmountRule();  // 转账金额: 1 to 9999999
const values::NumberRule& TransferFeeRule();     // 手续费: 0 to 9999999

// What the receiver of a transfer gains: the amount less the fee.
inline double TransferArrives(double amount, double fee) { return amount - fee; }
// The refusal of a fee that leaves nothing to arrive.
QString TransferFeeTooHighText();

// Texts of the journal rows of a transfer: "转积分给[B]，含手续费10" and "从[A]那转入积分，已扣手续费10"
// (without a fee the words on it are left out); a long name is shortened so the text fits JFGL.SM.
QString TransferDebitText(const QString& to, double fee = 0);
QString TransferCreditText(const QString& from, double fee = 0);

// An entry judged whole, as its save judges it before anything is written: the member a
// customer; a redemption's goods there and its quantity by its rule, an adjustment's reason not
// blank and within JFGL.SM; the points by their rule and, owned given, no more taken off than the
// member owns. owned is the member's points; without it the points are judged by their rule
// alone. The previews show what these give, so an entry the save refuses previews nothing.
struct PointsCheck {
  PointsResult refusal;         // its message empty: the entry passes
  double change = 0;            // what the journal row adds to the member's points
  double quantity = 0;          // the pieces a redemption takes out of stock
  std::optional<double> after;  // the member's points after the entry (owned given, passed)
  bool ok() const { return refusal.message.isEmpty(); }
};
PointsCheck CheckPointsRedemption(const PointsRedemption& entry, std::optional<double> owned);
PointsCheck CheckPointsAdjustment(const PointsAdjustment& entry, std::optional<double> owned);

// A transfer judged whole, as its save judges it before anything is written: both members
// customers and not one and the same, the amount and fee by their rules, and, giverOwns given,
// the giver owning the amount. The previews show what it gives, so a transfer the save refuses
// previews nothing; giverOwns and receiverOwns are the members' points.
struct TransferCheck {
  PointsResult refusal;
  double amount = 0, fee = 0;
  double arrives = 0;                   // what the receiver gains
  std::optional<double> giverAfter;     // the giver's points afterwards (giverOwns given, passed)
  std::optional<double> receiverAfter;  // the receiver's (receiverOwns given, passed)
  bool ok() const { return refusal.message.isEmpty(); }
};
TransferCheck CheckPointsTransfer(const PointsTransfer& entry, std::optional<double> giverOwns,
                                  std::optional<double> receiverOwns = std::nullopt);

PointsResult SavePointsRedemption(const PointsRedemption& entry);
PointsResult SavePointsAdjustment(const PointsAdjustment& entry);
PointsResult SavePointsTransfer(const PointsTransfer& entry);

}  // namespace sk::sales
