#pragma once
// The label rows of 条码打印管理窗口: per row the goods it prints (barcode, name, colour, size and
// the sale price as shown) and how many labels, with the row chosen and what is typed into
// 打印数量 (ui/ChosenLine). The window's list and box only draw it (ui/LineBoxes); printing
// reads these rows.
#include "stock/BarcodeLabels.h"
#include "ui/ChosenLine.h"
#include "ui/LineBoxes.h"

#include <QList>
#include <QString>
#include <optional>

namespace sk::stock {

struct LabelRow {
  int number = 0;  // its place in the list, from 1
  QString barcode, name, colour, size, salePrice;
  qint64 copies = 1;
};

// The box that edits the chosen row: 打印数量.
enum LabelBox { LabelCopiesBox };

class LabelSheet : public ui::LineBoxesModel {
 public:
  int rowCount() const { return int(rows_.size()); }
  const LabelRow& row(int r) const { return rows_.at(r); }

  // Goods added: numbered after the rows before it, one label. Returns its row.
  int addRow(LabelRow row);
  // The chosen row leaves, and the rows after it are numbered again; the row that takes its
  // place is chosen, else the one before.
  void removeChosenRow();

  // The row chosen (the list's current row), -1 for none. Choosing drops what was typed for the
  // row before.
  int chosenRow() const { return chosen_.row(); }
  void choose(int row);
  // Why a count still standing in 打印数量 is refused; empty when none does.
  QString copiesRefusal() const { return chosen_.refusal(LabelCopiesBox); }

  // What the rows print after blanks blank labels.
  LabelRun run(double blanks) const;

  QString boxText(int box) const override;
  bool boxOpen(int box) const override;
  void typeIntoBox(int box, const QString& text) override;
  QString finishBox(int box, bool leaving) override;

 private:
  // 打印数量 typed in: the chosen row takes the count while it keeps the rule, else it keeps the
  // one it had when the typing began (nothing that passed on the way, the 2 of "2.5", stays).
  void SetLabelCopies(const QString& text);

  QList<LabelRow> rows_;
  ui::ChosenLine chosen_;
  // The chosen row's count when typing into 打印数量 began.
  qint64 copiesBefore_ = 1;
};

}  // namespace sk::stock
