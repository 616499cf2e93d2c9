// The quick search's condition: 模糊 looks for the text inside every column, 精确 for the ID
// and the exact text; the text is always a value.
#include "ListsFixture.h"
#include "lists/QuickSearch.h"

namespace sk::test {
namespace {

TEST(QuickSearchCondition, Table) {
  const QStringList goods{"ID", "MC", "ZJ", "BZ"};
  const QString fuzzy =
      "ID like ? escape '\\' or MC like ? escape '\\' or ZJ like ? escape '\\' or BZ like ? escape '\\'";
  const QString exact =
      "ID like ? escape '\\' or MC = ? collate nocase or ZJ = ? collate nocase or BZ = ? collate nocase";
  struct Case {
    QString text;
    bool exact;
    bool trimmed;
    QString condition;
    QVariantList args;
  } cases[] = {
      {"", false, false, "", {}},
      {"   ", true, false, "", {}},
      {"衬", false, false, fuzzy, {"%衬%", "%衬%", "%衬%", "%衬%"}},
      {"O'N", true, false, exact, {"O'N", "O'N", "O'N", "O'N"}},
      // As typed unless the window trims it.
      {" 12 ", true, false, exact, {" 12 ", " 12 ", " 12 ", " 12 "}},
      {" 12 ", false, true, fuzzy, {"%12%", "%12%", "%12%", "%12%"}},
      // "%", "_" and the escape character are searched for as they stand.
      {"5%_\\", false, false, fuzzy, {"%5\\%\\_\\\\%", "%5\\%\\_\\\\%", "%5\\%\\_\\\\%", "%5\\%\\_\\\\%"}},
      {"1%", true, false, exact, {"1\\%", "1%", "1%", "1%"}},
  };
  for (const Case& c : cases) {
    QVariantList args;
    EXPECT_EQ(lists::QuickSearchCondition(goods, c.text, c.exact, args, c.trimmed), c.condition) << c.text.toStdString();
    EXPECT_EQ(args, c.args) << c.text.toStdString();
  }
  // A column that is no plain name is left out.
  QVariantList args;
  EXPECT_EQ(lists::QuickSearchCondition({"ID", "MC; drop table SPSJ"}, "x", false, args), "ID like ? escape '\\'");
}

using QuickSearchQuery = ListsTest;

TEST_F(QuickSearchQuery, FindsWhatTheShopExpects) {
  exec("insert into SPSJ (ID, TM, HH, MC, ZJ, BZ) values (1, 'T1', 'h', 'O''Neil 衬衫', 'ONCS', ''), "
       "(2, 'T2', 'h', '衬衫', 'CS', 'it''s new'), (3, 'T3', 'h', '长裤', 'CK', ''), (12, 'T4', 'h', '裙', 'Q', ''),"
       "(13, 'T5', 'h', '50%棉', 'MM', 'a_b')");
  auto ids = [this](const QString& text, bool exact) {
    QVariantList args;
    const QString c = lists::QuickSearchCondition({"ID", "MC", "ZJ", "BZ"}, text, exact, args);
    return firstColumn(db(), "select ID from SPSJ" + (c.isEmpty() ? QString() : " where " + c) + " order by ID", args).join(',');
  };
  EXPECT_EQ(ids("O'N", false), "1");
  EXPECT_EQ(ids("'", false), "1,2");
  EXPECT_EQ(ids("衬衫", false), "1,2");
  EXPECT_EQ(ids("衬衫", true), "2");
  EXPECT_EQ(ids("O'Neil 衬衫", true), "1");
  EXPECT_EQ(ids("it's new", true), "2");
  EXPECT_EQ(ids("1", false), "1,12,13");  // IDs that contain 1
  EXPECT_EQ(ids("1", true), "1");
  EXPECT_EQ(ids("cs", true), "2");  // a mnemonic typed in lower case
  EXPECT_EQ(ids("  ", false), "1,2,3,12,13");
  // "%" and "_" are what they are, not wildcards.
  EXPECT_EQ(ids("%", false), "13");
  EXPECT_EQ(ids("50%棉", false), "13");
  EXPECT_EQ(ids("50%棉", true), "13");
  EXPECT_EQ(ids("_", false), "13");
  EXPECT_EQ(ids("1_", true), "");
  EXPECT_EQ(ids("1%", false), "");
}

}  // namespace
}  // namespace sk::test
