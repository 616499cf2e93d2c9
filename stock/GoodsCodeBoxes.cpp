#include "stock/GoodsCodeBoxes.h"

#include "stock/GoodsBarcode.h"

#include <QComboBox>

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

bool SelectItemText(QComboBox* box, const QString& text) {
  if (!box) return false;
  const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) return false;
  box->setCurrentIndex(i);
  return true;
}

QString ChosenArticleNumber(const GoodsCodeChoice& boxes, QString* error, const QList<UnsavedGoods>& unsaved) {
  return NextArticleNumber(SelectedCode(boxes.season), SelectedCode(boxes.variety), error, QDate::currentDate(),
                           unsaved);
}

QString ChosenBarcode(const GoodsCodeChoice& boxes, const QString& articleNumber, const QString& purchasePrice,
                             QString* error) {
  return ComposeGoodsBarcode(articleNumber, SelectedCode(boxes.colour),
                             (QStringLiteral("0") + SelectedCode(boxes.size)).right(2), purchasePrice, error);
}

QString DecodeIntoBoxes(const GoodsCodeChoice& boxes, const QString& barcode) {
  SelectItemText(boxes.season, SeasonFromBarcode(barcode));
  SelectItemText(boxes.variety, VarietyFromBarcode(barcode));
  SelectItemText(boxes.colour, ColourFromBarcode(barcode));
  SelectItemText(boxes.size, SizeFromBarcode(barcode));
  return PurchasePriceFromBarcode(barcode);
}

}  // namespace sk::stock
