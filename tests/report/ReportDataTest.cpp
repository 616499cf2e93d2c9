// What a fill handler writes: records as a recordset keeps them, and the placeholders of texts.
#include <gtest/gtest.h>

#include "platform/report/ReportData.h"
#include "platform/report/ReportPainter.h"
#include "tests/report/ReportFixture.h"

using sk::report::ReportData;

namespace {

TEST(ReportData, OnlyPostedRecordsCount) {
  {  // The receipt's way: one append before the boxes, never posted, then a record per line.
    ReportData d({"MemoBox2"});
    d.append();
    EXPECT_TRUE(d.setBoxText("MemoBox2", "NO.42"));
    sk::test::addRecord(d, {{"TM", "6010011030853"}});
    sk::test::addRecord(d, {{"TM", "6901234567892"}});
    EXPECT_EQ(2, d.recordCount());
    EXPECT_EQ("6901234567892", d.field(1, "TM"));
  }
  {  // A record appended last and never posted is dropped.
    ReportData d;
    sk::test::addRecord(d, {{"MC", "衬衫"}});
    d.append();
    d.setField("MC", "长裤");
    EXPECT_EQ(1, d.recordCount());
  }
  {  // Fields without an appended record, and a second post, change nothing.
    ReportData d;
    d.setField("MC", "衬衫");
    d.post();
    sk::test::addRecord(d, {{"MC", "长裤"}});
    d.post();
    EXPECT_EQ(1, d.recordCount());
    EXPECT_EQ("长裤", d.field(0, "MC"));
  }
  {  // Blank records are kept (a label run's leading blanks), and names ignore case.
    ReportData d({"MemoBox2"});
    d.append();
    d.post();
    sk::test::addRecord(d, {{"tm", "6010011030853"}});
    EXPECT_EQ(2, d.recordCount());
    EXPECT_TRUE(d.isBlank(0));
    EXPECT_FALSE(d.isBlank(1));
    EXPECT_EQ(1, d.filledCount());
    EXPECT_EQ("6010011030853", d.field(1, "TM"));
    EXPECT_FALSE(d.setBoxText("memobox3", "x")) << "the template has no such box";
    EXPECT_TRUE(d.setBoxText("MEMOBOX2", "NO.7"));
    EXPECT_EQ("NO.7", d.boxText("MemoBox2"));
  }
}

TEST(ReportData, TemplateTextsFillTheirPlaceholders) {
  ReportData d;
  sk::test::addRecord(d, {{"MC", "衬衫"}, {"JE", "180"}, {"SL", "2"}});
  sk::test::addRecord(d, {{"MC", "长裤"}, {"JE", "120.5"}, {"SL", "1"}});
  sk::test::addRecord(d, {{"MC", "袜子"}, {"JE", "0.1"}, {"SL", "-1"}});
  d.append();
  d.post();  // a blank record: not counted
  sk::test::addRecord(d, {{"MC", "{JE}"}, {"JE", "abc"}, {"SL", "0.2"}});

  const struct {
    const char* text;
    int record;
    const char* expected;
  } cases[] = {
      {"{MC}", 0, "衬衫"},
      {"{ mc } 共", 1, "长裤 共"},
      {"{MC}", -1, ""},                        // outside the detail no record is meant
      {"{XX}", 0, ""},                         // a field nobody set
      {"合计 {sum:JE}", -1, "合计 300.6"},      // a text that is no number adds nothing
      {"{sum:SL}", -1, "2.2"},                 // 2 + 1 − 1 + 0.2: no 2.2000000000000002
      {"{sum:XX}", -1, "0"},
      {"共{count}项", -1, "共4项"},
      {"{MC}", 4, "{JE}"},                     // a value is shown as given, never expanded
      {"{} {", 0, "{} {"},
      {"no braces", 0, "no braces"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QString::fromUtf8(c.expected), sk::report::expandText(QString::fromUtf8(c.text), d, c.record)) << c.text;
}

}  // namespace
