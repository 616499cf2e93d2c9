#pragma once
// The season, variety, colour and size boxes of the goods editor and of the stock document:
// the code tables' texts as items, their codes as item data.
#include <QList>
#include <QString>
#include <optional>

#include "stock/GoodsBarcode.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sk::stock {

void FillSeasonBox(QComboBox* box);
void FillVarietyBox(QComboBox* box);
void FillColourBox(QComboBox* box);
void FillSizeBox(QComboBox* box);

// The code of the selected item as decimal text (empty when none is selected, or the item is a
// stored text the code table lacks).
QString SelectedCode(const QComboBox* box);

// Selects a goods item's stored text. One the list lacks (a category renamed since, a colour of
// an older list) is added and selected, so that writing the goods back keeps it unless another
// item is chosen; an empty one selects nothing.
void SelectStoredItem(QComboBox* box, const QString& text);

// An editor's four code boxes, for the 算, 码 and 详 buttons.
struct GoodsCodeChoice {
  QComboBox* season;
  QComboBox* variety;
  QComboBox* colour;
  QComboBox* size;
};
// Fills the four boxes and selects what a new goods item starts with (SelectStartCodes).
void FillGoodsCodeBoxes(const GoodsCodeChoice& boxes);
// Selects what a new goods item starts with: 春, 男裤, 黑色, 27.
void SelectStartCodes(const GoodsCodeChoice& boxes);
// 售价框: editable, the usual sale prices as items, price as its text.
void FillSalePriceBox(QComboBox* box, const QString& price);

// The 算, 码 and 详 buttons beside the article number and barcode boxes, with their names and
// tips; Enter does not press them.
enum class GoodsCodeButton { ArticleNumber, Barcode, Decode };
QPushButton* MakeGoodsCodeButton(GoodsCodeButton which, QWidget* parent);

// 算: the next article number for the season and variety chosen, written into articleBox; when
// none can be proposed a balloon there says why (at the season or variety box when it holds a
// text without a code). True when written.
bool ProposeArticleNumberInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox,
                              const QList<UnsavedGoods>& unsaved = {});
// 码: the barcode of the article number, the colour and size chosen and the purchase price,
// written into barcodeBox. What cannot go into a barcode is refused at its own box with a
// balloon there, and nothing is composed: an article number of other than six digits, a
// purchase price that is no price to the fen or whose code would not fit (950 and more), no
// colour or size chosen. takeFocus: the refused box takes the focus (the button was pressed);
// else only the balloon shows (composing as the fields change). True when written.
bool ComposeBarcodeInto(const GoodsCodeChoice& boxes, QLineEdit* articleBox, QLineEdit* costBox, QLineEdit* barcodeBox,
                        bool takeFocus = true);
// 详: selects the season, variety, colour and size the barcode in barcodeBox holds and returns
// its purchase price. A barcode of other than 13 digits, or whose price code is below 050 (a
// price below 0), is refused at barcodeBox and changes nothing. A season, variety or size digit
// that names no item of its box (an article number typed by hand) is said at barcodeBox; that
// box keeps its choice, the other parts are decoded.
std::optional<QString> DecodeIntoBoxes(const GoodsCodeChoice& boxes, QLineEdit* barcodeBox);

}  // namespace sk::stock
