#pragma once
// The texts behind a report list: a flat table of one page's cells with each row's item data
// (the record's ID), image index and check state, and the column captions and alignments.
#include "ui/ReportRows.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <vector>

namespace sk::ui {

class ReportListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int ItemDataRole = Qt::UserRole;
  static constexpr int ImageRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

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
  void appendRows(ReportRows&& rows);
  void clearRows();
  void deleteRow(int row);
  const QString& text(int row, int column) const { return cells_[size_t(row) * size_t(columns_) + size_t(column)]; }
  void setText(int row, int column, const QString& text);
  qint64 itemData(int row) const { return itemData_[size_t(row)]; }
  void setItemData(int row, qint64 data) { itemData_[size_t(row)] = data; }
  int image(int row) const { return images_[size_t(row)]; }
  void setImage(int row, int image);
  bool isChecked(int row) const { return checks_[size_t(row)] != 0; }
  void setChecked(int row, bool checked);
  // Row i afterwards is the former row order[i], texts, item data, image and check together.
  void reorder(const std::vector<int>& order);

  void setCheckBoxes(bool on);
  bool checkBoxes() const { return checkBoxes_; }
  void setImages(const QList<QIcon>& images);
  // The picture of image index i, null when the list has none.
  QIcon icon(int image) const { return image >= 0 && image < icons_.size() ? icons_[image] : QIcon(); }

 signals:
  // A check box ticked or cleared through the view (by the user).
  void checkToggled(int row, bool checked);

 private:
  void take(ReportRows& rows, int at);

  int columns_ = 0;
  int rows_ = 0;
  QStringList captions_;
  std::vector<Qt::Alignment> aligns_;
  std::vector<QString> cells_;  // row after row
  std::vector<qint64> itemData_;
  std::vector<int> images_;
  std::vector<char> checks_;
  bool checkBoxes_ = false;
  QList<QIcon> icons_;
};

}  // namespace sk::ui
