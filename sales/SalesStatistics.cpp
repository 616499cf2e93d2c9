/*
 * Runs the 销售统计 page on a StatisticsPane with four measures: quantity, amount, profit and points.
 * Choosing a field refills the method box, which presets the dates; choosing a method presets them
 * again. SyncSalesStatisticsWithTree points the controls at the list window's current tree node,
 * then either computes or shows one member's totals. A compute reads the controls on the window
 * thread, judges the date share and builds the SQL in the busy work, and draws the charts once the
 * list is in; single-item totals fill the list only.
 */
#include "sales/SalesStatistics.h"

#include "frame/App.h"
#include "lists/CategoryTree.h"
#include "lists/RangeShare.h"
#include "lists/TreeItems.h"
#include "sales/Clock.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QTreeWidget>

namespace sk::sales {

// The position of each name is the StatisticsField value that SalesStatisticsQuery receives as the
// field, so the order must follow the enum.
const QStringList& SalesStatistics::FieldNames() {
  static const QStringList names = {QStringLiteral("销售日期"), QStringLiteral("商品名称"), QStringLiteral("商品类别"),
                                    QStringLiteral("客户名称"), QStringLiteral("客户类别"), QStringLiteral("销售员"),
                                    QStringLiteral("销售员类别"), QStringLiteral("按商品细分")};
  return names;
}

SalesStatistics::SalesStatistics(QWidget* page) : QObject(page) {
  lists::StatisticsPaneSpec spec;
  spec.listName = QStringLiteral("超级列表框2");
  spec.valueCaptions = {QStringLiteral("数量统计"), QStringLiteral("金额统计"), QStringLiteral("利润统计"),
                        QStringLiteral("积分统计")};
  spec.buttonName = QStringLiteral("统计按钮销售");
  // Series colours as stored: Windows colour values, blue in the high byte.
  const auto measure = [](const char* caption, const char* title, quint32 bgr, const char* unit, int column) {
    const QColor c = lists::ColourFromBgr(bgr);
    return lists::StatisticsMeasure{QString::fromUtf8(caption), QString::fromUtf8(title), c, c, QString::fromUtf8(unit),
                                    column};
  };
  spec.measures = {measure("数量", "销售数量", 0xFF0000, "件", 2), measure("金额", "销售金额", 0x00FFFF, "元", 3),
                   measure("利润", "销售利润", 0x0000FF, "元", 4), measure("积分", "销售积分", 0x00FF00, "分", 5)};
  spec.optionNames = {QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("利润"), QStringLiteral("积分")};
  pane_ = new lists::StatisticsPane(page, spec);

  pane_->fieldBox()->addItems(FieldNames());
  // chooseField ends by presetting the dates, so the start and end below are set after it to
  // override that preset.
  chooseField(BySaleDate);
  // The period starts on the first day of the current month when the window is created.
  const QDateTime now = CurrentDateTime();
  pane_->setEnd(now);
  pane_->setStart(QDateTime(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0)));

  connect(pane_, &lists::StatisticsPane::fieldChosen, this, &SalesStatistics::FillSalesStatisticsMethods);
  connect(pane_, &lists::StatisticsPane::methodChosen, this, &SalesStatistics::PresetSalesStatisticsDates);
  connect(pane_, &lists::StatisticsPane::computeRequested, this, &SalesStatistics::ComputeSalesStatistics);
}

void SalesStatistics::chooseField(int field) {
  pane_->fieldBox()->setCurrentIndex(field);
  FillSalesStatisticsMethods();
}

// Every change of field lands here; fields without a method list get the single entry 所有类别, and
// index 0 is selected before the dates are preset.
void SalesStatistics::FillSalesStatisticsMethods() {
  QComboBox* methods = pane_->methodBox();
  methods->clear();
  switch (pane_->fieldBox()->currentIndex()) {
    case BySaleDate:
      methods->addItems({QStringLiteral("按年统计"), QStringLiteral("按月统计"), QStringLiteral("按日统计"),
                         QStringLiteral("按小时统计")});
      break;
    case ByGoodsName: pane_->fillCategoryMethods(QStringLiteral("所有商品"), QStringLiteral("SPLB")); break;
    case ByCustomerName: pane_->fillCategoryMethods(QStringLiteral("所有客户"), QStringLiteral("KHLB")); break;
    case BySalespersonName: pane_->fillCategoryMethods(QStringLiteral("所有同事"), QStringLiteral("TSLB")); break;
    case ByGoodsDetail: methods->addItems(lists::GoodsDetailMethods()); break;
    default: methods->addItem(QStringLiteral("所有类别")); break;
  }
  methods->setCurrentIndex(0);
  PresetSalesStatisticsDates();
}

void SalesStatistics::PresetSalesStatisticsDates() {
  // Only the sale-date field gets date-style presets; the flag tells the pane which case applies.
  pane_->presetDates(pane_->fieldBox()->currentIndex() == BySaleDate, CurrentDateTime());
}

void SalesStatistics::SyncSalesStatisticsWithTree(int grouping, const QTreeWidget* tree) {
  // The tree's statistics cover all time, up to now, unless a date node narrows them.
  pane_->setStart(lists::StatisticsPane::earliest());
  pane_->setEnd(CurrentDateTime());
  const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
  const QStringList path = lists::treePath(node);
  // treePath is empty for the root, so the root has level 1, a category level 2 and a member level
  // 3; with no node, level 0 leaves the field as it is and computes.
  const int level = node ? path.size() + 1 : 0;
  if (grouping == ByDate) {
    chooseField(BySaleDate);
    // This comes after chooseField, whose method refill presets the dates again.
    pane_->followDateNode(tree);
  } else if (grouping >= ByGoods && grouping <= BySalesperson) {
    // The member groupings are 1 to 3, so index 0 to 2 picks from the three tables below.
    const int index = grouping - ByGoods;
    static const int categoryFields[] = {ByGoodsCategory, ByCustomerCategory, BySalespersonCategory};
    static const int nameFields[] = {ByGoodsName, ByCustomerName, BySalespersonName};
    static const char* const columns[] = {"SPTM", "KHXM", "TSXM"};
    if (level == 1) {
      chooseField(categoryFields[index]);
    } else if (level == 2) {
      chooseField(nameFields[index]);
      // For example, goods node 饮料 gives path {饮料}: goods names with method 饮料, so only that
      // category's goods are summed.
      pane_->chooseMethod(path[0]);
    } else if (level == 3) {
      showSingleItemTotals(QString::fromLatin1(columns[index]), path[1]);
      // A member shows its all-time row and returns before computing, so the charts keep what they
      // showed.
      return;
    }
  }
  ComputeSalesStatistics();
}

// Widgets are read here, on the window thread; largeShare stays false until judgeShare sets it.
StatisticsRequest SalesStatistics::controls() const {
  StatisticsRequest r;
  r.field = pane_->fieldBox()->currentIndex();
  r.method = pane_->methodBox()->currentIndex();
  r.methodText = pane_->methodBox()->currentText();
  r.start = pane_->start().date();
  r.end = pane_->end().date();
  return r;
}

// The date index carries the sums of statistics by date; other groupings ask how many lines
// the days hold.
void SalesStatistics::judgeShare(db::Connection& db, StatisticsRequest& r) {
  // Statistics by date always read the date index, so only the other fields spend a query on the
  // share.
  if (r.field != BySaleDate)
    r.largeShare =
        lists::RangeHoldsLargeShare(db, QStringLiteral("XSSJ"), QStringLiteral("XSRQ"), lists::DaysRange(r.start, r.end));
}

StatisticsRequest SalesStatistics::request() const {
  StatisticsRequest r = controls();
  // Unlike ComputeSalesStatistics, this judges on the window thread through the application's
  // connection.
  judgeShare(app().DbConnection, r);
  return r;
}

void SalesStatistics::ComputeSalesStatistics() {
  // Invalid dates stop the compute before any busy work starts.
  if (!pane_->checkDates()) return;
  // How the lines are best read is judged beside the window thread, where the grouping is then
  // read; the charts take the list once it is in.
  pane_->fillList(
      [r = controls()](db::Connection& db) mutable {
        judgeShare(db, r);
        const SalesQuery q = SalesStatisticsQuery(r);
        return lists::TotalsQuery{q.sql, q.args};
      },
      [this](const lists::TotalsQuery&) { pane_->drawCharts(); });
}

void SalesStatistics::showSingleItemTotals(const QString& column, const QString& text) {
  // One row over all time; the charts keep what they showed.
  const SalesQuery q = SingleItemTotalsQuery(column, text);
  // No date check and no dates: the query covers all time for that one member.
  pane_->fillList(q.sql, q.args);
}

}  // namespace sk::sales
