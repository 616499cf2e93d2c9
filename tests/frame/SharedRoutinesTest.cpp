// The small query, format and message routines.
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/SharedRoutines.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempProgramDir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace sk;

namespace {

// Members are built in declaration order, so scripted exists before installed sends prompts to it,
// and SetUp opens the program's database before each test so the routines read a real one.
class Routines : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenDatabase(nullptr)); }
  test::TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  App app;
};

// Every field is padded to two digits, with slashes between the date's parts: 5 January 2009 at
// 8:03:09 gives "2009/01/05 08:03:09".
TEST(DateTexts, DisplayForms) {
  const QDateTime dt(QDate(2009, 1, 5), QTime(8, 3, 9));
  EXPECT_EQ(FormatDateTime(dt), "2009/01/05 08:03:09");
  EXPECT_EQ(FormatDate(dt.date()), "2009/01/05");
  EXPECT_EQ(DateDigitsText(dt.date()), "20090105");
  EXPECT_EQ(FormatDateTime(QDateTime(QDate(2018, 12, 31), QTime(23, 59, 58))), "2018/12/31 23:59:58");
  // Given year, month and day as numbers, the text is built from them directly, padded the same
  // way.
  EXPECT_EQ(LunarBoxDateText(2009, 3, 7), "2009/03/07");
}

TEST(DateTexts, LunarTextOfASolarDay) {
  EXPECT_EQ(LunarBoxDateText(QDate(1987, 8, 1)), "1987/06/07");  // in the leap sixth month: the mark is dropped
  EXPECT_EQ(LunarBoxDateText(QDate(2024, 2, 9)), "2023/12/30");
  EXPECT_EQ(LunarBoxDateText(QDate(2012, 8, 21)), "2012/07/05");
  EXPECT_EQ(LunarBoxDateText(QDate(1900, 1, 30)), "");  // before the lunar calendar's table
  // An invalid date gives empty text, as a day before the table does.
  EXPECT_EQ(LunarBoxDateText(QDate()), "");
}

TEST(DateTexts, WeekdayNamesRunFromSunday) {
  const QStringList names = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  // 4 January 2009 is a Sunday, so day i after it must be names[i]; Qt numbers Sunday 7, so i = 0
  // checks that the routine puts it first.
  const QDate sunday(2009, 1, 4);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(WeekdayName(sunday.addDays(i)), names[i]) << i;
}

TEST(Mnemonic, CodesOfNames) {
  struct Case {
    const char* text;
    const char* code;
  };
  // Each character with a reading becomes the upper-cased first letter of that reading; anything
  // else stays as it is: "李（小）明" gives "L（X）M".
  for (const Case& c : {Case{"", ""}, Case{"ab-1", "AB-1"}, Case{"张三", "ZS"}, Case{"李（小）明", "L（X）M"},
                        Case{"安踏T恤 XL", "ATTX XL"}, Case{"欧阳", "OY"},
                        // The readings a shop types, not ICU's first ones (长 zhǎng, 曾 céng).
                        Case{"长袖衬衫", "CXCS"}, Case{"长裤", "CK"}, Case{"长裙", "CQ"}, Case{"牛仔裤", "NZK"},
                        Case{"羽绒服", "YRF"}, Case{"打底衫", "DDS"}, Case{"曾小贤", "ZXX"},
                        // Second-level and GBK-only characters through ICU: 佘 shé, 邝 kuàng, 喆 zhé,
                        // and 長 zhǎng, which is not 长.
                        Case{"佘邝喆", "SKZ"}, Case{"長", "Z"},
                        // No reading: kept, full-width letters upper-cased like ASCII ones.
                        Case{"Ｔ恤ｓ码１号", "ＴXＳM１H"}, Case{"羊毛衫★", "YMS★"}})
    EXPECT_EQ(MakeMnemonicCode(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
}

TEST_F(Routines, MaxValueAndRowCount) {
  // No rows at all gives 0.
  EXPECT_EQ(QueryMaxValue("XSSJ", "PH"), 0);  // empty table
  EXPECT_EQ(QueryMaxValue("TSLB", "LBWZ"), 3);
  // A table name carrying a second statement gives 0, and the calls after it still find TSLB with
  // its three rows.
  EXPECT_EQ(QueryMaxValue("TSLB; drop table TSLB", "ID"), 0);
  EXPECT_EQ(CountRows("TSLB", "LBMC = ?", {"营业员"}), 1);
  // The text is bound to the placeholder, so its quotes match no name and the count is 0.
  EXPECT_EQ(CountRows("TSLB", "LBMC = ?", {"x' or '1'='1"}), 0);
  // An empty condition counts every row.
  EXPECT_EQ(CountRows("TSLB", {}), 3);
  // A price column: the maximum is cut toward zero, not rounded.
  ASSERT_TRUE(app.DbConnection.execute("INSERT INTO SPSJ (TM, HH, BJ) VALUES ('1', '1', 2.7)"));
  EXPECT_EQ(QueryMaxValue("SPSJ", "BJ"), 2);
}

TEST_F(Routines, RequiredFieldAndBalloon) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  box->move(30, 40);
  window.show();
  box->setText("   ");
  // Blank spaces count as empty: true comes back and one balloon is anchored at the box; with
  // text, false comes back and no record is added.
  EXPECT_TRUE(CheckRequiredField(box));
  ASSERT_EQ(scripted.balloonTexts(), QStringList{"此处不能为空，请重新填写！[后面带*的都不能为空]"});
  EXPECT_EQ(scripted.records.back().anchor, box);
  box->setText("x");
  EXPECT_FALSE(CheckRequiredField(box));
  EXPECT_EQ(scripted.records.size(), 1u);
}

TEST_F(Routines, DatabaseErrorCarriesTheErrorAndANote) {
  // The failed statement leaves lastError set, and ShowDatabaseError reads that text.
  EXPECT_FALSE(app.DbConnection.execute("insert into nowhere values (1)"));
  const QString error = app.DbConnection.lastError();
  ShowDatabaseError();
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_EQ(scripted.records[0].icon, prompts::Icon::Exclamation);
  EXPECT_EQ(scripted.records[0].buttons, prompts::Buttons::Ok);
  // The database's text never stands alone.
  EXPECT_TRUE(scripted.records[0].text.startsWith("数据库操作没有完成（" + error + "）\n（程序出错，请联系作者处理："));
  EXPECT_TRUE(scripted.records[0].text.endsWith("）"));

  // The shop's own support contact, when it has one.
  app.Settings.write("设置", "技术支持", "店长 张先生 13800000000");
  ShowDatabaseError();
  EXPECT_EQ(scripted.records.back().text, "数据库操作没有完成（" + error + "）\n（程序出错，请联系作者处理：店长 张先生 13800000000）");
}

// Each key is recorded before the edit handles it, so the edit behaves as usual.
class KeyRecorder : public QLineEdit {
 public:
  QList<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    keys << e->key();
    QLineEdit::keyPressEvent(e);
  }
};

TEST(Keystrokes, EscReachesTheFocusedWidget) {
  QWidget window;
  auto* edit = new KeyRecorder;
  edit->setParent(&window);
  window.show();
  window.activateWindow();
  edit->setFocus();
  QApplication::processEvents();
  // Whether focus is granted depends on the window system, so the test is skipped instead of
  // failing.
  if (QApplication::focusWidget() != edit) GTEST_SKIP() << "no focus on this platform";
  SendKeystrokes("{Esc}");
  QApplication::processEvents();
  EXPECT_EQ(edit->keys, QList<int>{Qt::Key_Escape});
}

TEST(Colours, ComponentsStayInRange) {
  // Two hundred draws; every component must lie between 1 and 255.
  for (int i = 0; i < 200; ++i) {
    const QColor c = RandomColour();
    for (int v : {c.red(), c.green(), c.blue()}) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 255);
    }
  }
}

}  // namespace
