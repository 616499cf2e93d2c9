// The home page on a small shop: rankings with ties, today's solar and lunar birthdays, and
// the shop name edited in place.
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/HomePageWindow.h"
#include "platform/calendar/LunarCalendar.h"
#include "platform/files/IniFile.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "platform/db/BesideWork.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/TempProgramDir.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace sk;

namespace {

class HomePage : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto blank = files::UnpackBytes(BlankDatabase());
    ASSERT_TRUE(blank.has_value());
    ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), *blank));
    ASSERT_TRUE(app.DbConnection.open(home.file("data.mdb"))) << qPrintable(app.DbConnection.lastError());
  }
  void TearDown() override { app.DbConnection.close(); }

  void sale(const QString& customer, const QString& staff, const QString& barcode, int amount) {
    ASSERT_TRUE(app.DbConnection.execute("INSERT INTO XSSJ (KHXM, TSXM, SPTM, XSRQ, JE) VALUES (?, ?, ?, ?, ?)",
                                         {customer, staff, barcode, "2024-01-05 10:00:00", amount}))
        << qPrintable(app.DbConnection.lastError());
  }
  void person(const char* table, int id, const QString& name, const QVariant& solar, const QVariant& lunar) {
    ASSERT_TRUE(app.DbConnection.execute(QString("INSERT INTO %1 (ID, XM, GLSR, NLSR) VALUES (?, ?, ?, ?)").arg(table),
                                         {id, name, solar, lunar}))
        << qPrintable(app.DbConnection.lastError());
  }
  static QStringList rows(HomePageWindow& w, const char* list) {
    auto* l = w.findChild<ui::ReportList*>(QString::fromUtf8(list));
    QStringList out;
    for (int r = 0; r < l->rowCount(); ++r) out << l->text(r, 0) + " " + l->text(r, 1) + " " + l->text(r, 2);
    return out;
  }
  static QSet<QString> birthdays(HomePageWindow& w) {
    auto* l = w.findChild<ui::ReportList*>("超级列表框4");
    QSet<QString> out;
    for (int r = 0; r < l->rowCount(); ++r) out << l->text(r, 1) + " " + l->text(r, 2);
    return out;
  }

  test::TempProgramDir home;
  App app;
};

TEST_F(HomePage, RankingsKeepTiesAtTheTenthPlace) {
  // Ten customers from 120 down to 30, then a second 30 and a 20.
  for (int i = 0; i < 10; ++i) sale(QString("客户%1").arg(i + 1), "OK", "6900000000001", 120 - 10 * i);
  sale("非会员", "", "6900000000002", 30);
  sale("非会员", "", "6900000000002", 0);
  sale("客户12", "OK", "6900000000003", 20);
  HomePageWindow w;
  const QStringList customers = rows(w, "超级列表框1");
  ASSERT_EQ(customers.size(), 11);
  EXPECT_EQ(customers.front(), "1 客户1 120");
  EXPECT_TRUE(customers.contains("10 客户10 30") || customers.contains("11 客户10 30"));
  EXPECT_TRUE(customers.contains("10 非会员 30") || customers.contains("11 非会员 30"));
  // Sales without salesperson sit under "OK" or the empty name, one row each.
  const QStringList staff = rows(w, "超级列表框2");
  EXPECT_EQ(staff, (QStringList{"1 OK 770", "2  30"}));
  EXPECT_EQ(rows(w, "超级列表框3").front(), "1 6900000000001 750");
}

// The rankings hold the rows a rank of at most ten over the sums gives: ties at the tenth
// place, sums that are NULL, fewer than ten groups.
TEST_F(HomePage, RankingsAreTheRowsRankedTenOrBetter) {
  const char* const ranked =
      "select KHXM, s from (select KHXM, sum(JE) as s, rank() over (order by sum(JE) desc) as r "
      "from XSSJ group by KHXM) where r <= 10";
  struct Case {
    const char* what;
    std::vector<std::pair<QString, QVariant>> sales;
  } cases[] = {
      {"fewer than ten, one of them NULL", {{"甲", 5}, {"乙", QVariant()}, {"丙", 7}}},
      {"nine amounts and a NULL tenth", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7},
                                         {"h", 8}, {"i", 9}, {"j", QVariant()}, {"k", QVariant()}}},
      {"ties at the tenth place, NULL beyond", {{"a", 9}, {"b", 9}, {"c", 8}, {"d", 7}, {"e", 6}, {"f", 5}, {"g", 4},
                                                {"h", 3}, {"i", 2}, {"j", 1}, {"k", 1}, {"l", 0}, {"m", QVariant()}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(app.DbConnection.execute("DELETE FROM XSSJ"));
    for (const auto& [name, amount] : c.sales)
      ASSERT_TRUE(app.DbConnection.execute("INSERT INTO XSSJ (KHXM, JE) VALUES (?, ?)", {name, amount}));
    QSet<QString> expected;
    for (const QVariantList& r : app.DbConnection.query(ranked).rows()) expected << r[0].toString() + " " + r[1].toString();
    HomePageWindow w;
    QSet<QString> shown;
    for (const QString& row : rows(w, "超级列表框1")) shown << row.section(' ', 1);
    EXPECT_EQ(shown, expected) << c.what;
  }
}

TEST_F(HomePage, EmptySalesLeaveTheRankingsEmpty) {
  HomePageWindow w;
  EXPECT_TRUE(rows(w, "超级列表框1").isEmpty());
  EXPECT_TRUE(rows(w, "超级列表框2").isEmpty());
  EXPECT_TRUE(rows(w, "超级列表框3").isEmpty());
}

// The rankings read through a small page cache; the lists after them have the whole one again.
TEST_F(HomePage, RankingsLeaveThePageCacheAsTheyFoundIt) {
  EXPECT_EQ(app.DbConnection.cacheLimit(), 65536);
  sale("张三", "王五", "T1", 100);
  HomePageWindow w;
  EXPECT_EQ(rows(w, "超级列表框1").size(), 1);
  EXPECT_EQ(app.DbConnection.cacheLimit(), 65536);
}

// The rankings are read beside the window thread: the page is made at once and busy until they
// are in. Closed meanwhile, its reading stops, nothing is put in, and the page closes.
TEST_F(HomePage, ClosingThePageWhileItsRankingsAreReadStopsThem) {
  sale("张三", "王五", "T1", 100);
  const test::WorkEndsLater later;
  std::atomic<bool> began = false;
  ui::Busy::setWorkerHook([&](db::Connection&) {
    began = true;
    test::waitOnWorker([] { return db::WorkStopRequested(); });
  });
  HomePageWindow w;
  w.show();
  EXPECT_TRUE(ui::Busy::busy(&w));
  ASSERT_TRUE(test::waitUntil([&] { return began.load(); }));
  test::queued::closeRequest(&w);
  ASSERT_TRUE(test::waitUntil([&] { return !w.isVisible(); }));
  ASSERT_TRUE(test::waitIdle());
  ui::Busy::setWorkerHook({});
  for (const char* list : {"超级列表框1", "超级列表框2", "超级列表框3", "超级列表框4"})
    EXPECT_TRUE(rows(w, list).isEmpty()) << list;
}

TEST_F(HomePage, TodaysSolarAndLunarBirthdays) {
  // 2024-02-10 is the first day of the first lunar month of 2024.
  person("KHSJ", 1, "张三", "1990-02-10 00:00:00", QVariant());
  person("KHSJ", 2, "李四", QVariant(), "1980-01-01 00:00:00");
  person("KHSJ", 3, "王五", "2000-02-10 00:00:00", "2000-01-01 00:00:00");
  person("KHSJ", 4, "赵六", "1992-02-29 00:00:00", QVariant());
  person("KHSJ", 5, "孙八", "1990-02-11 00:00:00", "1990-01-02 00:00:00");
  person("TSSJ", 90, "钱七", "1985-02-10 00:00:00", QVariant());
  HomePageWindow w;
  w.FillBirthdaysList(QDate(2024, 2, 10));
  EXPECT_EQ(birthdays(w), (QSet<QString>{"张三[公] 34", "李四[农] 44", "王五[公] 24", "王五[农] 24", "钱七[公] 39"}));

  // Born on 29 February: on the 28th of a common year, as in the birthday lists; never twice.
  w.FillBirthdaysList(QDate(2023, 2, 28));
  EXPECT_TRUE(birthdays(w).contains("赵六[公] 31"));
  w.FillBirthdaysList(QDate(2023, 3, 1));
  for (const QString& row : birthdays(w)) EXPECT_FALSE(row.startsWith("赵六")) << qPrintable(row);
  w.FillBirthdaysList(QDate(2024, 2, 28));
  for (const QString& row : birthdays(w)) EXPECT_FALSE(row.startsWith("赵六")) << qPrintable(row);
  w.FillBirthdaysList(QDate(2024, 2, 29));
  EXPECT_TRUE(birthdays(w).contains("赵六[公] 32"));
}

TEST_F(HomePage, ALunarThirtiethComesRoundOnTheLastDayOfAShortMonth) {
  // The twelfth month of lunar 2024 has 29 days, that of lunar 2023 has 30.
  ASSERT_EQ(calendar::lunarMonthDays(2024, 12), 29);
  ASSERT_EQ(calendar::lunarMonthDays(2023, 12), 30);
  person("KHSJ", 1, "陈除夕", QVariant(), "1990-12-30 00:00:00");
  HomePageWindow w;
  const QDate shortEnd = calendar::lunarToSolar({2024, 12, 29, false});
  w.FillBirthdaysList(shortEnd);
  EXPECT_EQ(birthdays(w), (QSet<QString>{"陈除夕[农] 34"}));
  w.FillBirthdaysList(shortEnd.addDays(-1));
  EXPECT_TRUE(birthdays(w).isEmpty());
  // In a long month the 30th itself, not the 29th.
  const QDate longEnd = calendar::lunarToSolar({2023, 12, 30, false});
  w.FillBirthdaysList(longEnd.addDays(-1));
  EXPECT_TRUE(birthdays(w).isEmpty());
  w.FillBirthdaysList(longEnd);
  EXPECT_EQ(birthdays(w), (QSet<QString>{"陈除夕[农] 33"}));
}

TEST_F(HomePage, ALeapMonthListsTheBirthdaysOfTheMonthWithItsNumber) {
  person("KHSJ", 1, "周九", QVariant(), "1990-02-01 00:00:00");
  // Born on the first day of the leap fourth month of 2020 (stored at 01:00:00).
  person("KHSJ", 2, "闰月生", QVariant(), "2020-04-01 01:00:00");
  HomePageWindow w;
  w.FillBirthdaysList(QDate(2023, 3, 22));  // first day of the leap second month of 2023
  EXPECT_EQ(birthdays(w), (QSet<QString>{"周九[农] 33"}));
  w.FillBirthdaysList(QDate(2023, 2, 20));  // first day of the ordinary second month
  EXPECT_EQ(birthdays(w), (QSet<QString>{"周九[农] 33"}));
  // A year without that leap month: the fourth month of its number.
  w.FillBirthdaysList(calendar::lunarToSolar({2024, 4, 1, false}));
  EXPECT_EQ(birthdays(w), (QSet<QString>{"闰月生[农] 4"}));
}

TEST_F(HomePage, LunarBirthdaysFollowTheOfficialCalendar) {
  // 2012-08-21 is the 5th of the 7th month (an astronomical computation gives the 4th).
  person("KHSJ", 1, "吴一", QVariant(), "1980-07-05 00:00:00");
  person("KHSJ", 2, "郑二", QVariant(), "1980-07-04 00:00:00");
  HomePageWindow w;
  w.FillBirthdaysList(QDate(2012, 8, 21));
  EXPECT_EQ(birthdays(w), (QSet<QString>{"吴一[农] 32"}));
  // 1987-08-01 lies in the leap sixth month, so sixth-month birthdays are listed.
  person("KHSJ", 3, "冯三", QVariant(), "1970-06-07 00:00:00");
  w.FillBirthdaysList(QDate(1987, 8, 1));
  EXPECT_EQ(birthdays(w), (QSet<QString>{"冯三[农] 17"}));
}

TEST_F(HomePage, ShopNameIsEditedInPlace) {
  HomePageWindow w;
  w.show();
  auto* label = w.findChild<QLabel*>("透明标签1");
  auto* box = w.findChild<QGroupBox*>("分组框5");
  auto* edit = w.findChild<QLineEdit*>("编辑框1");
  auto* save = w.findChild<QPushButton*>("按钮2");
  ASSERT_TRUE(label && box && edit && save);
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(box->isVisible());
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_TRUE(box->isVisible());
  edit->setText("澄禾服装");
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(label->text(), "澄禾服装");
  EXPECT_EQ(files::IniFile(home.file("kq_system.ini")).read("LOGO", "名称"), "澄禾服装");

  HomePageWindow again;  // a new window reads the stored name
  EXPECT_EQ(again.findChild<QLabel*>("透明标签1")->text(), "澄禾服装");

  QTest::mouseClick(label, Qt::LeftButton);
  edit->clear();
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(label->text(), "");
}

// The settings file keeps one line: a name pasted with a second line is its first line, in the
// box, in the file and on the page, not the old name back without a word.
TEST_F(HomePage, AShopNamePastedWithASecondLineKeepsItsFirst) {
  files::IniFile(home.file("kq_system.ini")).write("LOGO", "名称", "旧店名");
  HomePageWindow w;
  w.show();
  auto* label = w.findChild<QLabel*>("透明标签1");
  auto* edit = w.findChild<QLineEdit*>("编辑框1");
  QTest::mouseClick(label, Qt::LeftButton);
  QGuiApplication::clipboard()->setText("澄禾服装\r\n城南店");
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "澄禾服装");
  QTest::mouseClick(w.findChild<QPushButton*>("按钮2"), Qt::LeftButton);
  EXPECT_EQ(files::IniFile(home.file("kq_system.ini")).read("LOGO", "名称"), "澄禾服装");
  EXPECT_EQ(edit->text(), "澄禾服装");
  EXPECT_EQ(label->text(), "澄禾服装");
}

// A name the settings file does not take is said at the box, which keeps it for another try.
TEST_F(HomePage, AShopNameThatCannotBeWrittenIsSaidAtTheBox) {
  files::IniFile(home.file("kq_system.ini")).write("LOGO", "名称", "旧店名");
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed(&scripted);
  HomePageWindow w;
  w.show();
  auto* label = w.findChild<QLabel*>("透明标签1");
  auto* edit = w.findChild<QLineEdit*>("编辑框1");
  QTest::mouseClick(label, Qt::LeftButton);
  edit->setText("澄禾服装");
  // The file's folder entry taken by a folder: the write through a temporary file and a rename fails.
  ASSERT_TRUE(QFile::rename(home.file("kq_system.ini"), home.file("kq_system.bak")));
  ASSERT_TRUE(QDir().mkdir(home.file("kq_system.ini")));
  QTest::mouseClick(w.findChild<QPushButton*>("按钮2"), Qt::LeftButton);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"店名没有保存：程序文件夹里的kq_system.ini写不进去，店名还是原来的"});
  EXPECT_TRUE(w.findChild<QGroupBox*>("分组框5")->isVisible());
  EXPECT_EQ(edit->text(), "澄禾服装");
  EXPECT_EQ(label->text(), "旧店名");
}

TEST_F(HomePage, RankingBoxesShareTheWidthWhenTheWindowGrows) {
  HomePageWindow w;
  w.show();
  w.resize(w.width() + 200, w.height() + 100);
  auto* row = w.findChild<QWidget*>("外形框2");
  EXPECT_EQ(row->width(), 686 + 200);
  const int panel = (row->width() - 5 * 5) / 4;
  const char* boxes[] = {"分组框1", "分组框3", "分组框2", "分组框4"};
  for (int i = 0; i < 4; ++i) {
    auto* box = w.findChild<QWidget*>(boxes[i]);
    EXPECT_EQ(box->geometry(), QRect(5 * (i + 1) + panel * i, 5, panel, row->height() - 10)) << boxes[i];
    auto* list = box->findChild<QWidget*>();
    EXPECT_EQ(list->width(), panel - 9);  // keeps its gaps in the box
  }
  // The picture grows with the window; the rankings follow the bottom edge.
  EXPECT_EQ(w.findChild<QWidget*>("图片框1")->height(), 264 + 100);
}

}  // namespace
