/*
 * Turns what is typed into the goods fields of a stock document line into changes on the
 * document's StockLineForm, and looks up goods in the draft. Typing into a field runs the
 * composing chain when auto-composing is on: the season or variety sets the article number, and a
 * new article number, colour, size or purchase price sets the barcode. A barcode that has goods
 * fills the fields and turns composing off; a barcode without goods turns it on. The form also
 * keeps the barcode, sale price and points from before a run of purchase-price typing, so a price
 * that is not yet valid can put them back. Refusals go out through the say callback, and entry and
 * lineValues check the fields before a line is built.
 */
#include "stock/StockLineTyping.h"

#include "platform/db/Recordset.h"
#include "stock/GoodsCodeSteps.h"
#include "stock/GoodsRules.h"

#include <cmath>

namespace sk::stock {

namespace {

// Any box without its own case, including the points box, maps to PointsField.
int fieldOf(GoodsBox box) {
  switch (box) {
    case GoodsBox::Barcode: return BarcodeField;
    case GoodsBox::ArticleNumber: return ArticleNumberField;
    case GoodsBox::Name: return NameField;
    case GoodsBox::SalePrice: return SalePriceField;
    case GoodsBox::CostPrice: return CostPriceField;
    case GoodsBox::Season: return SeasonField;
    case GoodsBox::Variety: return VarietyField;
    case GoodsBox::Colour: return ColourField;
    case GoodsBox::Size: return SizeField;
    default: return PointsField;
  }
}

}  // namespace

// Example: "12.5" doubles to 25, giving "25", which becomes "29". A text that fails GoodsMoneyRule
// gives nothing.
std::optional<QString> SuggestSalePrice(const QString& purchasePrice) {
  const values::NumberCheck cost = values::CheckNumber(QStringLiteral("进价"), purchasePrice, GoodsMoneyRule());
  if (!cost.ok) return std::nullopt;
  // Twice a double is exact, so its whole part is the whole part of the doubled price typed.
  const QString doubled = QString::number(qint64(std::trunc(cost.value * 2)));
  // The last digit is replaced, not added to, so a one-digit whole part such as "0" becomes "9".
  return doubled.left(doubled.size() - 1) + QLatin1Char('9');
}

StockLineTyping::StockLineTyping(StockDocument& document, const StockDocumentDraft& draft)
    : document_(document), draft_(draft) {}

void StockLineTyping::say(int field, const QString& message, StockSay how) const {
  // Without a callback, refusals are dropped.
  if (say_) say_(field, message, how);
}

QString StockLineTyping::boxText(int field) const { return text(field); }

bool StockLineTyping::boxOpen(int field) const {
  // A document that is only being browsed opens no box.
  if (!document_.isEditing()) return false;
  // An existing document's barcodes are not retyped.
  return document_.isNew() || (field != BarcodeField && field != ArticleNumberField);
}

void StockLineTyping::typeIntoBox(int field, const QString& typed) {
  // This is read before typing so that a keystroke that leaves the text the same does not
  // recompose.
  const QString before = text(field);
  form().type(field, typed);
  // A price typed in another box since: the next one typed starts anew.
  if (field != CostPriceField) form().setBeforeCostTyped(std::nullopt);
  const bool compose = form().autoCompose();
  // Each choice feeds the next step of the chain. The article number leads to the barcode, and the
  // barcode leads through LoadStockLineGoods to the goods, which can turn composing off partway.
  switch (field) {
    case SeasonField:
    case VarietyField:
      if (compose) ComposeStockLineArticleNumber();
      break;
    case ColourField:
    case SizeField:
      if (compose) ComposeStockLineBarcode(false);
      break;
    case ArticleNumberField:
      if (compose && typed != before) ComposeStockLineBarcode(false);
      break;
    case CostPriceField:
      if (compose && typed != before) costTyped();
      break;
    case SalePriceField:
      // The points default to the sale price.
      form().put(PointsField, typed);
      break;
    default:
      break;
  }
}

// This always returns empty, because refusals here are given through say, not returned.
QString StockLineTyping::finishBox(int field, bool leaving) {
  if (field == BarcodeField) settleBarcode();
  // Leaving the purchase-price box ends the run of typing, so the next price typed takes a new
  // snapshot in costTyped.
  if (field == CostPriceField && leaving) form().setBeforeCostTyped(std::nullopt);
  return {};
}

void StockLineTyping::chooseLine(int row) {
  const QList<StockDocumentLine>& lines = document_.lines();
  if (row < 0 || row >= lines.size()) {
    // While editing, the shown texts stay as the form of the next line. While browsing, every
    // field is cleared.
    if (document_.isEditing()) letGoLine();
    else showNothing();
    return;
  }
  const StockDocumentLine& line = lines[row];
  StockFieldTexts t;
  // The line's own values are set first, so that a missing goods item still shows what the line
  // recorded.
  t[BarcodeField] = line.barcode;
  t[NameField] = line.name;
  t[ColourField] = line.colour;
  t[SizeField] = line.size;
  t[QuantityField] = db::realText(line.quantity);
  t[CostPriceField] = db::realText(line.costPrice);
  t[SalePriceField] = db::realText(line.salePrice);
  t[PointsField] = db::realText(line.points);
  // The rest from its goods; goods gone meanwhile leave the line's own values alone.
  const std::optional<StockGoods> g = draft_.goods(line.barcode);
  if (g) {
    t[ArticleNumberField] = g->articleNumber;
    t[NameField] = g->name;
    t[CategoryField] = g->category;
    t[SeasonField] = g->season;
    t[VarietyField] = g->variety;
    t[ColourField] = g->colour;
    t[SizeField] = g->size;
    t[RemarkField] = g->remark;
  }
  StockLineForm& f = form();
  f.choose(row, t);
  // A line whose goods are gone is marked as an unknown barcode and describes no goods.
  f.setBarcodeKnown(g.has_value());
  f.setDescribed(g ? line.barcode : QString());
  // Choosing a line never composes, even if the previous line had composing on.
  f.setAutoCompose(false);
}

// Only the row is dropped; the texts stay as they are.
void StockLineTyping::letGoLine() { form().choose(-1, form().texts()); }

void StockLineTyping::showNothing() {
  StockLineForm& f = form();
  f.choose(-1, {});
  // An empty form is not shown as an unknown barcode.
  f.setBarcodeKnown(true);
  f.setDescribed({});
}

void StockLineTyping::showStartValues() {
  StockFieldTexts t;
  t[CategoryField] = categories_.value(0);
  t[SeasonField] = QStringLiteral("春");
  t[VarietyField] = QStringLiteral("男裤");
  t[ColourField] = QStringLiteral("黑色");
  t[SizeField] = QStringLiteral("27");
  t[CostPriceField] = QStringLiteral("40");
  t[SalePriceField] = QStringLiteral("89");
  t[PointsField] = QStringLiteral("89");
  t[QuantityField] = QStringLiteral("1");
  StockLineForm& f = form();
  f.choose(-1, t);
  f.setBarcodeKnown(true);
  f.setDescribed({});
}

void StockLineTyping::ComposeStockLineArticleNumber() {
  // The proposal takes into account the draft's unsaved goods as well as the four choices.
  const GoodsCodeStep step = ProposeArticleNumber(
      {text(SeasonField), text(VarietyField), text(ColourField), text(SizeField)}, draft_.unsavedGoods());
  if (step.refusal) {
    say(fieldOf(step.refusal->box), step.refusal->message, StockSay::Balloon);
    return;
  }
  // This is compared before put, because after put the box holds the new text.
  const bool changed = step.text != text(ArticleNumberField);
  form().put(ArticleNumberField, step.text);
  // A new article number recomposes the barcode.
  if (changed && form().autoCompose()) ComposeStockLineBarcode(false);
}

bool StockLineTyping::ComposeStockLineBarcode(bool pressed) {
  const GoodsCodeStep step =
      ComposeBarcode({text(SeasonField), text(VarietyField), text(ColourField), text(SizeField)},
                     text(ArticleNumberField), text(CostPriceField));
  if (step.refusal) {
    // No barcode from parts that pass: said at the barcode box, which keeps its text.
    const bool atBarcode = step.refusal->box == GoodsBox::Barcode;
    say(fieldOf(step.refusal->box), step.refusal->message,
        pressed && !atBarcode ? StockSay::AtBoxUnlessIn : StockSay::Balloon);
    return false;
  }
  form().put(BarcodeField, step.text);
  // A composed barcode that matches existing goods fills the fields from them and stops composing.
  LoadStockLineGoods();
  return true;
}

void StockLineTyping::DecomposeStockLineBarcode() {
  // The text is trimmed so that spaces around a scan do not end up in the article number.
  const QString barcode = text(BarcodeField).trimmed();
  const DecodedGoodsBarcode d = DecodeGoodsBarcode(barcode);
  if (d.refusal) {
    say(BarcodeField, d.refusal->message, StockSay::AtBoxUnlessIn);
    return;
  }
  StockLineForm& f = form();
  const std::pair<int, const QString&> parts[] = {{SeasonField, d.codes.season},
                                                  {VarietyField, d.codes.variety},
                                                  {ColourField, d.codes.colour},
                                                  {SizeField, d.codes.size}};
  // An empty part name leaves its field as it was.
  for (const auto& [field, name] : parts)
    if (!name.isEmpty()) f.put(field, name);
  // What the barcode holds goes into the fields without composing another barcode from them.
  f.setBeforeCostTyped(std::nullopt);
  // The article number is the start of the trimmed barcode, at GoodsArticleNumberLength
  // characters.
  f.put(ArticleNumberField, barcode.left(GoodsArticleNumberLength));
  f.put(CostPriceField, d.costPrice);
  // Only with composing on does the decoded price propose a sale price; goods already loaded keep
  // theirs.
  if (f.autoCompose()) suggestSalePrice();
  // Whatever the decoder could not read is reported after the readable parts have been applied.
  if (!d.unread.isEmpty()) say(BarcodeField, d.unread, StockSay::AtBoxUnlessIn);
}

void StockLineTyping::LoadStockLineGoods() {
  const std::optional<StockGoods> g = draft_.goods(text(BarcodeField));
  if (!g) {
    form().setBarcodeKnown(false);
    // An unknown barcode turns composing on, so later choices recompose it.
    form().setAutoCompose(true);
    return;
  }
  showGoods(*g);
}

void StockLineTyping::settleBarcode() {
  StockLineForm& f = form();
  // A barcode box that was not typed into has nothing to settle.
  if (!f.isTyped(BarcodeField)) return;
  const QString typed = f.text(BarcodeField);
  // The barcode the fields show already: nothing to look up, nothing changes.
  if (typed == f.held(BarcodeField)) {
    // The typed text is dropped and the held barcode shows again, unchanged.
    f.drop(BarcodeField);
    return;
  }
  // The chosen line's own barcode loads nothing, whatever the box showed before (a part of it):
  // the fields describe that line again, with what was typed since kept.
  const int row = f.row();
  const bool chosen = row >= 0 && row < document_.lines().size();
  if (chosen && typed == document_.lines()[row].barcode) {
    showChosenLineAgain();
    return;
  }
  // A line keeps its goods: another item's whole barcode lets the chosen line go, and the fields
  // are the next line's, with that item. A part of a barcode is typing still.
  if (chosen && typed.size() == GoodsBarcodeLength) letGoLine();
  f.put(BarcodeField, typed);
  // An emptied box is kept, with no lookup.
  if (!typed.isEmpty()) LoadStockLineGoods();
}

void StockLineTyping::showChosenLineAgain() {
  StockLineForm& f = form();
  QList<std::pair<int, QString>> kept;
  // The typed texts are read before chooseLine resets the form, and the barcode is left out
  // because it is what is being replaced.
  for (int field = 0; field < StockFieldCount; ++field)
    if (field != BarcodeField && f.isTyped(field)) kept.append({field, f.text(field)});
  chooseLine(f.row());
  // The texts are replayed through typeIntoBox in field order, so the sale price again sets the
  // points. Composing is off after chooseLine, so nothing is recomposed.
  for (const auto& [field, text] : kept) typeIntoBox(field, text);
}

void StockLineTyping::showGoods(const StockGoods& g) {
  StockLineForm& f = form();
  f.setBarcodeKnown(true);
  f.setAutoCompose(false);
  // Loaded goods end any run of purchase-price typing, so their prices are not later rolled back
  // to the values from before that run.
  f.setBeforeCostTyped(std::nullopt);
  f.setDescribed(g.barcode);
  f.put(ArticleNumberField, g.articleNumber);
  f.put(NameField, g.name);
  f.put(CategoryField, g.category);
  f.put(SeasonField, g.season);
  f.put(VarietyField, g.variety);
  f.put(ColourField, g.colour);
  f.put(SizeField, g.size);
  f.put(RemarkField, g.remark);
  f.put(SalePriceField, db::realText(g.salePrice));
  f.put(CostPriceField, db::realText(g.costPrice));
  // This runs with composing already off, so the purchase price set here proposes no sale price.
  f.put(PointsField, db::realText(g.points));
}

void StockLineTyping::costTyped() {
  StockLineForm& f = form();
  // The snapshot is taken only at the first keystroke of a run, so each keystroke that fails
  // restores the values from before the whole run.
  if (!f.beforeCostTyped())
    f.setBeforeCostTyped(StockLineForm::Worked{text(BarcodeField), text(SalePriceField), text(PointsField)});
  if (!values::CheckNumber(QStringLiteral("进价"), text(CostPriceField), GoodsMoneyRule()).ok) {
    // With an invalid price, composing fails and reports the reason at the purchase-price box.
    ComposeStockLineBarcode(false);  // says why at 进价框
    // What a price on the way worked out ("1" of "1e2") goes with it.
    const StockLineForm::Worked before = *f.beforeCostTyped();
    f.put(BarcodeField, before.barcode);
    f.put(SalePriceField, before.salePrice);
    f.put(PointsField, before.points);
    return;
  }
  ComposeStockLineBarcode(false);
  // Goods found under the composed barcode keep the sale price they have.
  if (f.autoCompose()) suggestSalePrice();
}

void StockLineTyping::suggestSalePrice() {
  // A purchase price that is no price proposes nothing.
  const std::optional<QString> price = SuggestSalePrice(text(CostPriceField));
  if (!price) return;
  // The points follow the proposed sale price, as they do when the sale price is typed.
  form().put(SalePriceField, *price);
  form().put(PointsField, *price);
}

void StockLineTyping::fillArticleNumber() {
  // Only an empty article number is filled, from the barcode's first six characters; any article
  // number already there stays.
  if (text(ArticleNumberField).isEmpty()) form().put(ArticleNumberField, text(BarcodeField).left(6));
}

bool StockLineTyping::choicesMade() const {
  const std::pair<int, const char*> lists[] = {
      {CategoryField, "类别"}, {SeasonField, "季节"}, {VarietyField, "品种"}, {ColourField, "颜色"}, {SizeField, "尺码"}};
  for (const auto& [field, name] : lists) {
    // A shop without categories gives its goods none.
    if (!text(field).isEmpty() || (field == CategoryField && categories_.isEmpty())) continue;
    // The message is the one CheckText gives for a required text left empty.
    say(field, values::CheckText(QString::fromUtf8(name), {}, 0, true), StockSay::AtBox);
    return false;
  }
  return true;
}

std::optional<StockLineEntry> StockLineTyping::entry(bool newItem) {
  // The goods texts are checked first, then the list choices for a new item, then the quantity;
  // only the first refusal is given.
  const GoodsTextsCheck c = CheckGoodsTexts({text(BarcodeField), text(ArticleNumberField), text(NameField),
                                             text(SalePriceField), text(CostPriceField), text(PointsField),
                                             std::nullopt},
                                            newItem);
  if (c.refusal) {
    say(fieldOf(c.refusal->box), c.refusal->message, StockSay::AtBox);
    return std::nullopt;
  }
  if (newItem && !choicesMade()) return std::nullopt;
  const values::NumberCheck quantity =
      values::CheckNumber(QStringLiteral("数量"), text(QuantityField), StockQuantityRule());
  if (!quantity.ok) {
    say(QuantityField, quantity.message, StockSay::AtBox);
    return std::nullopt;
  }
  StockLineEntry e;
  StockGoods& g = e.goods;
  g.barcode = text(BarcodeField);
  g.articleNumber = text(ArticleNumberField);
  g.name = text(NameField);
  g.category = text(CategoryField);
  g.season = text(SeasonField);
  g.variety = text(VarietyField);
  g.colour = text(ColourField);
  g.size = text(SizeField);
  g.remark = text(RemarkField);
  // The prices and points are the numbers the check parsed, not parsed again from the texts.
  g.salePrice = c.numbers.salePrice;
  g.costPrice = c.numbers.costPrice;
  g.points = c.numbers.points;
  e.quantity = quantity.value;
  return e;
}

std::optional<StockLineEntry> StockLineTyping::lineValues() {
  const struct {
    int field;
    const char* name;
    const values::NumberRule& rule;
  } checks[] = {{CostPriceField, "进价", GoodsMoneyRule()},
                {SalePriceField, "售价", GoodsSalePriceRule()},
                {PointsField, "积分", GoodsPointsRule()},
                {QuantityField, "数量", StockQuantityRule()}};
  double values[4] = {};
  for (int i = 0; i < 4; ++i) {
    const values::NumberCheck c = values::CheckNumber(QString::fromUtf8(checks[i].name), text(checks[i].field), checks[i].rule);
    if (!c.ok) {
      say(checks[i].field, c.message, StockSay::AtBox);
      return std::nullopt;
    }
    values[i] = c.value;
  }
  StockLineEntry e;
  // Only the barcode is set from the goods texts; the rest of the goods stay at their defaults.
  e.goods.barcode = text(BarcodeField);
  e.goods.costPrice = values[0];
  e.goods.salePrice = values[1];
  e.goods.points = values[2];
  e.quantity = values[3];
  return e;
}

}  // namespace sk::stock
