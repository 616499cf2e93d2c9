/*
 * Checks the two helpers that turn typed text into a "begins with" search. SetUp fills table T
 * with awkward values: LIKE wildcards, a backslash, a quote, case variants, characters beyond the
 * Basic Multilingual Plane and the integer extremes. columnKind reads a column's kind from the
 * schema. beginsWithCondition builds a condition and its bound arguments from that kind and the
 * text. Every condition is compared row for row with an escaped LIKE. Query plans are then checked
 * so that the conditions search an index instead of scanning the table.
 */
#include "ListsFixture.h"
#include "lists/PrefixMatch.h"
#include "platform/db/LikeText.h"

#include <limits>

namespace sk::test {
namespace {

using lists::ColumnKind;

// The fixture adds its own tables to those of ListsTest, so the tests can mix T with tables that
// are already in the schema.
class PrefixMatchTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    exec("create table T (ID INTEGER PRIMARY KEY, B TEXT, N TEXT COLLATE NOCASE, I INT) STRICT");
    exec("create index T_B on T (B)");
    exec("create index T_N on T (N)");
    exec("create table Loose (ID INTEGER PRIMARY KEY, B TEXT)");
    // The lists hold 22 texts and 13 integers. "a_c", "a%c" and "a\\c" make the escaping cases,
    // "abc"/"ABC" and "z"/"Z" tell binary from NOCASE, and "" is a value every prefix test must
    // handle.
    const QStringList values{"abc",  "ABC",   "aBcdefg", "abcdefG", "ab",   "a_c",  "a%c",  "b",       "张三",
                             "张",   "O'Brien", "z",     "Z",       "",     "zz",   "12",   "\U0010FFFFx", "ÿa",
                             "1054321004215", "10543210042150", "a\U0010FFFF", "a\\c"};
    const QList<qint64> ints{0, 1, 5, 10, 19, 100, 123, -1, -12, -120, 9223372036854775807LL,
                             std::numeric_limits<qint64>::min(), 1054321004215LL};
    db().begin();
    // The loop runs to the longer list, so 22 rows. Rows below 13 take their ID from ints and the
    // rest take 1000 + i. For example, "a_c" is at i=5 and gets ID ints[5]=100, "a%c" is at i=6
    // and gets ID 123, and "a\\c" is at i=21 and gets ID 1021. Rows from i=13 on have a null I.
    for (int i = 0; i < values.size() || i < ints.size(); ++i) {
      const QVariant text = i < values.size() ? QVariant(values[i]) : QVariant();
      const QVariant number = i < ints.size() ? QVariant(ints[i]) : QVariant();
      exec("insert into T (ID, B, N, I) values (?, ?, ?, ?)", {i < ints.size() ? ints[i] : 1000 + i, text, text, number});
    }
    db().commit();
  }
  // Returns the matching IDs as strings in ID order, so two results compare as plain lists. A
  // query that fails to prepare fails the check and shows the SQL error.
  QStringList rows(const QString& where, const QVariantList& args) {
    QStringList out;
    const db::Recordset rs = db().query("select ID from T where " + where + " order by ID", args);
    EXPECT_TRUE(rs.isValid()) << where.toStdString() << ": " << db().lastError().toStdString();
    for (const QVariantList& r : rs.rows()) out << r[0].toString();
    return out;
  }
};

TEST_F(PrefixMatchTest, ColumnKindsFromTheSchema) {
  EXPECT_EQ(lists::columnKind(db(), "T", "ID"), ColumnKind::Integer);
  EXPECT_EQ(lists::columnKind(db(), "T", "I"), ColumnKind::Integer);
  EXPECT_EQ(lists::columnKind(db(), "T", "B"), ColumnKind::BinaryText);
  EXPECT_EQ(lists::columnKind(db(), "t", "n"), ColumnKind::NocaseText);
  EXPECT_EQ(lists::columnKind(db(), "Loose", "B"), ColumnKind::Other);  // not strict
  EXPECT_EQ(lists::columnKind(db(), "T", "Missing"), ColumnKind::Other);
  EXPECT_EQ(lists::columnKind(db(), "KHSJ", "ID"), ColumnKind::Integer);
  EXPECT_EQ(lists::columnKind(db(), "SPSJ", "TM"), ColumnKind::BinaryText);
  EXPECT_EQ(lists::columnKind(db(), "KHSJ", "XM"), ColumnKind::NocaseText);
}

// The shaped condition finds exactly the rows of column LIKE text%, the text's "%", "_" and "\"
// escaped: the values that begin with the text as typed.
TEST_F(PrefixMatchTest, SameRowsAsLike) {
  const QStringList texts{"a",  "A",   "ab",  "aB",  "abcdef", "ABCDEFG", "a_", "a%c", "%",  "_",  "z",   "Z",
                          "张", "张三", "O'B", "o'b", "1",      "10",      "12", "-",   "-1", "-12", "0",  "00",
                          "01", "1e",  "+1",  " 1", "9223372036854775807", "-9223372036854775808", "-92", "92233720368547758070",
                          "\U0010FFFF", "a\U0010FFFF", "ÿ", "1054321004215", "x'); drop table T; --", "a\\", "\\"};
  // For every column and text, the reference result is LIKE with the text escaped by
  // db::LikeLiteral and a trailing "%". An empty condition is accepted only when that reference
  // finds no rows, for instance letters typed against the integer column ID.
  for (const QString& column : {"ID", "B", "N", "I"}) {
    const ColumnKind kind = lists::columnKind(db(), "T", column);
    for (const QString& text : texts) {
      // The escape clause names "\" as the escape character, matching what LikeLiteral puts before
      // "%", "_" and "\" in the text.
      const QStringList expected = rows(column + " like ? escape '\\'", {db::LikeLiteral(text) + "%"});
      QVariantList args;
      const QString cond = lists::beginsWithCondition(column, kind, text, args);
      if (cond.isEmpty()) {
        EXPECT_TRUE(expected.isEmpty()) << column.toStdString() << " " << text.toStdString();
        continue;
      }
      EXPECT_EQ(rows(cond, args), expected) << column.toStdString() << " " << text.toStdString() << ": "
                                            << cond.toStdString();
    }
  }
  // "a_" begins "a_c" only, "a%" "a%c" only, "a\" "a\c" only (not "abc" and the like).
  for (const auto& [text, id] : {std::pair{"a_", "100"}, {"a%", "123"}, {"a\\", "1021"}}) {
    for (const QString& column : {"B", "N"}) {
      QVariantList args;
      const QString cond = lists::beginsWithCondition(column, lists::columnKind(db(), "T", column), text, args);
      EXPECT_EQ(rows(cond, args), QStringList{id}) << column.toStdString() << " " << text;
    }
  }
  // Still 22 rows after every query: the text "x'); drop table T; --" reached SQLite only as a
  // bound value.
  EXPECT_EQ(db().query("select count(*) from T").scalar().toInt(), 22);
}

TEST_F(PrefixMatchTest, IndexesServeTheConditions) {
  struct Case {
    const char* column;
    const char* text;
  } cases[] = {{"ID", "12"}, {"B", "ab"}, {"B", "ABCDEFG"}, {"N", "ab"}, {"I", "1"}};
  exec("create index T_I on T (I)");
  for (const Case& c : cases) {
    QVariantList args;
    const QString cond = lists::beginsWithCondition(c.column, lists::columnKind(db(), "T", c.column), c.text, args);
    // The last field of each plan row is its detail text. "SCAN" there means a pass over the whole
    // table instead of an index search.
    const db::Recordset plan = db().query("explain query plan select * from T where " + cond, args);
    QString detail;
    for (const QVariantList& r : plan.rows()) detail += r.last().toString() + "\n";
    EXPECT_FALSE(detail.contains("SCAN")) << c.column << " " << c.text << ":\n" << detail.toStdString();
  }
  // The drop-down's OR of all its fields, letters on an integer column included.
  for (const char* text : {"wa", "12"}) {
    QVariantList args;
    QStringList terms;
    // The OR over ID, B and N is built the way the drop-down builds it. A column that gives no
    // condition for the text, such as ID for "wa", is left out, and every remaining term must
    // still use an index.
    for (const char* column : {"ID", "B", "N"}) {
      const QString t = lists::beginsWithCondition(column, lists::columnKind(db(), "T", column), text, args);
      if (!t.isEmpty()) terms << t;
    }
    const db::Recordset plan =
        db().query("explain query plan select * from T where " + terms.join(" or ") + " limit 15", args);
    for (const QVariantList& r : plan.rows()) EXPECT_FALSE(r.last().toString().contains("SCAN")) << text;
  }
}

}  // namespace
}  // namespace sk::test
