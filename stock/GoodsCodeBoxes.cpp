/*
 * Connects the four code combo boxes and the article number, cost and barcode line edits to the
 * steps in GoodsCodeSteps. The boxes are filled from the code tables, with each code stored as
 * item data. The 算, 码 and 详 handlers read the boxes' current texts and run the matching step. They
 * then either write its result into the target box or show its refusal as a balloon at the box the
 * step names.
 */
#include "stock/GoodsCodeBoxes.h"

#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsCodeSteps.h"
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
  // The box is cleared first, so refilling it does not duplicate items.
  for (const GoodsCode& c : codes) box->addItem(c.text, c.code);
}
}  // namespace

void FillSeasonBox(QComboBox* box) { fill(box, SeasonCodes()); }
void FillVarietyBox(QComboBox* box) { fill(box, VarietyCodes()); }
void FillColourBox(QComboBox* box) { fill(box, ColourCodes()); }
void FillSizeBox(QComboBox* box) { fill(box, SizeCodes()); }

QString SelectedCode(const QComboBox* box) {
  // An item added by SelectStoredItem carries no data, so it yields an empty code.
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
  // specs follows the enum order ArticleNumber, Barcode, Decode, so the enum value indexes it
  // directly.
  const Spec& s = specs[int(which)];
  auto* b = new QPushButton(QString::fromUtf8(s.text), parent);
  b->setObjectName(QString::fromUtf8(s.name));
  b->setToolTip(QString::fromUtf8(s.tip));
  b->setAutoDefault(false);
  return b;
}

namespace {

// Texts rather than codes are passed, so a stored text that has no code is caught by the step and
// refused at its own box.
GoodsCodeTexts textsOf(const GoodsCodeChoice& boxes) {
  return {boxes.season->currentText(), boxes.variety->currentText(), boxes.colour->currentText(),
          boxes.size->currentText()};
}

QWidget* boxOf(const GoodsCodeChoice& boxes, GoodsBox box, QLineEdit* article, QLineEdit* cost, QLineEdit* barcode) {
  switch (box) {
    case GoodsBox::Season: return boxes.season;
    case GoodsBox::Variety: return boxes.variety;
    case GoodsBox::Colour: return boxes.colour;
    case GoodsBox::Size: return boxes.size;
    case GoodsBox::ArticleNumber: return article;
    case GoodsBox::CostPrice: return cost;
    // GoodsBox::Barcode, and any value not listed above, maps to the barcode box.
    default: return barcode;
  }
}

void refuse(QWidget* box, const QString& message, bool takeFocus) {
  // A box being typed in keeps its caret; the balloon says what is wrong.
  if (takeFocus && !box->hasFocus()) ui::RefuseAtField(box, message);
  else ShowBalloonTip(box, message);
}

}  // namespace

bool ProposeArticleNumberInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox,
                              const QList<UnsavedGoods>& unsaved) {
  const GoodsCodeStep step = ProposeArticleNumber(textsOf(boxes), unsaved);
  if (step.refusal) {
    // ProposeArticleNumber refuses only at the season, variety or article number box, so the null
    // cost and barcode arguments are never returned here.
    ShowBalloonTip(boxOf(boxes, step.refusal->box, articleBox, nullptr, nullptr), step.refusal->message);
    return false;
  }
  articleBox->setText(step.text);
  return true;
}

bool ComposeBarcodeInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox, QLineEdit* costBox, QLineEdit* barcodeBox,
                        bool takeFocus) {
  // The cost text is passed as typed; ComposeBarcode checks it before any barcode is composed.
  const GoodsCodeStep step = ComposeBarcode(textsOf(boxes), articleBox->text(), costBox->text());
  if (step.refusal) {
    QWidget* at = boxOf(boxes, step.refusal->box, articleBox, costBox, barcodeBox);
    // No barcode from parts that pass: said at the barcode box, which keeps its text.
    if (step.refusal->box == GoodsBox::Barcode) ShowBalloonTip(at, step.refusal->message);
    else refuse(at, step.refusal->message, takeFocus);
    return false;
  }
  barcodeBox->setText(step.text);
  return true;
}

std::optional<QString> DecodeIntoBoxes(const GoodsCodeChoice& boxes, QLineEdit* barcodeBox) {
  const DecodedGoodsBarcode d = DecodeGoodsBarcode(barcodeBox->text());
  if (d.refusal) {
    refuse(barcodeBox, d.refusal->message, true);
    return std::nullopt;
  }
  // The pairs hold references into d.codes, which lives until the function returns.
  const std::pair<QComboBox*, const QString&> parts[] = {
      {boxes.season, d.codes.season}, {boxes.variety, d.codes.variety}, {boxes.colour, d.codes.colour},
      {boxes.size, d.codes.size}};
  for (const auto& [box, text] : parts)
    if (!text.isEmpty()) lists::SelectItemText(box, text);
  // The unread message is shown only after the readable parts are selected, and the cost price is
  // still returned.
  if (!d.unread.isEmpty()) refuse(barcodeBox, d.unread, true);
  return d.costPrice;
}

}  // namespace sk::stock
