/*
 * Builds the number rules for the goods fields, checks a goods item's texts and shows a refusal at
 * its box. GoodsBoxesPass reads the window's boxes into GoodsTexts and hands them to
 * CheckGoodsTexts, which goes through them in the form's order and stops at the first that breaks
 * its rule; the refusal's GoodsBox is then mapped back to the widget it came from. Each rule is a
 * function-local static, built on its first call and shared by every caller after that. A wrong
 * check digit is never refused here: BarcodeCheckDigitAccepted asks the operator about it
 * separately.
 */
#include "stock/GoodsRules.h"

#include "frame/SharedRoutines.h"
#include "platform/prompts/Prompts.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QLineEdit>

namespace sk::stock {

namespace {

// Only min and max are set; every other field of the rule keeps NumberRule's default.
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
    // Starts from a copy of the price rule, so 进价 keeps the 0 to 999999 range and adds only the
    // two decimals.
    values::NumberRule r = GoodsPriceRule();
    r.decimals = 2;
    return r;
  }();
  return rule;
}

const values::NumberRule& GoodsSalePriceRule() {
  // Made by WholeNumberRule rather than taken from GoodsPriceRule, so a change to the price rule
  // does not reach 售价.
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
    // range(1) gives 0 to 1, so 0.85 passes, while 1.2 breaks the range and 0.855 breaks the two
    // places.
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
    // The rule has no min or max, only nonZero and maxMagnitude, so -5 and 5 both pass; which sign
    // a line must have is left to CheckQuantityDirection and the document type.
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
    // The barcode counts as present when SPSJ holds at least one row whose TM equals it, so a
    // barcode stored twice also passes.
    return CountRows(QStringLiteral("SPSJ"), QStringLiteral("TM = ?"), {code}) > 0;
  });
}

void LimitGoodsBoxes(const GoodsBoxes& b) {
  ui::LimitLength(b.barcode, GoodsBarcodeLength, QStringLiteral("条码"));
  ui::LimitLength(b.articleNumber, GoodsArticleNumberLength, QStringLiteral("货号"));
  ui::LimitLength(b.name, GoodsNameLength, QStringLiteral("名称"));
}

GoodsTextsCheck CheckGoodsTexts(const GoodsTexts& t, bool newItem) {
  GoodsTextsCheck out;
  // Stores the refusal in out and returns out, so a check can return at once; any numbers filled
  // in before the refusal stay in the result.
  auto refuse = [&](GoodsBox box, const QString& message) {
    out.refusal = GoodsRefusal{box, message};
    return out;
  };
  // Only a new item's barcode is checked, and only the NotThirteenDigits problem refuses here.
  if (newItem) {
    const values::BarcodeCheck barcode = values::CheckBarcode13(QStringLiteral("条码"), t.barcode);
    if (barcode.problem == values::BarcodeCheck::NotThirteenDigits) return refuse(GoodsBox::Barcode, barcode.message);
  }
  const struct {
    GoodsBox box;
    const char* field;
    const QString& text;
    int maxChars;
  } texts[] = {{GoodsBox::ArticleNumber, "货号", t.articleNumber, GoodsArticleNumberLength},
               {GoodsBox::Name, "名称", t.name, GoodsNameLength}};
  for (const auto& x : texts)
    if (const QString why = values::CheckText(QString::fromUtf8(x.field), x.text, x.maxChars, true); !why.isEmpty())
      return refuse(x.box, why);
  // The text is held as a pointer so that a window without a discount box gives null and that
  // entry is skipped.
  const struct {
    GoodsBox box;
    const char* field;
    const QString* text;
    const values::NumberRule& rule;
    double* value;
  } numbers[] = {{GoodsBox::SalePrice, "售价", &t.salePrice, GoodsSalePriceRule(), &out.numbers.salePrice},
                 {GoodsBox::CostPrice, "进价", &t.costPrice, GoodsMoneyRule(), &out.numbers.costPrice},
                 {GoodsBox::Discount, "折扣", t.discount ? &*t.discount : nullptr, GoodsDiscountRule(),
                  &out.numbers.discount},
                 {GoodsBox::Points, "积分", &t.points, GoodsPointsRule(), &out.numbers.points}};
  for (const auto& n : numbers) {
    // A skipped discount leaves out.numbers.discount at its default of 1.
    if (!n.text) continue;
    const values::NumberCheck c = values::CheckNumber(QString::fromUtf8(n.field), *n.text, n.rule);
    if (!c.ok) return refuse(n.box, c.message);
    *n.value = c.value;
  }
  return out;
}

std::optional<GoodsNumbers> GoodsBoxesPass(const GoodsBoxes& b, bool newItem) {
  // 售价 comes from the combo box's currentText; discount starts empty and is filled only when the
  // window has a discount box.
  GoodsTexts texts{b.barcode->text(), b.articleNumber->text(), b.name->text(), b.salePrice->currentText(),
                   b.costPrice->text(), b.points->text(), std::nullopt};
  if (b.discount) texts.discount = b.discount->text();
  const GoodsTextsCheck c = CheckGoodsTexts(texts, newItem);
  if (!c.refusal) return c.numbers;
  QWidget* at = nullptr;
  switch (c.refusal->box) {
    case GoodsBox::Barcode: at = b.barcode; break;
    case GoodsBox::ArticleNumber: at = b.articleNumber; break;
    case GoodsBox::Name: at = b.name; break;
    case GoodsBox::SalePrice: at = b.salePrice; break;
    case GoodsBox::CostPrice: at = b.costPrice; break;
    case GoodsBox::Discount: at = b.discount; break;
    // The default covers Points; CheckGoodsTexts never refuses at Season, Variety, Colour or Size.
    default: at = b.points; break;
  }
  ui::RefuseAtField(at, c.refusal->message);
  return std::nullopt;
}

bool BarcodeCheckDigitAccepted(QWidget* window, QLineEdit* box) {
  return BarcodeCheckDigitAccepted(window, box, box->text());
}

bool BarcodeCheckDigitAccepted(QWidget* window, QLineEdit* box, const QString& text) {
  const values::BarcodeCheck barcode = values::CheckBarcode13(QStringLiteral("条码"), text);
  // Any result other than CheckDigit returns true, including a barcode whose length is wrong.
  if (barcode.problem != values::BarcodeCheck::CheckDigit) return true;
  if (prompts::askYesNo(window, barcode.message, QStringLiteral("提示信息："), prompts::Icon::Question,
                        prompts::DefaultButton::Second))
    return true;
  // When the operator answers No, the barcode box takes the focus with its text selected, ready to
  // be typed over.
  box->setFocus();
  box->selectAll();
  return false;
}

}  // namespace sk::stock
