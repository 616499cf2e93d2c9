#pragma once
// The texts behind a report list: a block of rows (each row's cells, item data, the record's
// ID, and image index) with the rows' check states, and the column captions and alignments.
// The block is handed over whole (one reset or one layout change) and may have been built on a
// worker; work beside the window thread reads it through block() while the list shows it, and
// a change made here meanwhile goes to a copy of its own. A large block that is replaced is
// freed beside the window thread.
#include "ui/ReportRows.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <memory>
#include <vector>

namespace sk::ui {

class ReportListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int ItemDataRole = Qt::UserRole;
  static constexpr int ImageRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;
  ~ReportListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Columns; alignment is a Qt::Alignment.
  int addColumn(const QString& caption, Qt::Alignment align);
  void clearColumns();  // and every row
  QString caption(int column) const;
  void setCaption(int column, const QString& caption);
  Qt::Alignment alignment(int column) const;

  // Rows.
  void setRows(ReportRows&& rows);  // one reset
  // The block as it is, in one reset (one built beside: what a delete left).
  void setBlock(std::shared_ptr<ReportRows> rows);
  void appendRows(ReportRows&& rows);
  void clearRows();
  void deleteRow(int row);
  // The rows at rows (ascending) leave in one reset.
  void removeRows(const std::vector<int>& rows);
  // The rows shown, to be read beside the window thread (never changed in place while shared).
  std::shared_ptr<const ReportRows> block() const { return block_; }

  const QString& text(int row, int column) const { return block_->text(row, column); }
  void setText(int row, int column, const QString& text);
  qint64 itemData(int row) const { return block_->itemData(row); }
  void setItemData(int row, qint64 data);
  int image(int row) const { return block_->image(row); }
  void setImage(int row, int image);
  bool isChecked(int row) const { return size_t(row) < checks_.size() && checks_[size_t(row)] != 0; }
  // Every row's check state (a copy, for work beside the window thread): empty when no row was
  // ever checked.
  std::vector<char> checkStates() const { return checks_; }
  void setChecked(int row, bool checked);
  // Row i afterwards is the former row order[i], texts, item data, image and check together.
  void reorder(const std::vector<int>& order);
  // The same with the rows already in their new order (sorted, built beside from block()) and
  // each former row's new place: one layout change, the selection following its rows.
  void reorder(std::shared_ptr<ReportRows> sorted, const std::vector<int>& newRowOf);

  void setCheckBoxes(bool on);
  bool checkBoxes() const { return checkBoxes_; }
  void setImages(const QList<QIcon>& images);
  // The picture of image index i, null when the list has none.
  QIcon icon(int image) const { return image >= 0 && image < icons_.size() ? icons_[image] : QIcon(); }

 signals:
  // A check box ticked or cleared through the view (by the user).
  void checkToggled(int row, bool checked);

 private:
  // The block, to be changed here: a copy of its own when work beside shares it.
  ReportRows& own();
  // Puts rows in as the new block (its columns laid out as the list's), the old one freed.
  void take(std::shared_ptr<ReportRows> rows);

  int columns_ = 0;
  int rows_ = 0;
  QStringList captions_;
  std::vector<Qt::Alignment> aligns_;
  std::shared_ptr<ReportRows> block_ = std::make_shared<ReportRows>();
  std::vector<char> checks_;  // per row while any row was checked; else empty
  bool checkBoxes_ = false;
  QList<QIcon> icons_;
};

}  // namespace sk::ui
