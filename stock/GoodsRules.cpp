#include "stock/GoodsRules.h"

#include "frame/SharedRoutines.h"
#include "platform/prompts/Prompts.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QLineEdit>

namespace sk::stock {

namespace {

values::NumberRule range(double max) {
  values::NumberRule r;
  r.min = 0;
  r.max = max;
  return r;
}

}  // namespace

const values::NumberRule& GoodsPriceRule() {
  static const values::NumberRule rule = range(999999);
  return rule;
}

const values::NumberRule& GoodsMoneyRule() {
  static const values::NumberRule rule = [] {
    values::NumberRule r = GoodsPriceRule();
    r.decimals = 2;
    return r;
  }();
  return rule;
}

const values::NumberRule& GoodsSalePriceRule() {
  static const values::NumberRule rule = values::WholeNumberRule(0, 999999);
  return rule;
}

const values::NumberRule& GoodsPointsRule() {
  static const values::NumberRule rule = range(999999);
  return rule;
}

const values::NumberRule& GoodsDiscountRule() {
  // Two places, as the till keeps a discount, so goods sell at the discount they are given.
  static const values::NumberRule rule = [] {
    values::NumberRule r = range(1);
    r.decimals = 2;
    return r;
  }();
  return rule;
}

double RoundStockQuantity(double v) { return values::RoundHalfAway(v, StockQuantityDecimals); }

const values::NumberRule& StockQuantityRule() {
  static const values::NumberRule rule = [] {
    values::NumberRule r;
    r.nonZero = true;
    r.maxMagnitude = 99999;
    r.unit = QStringLiteral("件");
    r.decimals = StockQuantityDecimals;
    return r;
  }();
  return rule;
}

QString CheckGoodsBarcodeExists(const QString& field, const QString& barcode) {
  return values::CheckExistingName(field, barcode, QStringLiteral("商品条码"), [](const QString& code) {
    return CountRows(QStringLiteral("SPSJ"), QStringLiteral("TM = ?"), {code}) > 0;
  });
}

void LimitGoodsBoxes(const GoodsBoxes& b) {
  ui::LimitLength(b.barcode, GoodsBarcodeLength, QStringLiteral("条码"));
  ui::LimitLength(b.articleNumber, GoodsArticleNumberLength, QStringLiteral("货号"));
  ui::LimitLength(b.name, GoodsNameLength, QStringLiteral("名称"));
}

std::optional<GoodsNumbers> GoodsBoxesPass(const GoodsBoxes& b, bool newItem) {
  if (newItem) {
    const values::BarcodeCheck barcode = values::CheckBarcode13(QStringLiteral("条码"), b.barcode->text());
    if (barcode.problem == values::BarcodeCheck::NotThirteenDigits) {
      ui::RefuseAtField(b.barcode, barcode.message);
      return std::nullopt;
    }
  }
  if (!ui::TextFromField(b.articleNumber, QStringLiteral("货号"), GoodsArticleNumberLength, true)) return std::nullopt;
  if (!ui::TextFromField(b.name, QStringLiteral("名称"), GoodsNameLength, true)) return std::nullopt;
  GoodsNumbers n;
  const std::optional<double> sale = ui::NumberFromField(b.salePrice, QStringLiteral("售价"), GoodsSalePriceRule());
  if (!sale) return std::nullopt;
  const std::optional<double> cost = ui::NumberFromField(b.costPrice, QStringLiteral("进价"), GoodsMoneyRule());
  if (!cost) return std::nullopt;
  n.salePrice = *sale;
  n.costPrice = *cost;
  if (b.discount) {
    const std::optional<double> discount = ui::NumberFromField(b.discount, QStringLiteral("折扣"), GoodsDiscountRule());
    if (!discount) return std::nullopt;
    n.discount = *discount;
  }
  const std::optional<double> points = ui::NumberFromField(b.points, QStringLiteral("积分"), GoodsPointsRule());
  if (!points) return std::nullopt;
  n.points = *points;
  return n;
}

bool BarcodeCheckDigitAccepted(QWidget* window, QLineEdit* box) {
  const values::BarcodeCheck barcode = values::CheckBarcode13(QStringLiteral("条码"), box->text());
  if (barcode.problem != values::BarcodeCheck::CheckDigit) return true;
  if (prompts::askYesNo(window, barcode.message, QStringLiteral("提示信息："), prompts::Icon::Question,
                        prompts::DefaultButton::Second))
    return true;
  box->setFocus();
  box->selectAll();
  return false;
}

}  // namespace sk::stock
