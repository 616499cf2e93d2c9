#pragma once
// A report-style list: a flat QTreeWidget with captioned columns, one item per row, the
// record's ID as item data, a row image from the list's image list, an optional check box,
// a sort mark per column header and column auto-size.
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTreeWidget>
#include <vector>

namespace sk::ui {

class ReportList : public QTreeWidget {
  Q_OBJECT
 public:
  enum class Align { Left = 0, Right = 1, Centre = 2 };
  enum class SortMark { None = -1, Ascending = 0, Descending = 1 };

  explicit ReportList(QWidget* parent = nullptr);

  // Columns.
  int addColumn(const QString& caption, int width, Align align = Align::Left);
  void clearColumns();
  QString columnCaption(int column) const;
  Align columnAlign(int column) const;
  void ensureColumns(int n);  // at least n columns (a drop-down whose form gives none)

  // Rows. Texts past the last column are dropped.
  int addRow(const QStringList& texts, qint64 itemData = 0, int image = 0);
  // A row not yet in the list, for adding many at once with addRows.
  QTreeWidgetItem* makeRow(const QStringList& texts, qint64 itemData = 0, int image = 0) const;
  void addRows(const QList<QTreeWidgetItem*>& rows);
  void clearRows();
  int rowCount() const { return topLevelItemCount(); }
  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  qint64 itemData(int row) const;
  void setItemData(int row, qint64 data);
  int rowImage(int row) const;
  void setRowImage(int row, int image);
  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void setCheckBoxes(bool on) { checkBoxes_ = on; }
  bool hasCheckBoxes() const { return checkBoxes_; }
  int currentRow() const;
  void selectRow(int row);  // -1 clears the selection
  // Several rows may be selected (Ctrl and Shift with the mouse and keys).
  void setMultiSelect(bool on);
  // The selected rows in ascending order.
  QList<int> selectedRows() const;
  void removeRow(int row);

  // Row images by index; a row whose index has no picture shows none.
  void setImageList(const QList<QIcon>& images) { images_ = images; }

  // Header marks; only one column shows the arrow at a time.
  SortMark sortMark(int column) const;
  void setSortMark(int column, SortMark mark);

  // Every column but the first takes the wider of its header and contents.
  void autoSizeColumns();

  // Redrawing off while many rows go in.
  void setRedraw(bool on) { setUpdatesEnabled(on); }

  static constexpr int ItemDataRole = Qt::UserRole;
  static constexpr int ImageRole = Qt::UserRole + 1;

 private:
  void applyImage(QTreeWidgetItem* item, int image) const;
  void showMarks();

  QList<QIcon> images_;
  std::vector<SortMark> marks_;
  std::vector<Align> aligns_;
  bool checkBoxes_ = false;
};

}  // namespace sk::ui
