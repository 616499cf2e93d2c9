// Every row of [窗口设置] for the list types 1 to 13, every field, as the blank database carries
// it: the lists' columns, their order, the detail panes and the combined search all read them.
#include "frame/Database.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

using namespace sk;

namespace {

// One expected row of 窗口设置, holding only the columns the test compares. Caption and expression are
// UTF-8 pointers so that kRows can be a constant aggregate; the row built from the database points
// them into byte arrays that live for one loop pass.
struct ColumnRow {
  // 类型 of the row; the query keeps only 1 to 13.
  int type;
  // 位置, the order within a list; it is not unique per type (type 3 has two rows at 8, types 4 has
  // two at 9), so ties are broken by stored order.
  int position;
  const char* caption;
  const char* expression;
  // 列宽 as stored, compared as a plain integer.
  int width;
  // 对齐; the table holds only 0 and 1, with 1 on the short ID and 性别 columns.
  int alignment;
  // 图片索引; every row holds -1 except the ID row of type 11, which holds 0.
  int image;
  // 选择夹id as stored; the test only compares it and gives its values no meaning.
  int kind;            // 选择夹id
  // Built from 位置1 only when 显示否1 is nonzero, so a 位置1 stored on a row outside the pane never
  // reaches the comparison.
  int detailPosition;  // -1: not a row of the detail pane
};

// In list order: ascending 位置, rows of equal position in stored order.
const ColumnRow kRows[] = {
      {1, 1, "ID", "TSSJ.ID", 50, 1, -1, 2, -1},
      {1, 2, "姓名", "TSSJ.XM as[姓名]", 70, 0, -1, 1, 2},
      {1, 4, "助记", "TSSJ.ZJ as[助记]", 60, 0, -1, 1, -1},
      {1, 7, "性别", "TSSJ.XB as[性别]", 40, 1, -1, 4, -1},
      {1, 10, "部门", "TSSJ.BM as[部门]", 60, 0, -1, 4, 5},
      {1, 15, "QQ", "TSSJ.QQ", 90, 0, -1, 1, 6},
      {1, 20, "Email", "TSSJ.EMAIL", 70, 0, -1, 1, -1},
      {1, 22, "电话", "TSSJ.DH as[电话]", 90, 0, -1, 1, -1},
      {1, 26, "手机", "TSSJ.SJ as[手机]", 95, 0, -1, 1, 9},
      {1, 28, "身份证", "TSSJ.SFZ as[身份证]", 90, 0, -1, 1, -1},
      {1, 30, "地址", "TSSJ.DZ as[地址]", 100, 0, -1, 1, -1},
      {1, 31, "公历生日", "TSSJ.GLSR as[公历生日]", 90, 0, -1, 0, -1},
      {1, 34, "农历生日", "TSSJ.NLSR as[农历生日]", 90, 0, -1, 0, -1},
      {1, 100, "备  注", "TSSJ.BZ as[备  注]", 200, 0, -1, 1, -1},
      {2, 1, "ID", "KHSJ.ID", 50, 1, -1, 2, 1},
      {2, 2, "姓名", "KHSJ.XM as[姓名]", 70, 0, -1, 1, 2},
      {2, 4, "助记", "KHSJ.ZJ as[助记]", 60, 0, -1, 1, -1},
      {2, 7, "性别", "KHSJ.XB as[性别]", 40, 1, -1, 4, -1},
      {2, 9, "分类", "KHSJ.FL as[分类]", 90, 0, -1, 4, 5},
      {2, 11, "QQ", "KHSJ.QQ", 90, 0, -1, 1, 6},
      {2, 13, "Email", "KHSJ.EMAIL", 70, 0, -1, 1, -1},
      {2, 14, "旺旺", "KHSJ.WW as[旺旺]", 90, 0, -1, 1, -1},
      {2, 15, "MSN", "KHSJ.MSN", 90, 0, -1, 1, -1},
      {2, 18, "电话", "KHSJ.DH as[电话]", 90, 0, -1, 1, -1},
      {2, 21, "传真", "KHSJ.CZ as[传真]", 95, 0, -1, 1, -1},
      {2, 23, "手机", "KHSJ.SJ as[手机]", 95, 0, -1, 1, 13},
      {2, 25, "身份证", "KHSJ.SFZ as[身份证]", 90, 0, -1, 1, -1},
      {2, 28, "地址", "KHSJ.DZ as[地址]", 100, 0, -1, 1, -1},
      {2, 30, "邮编", "KHSJ.YB as[邮编]", 60, 0, -1, 1, -1},
      {2, 33, "公历生日", "KHSJ.GLSR as[公历生日]", 90, 0, -1, 0, -1},
      {2, 38, "农历生日", "KHSJ.NLSR as[农历生日]", 90, 0, -1, 0, -1},
      {2, 100, "备  注", "KHSJ.BZ as[备  注]", 200, 0, -1, 1, -1},
      {3, 0, "ID", "SPSJ.ID", 50, 1, -1, 2, -1},
      {3, 1, "条码", "SPSJ.TM AS[条码]", 60, 0, -1, 1, 1},
      {3, 2, "货号", "SPSJ.HH AS[货号]", 60, 0, -1, 1, -1},
      {3, 3, "名称", "SPSJ.MC as[名称]", 90, 0, -1, 1, 2},
      {3, 4, "助记", "SPSJ.ZJ as[助记]", 60, 0, -1, 1, -1},
      {3, 6, "类别", "SPSJ.LB as[类别]", 90, 0, -1, 4, 4},
      {3, 7, "成本价", "SPSJ.CBJ as[成本价]", 60, 0, -1, 2, -1},
      {3, 8, "报价", "SPSJ.BJ as[报价]", 60, 0, -1, 2, -1},
      {3, 8, "折扣", "SPSJ.ZK AS[折扣]", 600, 0, -1, 1, -1},
      {3, 9, "积分", "SPSJ.JF as[积分]", 60, 0, -1, 2, -1},
      {3, 10, "尺码", "SPSJ.CM AS[尺码]", 60, 0, -1, 1, -1},
      {3, 12, "季节", "SPSJ.JJ AS[季节]", 60, 0, -1, 1, -1},
      {3, 13, "品种", "SPSJ.PZ AS[品种]", 60, 0, -1, 1, -1},
      {3, 14, "颜色", "SPSJ.YS AS[颜色]", 60, 0, -1, 1, -1},
      {3, 50, "备  注", "SPSJ.BZ as[备  注]", 200, 0, -1, 1, -1},
      {4, 0, "ID", "XSSJ.ID", 50, 1, -1, 2, -1},
      {4, 1, "票号", "XSSJ.PH as[票号]", 200, 0, -1, 1, -1},
      {4, 2, "客户", "XSSJ.KHXM as[客户]", 90, 0, -1, 1, 2},
      {4, 4, "商品", "XSSJ.SPTM as[商品]", 60, 0, -1, 1, 3},
      {4, 6, "销售员", "XSSJ.TSXM as[销售员]", 90, 0, -1, 1, 4},
      {4, 8, "销售日期", "XSSJ.XSRQ as[销售日期]", 90, 0, -1, 0, 5},
      {4, 9, "单价", "XSSJ.DJ as[单价]", 60, 0, -1, 2, -1},
      {4, 9, "折扣", "XSSJ.ZK as[折扣]", 60, 0, -1, 1, -1},
      {4, 10, "成本价", "XSSJ.CBJ as[成本价]", 60, 0, -1, 2, -1},
      {4, 12, "数量", "XSSJ.SL as[数量]", 60, 0, -1, 2, -1},
      {4, 14, "金额", "XSSJ.JE as[金额]", 60, 0, -1, 2, -1},
      {4, 15, "利润", "XSSJ.JE-XSSJ.CBJ*XSSJ.SL as[利润]", 60, 0, -1, 2, -1},
      {4, 16, "积分", "XSSJ.JF as[积分]", 60, 0, -1, 2, -1},
      {5, 0, "ID", "XSSJ.ID", 50, 1, -1, 2, -1},
      {5, 1, "票号", "XSSJ.PH as[票号]", 200, 0, -1, 1, -1},
      {5, 2, "客户", "XSSJ.KHXM as[客户]", 90, 0, -1, 1, -1},
      {5, 4, "商品", "XSSJ.SPTM as[商品]", 60, 0, -1, 1, -1},
      {5, 6, "销售员", "XSSJ.TSXM as[销售员]", 90, 0, -1, 1, -1},
      {5, 8, "销售日期", "XSSJ.XSRQ as[销售日期]", 90, 0, -1, 0, -1},
      {5, 9, "单价", "XSSJ.DJ as[单价]", 60, 0, -1, 2, -1},
      {5, 10, "成本价", "XSSJ.CBJ as[成本价]", 60, 0, -1, 2, -1},
      {5, 12, "数量", "XSSJ.SL as[数量]", 60, 0, -1, 2, -1},
      {5, 14, "金额", "XSSJ.JE as[金额]", 60, 0, -1, 2, -1},
      {5, 15, "利润", "XSSJ.JE-XSSJ.CBJ*XSSJ.SL as[利润]", 60, 0, -1, 2, -1},
      {5, 16, "积分", "XSSJ.JF as[积分]", 60, 0, -1, 2, -1},
      {6, 0, "ID", "XSSJ.ID", 50, 1, -1, 2, -1},
      {6, 1, "票号", "XSSJ.PH as[票号]", 200, 0, -1, 1, -1},
      {6, 2, "客户", "XSSJ.KHXM as[客户]", 90, 0, -1, 1, -1},
      {6, 4, "商品", "XSSJ.SPTM as[商品]", 60, 0, -1, 1, -1},
      {6, 6, "销售员", "XSSJ.TSXM as[销售员]", 90, 0, -1, 1, -1},
      {6, 8, "销售日期", "XSSJ.XSRQ as[销售日期]", 90, 0, -1, 0, -1},
      {6, 9, "单价", "XSSJ.DJ as[单价]", 60, 0, -1, 2, -1},
      {6, 10, "成本价", "XSSJ.CBJ as[成本价]", 60, 0, -1, 2, -1},
      {6, 12, "数量", "XSSJ.SL as[数量]", 60, 0, -1, 2, -1},
      {6, 14, "金额", "XSSJ.JE as[金额]", 60, 0, -1, 2, -1},
      {6, 15, "利润", "XSSJ.JE-XSSJ.CBJ*XSSJ.SL as[利润]", 60, 0, -1, 2, -1},
      {6, 16, "积分", "XSSJ.JF as[积分]", 60, 0, -1, 2, -1},
      {7, 1, "ID", "DBSJ.ID", 50, 0, -1, 2, -1},
      {7, 4, "内容", "DBSJ.NR as[内容]", 90, 0, -1, 1, -1},
      {7, 5, "提醒时间", "DBSJ.TXSJ as[提醒时间]", 90, 0, -1, 0, -1},
      {7, 6, "提前时间", "DBSJ.TQSJ as[提前时间]", 90, 0, -1, 0, -1},
      {7, 7, "完成情况", "DBSJ.CLQK as[完成情况]", 90, 0, -1, 1, -1},
      {7, 8, "完成时间", "DBSJ.CLSJ as[完成时间]", 90, 0, -1, 0, -1},
      {7, 9, "是否提醒", "DBSJ.SHTX as[是否提醒]", 90, 0, -1, 5, -1},
      {8, 0, "ID", "ID", 50, 0, -1, 0, -1},
      {8, 3, "姓名", "XM as[姓名]", 90, 0, -1, 1, -1},
      {8, 4, "性别", "XB as[性别]", 90, 0, -1, 5, -1},
      {8, 5, "公历生日", "GLSR as[公历生日]", 90, 0, -1, 0, -1},
      {8, 6, "农历生日", "NLSR as[农历生日]", 90, 0, -1, 0, -1},
      {8, 7, "数量合计", "SSL as[数量合计]", 90, 0, -1, 2, -1},
      {8, 8, "金额合计", "SJE as[金额合计]", 90, 0, -1, 2, -1},
      {8, 9, "积分合计", "SJF as[积分合计]", 90, 0, -1, 2, -1},
      {8, 10, "利润合计", "SLR as[利润合计]", 90, 0, -1, 2, -1},
      {9, 0, "ID", "ID", 50, 0, -1, 2, -1},
      {9, 3, "姓名", "XM as[姓名]", 90, 0, -1, 1, -1},
      {9, 4, "性别", "XB as[性别]", 90, 0, -1, 5, -1},
      {9, 5, "公历生日", "GLSR as[公历生日]", 90, 0, -1, 0, -1},
      {9, 6, "农历生日", "NLSR as[农历生日]", 90, 0, -1, 0, -1},
      {9, 7, "数量合计", "SSL as[数量合计]", 90, 0, -1, 2, -1},
      {9, 8, "金额合计", "SJE as[金额合计]", 90, 0, -1, 2, -1},
      {9, 9, "积分合计", "SJF as[积分合计]", 90, 0, -1, 2, -1},
      {9, 10, "利润合计", "SLR as[利润合计]", 90, 0, -1, 2, -1},
      {9, 11, "处理方法", "CLFF as[处理方法]", 90, 0, -1, 1, -1},
      {9, 13, "处理时间", "CLSJ as[处理时间]", 90, 0, -1, 0, -1},
      {10, 1, "ID", "GYSSJ.ID", 50, 1, -1, 2, -1},
      {10, 2, "姓名", "GYSSJ.XM as[姓名]", 70, 0, -1, 1, 2},
      {10, 4, "助记", "GYSSJ.ZJ as[助记]", 60, 0, -1, 1, -1},
      {10, 7, "性别", "GYSSJ.XB as[性别]", 40, 1, -1, 4, -1},
      {10, 10, "部门", "GYSSJ.BM as[部门]", 60, 0, -1, 4, 5},
      {10, 15, "QQ", "GYSSJ.QQ", 90, 0, -1, 1, 6},
      {10, 20, "Email", "GYSSJ.EMAIL", 70, 0, -1, 1, -1},
      {10, 22, "电话", "GYSSJ.DH as[电话]", 90, 0, -1, 1, -1},
      {10, 26, "手机", "GYSSJ.SJ as[手机]", 95, 0, -1, 1, 9},
      {10, 28, "身份证", "GYSSJ.SFZ as[身份证]", 90, 0, -1, 1, -1},
      {10, 30, "地址", "GYSSJ.DZ as[地址]", 100, 0, -1, 1, -1},
      {10, 34, "网址", "GYSSJ.WZ as[网址]", 90, 0, -1, 1, -1},
      {10, 100, "备  注", "GYSSJ.BZ as[备  注]", 200, 0, -1, 1, -1},
      {11, 1, "ID", "V_KCSJ_XX.ID", 20, 0, 0, 2, -1},
      {11, 2, "商品条码", "V_KCSJ_XX.TM as[商品条码]", 80, 0, -1, 1, -1},
      {11, 3, "成本价", "V_KCSJ_XX.CBJ as[成本价]", 80, 0, -1, 2, -1},
      {11, 4, "销售价", "V_KCSJ_XX.BJ as[销售价]", 80, 0, -1, 2, -1},
      {11, 5, "数量", "V_KCSJ_XX.KCS as[数量]", 80, 0, -1, 2, -1},
      {11, 6, "成本金额", "V_KCSJ_XX.KCS*V_KCSJ_XX.CBJ as[成本金额]", 80, 0, -1, 2, -1},
      {11, 7, "销售金额", "V_KCSJ_XX.KCS*V_KCSJ_XX.BJ as[销售金额]", 80, 0, -1, 2, -1},
      {12, 1, "ID", "ID", 20, 0, -1, 2, -1},
      {12, 2, "票号", "PH as[票号]", 80, 0, -1, 2, -1},
      {12, 3, "时间", "RQ as[时间]", 80, 0, -1, 0, -1},
      {12, 4, "条码", "TM as[条码]", 80, 0, -1, 1, -1},
      {12, 5, "成本价", "CBJ as[成本价]", 80, 0, -1, 2, -1},
      {12, 6, "销售价", "BJ as[销售价]", 80, 0, -1, 2, -1},
      {12, 7, "数量", "SL as[数量]", 80, 0, -1, 2, -1},
      {12, 8, "成本金额", "CBJ*SL as[成本金额]", 80, 0, -1, 2, -1},
      {12, 9, "销售金额", "BJ*SL as[销售金额]", 80, 0, -1, 2, -1},
      {12, 10, "厂商", "GYSXM as[厂商]", 80, 0, -1, 1, -1},
      {12, 12, "单据类型", "DJLX  as[单据类型]", 80, 0, -1, 1, -1},
      {13, 1, "ID", "ID", 20, 0, -1, 2, -1},
      {13, 2, "票号", "PH as[票号]", 80, 0, -1, 2, -1},
      {13, 3, "日期", "RQ as[日期]", 80, 0, -1, 0, -1},
      {13, 4, "商品条码", "SPTM as[商品条码]", 80, 0, -1, 1, -1},
      {13, 5, "库存数", "KCS as[库存数]", 80, 0, -1, 2, -1},
      {13, 6, "盘点数", "PDS as[盘点数]", 80, 0, -1, 2, -1},
      {13, 7, "盈亏数", "PDS-KCS as[盈亏数]", 80, 0, -1, 2, -1},
};

// Joins all nine fields with '|' into one string, so that one EXPECT_EQ shows the whole expected
// and actual row side by side. Each arg() fills the lowest remaining marker, so the calls must
// follow the field order. Caption and expression go in through one two-string call that fills %3
// and %4 together.
QString describe(const ColumnRow& r) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
      .arg(r.type)
      .arg(r.position)
      .arg(QString::fromUtf8(r.caption), QString::fromUtf8(r.expression))
      .arg(r.width)
      .arg(r.alignment)
      .arg(r.image)
      .arg(r.kind)
      .arg(r.detailPosition);
}

// Unpacks the blank database the program carries into a fresh program directory, opens it and
// compares every list row in order. It then counts the hidden type-0 rows.
TEST(ListColumnRows, TheBlankDatabaseCarriesEveryRowOfTheListTypes) {
  test::TempProgramDir home;
  // An empty optional means the packed bytes could not be unpacked; the assertion stops the test
  // before anything is written.
  const auto blank = files::UnpackBytes(BlankDatabase());
  ASSERT_TRUE(blank.has_value());
  // Written as data.mdb in the temporary program directory, so the rows read are exactly those a
  // new data file starts with.
  ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), *blank));
  db::Connection db;
  ASSERT_TRUE(db.open(home.file("data.mdb"))) << qPrintable(db.lastError());

  // Column order here fixes the indexes read below: 0 to 7 feed ColumnRow, 8 is 显示否, 9 is 显示否1 and
  // 10 is 位置1. ORDER BY ends in rowid so rows of equal 位置 keep stored order, matching kRows. For
  // example, type 3 at position 8 gives 报价 before 折扣.
  const db::Recordset rs = db.query(
      "SELECT 类型, 位置, 标题, 字段名, 列宽, 对齐, 图片索引, 选择夹id, 显示否, 显示否1, 位置1 FROM 窗口设置 "
      "WHERE 类型 BETWEEN 1 AND 13 ORDER BY 类型, 位置, rowid");
  ASSERT_TRUE(rs.isValid()) << qPrintable(db.lastError());
  // Both counts must hold before the loop, because it indexes kRows by the recordset row number.
  ASSERT_EQ(rs.RecordCount(), 149);
  // Guards the table itself: a line added to or dropped from kRows fails here instead of reading
  // past its end or skipping rows.
  ASSERT_EQ(std::size(kRows), 149u);
  for (int i = 0; i < rs.RecordCount(); ++i) {
    const ColumnRow& want = kRows[i];
    EXPECT_EQ(rs.at(i, 8).toInt(), 1) << qPrintable(describe(want));  // 显示否: every row is a list column
    // Any nonzero 显示否1 counts as shown in the detail pane.
    const bool inPane = rs.at(i, 9).toInt() != 0;
    // Caption and expression start as null, because the QStrings read from the recordset are
    // temporaries; their UTF-8 bytes are kept in the arrays below.
    const ColumnRow got{rs.at(i, 0).toInt(), rs.at(i, 1).toInt(), nullptr, nullptr, rs.at(i, 4).toInt(),
                        rs.at(i, 5).toInt(), rs.at(i, 6).toInt(), rs.at(i, 7).toInt(),
                        inPane ? rs.at(i, 10).toInt() : -1};
    const QByteArray caption = rs.at(i, 2).toString().toUtf8();
    const QByteArray expression = rs.at(i, 3).toString().toUtf8();
    // shown borrows constData() from caption and expression, which stay alive until the end of
    // this pass, so describe() reads valid text.
    ColumnRow shown = got;
    shown.caption = caption.constData();
    shown.expression = expression.constData();
    // The row index is streamed so that a failure names the kRows entry to look at.
    EXPECT_EQ(describe(shown), describe(want)) << "row " << i;
  }
  // The rows of type 0 belong to no list and are never shown.
  EXPECT_EQ(db.query("SELECT count(*) FROM 窗口设置 WHERE 类型 = 0 AND 显示否 = 0 AND 显示否1 = 0").scalar(0).toInt(), 105);
  // The connection is closed explicitly before the function ends.
  db.close();
}

}  // namespace
