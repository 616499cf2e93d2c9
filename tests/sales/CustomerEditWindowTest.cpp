// The customer editor driven as a user would: birthdays in both calendars, identity-card
// numbers, adding in a row, and a rename carried to the sales lines and the points journal.
#include "tests/support/RefusalChecks.h"
#include "tests/sales/CustomerFixture.h"

#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "lists/PhotoBox.h"
#include "sales/CustomerEditWindow.h"
#include "sales/IdentityCard.h"
#include "sales/TaskListWindow.h"
#include "tests/support/Shots.h"
#include "ui/LunarDateBox.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>

namespace sk::test {
namespace {

using sales::CustomerEditWindow;

class CustomerEditor : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    addCustomerCategory("普通会员", 1);
    addCustomerCategory("金卡会员", 2);
  }

  CustomerEditWindow* open(const QString& mode, qint64 id = 0) { return activate(new CustomerEditWindow(nullptr, mode, id)); }
  // The stored row: XM, ZJ, XB, FL, DH, SFZ, GLSR, NLSR.
  QStringList customerRow(qint64 id) {
    return firstRow("select XM, ZJ, XB, FL, DH, SFZ, GLSR, NLSR from KHSJ where ID = ?", {id});
  }
  // Adds one customer through the editor, closing it afterwards.
  void addThroughEditor(const QString& name, const std::function<void(CustomerEditWindow*)>& fill = {}) {
    CustomerEditWindow* w = open("添加");
    type(edit(w, "姓名框"), name);
    if (fill) fill(w);
    click(w, "确定按钮客户");
    settle();
  }
};

TEST_F(CustomerEditor, AddsACustomerWithItsMnemonicAndTheNextId) {
  addCustomer(7, "老顾客");
  CustomerEditWindow* w = open("添加");
  EXPECT_EQ(w->windowTitle(), "添加新客户信息窗口");
  EXPECT_EQ(control<QLabel>(w, "标签2")->text(), "添加新客户信息");
  EXPECT_EQ(edit(w, "ID框")->text(), "8");
  EXPECT_EQ(w->categoryBox()->currentText(), "普通会员");
  type(edit(w, "姓名框"), "王小丫");
  EXPECT_EQ(edit(w, "助记框")->text(), "WXY");
  control<QRadioButton>(w, "女选")->setChecked(true);
  w->categoryBox()->setCurrentIndex(1);
  type(edit(w, "电话框"), "0571-88886666");
  type(edit(w, "身份证框"), "330106199002281234");
  edit(w, "地址框")->setFocus();
  settle();
  EXPECT_EQ(w->birthdayBox()->date(), QDate(1990, 2, 28));
  saveShot(w->grab().toImage(), "customer-editor.png");
  w->birthdayBox()->setViewMode(ui::LunarDateBox::LunarView);
  saveShot(w->grab().toImage(), "customer-editor-lunar.png");
  QSignalSpy closed(w, &CustomerEditWindow::closedAfterSave);
  QTest::keyClick(edit(w, "电话框"), Qt::Key_F2);  // the editor's F2
  settle();
  ASSERT_EQ(closed.count(), 1);
  EXPECT_EQ(closed.first().first().toLongLong(), 8);
  EXPECT_EQ(customerRow(8), (QStringList{"王小丫", "WXY", "女", "金卡会员", "0571-88886666", "330106199002281234",
                                        "1990-02-28 00:00:00", "1990-02-04 00:00:00"}));
}

// Another customer's name typed and left with Tab: the balloon says so at 姓名 and the focus goes
// on, so the number typed next goes into the box clicked, not over the name; 确定 then refuses
// the name at its box and writes nothing.
TEST_F(CustomerEditor, ATakenNameLeftKeepsTheFocusWhereItWentAndIsRefusedAtTheSave) {
  addCustomer(7, "张伟");
  CustomerEditWindow* w = open("添加");
  QLineEdit* name = edit(w, "姓名框");
  QLineEdit* id = edit(w, "ID框");
  type(name, "张伟");
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{sales::DuplicateCustomerNameText()});
  EXPECT_EQ(scripted.records.back().anchor, name);
  EXPECT_NE(QApplication::focusWidget(), name);
  QTest::mouseClick(id, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), id);
  id->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), "101");
  EXPECT_EQ(id->text(), "101");
  EXPECT_EQ(name->text(), "张伟");
  scripted.records.clear();
  click(w, "确定按钮客户");
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{sales::DuplicateCustomerNameText()});
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "张伟");
  EXPECT_EQ(column("select ID || XM from KHSJ"), QStringList{"7张伟"});
}

TEST_F(CustomerEditor, AddRefusesAMissingNameOrIdAndAnIdInUse) {
  addCustomer(3, "老顾客");
  CustomerEditWindow* w = open("添加");
  click(w, "确定按钮客户");
  type(edit(w, "姓名框"), "新顾客");
  edit(w, "ID框")->clear();
  click(w, "确定按钮客户");
  type(edit(w, "ID框"), "3");
  click(w, "确定按钮客户");
  const QString required = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  EXPECT_EQ(scripted.balloonTexts(), (QStringList{required, required, "此客户编号已经被使用！请重新填写！"}));
  EXPECT_EQ(count("KHSJ"), 1);
  // The ID box takes what is typed; the save refuses what is no customer number.
  type(edit(w, "ID框"), "0x'9");
  EXPECT_EQ(edit(w, "ID框")->text(), "0x'9");
  click(w, "确定按钮客户");
  EXPECT_EQ(scripted.balloonTexts().last(), "客户编号必须是1到999999999之间的整数");
  EXPECT_EQ(count("KHSJ"), 1);
}

TEST_F(CustomerEditor, KeptOpenItAddsOneCustomerAfterAnotherWithThePhotoInTheTypedIdsFolder) {
  addCustomer(10, "老顾客");
  CustomerEditWindow* w = open("添加");
  auto* closeAfter = control<QCheckBox>(w, "选择框1");
  QTest::mouseClick(closeAfter, Qt::LeftButton, {}, QPoint(5, closeAfter->height() / 2));
  EXPECT_EQ(app->Settings.read("添加新客户信息窗口", "添加后关闭"), "假");

  // An ID typed below the largest: the photo goes into that ID's folder.
  const QByteArray photo("GIF89a-photo-bytes");
  w->photoBox()->setPicture(photo);
  control<QRadioButton>(w, "女选")->setChecked(true);
  type(edit(w, "姓名框"), "甲");
  type(edit(w, "ID框"), "5");
  type(edit(w, "手机框"), "13800000000");
  click(w, "确定按钮客户");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "姓名框")->text(), "");
  EXPECT_EQ(edit(w, "手机框")->text(), "");
  EXPECT_EQ(edit(w, "ID框")->text(), "6");
  EXPECT_TRUE(control<QRadioButton>(w, "女选")->isChecked());
  type(edit(w, "姓名框"), "乙");
  click(w, "确定按钮客户");
  EXPECT_EQ(column("select ID || XM || XB from KHSJ order by ID"), (QStringList{"5甲女", "6乙女", "10老顾客男"}));
  QFile file(PhotoFilePath(CustomerKindFolder, 5));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), photo);
  EXPECT_TRUE(QFile::exists(PhotoFilePath(CustomerKindFolder, 6)));  // the same photo again
}

TEST_F(CustomerEditor, ABirthdayOnALunarThirtiethOrInALeapMonthIsKeptAndListed) {
  struct Case {
    calendar::LunarDate lunar;
    QString glsr, nlsr;
    QDate listedOn;  // a later day whose lunar birthday list holds him
  };
  const Case cases[] = {
      {{2023, 12, 30, false}, "2024-02-09 00:00:00", "2023-12-30 00:00:00", QDate(2025, 1, 28)},  // 腊月 of 2024 is short
      {{2023, 2, 1, true}, "2023-03-22 00:00:00", "2023-02-01 01:00:00", QDate(2024, 3, 10)},
      {{2024, 1, 1, false}, "2024-02-10 00:00:00", "2024-01-01 00:00:00", QDate(2025, 1, 29)},
  };
  int id = 0;
  for (const Case& c : cases) {
    ++id;
    addThroughEditor(QStringLiteral("顾客%1").arg(id), [&](CustomerEditWindow* w) {
      w->birthdayBox()->setViewMode(ui::LunarDateBox::LunarView);
      ASSERT_TRUE(w->birthdayBox()->setLunarDate(c.lunar));
      EXPECT_EQ(LunarBoxDateText(w->birthdayBox()), LunarBoxDateText(c.lunar.year, c.lunar.month, c.lunar.day));
    });
    const QStringList row = customerRow(id);
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[6], c.glsr);
    EXPECT_EQ(row[7], c.nlsr);

    // Opened again, the box holds the same lunar day; saved unchanged, the row stays.
    CustomerEditWindow* w = open("修改", id);
    EXPECT_EQ(w->birthdayBox()->lunarDate(), c.lunar);
    click(w, "确定按钮客户");
    settle();
    EXPECT_EQ(customerRow(id), row);

    // The to-do window's lunar birthday list finds him on that day.
    today = c.listedOn.addDays(-3);
    sales::TaskListWindow list;
    list.selectNode(sales::TaskListWindow::CustomerLunarBirthdays);
    QStringList names;
    for (int r = 0; r < list.list()->rowCount(); ++r) names << list.list()->text(r, list.pane()->columnOf("姓名", 1));
    EXPECT_TRUE(names.contains(QStringLiteral("顾客%1").arg(id))) << qPrintable(c.nlsr) << " " << qPrintable(names.join(','));
    today = QDate(2024, 5, 7);
  }
}

TEST_F(CustomerEditor, ASolarBirthdayOf29FebruaryIsKeptAndOneChangedToTodayIsSavedAsToday) {
  addThroughEditor("闰日", [](CustomerEditWindow* w) { w->birthdayBox()->setDate(QDate(1992, 2, 29)); });
  EXPECT_EQ(customerRow(1).mid(6), (QStringList{"1992-02-29 00:00:00", "1992-01-26 00:00:00"}));
  CustomerEditWindow* w = open("修改", 1);
  EXPECT_EQ(w->birthdayBox()->date(), QDate(1992, 2, 29));
  type(edit(w, "电话框"), "123");
  click(w, "确定按钮客户");
  EXPECT_EQ(customerRow(1).mid(4), (QStringList{"123", "", "1992-02-29 00:00:00", "1992-01-26 00:00:00"}));

  // Changed to today's date, the box is saved as it shows, in both calendars.
  w = open("修改", 1);
  w->birthdayBox()->setDate(today);
  click(w, "确定按钮客户");
  EXPECT_EQ(customerRow(1).mid(6),
            (QStringList{db::toDbDate(today), LunarBirthdayValue(calendar::solarToLunar(today))}));
  w = open("修改", 1);
  EXPECT_EQ(w->birthdayBox()->date(), today);
  type(edit(w, "电话框"), "456");
  click(w, "确定按钮客户");
  EXPECT_EQ(customerRow(1)[6], db::toDbDate(today));

  // A customer without a birthday stays without one while the box is left on today.
  addThroughEditor("无生日");
  EXPECT_EQ(customerRow(2).mid(6), (QStringList{"", ""}));
  w = open("修改", 2);
  type(edit(w, "电话框"), "789");
  click(w, "确定按钮客户");
  EXPECT_EQ(customerRow(2).mid(4), (QStringList{"789", "", "", ""}));
}

// Leaving 身份证框 (here with Tab) gives the birthday of its number while none is chosen; full-width
// digits are digits; digits of a day that does not exist give none and are said at the box, the
// focus going on.
TEST_F(CustomerEditor, TheIdentityCardGivesTheBirthdayWhileNoneIsChosen) {
  struct Case {
    QString number;
    QDate birthday;     // invalid: the box stays on today
    QString refused;  // the date digits said at the box
  };
  const Case cases[] = {
      {"330106199002281234", QDate(1990, 2, 28)},
      {" 33010619881231123X ", QDate(1988, 12, 31)},  // blanks around it are trimmed
      {"330106880229123", QDate(1988, 2, 29)},        // 15 digits: the 1900s
      {"１１０１０５１９９００５１２００１Ｘ", QDate(1990, 5, 12)},  // full width, as an input method gives it
      {"１１０１０５９００５１２００１", QDate(1990, 5, 12)},
      {"\u3000110105199005120012\u3000", QDate(1990, 5, 12)},
      {"330106199013401234", {}, "19901340"},  // month 13
      {"330106199002301234", {}, "19900230"},  // 30 February
      {"330106202302291234", {}, "20230229"},  // 29 February of a common year
      {"330106890229123", {}, "19890229"},
      {"３３０１０６１９９００２３０１２３４", {}, "19900230"},
      {"33010619900228123", {}},  // 17 characters
      {"3301061990022812345", {}},
      {"330106abcdefgh1234", {}},
      {"330106一九九〇0228123", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.toStdString());
    scripted.records.clear();
    CustomerEditWindow* w = open("添加");
    type(edit(w, "身份证框"), c.number);
    QTest::keyClick(edit(w, "身份证框"), Qt::Key_Tab);  // leaving the box
    settle();
    EXPECT_EQ(w->birthdayBox()->date(), c.birthday.isValid() ? c.birthday : today);
    EXPECT_EQ(QApplication::focusWidget(), edit(w, "ID框"));
    if (c.refused.isEmpty()) {
      EXPECT_TRUE(scripted.records.empty());
    } else {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{"身份证号码中的出生日期“" + c.refused + "”不存在，请纠正！"});
      EXPECT_EQ(scripted.records.back().anchor, edit(w, "身份证框"));
    }
    delete w;
  }
  // A birthday chosen already stays; one an earlier number gave follows the next number that
  // gives one, and a number that gives none leaves it.
  CustomerEditWindow* w = open("添加");
  w->birthdayBox()->setDate(QDate(2001, 6, 1));
  type(edit(w, "身份证框"), "330106199002281234");
  edit(w, "地址框")->setFocus();
  settle();
  EXPECT_EQ(w->birthdayBox()->date(), QDate(2001, 6, 1));
  delete w;
  w = open("添加");
  const struct {
    const char* number;
    QDate shown;
  } steps[] = {{"330106199002281234", QDate(1990, 2, 28)},
               {"330106198507011234", QDate(1985, 7, 1)},
               {"330106198502301234", QDate(1985, 7, 1)},
               {"", QDate(1985, 7, 1)},
               {"330106880229123", QDate(1988, 2, 29)}};
  for (const auto& step : steps) {
    type(edit(w, "身份证框"), step.number);
    edit(w, "地址框")->setFocus();
    settle();
    EXPECT_EQ(w->birthdayBox()->date(), step.shown) << step.number;
  }
  w->birthdayBox()->setDate(QDate(1988, 3, 1));
  type(edit(w, "身份证框"), "330106199002281234");
  edit(w, "地址框")->setFocus();
  settle();
  EXPECT_EQ(w->birthdayBox()->date(), QDate(1988, 3, 1));
  EXPECT_EQ(sales::BirthDateFromIdNumber("330106880229123"), "19880229");
}

// Bad values and the edge values beside them, in both modes: each is refused at its field with
// the message that names it, the focus stays there, the database is byte for byte as before, and
// nothing shown carries the database's words.
TEST_F(CustomerEditor, BadValuesAreRefusedAtTheirFieldAndWriteNothing) {
  addCustomer(12, "王芳");
  addCustomer(13, "Li Si");
  const QByteArray before = DatabaseFileBytes(app->DatabasePath);
  const QString empty = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  const QString taken = sales::DuplicateCustomerNameText();
  const QString id = "客户编号必须是1到999999999之间的整数";
  const struct {
    const char* mode;
    const char* box;
    QString typed;
    QString message;
  } cases[] = {
      {"添加", "姓名框", "", empty},
      {"添加", "姓名框", "  ", empty},
      {"添加", "姓名框", "王芳", taken},
      {"添加", "姓名框", "li si", taken},
      // Blanks around a name, half or full width, are no part of it.
      {"添加", "姓名框", " 王芳 ", taken},
      {"添加", "姓名框", "\u3000Li Si\u3000", taken},
      {"添加", "姓名框", " \u3000", empty},
      // Invisible characters alone are no name either.
      {"添加", "姓名框", "\u200B", empty},
      {"修改", "姓名框", "\u200B\u3000", empty},
      {"添加", "ID框", "", empty},
      {"添加", "ID框", "0", id},
      {"添加", "ID框", "-1", id},
      {"添加", "ID框", "1.5", id},
      {"添加", "ID框", "1e9", id},
      {"添加", "ID框", "1e308", id},
      {"添加", "ID框", "NaN", id},
      {"添加", "ID框", "abc", id},
      {"添加", "ID框", "1000000000", id},
      {"添加", "ID框", "12", "此客户编号已经被使用！请重新填写！"},
      {"修改", "姓名框", "", empty},
      {"修改", "姓名框", "LI SI", taken},
      {"修改", "姓名框", "\u3000li si ", taken},
      // An identity-card number whose birth date does not exist.
      {"添加", "身份证框", "330106199002301234", "身份证号码中的出生日期“19900230”不存在，请纠正！"},
      {"修改", "身份证框", "１１０１０５８９０２２９１２３", "身份证号码中的出生日期“19890229”不存在，请纠正！"},
      // Past the box's own limit (put there by other means than typing): the table's rule,
      // said at the field as the last line of defence.
      {"添加", "地址框", QString(256, 'x'), "地址最多255个字"},
      {"修改", "邮编框", QString(10000, '9'), "邮编最多50个字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.typed.left(12).toStdString());
    scripted.records.clear();
    CustomerEditWindow* w = open(c.mode, 12);
    if (QString(c.box) != "姓名框") edit(w, "姓名框")->setText(c.mode == QString("添加") ? "新客户" : "王芳");
    QLineEdit* field = edit(w, c.box);
    field->setText(c.typed);  // past the box's own checks, as a paste from elsewhere might be
    click(w, "确定按钮客户");
    settle();
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtField(scripted, w, field, c.message, app->DatabasePath, before));
    delete w;
  }
}

// What is typed stays in the box as typed, and the save either refuses it there or writes what
// the box shows: a number the ID cannot be is not cut into one it can, and a name pasted with a
// second line keeps its first.
TEST_F(CustomerEditor, WhatIsTypedIsRefusedAtItsBoxOrSavedAsShown) {
  addCustomer(12, "王芳");
  const QString id = "客户编号必须是1到999999999之间的整数";
  const QString empty = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  const struct {
    const char* box;
    QString typed;  // keys; pasted when it holds a line break
    QString shown;
    QString refusal;  // empty: saved
  } cases[] = {
      {"ID框", "12.5", "12.5", id},
      {"ID框", "1e9", "1e9", id},
      {"ID框", "99999999999", "99999999999", id},
      {"ID框", "-5", "-5", id},
      {"ID框", "999999999", "999999999", {}},
      {"姓名框", "张三\n13800000000", "张三", {}},
      {"姓名框", "李四\r\n", "李四", {}},
      {"姓名框", "\n王五", "", empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
    scripted.records.clear();
    const QByteArray before = DatabaseFileBytes(app->DatabasePath);
    CustomerEditWindow* w = open("添加");
    type(edit(w, "姓名框"), "新客户");
    QLineEdit* field = edit(w, c.box);
    if (c.typed.contains('\n')) PasteInto(field, c.typed);
    else type(field, c.typed);
    EXPECT_EQ(field->text(), c.shown);
    const qint64 savedId = edit(w, "ID框")->text().toLongLong();
    click(w, "确定按钮客户");
    settle();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
      EXPECT_EQ(firstRow("select XM from KHSJ where ID = ?", {savedId}),
                QStringList{QString(c.box) == "姓名框" ? c.shown : "新客户"});
      exec("delete from KHSJ where ID = ?", {savedId});
    } else {
      ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtField(scripted, w, field, c.refusal, app->DatabasePath, before));
      EXPECT_EQ(QApplication::focusWidget(), field);
      delete w;
    }
  }
}

// A name is saved without the blanks typed around it; a rename that only adds blanks renames
// none of his sales lines.
TEST_F(CustomerEditor, NamesAreSavedWithoutTheBlanksAroundThem) {
  addCustomer(12, "王芳");
  exec("insert into XSSJ (KHXM, SL) values ('王芳', 1)");
  addThroughEditor(" 李娜\u3000");
  EXPECT_EQ(customerRow(13).mid(0, 2), (QStringList{"李娜", "LN"}));
  QPointer<CustomerEditWindow> w = open("修改", 12);
  type(edit(w, "姓名框"), "\u3000王芳 ");
  click(w, "确定按钮客户");
  settle();
  EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
  EXPECT_EQ(customerRow(12).first(), "王芳");
  EXPECT_EQ(column("select KHXM from XSSJ"), QStringList{"王芳"});
  delete w.data();
}

// The proposed number is always free: after the largest number there is, the lowest free one.
TEST_F(CustomerEditor, TheProposedIdIsAFreeNumber) {
  addCustomer(1, "甲");
  addCustomer(2, "乙");
  addCustomer(4, "丙");
  CustomerEditWindow* w = open("添加");
  EXPECT_EQ(edit(w, "ID框")->text(), "5");
  delete w;
  addCustomer(999999999, "丁");
  const struct {
    QList<qint64> added;
    const char* proposed;
  } cases[] = {{{}, "3"}, {{3}, "5"}, {{5, 6, 7}, "8"}};
  for (const auto& c : cases) {
    for (qint64 id : c.added) addCustomer(id, QString("客户%1").arg(id));
    CustomerEditWindow* e = open("添加");
    EXPECT_EQ(edit(e, "ID框")->text(), c.proposed);
    delete e;
  }
  // Kept open after an add, the next proposal skips the numbers taken.
  exec("delete from KHSJ where ID in (5, 6, 7)");
  addCustomer(10, "戊");
  CustomerEditWindow* e = open("添加");
  control<QCheckBox>(e, "选择框1")->setChecked(false);
  type(edit(e, "姓名框"), "新人");
  type(edit(e, "ID框"), "9");
  click(e, "确定按钮客户");
  settle();
  EXPECT_EQ(edit(e, "ID框")->text(), "11");
  delete e;
}

// Every text box stops at its column's length in characters: 10,000 characters pasted are
// refused at the box, which names its field and says how many it holds; as many as the column
// holds fit, the last of them outside the basic plane, and that saves.
TEST_F(CustomerEditor, EveryTextBoxStopsAtItsColumnsLength) {
  CustomerEditWindow* w = open("添加");
  FillToTheirLength(scripted, w,
                    {{"姓名框", 50, "姓名"}, {"助记框", 50, "助记"}, {"电话框", 50, "电话"}, {"传真框", 50, "传真"},
                     {"手机框", 50, "手机"}, {"qq框", 50, "QQ"}, {"旺旺框", 50, "旺旺"}, {"msn框", 50, "MSN"},
                     {"EMail框", 50, "Email"}, {"邮编框", 50, "邮编"}, {"身份证框", 50, "身份证"}, {"地址框", 255, "地址"}});
  click(w, "确定按钮客户");
  settle();
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(firstRow("select length(XM), length(ZJ), length(MSN), length(DZ) from KHSJ"),
            (QStringList{"50", "50", "50", "255"}));
  EXPECT_TRUE(firstRow("select XM from KHSJ").value(0).endsWith(QStringLiteral("\U00020000")));
}

class CustomerRename : public CustomerEditor {
 protected:
  void SetUp() override {
    CustomerEditor::SetUp();
    addCustomer(1, "张三", "普通会员");
    addCustomer(2, "李四", "普通会员");
    addLine("张三", "T1", 1);
    addLine("张三", "T2", 2);
    addLine("李四", "T1", 3);
    addLine("非会员", "T3", 4);
    addJournal("张三", -50);
    addJournal("李四", -20);
    exec("insert into SRCLSJ (DXLX, XM, CLFF, CLSJ) values (1, '张三', '电话', '2024-01-01 00:00:00')");
  }
  QStringList state() {
    return column("select group_concat(KHXM, ',') from (select KHXM from XSSJ order by ID)") +
           column("select group_concat(MC, ',') from (select MC from JFGL order by ID)") +
           column("select group_concat(XM, ',') from (select XM from KHSJ order by ID)") +
           column("select group_concat(XM, ',') from SRCLSJ");
  }
};

TEST_F(CustomerRename, ARenameRewritesHisSalesLinesAndJournalRowsOnly) {
  CustomerEditWindow* w = open("修改", 1);
  EXPECT_EQ(w->windowTitle(), "修改客户信息窗口");
  EXPECT_FALSE(edit(w, "ID框")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>(w, "选择框1")->isVisibleTo(w));
  type(edit(w, "姓名框"), "张三丰");
  click(w, "确定按钮客户");
  settle();
  EXPECT_EQ(state(), (QStringList{"张三丰,张三丰,李四,非会员", "张三丰,李四", "张三丰,李四", "张三"}));
  EXPECT_TRUE(scripted.records.empty());
}

TEST_F(CustomerRename, AFailureOnTheWayChangesNothing) {
  const QStringList before = state();
  exec("create temp trigger fail_journal before update on JFGL begin select raise(abort, '积分表写不进去'); end");
  CustomerEditWindow* w = open("修改", 1);
  type(edit(w, "姓名框"), "张三丰");
  type(edit(w, "电话框"), "999");
  click(w, "确定按钮客户");
  settle();
  EXPECT_EQ(state(), before);
  EXPECT_EQ(customerRow(1)[4], "");
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].contains("积分表写不进去"));
  EXPECT_TRUE(w->isVisible());  // the input stays for another try
  EXPECT_EQ(edit(w, "姓名框")->text(), "张三丰");
}

TEST_F(CustomerRename, AClearedNameAndAnotherCustomersNameAreRefused) {
  const QStringList before = state();
  CustomerEditWindow* w = open("修改", 1);
  type(edit(w, "姓名框"), "");
  click(w, "确定按钮客户");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"此处不能为空，请重新填写！[后面带*的都不能为空]"});
  EXPECT_TRUE(scripted.messageTexts().isEmpty());

  type(edit(w, "姓名框"), "李四");
  edit(w, "电话框")->setFocus();  // leaving the name warns at once
  EXPECT_EQ(scripted.balloonTexts().last(), sales::DuplicateCustomerNameText());
  click(w, "确定按钮客户");
  // Refused with the warning before anything is written, the focus back in the name.
  EXPECT_EQ(scripted.balloonTexts().last(), sales::DuplicateCustomerNameText());
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "姓名框"));
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(w->isVisible());

  // His own name in other letters' case is no other customer's.
  exec("update KHSJ set XM = 'zhang' where ID = 1");
  CustomerEditWindow* again = open("修改", 1);
  type(edit(again, "姓名框"), "ZHANG");
  click(again, "确定按钮客户");
  settle();
  EXPECT_EQ(customerRow(1)[0], "ZHANG");
}

}  // namespace
}  // namespace sk::test
