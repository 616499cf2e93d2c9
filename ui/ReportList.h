#pragma once
// A report-style list: captioned columns, rows of texts addressed by index, the record's ID
// as each row's item data, a row image from the list's image list, an optional check box, a
// sort mark per column header and column auto-size.
//
// Behind it a table model holds the rows' texts (ReportListModel) and a QTreeView with
// uniform row heights shows them, so a page fill costs little more than its query. Rows go in
// as one batch (ReportRows → setRows, or a block built beside the window thread), which
// replaces them in one reset; a sort or a delete hands its rows over in one operation too.
// Column widths for autoSizeColumns are measured as the texts come in: every text of a page,
// the texts that look widest of a large block.
//
// Signals (rows are 0-based; -1 means none):
//   currentRowChanged(row)   the selected row changed, by the user or by selectRow; also -1
//                            when a refill or clear drops it. Reordering (reorderRows, the
//                            column sort) keeps the selected record selected and says nothing.
//   rowClicked(row)          a row was clicked.
//   rowDoubleClicked(row)    a row was double-clicked.
//   rowActivated(row)        a row was activated: double-click or Enter.
//   checkChanged(row, on)    the user ticked or cleared a row's check box (setChecked is silent).
//   headerClicked(column)    a column header was clicked (lists sort on it).
//   contextMenuRequested(row, globalPos)  right button (or the menu key) over the list; row
//                            is the row under the pointer.
#include "ui/ReportRows.h"

#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <memory>
#include <vector>

namespace sk::ui {

class ReportListDelegate;
class ReportListModel;

class ReportList : public QTreeView {
  Q_OBJECT
 public:
  enum class Align { Left = 0, Right = 1, Centre = 2 };
  enum class SortMark { None = -1, Ascending = 0, Descending = 1 };

  explicit ReportList(QWidget* parent = nullptr);

  // Columns.
  int addColumn(const QString& caption, int width, Align align = Align::Left);
  void clearColumns();  // and every row
  int columnCount() const;
  QString columnCaption(int column) const;
  void setColumnCaption(int column, const QString& caption);
  Align columnAlign(int column) const;
  void ensureColumns(int n);  // at least n columns (a drop-down whose form gives none)

  // Rows. Texts past the last column are dropped.
  int addRow(const QStringList& texts, qint64 itemData = 0, int image = 0);
  // A batch sized to the list's columns.
  ReportRows newRows() const { return ReportRows(columnCount()); }
  // Replaces every row with the batch: one reset; no row is selected afterwards.
  void setRows(ReportRows&& rows);
  // The same with a block built beside the window thread (what a delete left).
  void setRowBlock(std::shared_ptr<ReportRows> rows);
  // The rows shown, for work beside the window thread to read (a sort).
  std::shared_ptr<const ReportRows> rowBlock() const;
  // Adds the batch after the last row.
  void appendRows(ReportRows&& rows);
  void clearRows();
  int rowCount() const;
  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  qint64 itemData(int row) const;
  void setItemData(int row, qint64 data);
  int rowImage(int row) const;  // -1 for no row
  void setRowImage(int row, int image);
  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void setCheckBoxes(bool on);
  bool hasCheckBoxes() const;
  int currentRow() const;   // the selected row (the first of several), -1 when none
  void selectRow(int row);  // -1 clears the selection
  // Several rows may be selected (Ctrl and Shift with the mouse and keys).
  void setMultiSelect(bool on);
  // The selected rows in ascending order.
  QList<int> selectedRows() const;
  void removeRow(int row);
  // The rows (ascending) leave the list in one operation.
  void removeRows(const std::vector<int>& rows);
  // Row i afterwards shows the former row order[i] (texts, item data, image, check); the
  // selected record stays selected and no currentRowChanged is sent.
  void reorderRows(const std::vector<int>& order);
  // The same with the rows already in order (built beside from rowBlock()) and each former
  // row's new place: one layout change.
  void reorderRows(std::shared_ptr<ReportRows> sorted, const std::vector<int>& newRowOf);

  // Fills begun for this list: a fill notes its number as it begins, and puts its rows in only
  // while it is the last one begun.
  quint64 beginFill() { return ++fills_; }
  quint64 lastFill() const { return fills_; }
  bool isLastFill(quint64 fill) const { return fill == fills_; }

  // Row images by index; a row whose index has no picture shows none.
  void setImageList(const QList<QIcon>& images);

  // Header marks; only one column shows the arrow at a time.
  SortMark sortMark(int column) const;
  void setSortMark(int column, SortMark mark);

  // Every column but the first takes the wider of its header and contents. An empty list
  // (a search that found nothing) only widens them: the columns keep the widths of the rows
  // shown before. The first column keeps its width, or, when it is set to fit, grows to show
  // the rows on view whole (a list whose first column is the number staff type, such as the
  // customers' and staff members' IDs).
  void autoSizeColumns();
  void setFirstColumnFits(bool on) { firstColumnFits_ = on; }

  // Redrawing off while many rows go in.
  void setRedraw(bool on) { setUpdatesEnabled(on); }

  ReportListModel* reportModel() const { return model_; }

  static constexpr int ItemDataRole = Qt::UserRole;
  static constexpr int ImageRole = Qt::UserRole + 1;

 signals:
  void currentRowChanged(int row);
  void rowClicked(int row);
  void rowDoubleClicked(int row);
  void rowActivated(int row);
  void checkChanged(int row, bool checked);
  void headerClicked(int column);
  void contextMenuRequested(int row, const QPoint& globalPos);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  friend class ReportListDelegate;
  void showMarks();
  void forgetHeaderMeasures();
  void reportCurrentRow();
  void measure(const ReportRows& rows);
  void measureRow(const ReportRows& rows, int row, int columns);
  void remeasure();
  int textWidth(const QString& text) const;
  // Room left and right of a cell's text: as a Windows list leaves it, so that a number
  // aligned right and the text of the next column aligned left do not run together.
  int cellMargin() const;

  ReportListModel* model_;
  ReportListDelegate* delegate_;
  std::vector<SortMark> marks_;
  // Widest text per column as the texts came in (0 for none); stale after a text narrowed.
  std::vector<int> contentWidths_;
  bool widthsStale_ = false;
  bool firstColumnFits_ = false;
  std::vector<int> headerHints_;  // the header's measure per column, -1 until taken
  mutable std::vector<qint16>* advances_ = nullptr;  // advances of the list's font
  int reportedRow_ = -1;
  bool quiet_ = false;  // no currentRowChanged while rows are reordered
  quint64 fills_ = 0;
};

}  // namespace sk::ui
