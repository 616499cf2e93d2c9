#pragma once
// Page 统计 of the warehouse window: the totals of the data kind of the last list page (stock on
// hand, movements, stock-take lines) grouped by the field chosen, as the statistics list and
// the pie, bar and line charts of the shared statistics page. The conditions follow the
// window's tree (SyncStatisticsWithTree). It reads the database only.
#include "lists/StatisticsPane.h"
#include "stock/WarehouseQueries.h"

#include <QObject>

class QTreeWidget;
class QWidget;

namespace sk::stock {

class WarehouseStatistics : public QObject {
  Q_OBJECT
 public:
  // Builds the page's controls into page.
  explicit WarehouseStatistics(QWidget* page);

  lists::StatisticsPane* pane() const { return pane_; }
  int kind() const { return kind_; }

  // The fields of the kind (组合框2) and, for stock on hand and movements, the measure captions.
  void SetUpForKind(int kind);
  // The stock-on-hand names of the list's amount columns (kept afterwards).
  void RenameStockColumns();
  // 组合框3 for the field of 组合框2, item 0 chosen, the dates preset.
  void FillStatisticsMethods();
  // The dates for field and method.
  void PresetStatisticsDates();
  // Field, method and dates from the tree's current node under grouping (组合框1), then the
  // statistics; a goods or supplier node of the movements shows that one's totals only.
  void SyncStatisticsWithTree(int grouping, const QTreeWidget* tree);
  // Checks the dates, fills the statistics list, draws the charts and announces the query.
  void ComputeWarehouseStatistics();
  WarehouseStatisticsRequest request() const;

 signals:
  // The query the statistics list was filled from (it becomes the window's WarehouseSql).
  void computed(const QString& sql, const QVariantList& args);

 private:
  void chooseField(int field);
  void showSingleTotals(const QString& column, const QString& text);

  lists::StatisticsPane* pane_ = nullptr;
  int kind_ = StockOnHand;
};

}  // namespace sk::stock
