#pragma once
// Page 销售统计 of the sales management window: quantity, amount, profit and points of the
// sales lines grouped by the field chosen (sale date, goods, customers, salespersons and their
// categories, goods details), as the statistics list and the pie, bar and line charts of the
// shared statistics page. The conditions follow the grouping tree when the window asks
// (SyncSalesStatisticsWithTree). It reads the database only.
#include "lists/StatisticsPane.h"
#include "sales/SalesQueries.h"

#include <QObject>

class QTreeWidget;
class QWidget;

namespace sk::db {
class Connection;
}

namespace sk::sales {

class SalesStatistics : public QObject {
  Q_OBJECT
 public:
  // Builds the page's controls into page.
  explicit SalesStatistics(QWidget* page);

  lists::StatisticsPane* pane() const { return pane_; }

  // 组合框3 for the field of 组合框2, item 0 chosen, the dates preset.
  void FillSalesStatisticsMethods();
  // The dates for field and method.
  void PresetSalesStatisticsDates();
  // Field, method and dates from the tree's current node under grouping (组合框1), then the
  // statistics (a goods, customer or salesperson node: that one's totals over all time).
  void SyncSalesStatisticsWithTree(int grouping, const QTreeWidget* tree);
  // Checks the dates, fills the statistics list and draws the charts.
  void ComputeSalesStatistics();
  // The request the controls make.
  StatisticsRequest request() const;

  // The statistics fields of 组合框2.
  static const QStringList& FieldNames();

 private:
  void chooseField(int field);
  // The request of the controls, how the lines are best read not yet judged.
  StatisticsRequest controls() const;
  static void judgeShare(db::Connection& db, StatisticsRequest& r);
  void showSingleItemTotals(const QString& column, const QString& text);

  lists::StatisticsPane* pane_ = nullptr;
};

}  // namespace sk::sales
