#include "stock/GoodsCodeBoxes.h"

#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsRules.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <utility>

namespace sk::stock {

namespace {
void fill(QComboBox* box, const QList<GoodsCode>& codes) {
  if (!box) return;
  box->clear();
  for (const GoodsCode& c : codes) box->addItem(c.text, c.code);
}
}  // namespace

void FillSeasonBox(QComboBox* box) { fill(box, SeasonCodes()); }
void FillVarietyBox(QComboBox* box) { fill(box, VarietyCodes()); }
void FillColourBox(QComboBox* box) { fill(box, ColourCodes()); }
void FillSizeBox(QComboBox* box) { fill(box, SizeCodes()); }

QString SelectedCode(const QComboBox* box) {
  if (!box || box->currentIndex() < 0) return {};
  return QString::number(box->currentData().toInt());
}

void FillGoodsCodeBoxes(const GoodsCodeChoice& boxes) {
  FillSeasonBox(boxes.season);
  FillVarietyBox(boxes.variety);
  FillColourBox(boxes.colour);
  FillSizeBox(boxes.size);
  lists::SelectItemText(boxes.season, QStringLiteral("春"));
  lists::SelectItemText(boxes.variety, QStringLiteral("男裤"));
  lists::SelectItemText(boxes.colour, QStringLiteral("黑色"));
  lists::SelectItemText(boxes.size, QStringLiteral("27"));
}

void FillSalePriceBox(QComboBox* box, const QString& price) {
  box->setEditable(true);
  for (int p : {29, 39, 49, 59, 69, 79, 89, 99}) box->addItem(QString::number(p));
  box->setEditText(price);
}

QPushButton* MakeGoodsCodeButton(GoodsCodeButton which, QWidget* parent) {
  struct Spec {
    const char* name;
    const char* text;
    const char* tip;
  };
  static const Spec specs[] = {{"算货号按钮", "算", "按季节和品种算出新货号"},
                               {"详到码按钮", "码", "由货号、颜色、尺码和进价生成条码"},
                               {"码到详按钮", "详", "由条码读出季节、品种、颜色、尺码和进价"}};
  const Spec& s = specs[int(which)];
  auto* b = new QPushButton(QString::fromUtf8(s.text), parent);
  b->setObjectName(QString::fromUtf8(s.name));
  b->setToolTip(QString::fromUtf8(s.tip));
  b->setAutoDefault(false);
  return b;
}

namespace {
// The text into the box, or, when there is none, the reason as a balloon at it.
bool writeOrSayWhy(QLineEdit* box, const QString& text, const QString& error) {
  if (text.isEmpty()) {
    ShowBalloonTip(box, error);
    return false;
  }
  box->setText(text);
  return true;
}

void refuse(QWidget* box, const QString& message, bool takeFocus) {
  // A box being typed in keeps its caret; the balloon says what is wrong.
  if (takeFocus && !box->hasFocus()) ui::RefuseAtField(box, message);
  else ShowBalloonTip(box, message);
}
}  // namespace

bool ProposeArticleNumberInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox,
                              const QList<UnsavedGoods>& unsaved) {
  QString error;
  const QString number = NextArticleNumber(SelectedCode(boxes.season), SelectedCode(boxes.variety), &error,
                                           QDate::currentDate(), unsaved);
  return writeOrSayWhy(articleBox, number, error);
}

bool ComposeBarcodeInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox, QLineEdit* costBox, QLineEdit* barcodeBox,
                        bool takeFocus) {
  const QString article = articleBox->text();
  if (article.size() != 6 || !IsAllDigits(article)) {
    refuse(articleBox, QString::fromUtf8(kArticleNumberError), takeFocus);
    return false;
  }
  const values::NumberCheck cost = values::CheckNumber(QStringLiteral("进价"), costBox->text(), GoodsMoneyRule());
  if (!cost.ok) {
    refuse(costBox, cost.message, takeFocus);
    return false;
  }
  if (std::trunc(cost.value) + 50 >= 1000) {
    refuse(costBox, QString::fromUtf8(kPriceTooHighError), takeFocus);
    return false;
  }
  for (const auto& [box, field] : {std::pair{boxes.colour, "颜色"}, std::pair{boxes.size, "尺码"}}) {
    if (SelectedCode(box).isEmpty()) {
      refuse(box, values::CheckText(QString::fromUtf8(field), {}, 0, true), takeFocus);
      return false;
    }
  }
  QString error;
  const QString code = ComposeGoodsBarcode(article, SelectedCode(boxes.colour),
                                           (QStringLiteral("0") + SelectedCode(boxes.size)).right(2), costBox->text(),
                                           &error);
  return writeOrSayWhy(barcodeBox, code, error);
}

std::optional<QString> DecodeIntoBoxes(const GoodsCodeChoice& boxes, QLineEdit* barcodeBox) {
  const QString barcode = barcodeBox->text().trimmed();
  const values::BarcodeCheck digits = values::CheckBarcode13(QStringLiteral("条码"), barcode);
  if (digits.problem == values::BarcodeCheck::NotThirteenDigits) {
    refuse(barcodeBox, digits.message, true);
    return std::nullopt;
  }
  if (PurchasePriceFromBarcode(barcode).toInt() < 0) {
    refuse(barcodeBox, QString::fromUtf8(kPriceCodeError), true);
    return std::nullopt;
  }
  lists::SelectItemText(boxes.season, SeasonFromBarcode(barcode));
  lists::SelectItemText(boxes.variety, VarietyFromBarcode(barcode));
  lists::SelectItemText(boxes.colour, ColourFromBarcode(barcode));
  lists::SelectItemText(boxes.size, SizeFromBarcode(barcode));
  return PurchasePriceFromBarcode(barcode);
}

}  // namespace sk::stock
