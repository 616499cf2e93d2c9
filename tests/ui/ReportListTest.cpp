// The report list through its index interface and its signals, driven as the staff drive it:
// pages handed over in batches, clicks, keys, the context menu and the header.
#include "ui/ReportList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using sk::ui::ReportList;
using sk::ui::ReportRows;

namespace {

class ReportListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.resize(400, 300);
    list.addColumn("编号", 60);
    list.addColumn("名称", 80);
    list.addColumn("金额", 60, ReportList::Align::Right);
    ReportRows rows = list.newRows();
    rows.add({"1", "衬衫", "120"}, 11, 0);
    rows.add({"2", "长裤", "80", "past the last column"}, 12, 1);
    rows.add({"3"}, 13, 0);
    list.setRows(std::move(rows));
    list.show();
    QApplication::processEvents();
  }
  QPoint rowCentre(int row, int column = 1) const {
    return list.visualRect(list.model()->index(row, column)).center();
  }

  ReportList list;
};

TEST_F(ReportListTest, BatchRowsCarryTextsItemDataAndImages) {
  ASSERT_EQ(list.rowCount(), 3);
  EXPECT_EQ(list.text(1, 1), "长裤");
  EXPECT_EQ(list.text(2, 1), "");  // missing texts are empty
  EXPECT_EQ(list.text(1, 3), "");  // no such column
  EXPECT_EQ(list.itemData(2), 13);
  EXPECT_EQ(list.rowImage(1), 1);
  EXPECT_EQ(list.rowImage(7), -1);
  EXPECT_EQ(list.columnAlign(2), ReportList::Align::Right);

  // Appending keeps the rows in and their checks; a new page replaces them all.
  list.setCheckBoxes(true);
  list.setChecked(0, true);
  ReportRows more = list.newRows();
  more.add({"4", "外套"}, 14);
  list.appendRows(std::move(more));
  EXPECT_EQ(list.rowCount(), 4);
  EXPECT_TRUE(list.isChecked(0));
  EXPECT_FALSE(list.isChecked(3));
  EXPECT_EQ(list.addRow({"5"}, 15), 4);
  ReportRows page(2);  // a batch narrower than the list: the other columns stay empty
  page.add({"9", "帽子"}, 19);
  list.setRows(std::move(page));
  EXPECT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.itemData(0), 19);
  EXPECT_EQ(list.text(0, 1), "帽子");
  EXPECT_EQ(list.text(0, 2), "");
  EXPECT_FALSE(list.isChecked(0));
}

TEST_F(ReportListTest, CurrentRowIsReportedOnceForEachChangeAndNoneAfterARefill) {
  QSignalSpy current(&list, &ReportList::currentRowChanged);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(1));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(1));  // the same row: nothing new
  list.selectRow(2);
  list.selectRow(2);
  EXPECT_EQ(list.currentRow(), 2);
  list.setRows(list.newRows());  // a new page has no current row
  list.selectRow(-1);            // already none
  ASSERT_EQ(current.count(), 3);
  EXPECT_EQ(current[0][0].toInt(), 1);
  EXPECT_EQ(current[1][0].toInt(), 2);
  EXPECT_EQ(current[2][0].toInt(), -1);
  EXPECT_EQ(list.currentRow(), -1);
}

TEST_F(ReportListTest, ClicksKeysMenuAndHeaderReachTheirSignals) {
  QSignalSpy clicked(&list, &ReportList::rowClicked);
  QSignalSpy doubled(&list, &ReportList::rowDoubleClicked);
  QSignalSpy activated(&list, &ReportList::rowActivated);
  QSignalSpy menu(&list, &ReportList::contextMenuRequested);
  QSignalSpy header(&list, &ReportList::headerClicked);

  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(0));
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowCentre(0));
  list.setFocus();
  list.selectRow(2);
  QTest::keyClick(&list, Qt::Key_Return);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, rowCentre(1), list.viewport()->mapToGlobal(rowCentre(1)));
  QApplication::sendEvent(list.viewport(), &rightClick);
  QContextMenuEvent belowRows(QContextMenuEvent::Mouse, QPoint(10, 250), list.viewport()->mapToGlobal(QPoint(10, 250)));
  QApplication::sendEvent(list.viewport(), &belowRows);
  const int x = list.header()->sectionViewportPosition(2) + 5;
  QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(x, list.header()->height() / 2));

  ASSERT_GE(clicked.count(), 1);
  EXPECT_EQ(clicked[0][0].toInt(), 0);
  ASSERT_EQ(doubled.count(), 1);
  EXPECT_EQ(doubled[0][0].toInt(), 0);
  ASSERT_GE(activated.count(), 1);
  EXPECT_EQ(activated.last()[0].toInt(), 2);  // Enter on the selected row
  ASSERT_EQ(menu.count(), 2);
  EXPECT_EQ(menu[0][0].toInt(), 1);
  EXPECT_EQ(menu[0][1].toPoint(), list.viewport()->mapToGlobal(rowCentre(1)));
  EXPECT_EQ(menu[1][0].toInt(), -1);
  ASSERT_EQ(header.count(), 1);
  EXPECT_EQ(header[0][0].toInt(), 2);
}

TEST_F(ReportListTest, UserTicksACheckBoxButSetCheckedIsSilent) {
  list.setCheckBoxes(true);
  QSignalSpy checks(&list, &ReportList::checkChanged);
  list.setChecked(0, true);
  list.setFocus();
  list.selectRow(1);
  QTest::keyClick(&list, Qt::Key_Space);
  ASSERT_EQ(checks.count(), 1);
  EXPECT_EQ(checks[0][0].toInt(), 1);
  EXPECT_TRUE(checks[0][1].toBool());
  EXPECT_TRUE(list.isChecked(0));
  EXPECT_TRUE(list.isChecked(1));
}

// Reordering moves whole rows and keeps the selected record selected, with no selection
// signal of any kind: a window refreshing a detail pane on selection stays on its record.
TEST_F(ReportListTest, ReorderKeepsTheSelectedRecordWithoutSelectionSignals) {
  list.setCheckBoxes(true);
  list.setChecked(2, true);
  list.selectRow(1);  // item data 12
  QSignalSpy current(&list, &ReportList::currentRowChanged);
  QSignalSpy selection(list.selectionModel(), &QItemSelectionModel::selectionChanged);
  QSignalSpy focus(list.selectionModel(), &QItemSelectionModel::currentChanged);
  list.reorderRows({2, 0, 1});
  EXPECT_EQ(list.itemData(0), 13);
  EXPECT_TRUE(list.isChecked(0));
  EXPECT_EQ(list.text(2, 1), "长裤");
  EXPECT_EQ(list.rowImage(2), 1);
  EXPECT_EQ(list.currentRow(), 2);
  EXPECT_EQ(list.itemData(list.currentRow()), 12);
  EXPECT_EQ(current.count(), 0);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(focus.count(), 0);
  // Afterwards a click on another row is reported as usual.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(0));
  ASSERT_EQ(current.count(), 1);
  EXPECT_EQ(current[0][0].toInt(), 0);
}

// Widths come from the texts as they came in, and follow texts changed later.
TEST_F(ReportListTest, AutoSizeFollowsTheTextsInBothDirections) {
  list.autoSizeColumns();
  const int narrow = list.columnWidth(1);
  const QString longName = QStringLiteral("一件名字相当长的羊毛大衣");
  list.setText(0, 1, longName);
  list.autoSizeColumns();
  const int wide = list.columnWidth(1);
  EXPECT_GE(wide, list.fontMetrics().horizontalAdvance(longName));
  list.setText(0, 1, "衬衫");
  list.autoSizeColumns();
  EXPECT_EQ(list.columnWidth(1), narrow);
  EXPECT_EQ(list.columnWidth(0), 60);  // the first column keeps its width

  // A search that finds nothing leaves the columns as the rows shown before had them; a
  // longer header still widens its column.
  list.setText(0, 1, longName);
  list.autoSizeColumns();
  list.clearRows();
  list.setColumnCaption(2, "这一列的标题很长很长");
  list.autoSizeColumns();
  EXPECT_EQ(list.columnWidth(1), wide);
  EXPECT_GE(list.columnWidth(2), list.header()->sectionSizeHint(2));
}

// A number aligned right and the text of the next column aligned left keep a gap between them
// as wide as a digit and a half or more: the ID and the ticket number of a sales line do not read as one.
TEST(ReportListPaint, ColumnsKeepTheirTextsApart) {
  ReportList list;
  list.resize(300, 100);
  list.addColumn("编号", 60, ReportList::Align::Right);
  list.addColumn("票号", 60);
  list.addRow({"41", "20"}, 1);
  list.autoSizeColumns();
  list.show();
  QApplication::processEvents();
  list.selectionModel()->clearCurrentIndex();
  const QImage image = list.viewport()->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  const QRect row = list.visualRect(list.model()->index(0, 0)).united(list.visualRect(list.model()->index(0, 1)));
  auto inked = [&](int x) {
    for (int y = row.top(); y <= row.bottom(); ++y)
      if (image.pixel(x, y) != background) return true;
    return false;
  };
  const int boundary = list.visualRect(list.model()->index(0, 1)).left();
  int left = boundary, right = boundary;
  while (left > row.left() && !inked(left - 1)) --left;
  while (right < row.right() && !inked(right)) ++right;
  EXPECT_GE(right - left, 1.5 * list.fontMetrics().horizontalAdvance('0')) << left << " " << right;
}

// Texts are drawn in their own cells, plain or shaped (a ligature, right-to-left letters), with
// or without a face for Chinese: no text strays into the row below or out of its column.
TEST(ReportListPaint, EachTextIsDrawnInsideItsCell) {
  ReportList list;
  list.resize(360, 300);
  list.addColumn("编号", 40);
  list.addColumn("名称", 200);
  // An empty row under each text: ink there is a text out of place.
  const QStringList texts{"", "Waffle ﬁ", "", "衬衫Shirt", "", "مرحبا café", "", "6901234567892", ""};
  for (int i = 0; i < texts.size(); ++i) list.addRow({QString::number(i), texts[i]}, i);
  list.autoSizeColumns();
  list.show();
  QApplication::processEvents();
  list.selectionModel()->clearCurrentIndex();  // no focus frame on the first row
  const QImage image = list.viewport()->grab().toImage();
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  for (int row = 0; row < texts.size(); ++row) {
    const QRect cell = list.visualRect(list.model()->index(row, 1));
    int inked = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) inked += image.pixel(x, y) != background;
    if (texts[row].isEmpty()) EXPECT_EQ(inked, 0) << "row " << row << " has no text";
    else EXPECT_GT(inked, 20) << texts[row].toStdString();
  }
}

// The sort mark as the shop knows it from Windows lists: an ascending column's arrow points up,
// a descending one's down.
TEST(ReportListPaint, SortArrowPointsUpForAscendingAndDownForDescending) {
  for (const auto& [mark, up] : {std::pair{ReportList::SortMark::Ascending, true},
                                 std::pair{ReportList::SortMark::Descending, false}}) {
    ReportList list;
    list.resize(360, 120);
    list.addColumn("", 150);  // no caption: whatever is dark in the section is the arrow
    list.addColumn("", 150);
    list.setSortMark(0, mark);
    list.show();
    QApplication::processEvents();
    QHeaderView* header = list.header();
    const QRect section(header->sectionViewportPosition(0) + 3, 3, header->sectionSize(0) - 6, header->height() - 6);
    const QImage image = header->grab(section).toImage();
    int firstRow = -1, lastRow = -1, firstWidth = 0, lastWidth = 0;
    for (int y = 0; y < image.height(); ++y) {
      int dark = 0;
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
      if (dark == 0) continue;
      if (firstRow < 0) {
        firstRow = y;
        firstWidth = dark;
      }
      lastRow = y;
      lastWidth = dark;
    }
    ASSERT_GE(lastRow, firstRow + 2) << "an arrow is drawn";
    if (up) EXPECT_LT(firstWidth, lastWidth) << "the tip on top";
    else EXPECT_GT(firstWidth, lastWidth) << "the tip below";
  }
}

}  // namespace
