#include "stock/GoodsCodeBoxes.h"

#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsRules.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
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
  if (!box || box->currentIndex() < 0 || !box->currentData().isValid()) return {};
  return QString::number(box->currentData().toInt());
}

void SelectStoredItem(QComboBox* box, const QString& text) {
  if (lists::SelectItemText(box, text)) return;
  if (text.isEmpty()) {
    box->setCurrentIndex(-1);
    return;
  }
  box->addItem(text);
  box->setCurrentIndex(box->count() - 1);
}

void FillGoodsCodeBoxes(const GoodsCodeChoice& boxes) {
  FillSeasonBox(boxes.season);
  FillVarietyBox(boxes.variety);
  FillColourBox(boxes.colour);
  FillSizeBox(boxes.size);
  SelectStartCodes(boxes);
}

void SelectStartCodes(const GoodsCodeChoice& boxes) {
  lists::SelectItemText(boxes.season, QStringLiteral("春"));
  lists::SelectItemText(boxes.variety, QStringLiteral("男裤"));
  lists::SelectItemText(boxes.colour, QStringLiteral("黑色"));
  lists::SelectItemText(boxes.size, QStringLiteral("27"));
}

void FillSalePriceBox(QComboBox* box, const QString& price) {
  box->setEditable(true);
  // A price typed is the price: "5" is never completed to a listed 59.
  box->setCompleter(nullptr);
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

// A code box whose choice has no code (nothing chosen, or a stored text of an older list): the
// refusal; empty when it has one.
QString missingCode(const QComboBox* box, const char* field) {
  if (!SelectedCode(box).isEmpty()) return {};
  const QString name = QString::fromUtf8(field);
  if (box->currentText().isEmpty()) return values::CheckText(name, {}, 0, true);
  return name + QStringLiteral("必须从列表中选：“") + box->currentText() + QStringLiteral("”没有条码代码");
}
}  // namespace

bool ProposeArticleNumberInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox,
                              const QList<UnsavedGoods>& unsaved) {
  for (const auto& [box, field] : {std::pair{boxes.season, "季节"}, std::pair{boxes.variety, "品种"}}) {
    if (const QString refusal = missingCode(box, field); !refusal.isEmpty()) {
      ShowBalloonTip(box, refusal);
      return false;
    }
  }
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
    if (const QString refusal = missingCode(box, field); !refusal.isEmpty()) {
      refuse(box, refusal, takeFocus);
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
  struct Part {
    QComboBox* box;
    QString name;
    const char* field;
    const char* digits;  // where the code stands, and what it may be
    const char* codes;
    QString code;
  };
  const Part parts[] = {{boxes.season, SeasonFromBarcode(barcode), "季节", "第2位", "1到4", barcode.mid(1, 1)},
                        {boxes.variety, VarietyFromBarcode(barcode), "品种", "第3位", "1到6", barcode.mid(2, 1)},
                        {boxes.colour, ColourFromBarcode(barcode), "颜色", "第7位", "0到9", barcode.mid(6, 1)},
                        {boxes.size, SizeFromBarcode(barcode), "尺码", "第8、9位", "01到08或24到38", barcode.mid(7, 2)}};
  QStringList unread;
  for (const Part& p : parts) {
    if (!p.name.isEmpty() && lists::SelectItemText(p.box, p.name)) continue;
    unread << QStringLiteral("条码") + QString::fromUtf8(p.digits) + QStringLiteral("“") + p.code +
                  QStringLiteral("”不是") + QString::fromUtf8(p.field) + QStringLiteral("代码（") +
                  QString::fromUtf8(p.codes) + QStringLiteral("），") + QString::fromUtf8(p.field) +
                  QStringLiteral("没有读出");
  }
  if (!unread.isEmpty()) refuse(barcodeBox, unread.join(QStringLiteral("；")), true);
  return PurchasePriceFromBarcode(barcode);
}

}  // namespace sk::stock
