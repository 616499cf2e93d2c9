// The condition language of the combined search: composing, translating, restoring and
// colouring, and values that stay values all the way into the database.
#include "ListsFixture.h"
#include "lists/SearchCondition.h"

#include <QTextCursor>
#include <QTextEdit>

namespace sk::test {
namespace {

using lists::CaretPlace;
using lists::ConditionParts;

const QString B7 = "       ";  // the prefix without connector

TEST(ConditionCompose, EveryPageAndOperator) {
  const QDate feb1(2024, 2, 1), feb29(2024, 2, 29);
  struct Case {
    ConditionParts parts;
    QString body;
  } cases[] = {
      {{lists::DateCondition, "销售日期", 0, {}, {}, feb1, feb29}, "[销售日期] [范围] #2024/02/01# and #2024/02/29#"},
      {{lists::DateCondition, "销售日期", 3, {}, {}, feb1, feb29}, "[销售日期]<=#2024/02/01#"},
      {{lists::DateCondition, "公历生日", 6, {}, {}, feb1, {}}, "[公历生日]<#2024/02/01#"},
      {{lists::TextCondition, "姓名", 0, "王"}, "[姓名] [包含] ‘%王%’"},
      {{lists::TextCondition, "姓名", 1, "O'Brien"}, "[姓名]=‘O''Brien’"},
      {{lists::TextCondition, "姓名", 2, "a’b‘c"}, "[姓名]<>‘a’’b‘c’"},
      {{lists::TextCondition, "名称", 0, "x' or 1=1 --"}, "[名称] [包含] ‘%x'' or 1=1 --%’"},
      {{lists::NumberCondition, "报价", 0, "1", "100"}, "[报价] [范围] 1 and 100"},
      {{lists::NumberCondition, "报价", 5, " 5.5 "}, "[报价]>5.5"},
      {{lists::NumberCondition, "积分", 2, "-3e2"}, "[积分]>=-3e2"},
      // Not a number: it stays a value and cannot join the statement.
      {{lists::NumberCondition, "报价", 1, "1 or 1=1"}, "[报价]=‘1 or 1=1’"},
      {{lists::NumberCondition, "报价", 0, "", "9"}, "[报价] [范围] ‘’ and 9"},
      {{lists::CategoryBoxCondition, "分类", 1, "VIP"}, "[分类]<>‘VIP’"},
      {{lists::CategoryBoxCondition, "性别", 0, "女"}, "[性别]=‘女’"},
      {{lists::CategoryTreeCondition, "类别", 0, "衬衫"}, ""},
      {{lists::SexCondition, "性别", 0, "男"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lists::ComposeConditionBody(c.parts), c.body) << c.body.toStdString();
}

TEST(ConditionCompose, PrefixByConnectorAndCaret) {
  EXPECT_EQ(lists::ConditionPrefix("", CaretPlace::EndOfLine), B7);
  EXPECT_EQ(lists::ConditionPrefix("并且", CaretPlace::AtStart), B7);
  EXPECT_EQ(lists::ConditionPrefix("并且", CaretPlace::EndOfLine), "\r\n(并且) ");
  EXPECT_EQ(lists::ConditionPrefix("或者", CaretPlace::Elsewhere), "(或者) ");
  EXPECT_EQ(lists::ConditionOperators(lists::TextCondition), (QStringList{"包含", "=", "<>"}));
  EXPECT_EQ(lists::ConditionOperators(lists::NumberCondition), (QStringList{"范围", "=", ">=", "<=", "<>", ">", "<"}));
}

TEST(ConditionRestore, QuotesAroundValuesOnly) {
  const std::pair<QString, QString> cases[] = {
      {"       XM like ‘%王%’ and XB=‘男’", "       XM like '%王%' and XB='男'"},
      {"ID>5 and XM='王'", "ID>5 and XM='王'"},  // no full-width quotes: unchanged
      {"", ""},
      {"MC=‘O''Brien’", "MC='O''Brien'"},
      {"MC=‘O'Brien’", "MC='O''Brien'"},  // typed by hand: still one value
      {"MC=‘a’’b‘c’", "MC='a’b‘c'"},
      {"MC=‘’", "MC=''"},
      {"MC like ‘%(或者)%’", "MC like '%(或者)%'"},
      {"MC=‘abc", "MC='abc"},  // no closing quote: stays open and the database refuses it
      {"MC=’x", "MC=’x"},      // a closing quote outside a value is no quote
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(lists::RestoreApostrophes(in), out) << in.toStdString();
}

class ConditionTranslateTest : public ListsTest {};

TEST_F(ConditionTranslateTest, CaptionsOfEveryListKind) {
  struct Case {
    int kind;
    QString text, sql;
  } cases[] = {
      {2, B7 + "[姓名] [包含] ‘%王%’\r\n(并且) [性别]=‘男’", B7 + "XM like ‘%王%’ escape ‘\\’ and XB=‘男’"},
      {2, "[公历生日] [范围] #2000/01/01# and #2000/12/31#",
       "GLSR BETWEEN ‘2000-01-01 00:00:00’ and ‘2000-12-31 00:00:00’"},
      {2, "[分类]<>‘VIP’ (或者) [备  注] [包含] ‘%老客户%’", "FL<>‘VIP’ or BZ like ‘%老客户%’ escape ‘\\’"},
      {2, "([Email] [包含] ‘%@qq%’\n(或者) [QQ]<>‘’)", "(EMAIL like ‘%@qq%’ escape ‘\\’ or QQ<>‘’)"},
      {3, "[ID]>=10 (并且) [id]<20", "ID>=10 and [id]<20"},  // [ID] only in upper case
      {3, "[报价] [范围] 1 and 100", "BJ BETWEEN 1 and 100"},
      {3, "[货号]=‘100001’ (或者) [条码]=‘1000011010509’", "HH=‘100001’ or TM=‘1000011010509’"},
      {3, "[名称] [包含] ‘%O''Brien%’", "MC like ‘%O''Brien%’ escape ‘\\’"},
      {3, "[名称]=‘(或者)[名称] [包含]#2024/01/01#’", "MC=‘(或者)[名称] [包含]#2024/01/01#’"},  // a value stays a value
      {3, "[名称]=‘a’’ (或者) [名称]’", "MC=‘a’’ (或者) [名称]’"},
      {3, "[不存在]=‘x’ (并且) [类别]=‘衬衫’", "[不存在]=‘x’ and LB=‘衬衫’"},  // unknown captions stay
      {4, "[利润]>10", "(XSSJ.JE-XSSJ.CBJ*XSSJ.SL)>10"},
      {4, "[销售日期]>=#2024/02/01# (并且) [销售日期]<#2024/2/1 18:30#",
       "XSRQ>=‘2024-02-01 00:00:00’ and XSRQ<‘2024-02-01 18:30:00’"},
      {4, "[客户]=‘张三’ (并且) [金额]<>0 (并且) [票号]=7", "KHXM=‘张三’ and JE<>0 and PH=7"},
      {4, "[销售日期]=#2024/02/30#", "XSRQ=#2024/02/30#"},  // no such day: left for the database
      {11, "[数量]<0 (或者) [成本金额]>100", "KCS<0 or (V_KCSJ_XX.KCS*V_KCSJ_XX.CBJ)>100"},
      {12, "[单据类型]=‘进货’ (并且) [时间] [范围] #2024/01/01# and #2024/01/31#",
       "DJLX=‘进货’ and RQ BETWEEN ‘2024-01-01 00:00:00’ and ‘2024-01-31 00:00:00’"},
      // The value of [包含] is contained as it stands: its own "%", "_" and "\" match only
      // themselves; a hand-written value without the "%" signs is contained all the same.
      {3, "[名称] [包含] ‘%50%棉%’", "MC like ‘%50\\%棉%’ escape ‘\\’"},
      {3, "[名称] [包含] ‘%%%’ (或者) [名称] [包含] ‘%_\\%’", "MC like ‘%\\%%’ escape ‘\\’ or MC like ‘%\\_\\\\%’ escape ‘\\’"},
      {3, "[名称] [包含]‘棉’", "MC like‘%棉%’ escape ‘\\’"},
      {3, "[名称]=‘50%棉’ (并且) [名称] [包含] ‘%a’’b%’", "MC=‘50%棉’ and MC like ‘%a’’b%’ escape ‘\\’"},
      {3, "[名称] [包含] ‘%abc", "MC like ‘%abc"},  // no closing quote: left for the database
      {13, "[盈亏数]<>0 (并且) [商品条码] [包含] ‘%0105%’", "(PDS-KCS)<>0 and SPTM like ‘%0105%’ escape ‘\\’"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lists::TranslateConditionToSql(c.text, lists::CaptionColumnMap::forListKind(c.kind)), c.sql)
        << c.kind << ": " << c.text.toStdString();
}

TEST_F(ConditionTranslateTest, TranslatedConditionsRunOnTheirTables) {
  exec("insert into SPSJ (ID, TM, HH, MC, LB, BJ, CBJ) values (1, '1000011010509', '100001', 'O''Brien 衬衫', '衬衫', 89, 39),"
       " (2, '1000021020609', '100002', '(或者)裤', '裤子', 120, 70)");
  exec("insert into XSSJ (KHXM, SPTM, XSRQ, DJ, CBJ, SL, JE) values ('张三', '1000011010509', '2024-02-01 10:00:00', 89, 39, 2, 178)");
  const auto count = [this](int kind, const QString& table, const QString& text) {
    const QString where = lists::RestoreApostrophes(lists::TranslateConditionToSql(text, lists::CaptionColumnMap::forListKind(kind)));
    const db::Recordset rs = db().guardedQuery("select count(*) from " + table + " where (" + where + ")");
    EXPECT_TRUE(rs.isValid()) << text.toStdString() << ": " << db().lastError().toStdString();
    return rs.scalar(-1).toInt();
  };
  EXPECT_EQ(count(3, "SPSJ", "[名称] [包含] ‘%O''Brien%’"), 1);
  EXPECT_EQ(count(3, "SPSJ", "[名称] [包含] ‘%(或者)%’"), 1);
  EXPECT_EQ(count(3, "SPSJ", "[报价] [范围] 100 and 200 (或者) [货号]=‘100001’"), 2);
  EXPECT_EQ(count(3, "SPSJ", "[类别]=‘衬衫’"), 1);
  EXPECT_EQ(count(4, "XSSJ", "[销售日期] [范围] #2024/02/01# and #2024/02/02# (并且) [利润]=100"), 1);
  EXPECT_EQ(count(4, "XSSJ", "[销售日期]=#2024/02/01#"), 0);  // midnight only, as the dates are stored
}

// 包含 finds the text typed, "%", "_" and "\" included; a condition stored in the old form
// (its "%" signs around the value only) finds what it found before.
TEST_F(ConditionTranslateTest, ContainsFindsTheTextAsTyped) {
  exec("insert into SPSJ (ID, TM, HH, MC) values (1, 'T1', 'h1', '50%棉 T恤'), (2, 'T2', 'h2', '50支棉'),"
       " (3, 'T3', 'h3', 'a_b'), (4, 'T4', 'h4', 'axb'), (5, 'T5', 'h5', 'C:\\衬衫'), (6, 'T6', 'h6', '纯棉')");
  const auto map = lists::CaptionColumnMap::forListKind(3);
  const auto found = [&](const QString& display) {
    const QString where = lists::RestoreApostrophes(lists::TranslateConditionToSql(display, map));
    return firstColumn(db(), "select ID from SPSJ where (" + where + ") order by ID").join(',');
  };
  const std::pair<QString, QString> typed[] = {
      {"%", "1"}, {"50%棉", "1"}, {"50", "1,2"}, {"_", "3"}, {"a_b", "3"}, {"\\", "5"}, {"C:\\衬", "5"},
      {"棉", "1,2,6"}, {"%%", ""}, {"", "1,2,3,4,5,6"}};
  for (const auto& [text, ids] : typed)
    EXPECT_EQ(found(B7 + lists::ComposeConditionBody({lists::TextCondition, "名称", 0, text})), ids) << text.toStdString();
  // Stored before: the SQL form as it was kept in ZSX still runs, as does its display form.
  const QString stored = lists::RestoreApostrophes("MC like ‘%棉%’ or MC like ‘%衬衫%’");
  EXPECT_EQ(firstColumn(db(), "select ID from SPSJ where (" + stored + ") order by ID").join(','), "1,2,5,6");
  EXPECT_EQ(found(B7 + "[名称] [包含] ‘%棉%’ (或者) [名称] [包含] ‘%衬衫%’"), "1,2,5,6");
}

// What an operator types into a value box never leaves the value.
TEST_F(ConditionTranslateTest, InjectionThroughValuesFindsNothingAndChangesNothing) {
  exec("insert into SPSJ (ID, TM, HH, MC) values (1, '1000011010509', '100001', '衬衫'), (2, '1000021020609', '100002', '裤')");
  const QStringList attempts{"x' or 1=1 --", "'; drop table SPSJ; --", "x’ or 1=1 --", "x’’ or ’1’=’1", "%' or '1'='1"};
  const auto map = lists::CaptionColumnMap::forListKind(3);
  for (const QString& typed : attempts) {
    for (int op : {0, 1, 2}) {
      const QString body = lists::ComposeConditionBody({lists::TextCondition, "名称", op, typed});
      const QString where = lists::RestoreApostrophes(lists::TranslateConditionToSql(B7 + body, map));
      const db::Recordset rs = db().guardedQuery("select ID from SPSJ where (" + where + ")");
      ASSERT_TRUE(rs.isValid()) << where.toStdString() << ": " << db().lastError().toStdString();
      // <> finds both goods, the others none: the whole text is compared as one value.
      EXPECT_EQ(rs.RecordCount(), op == 2 ? 2 : 0) << where.toStdString();
    }
  }
  const QString number = lists::ComposeConditionBody({lists::NumberCondition, "报价", 1, "0 or 1=1"});
  EXPECT_EQ(db().guardedQuery("select ID from SPSJ where (" +
                              lists::RestoreApostrophes(lists::TranslateConditionToSql(number, map)) + ")")
                .RecordCount(),
            0);
  EXPECT_EQ(db().query("select count(*) from SPSJ").scalar().toInt(), 2);
}

TEST(ConditionColour, BracketRunsBlueThenParenthesesRed) {
  const QColor blue(0, 0, 255), red(255, 0, 0);
  EXPECT_EQ(lists::ConditionColourRuns("[a] (并且) [b]"),
            (QList<lists::ColourRun>{{0, 3, blue}, {9, 3, blue}, {4, 4, red}}));
  EXPECT_EQ(lists::ConditionColourRuns("([姓名])"), (QList<lists::ColourRun>{{1, 4, blue}, {0, 6, red}}));
  EXPECT_EQ(lists::ConditionColourRuns("[a\nb] ()"), (QList<lists::ColourRun>{{6, 2, red}}));  // runs end at line ends
  EXPECT_TRUE(lists::ConditionColourRuns("XM='王'").isEmpty());
}

TEST(ConditionColour, BoxIsRecolouredFromScratch) {
  QTextEdit box;
  box.setPlainText(B7 + "[姓名] [包含] ‘%王%’\n(并且) [性别]=‘男’");
  lists::ColourConditionText(&box);
  const auto colourAt = [&](int pos) {
    QTextCursor c(box.document());
    c.setPosition(pos + 1);  // the format of the character before the cursor
    return c.charFormat().foreground().color();
  };
  EXPECT_EQ(colourAt(7), QColor(0, 0, 255));    // [姓名]
  EXPECT_EQ(colourAt(18), QColor(0, 0, 0));     // inside the value: plain
  EXPECT_EQ(colourAt(24), QColor(255, 0, 0));   // (并且)
  EXPECT_EQ(box.textCursor().position(), box.toPlainText().size());

  // Earlier colouring goes: red everywhere, then recoloured.
  box.setPlainText("[a] b");
  QTextCursor all(box.document());
  all.select(QTextCursor::Document);
  QTextCharFormat red;
  red.setForeground(QColor(255, 0, 0));
  all.mergeCharFormat(red);
  lists::ColourConditionText(&box);
  EXPECT_EQ(colourAt(0), QColor(0, 0, 255));
  EXPECT_EQ(colourAt(4), QColor(0, 0, 0));
}

}  // namespace
}  // namespace sk::test
