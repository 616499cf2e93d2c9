/*
 * Drives the shared statistics pane for the warehouse window's current data kind. It turns the
 * pane's field, method and date controls into a WarehouseStatisticsRequest, runs the resulting
 * query into the pane's list, and then draws the charts. The pane's signals chain field choice to
 * the method list and the method list to the preset dates; SyncStatisticsWithTree sets these from
 * the window's tree node instead. kind_ must be set by SetUpForKind before the methods are filled,
 * because every step reads it. Each computed query is emitted so the window can keep it for
 * export.
 */
#include "stock/WarehouseStatistics.h"

#include "lists/CategoryTree.h"
#include "lists/TreeItems.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTreeWidget>

namespace sk::stock {

namespace {

// These three captions serve both as the measure captions and as the pane's option names.
const QStringList kMeasureCaptions = {QStringLiteral("数量"), QStringLiteral("成本额"), QStringLiteral("销售额")};

}  // namespace

WarehouseStatistics::WarehouseStatistics(QWidget* page) : QObject(page) {
  lists::StatisticsPaneSpec spec;
  spec.listName = QStringLiteral("超级列表框4");
  spec.valueCaptions = {QStringLiteral("数量统计"), QStringLiteral("金额统计"), QStringLiteral("利润统计")};
  spec.buttonName = QStringLiteral("统计按钮仓库");
  spec.measures = {
      {kMeasureCaptions[0], QStringLiteral("销售数量"), QColor(0, 0, 255), QColor(0, 0, 255), QStringLiteral("件"), 2},
      {kMeasureCaptions[1], QStringLiteral("销售金额"), QColor(255, 255, 0), QColor(255, 128, 0), QStringLiteral("元"), 3},
      {kMeasureCaptions[2], QStringLiteral("销售利润"), QColor(255, 0, 0), QColor(255, 0, 0), QStringLiteral("元"), 4}};
  spec.optionNames = kMeasureCaptions;
  pane_ = new lists::StatisticsPane(page, spec);

  // Choosing a field refills the methods, choosing a method presets the dates, and the compute
  // request runs the query.
  connect(pane_, &lists::StatisticsPane::fieldChosen, this, &WarehouseStatistics::FillStatisticsMethods);
  connect(pane_, &lists::StatisticsPane::methodChosen, this, &WarehouseStatistics::PresetStatisticsDates);
  connect(pane_, &lists::StatisticsPane::computeRequested, this, &WarehouseStatistics::ComputeWarehouseStatistics);
}

void WarehouseStatistics::SetUpForKind(int kind) {
  // kind_ is set first because chooseField reaches FillStatisticsMethods, which branches on it.
  kind_ = kind;
  QComboBox* fields = pane_->fieldBox();
  fields->clear();
  fields->addItems(WarehouseStatisticsFields(kind));
  // The stock-take lines keep the captions the other kinds gave.
  if (kind != StocktakeRecords) pane_->setMeasureCaptions(kMeasureCaptions);
  chooseField(0);
}

void WarehouseStatistics::RenameStockColumns() {
  // Columns 3 and 4 hold the two amount sums of the stock-on-hand query.
  pane_->list()->setColumnCaption(3, QStringLiteral("成本金额合计"));
  pane_->list()->setColumnCaption(4, QStringLiteral("销售金额合计"));
}

void WarehouseStatistics::chooseField(int field) {
  pane_->fieldBox()->setCurrentIndex(field);
  // The methods are refilled here directly, so the methods and dates match the field even when the
  // index is set from code.
  FillStatisticsMethods();
}

void WarehouseStatistics::FillStatisticsMethods() {
  QComboBox* methods = pane_->methodBox();
  methods->clear();
  const QStringList byDate = {QStringLiteral("按年统计"), QStringLiteral("按月统计"), QStringLiteral("按日统计")};
  if (kind_ == StockOnHand) {
    methods->addItem(QStringLiteral("所有数据"));
  } else if (kind_ == StocktakeRecords) {
    methods->addItems(byDate);
  } else {
    // The method index becomes request.method. For goods and supplier the first item is the "all"
    // entry, which the query treats as no category filter. The default case covers the two
    // category fields.
    switch (pane_->fieldBox()->currentIndex()) {
      case MovementDate: methods->addItems(byDate); break;
      case MovementGoods: pane_->fillCategoryMethods(QStringLiteral("所有商品"), QStringLiteral("SPLB")); break;
      case MovementSupplier: pane_->fillCategoryMethods(QStringLiteral("所有供应商"), QStringLiteral("GYSLB")); break;
      case MovementType: methods->addItem(QStringLiteral("所有类型")); break;
      case MovementGoodsDetail: methods->addItems(lists::GoodsDetailMethods()); break;
      default: methods->addItem(QStringLiteral("所有类别")); break;
    }
  }
  methods->setCurrentIndex(0);
  PresetStatisticsDates();
}

void WarehouseStatistics::PresetStatisticsDates() {
  // Stock on hand has no dates. For the other kinds the first argument tells the pane whether the
  // date field (index 0) is chosen.
  if (kind_ != StockOnHand) pane_->presetDates(pane_->fieldBox()->currentIndex() == 0, QDateTime::currentDateTime());
}

void WarehouseStatistics::SyncStatisticsWithTree(int grouping, const QTreeWidget* tree) {
  // Each sync starts from the widest period, and the method and date controls are enabled only for
  // kinds that have them.
  pane_->setStart(lists::StatisticsPane::earliest());
  pane_->setEnd(QDateTime::currentDateTime());
  for (QWidget* w : {static_cast<QWidget*>(pane_->methodBox()), static_cast<QWidget*>(pane_->startBox()),
                     static_cast<QWidget*>(pane_->endBox())})
    w->setEnabled(kind_ != StockOnHand);
  const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
  const QStringList path = lists::treePath(node);
  // The root's path is empty, so the root is level 1, a category or type node is level 2, and an
  // item node is level 3. With no current node the level is 0 and only the field choice applies.
  const int level = node ? path.size() + 1 : 0;

  if (kind_ == StockOnHand) {
    // The grouping index is used as the field index, clamped to the list's bounds.
    chooseField(qBound(0, grouping, int(WarehouseStatisticsFields(kind_).size()) - 1));
  } else if (kind_ == StocktakeRecords || grouping == MovementsByDate) {
    chooseField(0);
    pane_->followDateNode(tree);
  } else if (grouping == MovementsByGoods || grouping == MovementsBySupplier) {
    const bool goods = grouping == MovementsByGoods;
    if (level == 1) {
      chooseField(goods ? MovementGoodsCategory : MovementSupplierCategory);
    } else if (level == 2) {
      chooseField(goods ? MovementGoods : MovementSupplier);
      pane_->chooseMethod(path[0]);
    } else if (level == 3) {
      // One goods item or supplier: its totals alone; the conditions and charts stay.
      showSingleTotals(goods ? QStringLiteral("TM") : QStringLiteral("GYSXM"), path[1]);
      return;
    }
  } else if (grouping == MovementsByType) {
    if (level == 1) {
      chooseField(MovementGoodsDetail);
    } else if (level == 2) {
      chooseField(MovementType);
      pane_->chooseMethod(path[0]);
    }
  }
  ComputeWarehouseStatistics();
}

WarehouseStatisticsRequest WarehouseStatistics::request() const {
  WarehouseStatisticsRequest r;
  r.kind = kind_;
  r.field = pane_->fieldBox()->currentIndex();
  r.method = pane_->methodBox()->currentIndex();
  r.methodText = pane_->methodBox()->currentText();
  r.start = pane_->start().date();
  r.end = pane_->end().date();
  return r;
}

void WarehouseStatistics::ComputeWarehouseStatistics() {
  // When checkDates fails nothing is run. An empty query, such as one for an out-of-range field,
  // is also dropped.
  if (!pane_->checkDates()) return;
  const WarehouseQuery q = WarehouseStatisticsQuery(request());
  if (q.sql.isEmpty()) return;
  // The charts and the announcement wait until the list has been filled; the window stores the
  // emitted query as its WarehouseSql.
  pane_->fillList(q.sql, q.args, [this](const lists::TotalsQuery& read) {
    pane_->drawCharts();
    emit computed(read.sql, read.args);
  });
}

void WarehouseStatistics::showSingleTotals(const QString& column, const QString& text) {
  const WarehouseQuery q = MovementTotalsQuery(column, text);
  // No callback is passed, so the previous charts and the window's stored query stay as they were.
  pane_->fillList(q.sql, q.args);
}

}  // namespace sk::stock
