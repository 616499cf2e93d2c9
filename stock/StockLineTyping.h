#pragma once
// What the stock document's goods fields do with what the operator types, on the document's
// chosen line and form (StockLineForm): the fields only draw it (ui::LineBoxes). Choosing a line
// shows its own values beside its goods; moving through the fields changes nothing; a barcode
// typed or scanned into 条码 is looked up when it differs from the one the fields show and from
// the chosen line's own, and its goods then fill the fields as the next line's (a line keeps its
// goods: another item's barcode lets the chosen line go). For a barcode no goods item has, the
// choices compose the article number and the barcode while auto-composing is on
// (StockLineAutoCompose); goods found stop it.
#include "stock/StockDocument.h"
#include "stock/StockDocumentDraft.h"
#include "ui/LineBoxes.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace sk::stock {

// A line as the fields describe it.
struct StockLineEntry {
  StockGoods goods;
  double quantity = 0;
};

// How a refusal is said at the box of a field.
enum class StockSay {
  Balloon,        // a balloon only: the focus and the text stay as they are
  AtBox,          // the box takes the focus with its text selected (添加, 修改, 保存)
  AtBoxUnlessIn,  // the same, or a balloon only while the box has the focus (a button pressed)
};

// The proposed sale price for a purchase price, in whole yuan: the whole part of twice the price
// with its last digit made 9 (40 gives 89, 33.3 gives 69, 0 gives 9); nothing for a text that
// is no purchase price.
std::optional<QString> SuggestSalePrice(const QString& purchasePrice);

class StockLineTyping : public ui::LineBoxesModel {
 public:
  using Say = std::function<void(int field, const QString& message, StockSay how)>;

  // draft: where the goods of a barcode and the unsaved article numbers are looked up.
  StockLineTyping(StockDocument& document, const StockDocumentDraft& draft);
  void setSay(Say say) { say_ = std::move(say); }
  // The goods categories in the order of 类别框 (the first is a new line's).
  void setCategories(const QStringList& names) { categories_ = names; }

  QString boxText(int field) const override;
  bool boxOpen(int field) const override;
  void typeIntoBox(int field, const QString& text) override;
  QString finishBox(int field, bool leaving) override;

  bool autoCompose() const { return form().autoCompose(); }
  bool barcodeKnown() const { return form().barcodeKnown(); }
  void setAutoCompose(bool on) { form().setAutoCompose(on); }

  // The line at row chosen: its own barcode, name, colour, size, quantity, prices and points,
  // the rest of its goods beside them; composing nothing.
  void chooseLine(int row);
  // The line let go while the document is edited: the fields stay as the form of the next line.
  void letGoLine();
  // No line: every field empty.
  void showNothing();
  // What the first line of a new document starts with: the first category, 春, 男裤, 黑色, 27,
  // 进价 40, 售价 and 积分 89, 数量 1; barcode, article number, name and remark empty.
  void showStartValues();

  // 算, 码 (pressed: a refused box takes the focus; composing as the fields change only says
  // why) and 详 (the parts a barcode holds; the barcode stays as it is).
  void ComposeStockLineArticleNumber();
  bool ComposeStockLineBarcode(bool pressed);
  void DecomposeStockLineBarcode();
  // The goods of the barcode shown fill the fields; a barcode no goods item has turns red and
  // composing on.
  void LoadStockLineGoods();
  // A barcode typed or scanned into 条码 and not yet left: looked up when it differs from the
  // one the fields showed and from the chosen line's own. Another item's whole barcode lets the
  // chosen line go: the fields are then the next line's.
  void settleBarcode();
  // The chosen line's own barcode and values shown again over what 条码 holds, with what was
  // typed into the other boxes kept.
  void showChosenLineAgain();
  // An empty article number takes the barcode's first six characters.
  void fillArticleNumber();

  // The line the fields describe, checked: the goods (newItem: the barcode is a new item's,
  // whose lists must have a choice), then the quantity; the first refusal is said at its box.
  std::optional<StockLineEntry> entry(bool newItem);
  // Only the line's own values (prices and quantity), for a line whose goods are gone.
  std::optional<StockLineEntry> lineValues();

 private:
  StockLineForm& form() { return document_.form(); }
  const StockLineForm& form() const { return document_.form(); }
  QString text(int field) const { return form().text(field); }
  void say(int field, const QString& message, StockSay how) const;
  void showGoods(const StockGoods& goods);
  void costTyped();
  void suggestSalePrice();
  bool choicesMade() const;

  StockDocument& document_;
  const StockDocumentDraft& draft_;
  Say say_;
  QStringList categories_;
};

}  // namespace sk::stock
