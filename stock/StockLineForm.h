#pragma once
// What the goods fields of a stock document show: the chosen line (its own barcode, name,
// colour, size, quantity, prices and points, the rest of its goods beside them) or, with no line
// chosen while the document is edited, the next line being entered; and what the operator types
// over it. The document holds it; the fields only draw it. Choosing a line drops what was typed
// for the one before.
#include "ui/ChosenLine.h"

#include <QString>
#include <array>
#include <optional>

namespace sk::stock {

// The goods fields, in the form's order.
enum StockField : int {
  BarcodeField,
  ArticleNumberField,
  NameField,
  CategoryField,
  SeasonField,
  VarietyField,
  ColourField,
  SizeField,
  CostPriceField,
  SalePriceField,
  PointsField,
  QuantityField,
  RemarkField,
};
inline constexpr int StockFieldCount = RemarkField + 1;
using StockFieldTexts = std::array<QString, StockFieldCount>;

class StockLineForm {
 public:
  // The line chosen (its position in the document), -1 for none.
  int row() const { return line_.row(); }
  bool hasLine() const { return line_.hasLine(); }
  // What the box of field shows: the text typed there, else what the line (or form) holds.
  QString text(int field) const { return line_.isTyped(field) ? line_.text(field) : held_[field]; }
  // What the line (or form) holds, under any typing.
  const QString& held(int field) const { return held_[field]; }
  bool isTyped(int field) const { return line_.isTyped(field); }
  StockFieldTexts texts() const;

  // A line chosen (-1: none) whose fields hold texts; what was typed goes.
  void choose(int row, const StockFieldTexts& texts);
  // The operator's typing.
  void type(int field, const QString& text) { line_.type(field, text); }
  // A text the program writes (loaded, composed, proposed), over anything typed there.
  void put(int field, const QString& text);
  // The typing of field goes: the box shows what the line holds again.
  void drop(int field) { line_.drop(field); }

  // Black for a barcode whose goods are known, red for one that no goods item has.
  bool barcodeKnown() const { return known_; }
  void setBarcodeKnown(bool known) { known_ = known; }
  // StockLineAutoCompose: the choices compose the article number and the barcode.
  bool autoCompose() const { return autoCompose_; }
  void setAutoCompose(bool on) { autoCompose_ = on; }
  // The barcode whose goods the fields show as read (not typed over by another item's).
  const QString& described() const { return described_; }
  void setDescribed(const QString& barcode) { described_ = barcode; }

  // What composing had worked out before the purchase price being typed (barcode, sale price,
  // points): a price that is none puts it back.
  struct Worked {
    QString barcode, salePrice, points;
  };
  const std::optional<Worked>& beforeCostTyped() const { return beforeCost_; }
  void setBeforeCostTyped(const std::optional<Worked>& worked) { beforeCost_ = worked; }

 private:
  ui::ChosenLine line_;
  StockFieldTexts held_;
  bool known_ = true;
  bool autoCompose_ = false;
  QString described_;
  std::optional<Worked> beforeCost_;
};

}  // namespace sk::stock
