#include "stock/WarehouseStatistics.h"

#include "lists/CategoryTree.h"
#include "lists/DateGrouping.h"
#include "lists/TotalsList.h"
#include "lists/TreeItems.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QTreeWidget>

namespace sk::stock {

namespace {

const QDateTime kEarliest(QDate(1800, 1, 1), QTime(0, 0));

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

int number(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The node's texts from the level below the root down to the node itself.
QStringList pathOf(const QTreeWidgetItem* node) {
  QStringList path;
  for (const QTreeWidgetItem* i = node; i && i->parent(); i = i->parent()) path.prepend(i->text(0));
  return path;
}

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

  connect(pane_, &lists::StatisticsPane::fieldChosen, this, &WarehouseStatistics::FillStatisticsMethods);
  connect(pane_, &lists::StatisticsPane::methodChosen, this, &WarehouseStatistics::PresetStatisticsDates);
  connect(pane_, &lists::StatisticsPane::computeRequested, this, &WarehouseStatistics::ComputeWarehouseStatistics);
}

void WarehouseStatistics::SetUpForKind(int kind) {
  kind_ = kind;
  QComboBox* fields = pane_->fieldBox();
  fields->clear();
  fields->addItems(WarehouseStatisticsFields(kind));
  // The stock-take lines keep the captions the other kinds gave.
  if (kind != StocktakeRecords) pane_->setMeasureCaptions(kMeasureCaptions);
  chooseField(0);
}

void WarehouseStatistics::RenameStockColumns() {
  pane_->list()->setColumnCaption(3, QStringLiteral("成本金额合计"));
  pane_->list()->setColumnCaption(4, QStringLiteral("销售金额合计"));
}

void WarehouseStatistics::chooseField(int field) {
  pane_->fieldBox()->setCurrentIndex(field);
  FillStatisticsMethods();
}

void WarehouseStatistics::FillStatisticsMethods() {
  QComboBox* methods = pane_->methodBox();
  methods->clear();
  auto withCategories = [methods](const QString& first, const QString& table) {
    lists::FillCategoryCombo(methods, table, QString());
    methods->insertItem(0, first);
  };
  const QStringList byDate = {QStringLiteral("按年统计"), QStringLiteral("按月统计"), QStringLiteral("按日统计")};
  if (kind_ == StockOnHand) {
    methods->addItem(QStringLiteral("所有数据"));
  } else if (kind_ == StocktakeRecords) {
    methods->addItems(byDate);
  } else {
    switch (pane_->fieldBox()->currentIndex()) {
      case MovementDate: methods->addItems(byDate); break;
      case MovementGoods: withCategories(QStringLiteral("所有商品"), QStringLiteral("SPLB")); break;
      case MovementSupplier: withCategories(QStringLiteral("所有供应商"), QStringLiteral("GYSLB")); break;
      case MovementType: methods->addItem(QStringLiteral("所有类型")); break;
      case MovementGoodsDetail:
        methods->addItems({QStringLiteral("按名称分"), QStringLiteral("按品种分"), QStringLiteral("按颜色分"),
                           QStringLiteral("按季节分"), QStringLiteral("按尺码分"), QStringLiteral("按售价分"),
                           QStringLiteral("按进价分"), QStringLiteral("按积分分")});
        break;
      default: methods->addItem(QStringLiteral("所有类别")); break;
    }
  }
  methods->setCurrentIndex(0);
  PresetStatisticsDates();
}

void WarehouseStatistics::PresetStatisticsDates() {
  if (kind_ == StockOnHand) return;
  if (pane_->fieldBox()->currentIndex() != 0) {
    pane_->setStart(kEarliest);
    pane_->setEnd(QDateTime::currentDateTime());
    return;
  }
  const QDate e = pane_->end().date();
  switch (pane_->methodBox()->currentIndex()) {
    case 0: pane_->setStart(kEarliest); break;
    case 1: pane_->setStart(dayStart(QDate(e.year(), 1, 1))); break;
    case 2: pane_->setStart(dayStart(QDate(e.year(), e.month(), 1))); break;
    default: break;
  }
}

void WarehouseStatistics::SyncStatisticsWithTree(int grouping, const QTreeWidget* tree) {
  pane_->setStart(kEarliest);
  pane_->setEnd(QDateTime::currentDateTime());
  for (QWidget* w : {static_cast<QWidget*>(pane_->methodBox()), static_cast<QWidget*>(pane_->startBox()),
                     static_cast<QWidget*>(pane_->endBox())})
    w->setEnabled(kind_ != StockOnHand);
  const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
  const QStringList path = pathOf(node);
  const int level = node ? path.size() + 1 : 0;
  auto chooseMethod = [this](const QString& text) {
    const int entry = pane_->methodBox()->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0) pane_->methodBox()->setCurrentIndex(entry);
  };

  if (kind_ == StockOnHand) {
    chooseField(qBound(0, grouping, int(WarehouseStatisticsFields(kind_).size()) - 1));
  } else if (kind_ == StocktakeRecords || grouping == MovementsByDate) {
    chooseField(0);
    if (level == 1) {
      pane_->methodBox()->setCurrentIndex(0);
      // From the first year of the tree to the year of its last day.
      const QTreeWidgetItem* firstYear = lists::treeItemAt(tree, 1);
      const QTreeWidgetItem* last = lists::treeItemAt(tree, lists::treeItemCount(tree) - 1);
      const QTreeWidgetItem* lastYear = last && last->parent() ? last->parent()->parent() : nullptr;
      if (firstYear && lastYear && number(firstYear->text(0)) > 0 && number(lastYear->text(0)) > 0) {
        pane_->setStart(dayStart(QDate(number(firstYear->text(0)), 1, 1)));
        pane_->setEnd(dayStart(QDate(number(lastYear->text(0)), 12, 31)));
      }
    } else if (level == 2) {
      const int y = number(path[0]);
      pane_->methodBox()->setCurrentIndex(1);
      if (y > 0) {
        pane_->setStart(dayStart(QDate(y, 1, 1)));
        pane_->setEnd(dayStart(QDate(y, 12, 31)));
      }
    } else if (level == 3) {
      const int y = number(path[0]), m = number(path[1]);
      pane_->methodBox()->setCurrentIndex(2);
      if (QDate(y, m, 1).isValid()) {
        pane_->setStart(dayStart(QDate(y, m, 1)));
        pane_->setEnd(dayStart(lists::LastDayOfMonth(y, m)));  // the month's own last day
      }
    } else if (level == 4) {
      const QDate day(number(path[0]), number(path[1]), number(path[2]));
      pane_->methodBox()->setCurrentIndex(2);
      if (day.isValid()) {
        pane_->setStart(dayStart(day));
        pane_->setEnd(dayStart(day));
      }
    }
  } else if (grouping == MovementsByGoods || grouping == MovementsBySupplier) {
    const bool goods = grouping == MovementsByGoods;
    if (level == 1) {
      chooseField(goods ? MovementGoodsCategory : MovementSupplierCategory);
    } else if (level == 2) {
      chooseField(goods ? MovementGoods : MovementSupplier);
      chooseMethod(path[0]);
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
      chooseMethod(path[0]);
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
  if (!pane_->checkDates()) return;
  const WarehouseQuery q = WarehouseStatisticsQuery(request());
  if (q.sql.isEmpty()) return;
  lists::FillTotalsList(pane_->list(), q.sql, q.args);
  pane_->drawCharts();
  emit computed(q.sql, q.args);
}

void WarehouseStatistics::showSingleTotals(const QString& column, const QString& text) {
  const WarehouseQuery q = MovementTotalsQuery(column, text);
  lists::FillTotalsList(pane_->list(), q.sql, q.args);
}

}  // namespace sk::stock
