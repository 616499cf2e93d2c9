/*
 * Checks lists::LoadListColumns and lists::LoadDetailRows against the blank database. It covers
 * the columns each list type puts into a ReportList, the comma-separated field list returned for
 * its query, and the caption rows of the detail pane. The captions and column helpers flatten a
 * list into strings, so a whole column compares in one expectation.
 */
#include "ListsFixture.h"
#include "lists/ListColumns.h"
#include "ui/ReportList.h"

namespace sk::test {
namespace {

QStringList captions(const ui::ReportList& list) {
  QStringList c;
  for (int i = 0; i < list.columnCount(); ++i) c << list.columnCaption(i);
  return c;
}

QStringList column(const ui::ReportList& list, int col) {
  QStringList c;
  for (int r = 0; r < list.rowCount(); ++r) c << list.text(r, col);
  return c;
}

using ListColumnsTest = ListsTest;

// Every list type: ID first, its key second, the number of columns, and a query over the
// type's table with its field list passes the guard.
TEST_F(ListColumnsTest, EveryListTypeHasItsColumnsInOrder) {
  // For each list type: its column count, the caption expected in column 1, and the FROM source
  // its field list is tried against.
  struct Case {
    int type;
    int columns;
    const char* second;
    const char* from;
  } cases[] = {
      {1, 14, "姓名", "TSSJ"},
      {2, 18, "姓名", "KHSJ"},
      {3, 15, "条码", "SPSJ"},
      {4, 13, "票号", "XSSJ"},
      {5, 12, "票号", "XSSJ"},
      {6, 12, "票号", "XSSJ"},
      {7, 7, "内容", "DBSJ"},
      {8, 9, "姓名", "(select ID, XM, XB, GLSR, NLSR, 0 SSL, 0 SJE, 0 SJF, 0 SLR from KHSJ)"},
      {9, 11, "姓名", "(select ID, XM, XB, GLSR, NLSR, 0 SSL, 0 SJE, 0 SJF, 0 SLR, '' CLFF, '' CLSJ from KHSJ)"},
      {10, 13, "姓名", "GYSSJ"},
      {11, 7, "商品条码", "V_KCSJ_XX"},
      {12, 11, "票号", "CKSJ"},
      {13, 7, "票号", "PDSJ"},
  };
  // Sums the column counts over the thirteen types: 14+18+15+13+12+12+7+9+11+13+7+11+7 = 149.
  int total = 0;
  // A fresh list per type, so no columns carry over; each field list must split into exactly one
  // expression per column, with no leading or trailing comma.
  for (const Case& c : cases) {
    ui::ReportList list;
    const QString fields = lists::LoadListColumns(&list, c.type);
    ASSERT_EQ(list.columnCount(), c.columns) << c.type;
    total += c.columns;
    EXPECT_EQ(list.columnCaption(0), "ID") << c.type;
    EXPECT_EQ(list.columnCaption(1), QString::fromUtf8(c.second)) << c.type;
    EXPECT_EQ(fields.split(',').size(), c.columns) << c.type;
    EXPECT_FALSE(fields.startsWith(',') || fields.endsWith(',')) << c.type;
    // Types 8 and 9 read a derived table over KHSJ whose constant columns carry the names their
    // field lists select; an invalid result prints lastError.
    const db::Recordset rs = db().guardedQuery("select " + fields + " from " + QString::fromUtf8(c.from));
    EXPECT_TRUE(rs.isValid()) << c.type << ": " << db().lastError().toStdString();
    EXPECT_EQ(rs.fieldCount(), c.columns) << c.type;
    EXPECT_EQ(rs.fieldIndex("ID"), 0) << c.type;
  }
  // The blank database carries 149 rows for the list types 1 to 13.
  EXPECT_EQ(total, 149);
}

TEST_F(ListColumnsTest, GoodsColumnsKeepStoredOrderOnEqualPositions) {
  ui::ReportList list;
  lists::LoadListColumns(&list, 3);
  EXPECT_EQ(captions(list), (QStringList{"ID", "条码", "货号", "名称", "助记", "类别", "成本价", "报价", "折扣",
                                         "积分", "尺码", "季节", "品种", "颜色", "备  注"}));
  // ID is right-aligned and keeps width 50, while text columns align left.
  EXPECT_EQ(list.columnAlign(0), ui::ReportList::Align::Right);
  EXPECT_EQ(list.columnAlign(1), ui::ReportList::Align::Left);
  EXPECT_EQ(list.columnWidth(0), 50);  // the first column keeps its width
  // Loading type 4 into the same list replaces the captions, so columns 5 to 7 change.
  lists::LoadListColumns(&list, 4);
  EXPECT_EQ(captions(list).mid(5, 3), (QStringList{"销售日期", "单价", "折扣"}));
}

TEST_F(ListColumnsTest, FieldListOfStockTakeLines) {
  ui::ReportList list;
  // The last column of the stock-take list is the expression PDS-KCS under its alias, and type 4's
  // fields are qualified with XSSJ.
  EXPECT_EQ(lists::LoadListColumns(&list, 13),
            "ID,PH as[票号],RQ as[日期],SPTM as[商品条码],KCS as[库存数],PDS as[盘点数],PDS-KCS as[盈亏数]");
  EXPECT_TRUE(lists::LoadListColumns(&list, 4).startsWith("XSSJ.ID,XSSJ.PH as[票号]"));
}

TEST_F(ListColumnsTest, SwitchingTypesReplacesAllColumns) {
  ui::ReportList list;
  lists::LoadListColumns(&list, 7);
  EXPECT_EQ(list.columnCount(), 7);
  lists::LoadListColumns(&list, 8);
  EXPECT_EQ(list.columnCount(), 9);
  EXPECT_EQ(list.columnCaption(1), "姓名");
  lists::LoadListColumns(&list, 9);
  EXPECT_EQ(captions(list).mid(9), (QStringList{"处理方法", "处理时间"}));
  // Type 0 returns an empty field list and leaves no columns.
  EXPECT_EQ(lists::LoadListColumns(&list, 0), "");
  EXPECT_EQ(list.columnCount(), 0);
}

TEST_F(ListColumnsTest, DetailRowsWithTheirTotals) {
  ui::ReportList pane;
  pane.addColumn("", 10);
  pane.addColumn("", 80);
  pane.addColumn("", 120);
  // A stale row that LoadDetailRows must replace.
  pane.addRow({"", "old"});
  // Type 3 gives three field rows and then three total rows; only the fields go into the returned
  // list, and column 0 is empty on every row.
  EXPECT_EQ(lists::LoadDetailRows(&pane, 3), "SPSJ.TM AS[条码],SPSJ.MC as[名称],SPSJ.LB as[类别]");
  EXPECT_EQ(column(pane, 1), (QStringList{"条码：", "名称：", "类别：", "总销售数量：", "总销售金额：", "总销售积分："}));
  EXPECT_EQ(column(pane, 0), QStringList(6, QString()));

  lists::LoadDetailRows(&pane, 2);
  EXPECT_EQ(column(pane, 1),
            (QStringList{"ID：", "姓名：", "分类：", "QQ：", "手机：", "总购买数量：", "总消费金额：", "★积分信息："}));

  // Type 1 has seven rows but only four fields, so the last three rows are totals.
  const QString staff = lists::LoadDetailRows(&pane, 1);
  EXPECT_EQ(column(pane, 1), (QStringList{"姓名：", "部门：", "QQ：", "手机：", "总销售金额：", "总销售数量：",
                                          "总销售积分："}));
  EXPECT_EQ(staff.split(',').size(), 4);

  EXPECT_EQ(lists::LoadDetailRows(&pane, 4), "XSSJ.KHXM as[客户],XSSJ.SPTM as[商品],XSSJ.TSXM as[销售员],XSSJ.XSRQ as[销售日期]");
  // Four fields and four rows.
  EXPECT_EQ(pane.rowCount(), 4);  // no totals for the sales lines
}

}  // namespace
}  // namespace sk::test
