#include "ListsFixture.h"
#include "lists/ColumnSort.h"
#include "tests/support/BusyWork.h"
#include "ui/ReportList.h"
#include "ui/ReportRows.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace sk::test {
namespace {

using lists::SortKind;
using Mark = ui::ReportList::SortMark;

TEST(SortKind, GuessedFromTheFirstRowsText) {
  struct Case {
    const char* text;
    SortKind kind;
  } cases[] = {
      {"12.5", SortKind::Number},   {"2009-1-5 8:03:09", SortKind::DateTime}, {"张三", SortKind::Text},
      {"", SortKind::Text},         {"0", SortKind::Number},                  {"12.50", SortKind::DateTime},
      {"007", SortKind::DateTime},  {"-3", SortKind::Number},                 {"0.0", SortKind::Text},
      {"6901234567890", SortKind::Number}, {"abc12", SortKind::Text},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::guessSortKind(QString::fromUtf8(c.text)), c.kind) << c.text;
}

TEST(SortKind, InsertPositionsByBisection) {
  const QStringList keys{"1", "3", "5", "5", "9"};
  EXPECT_EQ(lists::FindSortedInsertPosition({}, "4", SortKind::Number, true), 1);
  EXPECT_EQ(lists::FindSortedInsertPosition(keys, "9", SortKind::Number, true), 6);  // equal to the last: after it
  EXPECT_EQ(lists::FindSortedInsertPosition(keys, "1", SortKind::Number, true), 1);  // equal to the first: before
  EXPECT_EQ(lists::FindSortedInsertPosition(keys, "4", SortKind::Number, true), 3);
  EXPECT_EQ(lists::FindSortedInsertPosition(keys, "1.00000001", SortKind::Number, true), 1);  // within 1e-7
  EXPECT_EQ(lists::FindSortedInsertPosition({"2009-1-5", "2009-12-1"}, "2009-3-1", SortKind::DateTime, true), 2);
  EXPECT_EQ(lists::FindSortedInsertPosition({"a", "b"}, "B", SortKind::Text, true), 3);  // b before B
}

class SortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lists::setLastSortedColumn(0);
    list.addColumn("ID", 50);
    list.addColumn("姓名", 80);
    list.addColumn("数量", 60);
    list.addColumn("日期", 90);
    const char* rows[][4] = {{"1", "王五", "5", "2009-1-5 8:03:09"},
                             {"2", "Li", "3", "2008-12-31 23:00:00"},
                             {"3", "张三", "5", "2010-02-01 00:00:00"},
                             {"4", "li", "1", "2009-01-05 08:03:10"}};
    for (auto& r : rows)
      list.addRow({r[0], QString::fromUtf8(r[1]), r[2], r[3]}, QString(r[0]).toInt(), QString(r[0]).toInt() % 2);
  }
  QStringList col(int c) const {
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r) out << list.text(r, c);
    return out;
  }
  ui::ReportList list;
};

TEST_F(SortTest, DirectionRulesAfterStart) {
  // First click on the first column: ascending.
  lists::SortOnColumnClick(&list, 0);
  EXPECT_EQ(list.sortMark(0), Mark::Ascending);
  EXPECT_EQ(col(0), (QStringList{"1", "2", "3", "4"}));
  // Same column again: descending, and again ascending.
  lists::SortOnColumnClick(&list, 0);
  EXPECT_EQ(list.sortMark(0), Mark::Descending);
  EXPECT_EQ(col(0), (QStringList{"4", "3", "2", "1"}));
  // Another column takes the previous direction (descending); the old mark goes.
  lists::SortOnColumnClick(&list, 2);
  EXPECT_EQ(list.sortMark(2), Mark::Descending);
  EXPECT_EQ(list.sortMark(0), Mark::None);
  EXPECT_EQ(lists::lastSortedColumn(), 2);
  lists::SortOnColumnClick(&list, 2);
  EXPECT_EQ(col(2), (QStringList{"1", "3", "5", "5"}));
  lists::SortOnColumnClick(&list, 3);  // carries ascending over
  EXPECT_EQ(list.sortMark(3), Mark::Ascending);
  EXPECT_EQ(col(0), (QStringList{"2", "1", "4", "3"}));  // date-times, not texts
}

TEST_F(SortTest, FirstClickOnAnotherColumnSortsDescending) {
  lists::SortOnColumnClick(&list, 2);
  EXPECT_EQ(list.sortMark(2), Mark::Descending);
  EXPECT_EQ(col(2).first(), "5");
  EXPECT_EQ(col(2).last(), "1");
}

// A window refreshes its detail pane on a selection change: the sort must send none, not
// even a passing "no row".
TEST_F(SortTest, RowsMoveWholeAndTheSelectionStays) {
  list.selectRow(3);  // ID 4
  lists::setLastSortedColumn(2);
  list.setSortMark(2, Mark::Descending);
  QSignalSpy current(&list, &ui::ReportList::currentRowChanged);
  QSignalSpy selection(list.selectionModel(), &QItemSelectionModel::selectionChanged);
  lists::SortOnColumnClick(&list, 2);  // ascending by quantity: 1, 3, 5, 5
  EXPECT_EQ(current.count(), 0);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(col(2), (QStringList{"1", "3", "5", "5"}));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(list.itemData(0), 4);
  EXPECT_EQ(list.text(0, 1), "li");
  EXPECT_EQ(list.rowImage(0), 0);
  EXPECT_EQ(list.itemData(1), 2);
  EXPECT_EQ(list.rowImage(1), 0);
  EXPECT_EQ(list.itemData(2), 1);
  EXPECT_EQ(list.rowImage(2), 1);
}

// 20,000 rows sorted beside the window thread: they are handed over in one layout change (no
// reset, no row moved at a time), the selected record stays selected and the window hears of
// no selection change; the sort ends later, from the event loop, as at a large shop.
TEST(SortMany, HandedOverInOneOperationWithTheSelectionKept) {
  lists::setLastSortedColumn(0);
  QWidget window;
  auto* list = new ui::ReportList(&window);
  list->setMultiSelect(true);
  list->addColumn("ID", 50);
  list->addColumn("数量", 60);
  constexpr int n = 20000;
  ui::ReportRows rows = list->newRows();
  for (int i = 0; i < n; ++i) rows.add({QString::number(i + 1), QString::number((i * 7919) % n)}, i + 1);
  list->setRows(std::move(rows));
  window.show();
  list->selectRow(100);  // ID 101, quantity (100 * 7919) % n
  const QString quantity = list->text(100, 1);
  QAbstractItemModel* model = list->model();
  QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged), resets(model, &QAbstractItemModel::modelReset),
      moved(model, &QAbstractItemModel::rowsMoved), changed(model, &QAbstractItemModel::dataChanged);
  QSignalSpy current(list, &ui::ReportList::currentRowChanged);
  WorkEndsLater later;
  lists::SortOnColumnClick(list, 1);  // descending
  EXPECT_EQ(list->text(0, 0), "1") << "the rows go in when the sort ends";
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(layouts.count(), 1);
  EXPECT_EQ(resets.count() + moved.count() + changed.count() + current.count(), 0);
  EXPECT_EQ(list->sortMark(1), Mark::Descending);
  ASSERT_EQ(list->rowCount(), n);
  EXPECT_EQ(list->text(0, 1), QString::number(n - 1));
  EXPECT_EQ(list->text(n - 1, 1), "0");
  const int row = list->currentRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(list->itemData(row), 101);
  EXPECT_EQ(list->text(row, 1), quantity);
  EXPECT_EQ(list->selectedRows(), QList<int>{row});
}

TEST_F(SortTest, TextsCompareWithCaseDistinguished) {
  lists::SortListByColumn(&list, 1, SortKind::Text, true, true);
  const QStringList names = col(1);
  EXPECT_LT(names.indexOf("li"), names.indexOf("Li"));
  EXPECT_EQ(names.size(), 4);
}

TEST_F(SortTest, EqualKeysKeepTheirOrderInBothDirections) {
  // Quantities 5, 3, 5, 1 for IDs 1 to 4: the two 5s stay ID 1 before ID 3.
  lists::SortListByColumn(&list, 2, SortKind::Number, true, true);
  EXPECT_EQ(col(0), (QStringList{"4", "2", "1", "3"}));
  lists::SortListByColumn(&list, 2, SortKind::Number, true, false);
  EXPECT_EQ(col(0), (QStringList{"1", "3", "2", "4"}));
  // Texts equal but for case, sorted without case: stored order kept.
  lists::SortListByColumn(&list, 0, SortKind::Number, true, true);
  lists::SortListByColumn(&list, 1, SortKind::Text, false, true);
  EXPECT_EQ(col(1).mid(0, 2), (QStringList{"Li", "li"}));
}

using SortOrderTest = ListsTest;

// Texts sort on screen as ORDER BY ... COLLATE zh sorts them: digits and Latin, then
// Chinese by pinyin.
TEST_F(SortOrderTest, TextsAgreeWithTheSqlCollation) {
  const QStringList names{"张三", "Li", "王五", "1号", "li", "阿姨", "Zoe", "赵六", "abc", "李四", "2", "ÄB"};
  exec("create table Names (N TEXT) STRICT");
  for (const QString& n : names) exec("insert into Names values (?)", {n});
  QStringList expected;
  for (const QVariantList& r : db().query("select N from Names order by N collate zh").rows()) expected << r[0].toString();
  ui::ReportList list;
  list.addColumn("ID", 40);
  list.addColumn("姓名", 80);
  for (int i = 0; i < names.size(); ++i) list.addRow({QString::number(i), names[i]}, i);
  lists::SortListByColumn(&list, 1, SortKind::Text, true, true);
  QStringList sorted;
  for (int r = 0; r < list.rowCount(); ++r) sorted << list.text(r, 1);
  EXPECT_EQ(sorted, expected);
  EXPECT_LT(sorted.indexOf("Zoe"), sorted.indexOf("阿姨"));   // Latin before Chinese
  EXPECT_LT(sorted.indexOf("王五"), sorted.indexOf("张三"));  // wang before zhang
}

TEST(SortEmpty, HeaderClickOnEmptyListDoesNothing) {
  lists::setLastSortedColumn(0);
  ui::ReportList list;
  list.addColumn("ID", 50);
  list.addColumn("名称", 50);
  list.setSortMark(0, Mark::Ascending);
  lists::SortOnColumnClick(&list, 1);
  EXPECT_EQ(list.sortMark(0), Mark::Ascending);
  EXPECT_EQ(list.sortMark(1), Mark::None);
  EXPECT_EQ(lists::lastSortedColumn(), 0);
}

TEST(AutoSize, FirstColumnKeepsItsWidthOthersFit) {
  ui::ReportList list;
  list.addColumn("ID", 33);
  list.addColumn("名称", 5);
  list.addRow({"1", "一个相当长的商品名称用来撑宽这一列"});
  lists::AutoSizeColumns(&list);
  EXPECT_EQ(list.columnWidth(0), 33);
  EXPECT_GT(list.columnWidth(1), 5);

  ui::ReportList one;
  one.addColumn("ID", 40);
  lists::AutoSizeColumns(&one);
  EXPECT_EQ(one.columnWidth(0), 40);
}

}  // namespace
}  // namespace sk::test
