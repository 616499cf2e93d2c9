#include "ListsFixture.h"
#include "tests/support/DropDownChecks.h"
#include "tests/support/QueuedInput.h"
#include "ui/HotkeyRegistry.h"
#include "ui/VirtualKeys.h"
#include "lists/DropDownPick.h"
#include "lists/Picker.h"
#include "lists/SearchDropDown.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

namespace sk::test {
namespace {

class SearchDropDownTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    window.resize(500, 400);
    box = new QLineEdit(&window);
    box->setObjectName("编辑框1");
    box->setGeometry(20, 30, 150, 24);
    list = new ui::ReportList(&window);
    list->setObjectName("超级列表框1");
    list->addColumn("", 40);
    list->addColumn("", 100);
    list->hide();
    window.show();
  }
  void type(const QString& text) {
    box->setText(text);
    lists::SearchDropDown(box, list, "ID,XM,ZJ", "KHSJ");
  }
  QStringList names() const {
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) out << list->text(r, 1);
    return out;
  }
  // Rows of a window's drop-down: the box takes them, the window holds more to click.
  void pickRules() {
    exec("insert into KHSJ (ID, XM, ZJ) values (1, '张三', 'ZS'), (2, '赵四', 'ZS'), (3, '周五', 'ZS')");
    window.setFocusPolicy(Qt::NoFocus);
    pick = std::make_unique<lists::DropDownPick>(list, lists::DropDownPick::EnterKey);
    pick->addBox(box, "KHSJ");
    QObject::connect(box, &QLineEdit::textEdited, [this] { lists::SearchDropDown(box, list, "ID,XM,ZJ", "KHSJ"); });
    QApplication::setActiveWindow(&window);
  }
  void typeAndShow(const QString& text) {
    box->clear();
    lists::setBoxTag(box, QString());
    box->setFocus();
    QTest::keyClicks(box, text);
    ASSERT_TRUE(list->isVisible());
  }
  QPoint rowCentre(int row) const { return list->visualRect(list->model()->index(row, 1)).center(); }
  QWidget window;
  QLineEdit* box = nullptr;
  ui::ReportList* list = nullptr;
  std::unique_ptr<lists::DropDownPick> pick;
};

TEST_F(SearchDropDownTest, ShowsMatchesUnderTheBox) {
  exec("insert into KHSJ (ID, XM, ZJ) values (1, '张三', 'ZS'), (2, '赵四', 'ZS'), (3, '李四', 'LS')");
  type("zs");  // LIKE ignores the case of Latin letters
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(names(), (QStringList{"张三", "赵四"}));
  EXPECT_EQ(list->text(0, 0), "1");
  // As tall as its two rows: it covers no more than it shows.
  EXPECT_EQ(list->geometry(), QRect(20, 53, 150, list->height()));
  EXPECT_LT(list->height(), 200);
  expectWholeRows(list);
  EXPECT_EQ(list->property("tag").toString(), "KHSJ");

  type("李");
  EXPECT_EQ(names(), QStringList{"李四"});
  type("王");
  EXPECT_FALSE(list->isVisible());
  type("张");
  EXPECT_TRUE(list->isVisible());
  type("");
  EXPECT_FALSE(list->isVisible());
}

TEST_F(SearchDropDownTest, AtMostFifteenRowsAndIdsMatchAsText) {
  db().begin();
  for (int i = 1; i <= 120; ++i)
    exec("insert into KHSJ (ID, XM, ZJ) values (?, ?, 'KH')", {i, QStringLiteral("客户%1").arg(i)});
  db().commit();
  type("KH");
  EXPECT_EQ(list->rowCount(), 15);
  expectWholeRows(list);
  // Above a given bottom edge, its rows still whole.
  box->setText("KH");
  lists::DropDownPlace above;
  above.bottom = 150;
  lists::SearchDropDown(box, list, "ID,XM,ZJ", "KHSJ", above);
  EXPECT_LE(list->geometry().bottom(), 150);
  expectWholeRows(list);
  type("1");  // IDs 1, 10-19, 100-120
  EXPECT_EQ(list->rowCount(), 15);
  for (int r = 0; r < list->rowCount(); ++r) EXPECT_TRUE(list->text(r, 0).startsWith('1'));
  type("11");  // 11, 110-119
  EXPECT_EQ(list->rowCount(), 11);
}

TEST_F(SearchDropDownTest, GivenPlaceAndTypedPercentUnderscoreAndApostrophes) {
  exec("insert into KHSJ (ID, XM, ZJ) values (1, 'O''Brien', 'OB'), (2, 'Oliver', 'OL'), (3, '100%棉', 'MM')");
  box->setText("O'B");
  lists::DropDownPlace place;
  place.left = 5;
  place.top = 7;
  place.width = 90;
  lists::SearchDropDown(box, list, "ID,XM,ZJ", "KHSJ", place);
  EXPECT_EQ(names(), QStringList{"O'Brien"});
  EXPECT_EQ(list->geometry(), QRect(5, 7, 90, list->height()));
  expectWholeRows(list);
  // "%" and "_" are searched for as typed, not as wildcards.
  type("O_");
  EXPECT_FALSE(list->isVisible());
  type("%");
  EXPECT_FALSE(list->isVisible());
  type("100%");
  EXPECT_EQ(names(), QStringList{"100%棉"});
  type("_");
  EXPECT_FALSE(list->isVisible());
  type("'; drop table KHSJ; --");
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(db().query("select count(*) from KHSJ").scalar().toInt(), 3);
  // A field name that is no plain identifier is never pasted into SQL.
  box->setText("1");
  lists::SearchDropDown(box, list, "ID,XM) or (1=1", "KHSJ");
  EXPECT_FALSE(list->isVisible());
}

// A row taken because the box or the list was left leaves the focus where the operator put it,
// so what is typed next lands there; a row picked in the list, and Esc there, go back to the box.
TEST_F(SearchDropDownTest, TheFocusGoesWhereTheOperatorPutsIt) {
  exec("insert into KHSJ (ID, XM, ZJ) values (1, '张三', 'ZS'), (2, '赵四', 'ZS')");
  auto* other = new QLineEdit(&window);
  other->setObjectName("编辑框2");
  other->setGeometry(200, 30, 150, 24);
  other->show();
  window.setFocusPolicy(Qt::NoFocus);
  QWidget::setTabOrder(box, other);
  lists::DropDownPick pick(list, lists::DropDownPick::EnterKey);
  pick.addBox(box, "KHSJ");
  QObject::connect(box, &QLineEdit::textEdited, [this] { lists::SearchDropDown(box, list, "ID,XM,ZJ", "KHSJ"); });
  QApplication::setActiveWindow(&window);
  const auto intoList = [&] {
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
  };
  const struct {
    const char* how;
    std::function<void()> run;
    QLineEdit* focus;  // where the focus ends
    QString text, tag;  // of the box
  } cases[] = {
      {"a click into the other box", [&] { other->setFocus(Qt::MouseFocusReason); }, other, "张三", "1"},
      {"Tab", [&] { QTest::keyClick(box, Qt::Key_Tab); }, other, "张三", "1"},
      {"Down into the list, another row, then a click into the other box",
       [&] {
         intoList();
         QTest::keyClick(list, Qt::Key_Down);
         other->setFocus(Qt::MouseFocusReason);
       },
       other, "赵四", "2"},
      {"Down into the list, another row, Tab: on from the box as Tab goes",
       [&] {
         intoList();
         QTest::keyClick(list, Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_Tab);
       },
       other, "赵四", "2"},
      {"Enter in the list", [&] {
         intoList();
         QTest::keyClick(list, Qt::Key_Return);
       },
       box, "张三", "1"},
      {"Esc in the list", [&] {
         intoList();
         QTest::keyClick(list, Qt::Key_Escape);
       },
       box, "zs", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    other->clear();
    box->clear();
    lists::setBoxTag(box, QString());
    box->setFocus();
    QTest::keyClicks(box, "zs");
    ASSERT_TRUE(list->isVisible());
    c.run();
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(lists::boxTag(box), c.tag);
    EXPECT_EQ(QApplication::focusWidget(), c.focus);
    // What is typed next lands where the focus is, and only there.
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(c.focus->text(), c.focus == box ? c.text + "9" : QString("9"));
    if (c.focus != box) EXPECT_EQ(box->text(), c.text);
  }
}

// A click on a row, as the window system hands it over, takes that row, also from a window that
// takes the focus on a click (an MDI window); the rest of the click, and a double-click's
// second click, reach nothing that the list covered.
TEST_F(SearchDropDownTest, AClickTakesTheRowClickedAndGoesNoFurther) {
  pickRules();
  window.setFocusPolicy(Qt::StrongFocus);
  // A button where the rows show.
  auto* under = new QPushButton("刷卡", &window);
  under->setGeometry(20, 54, 150, 60);
  under->setCheckable(true);
  under->show();
  int clicks = 0;
  QObject::connect(under, &QPushButton::clicked, [&clicks] { ++clicks; });
  const struct {
    const char* how;
    bool twice, fromList;
  } cases[] = {{"one click", false, false}, {"a double-click", true, false}, {"one click after Down", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    typeAndShow("zs");
    ASSERT_EQ(list->rowCount(), 3);
    if (c.fromList) QTest::keyClick(box, Qt::Key_Down);
    const QString name = list->text(1, 1), id = list->text(1, 0);
    queued::clickAt(list->viewport(), rowCentre(1), Qt::LeftButton, c.twice);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(box->text(), name);
    EXPECT_EQ(lists::boxTag(box), id);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(under->isChecked());
    // The click after it goes where it is made.
    queued::click(under);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    clicks = 0;
    under->setChecked(false);
  }
}

// A key that runs one of the window's commands, any function key, and a click on a command
// button close the list: the command sees what the box shows, no row is left in it.
TEST_F(SearchDropDownTest, ACommandClosesTheListAndTakesNothing) {
  pickRules();
  auto* command = new QPushButton("确定", &window);
  command->setGeometry(300, 30, 80, 24);
  command->show();
  struct Seen {
    QString text, tag;
    bool listShown = true;
  } seen;
  const auto look = [&] { seen = {box->text(), lists::boxTag(box), list->isVisible()}; };
  QObject::connect(command, &QPushButton::clicked, look);
  ASSERT_GT(ui::AddGlobalHotkey(&window, 0, ui::vk::F4, look), 0);
  const struct {
    const char* how;
    std::function<void()> run;
    bool runs;  // the command runs
    QWidget* focus;
  } cases[] = {
      {"F4, a command's key, in the box", [&] { QTest::keyClick(box, Qt::Key_F4); }, true, box},
      {"F4 in the list", [&] {
         QTest::keyClick(box, Qt::Key_Down);
         QTest::keyClick(list, Qt::Key_F4);
       },
       true, box},
      {"F5, no command's key", [&] { QTest::keyClick(box, Qt::Key_F5); }, false, box},
      {"a click on a command button", [&] { QTest::mouseClick(command, Qt::LeftButton); }, true, command},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    typeAndShow("zs");
    seen = {};
    c.run();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (c.runs) {
      EXPECT_EQ(seen.text, "zs");
      EXPECT_EQ(seen.tag, "");
      EXPECT_FALSE(seen.listShown);
    }
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->text(), "zs");
    EXPECT_EQ(QApplication::focusWidget(), c.focus);
    // Nothing is left to be taken when the box is left.
    box->setFocus();
    command->setFocus();
    EXPECT_EQ(box->text(), "zs");
  }
  ui::ClearGlobalHotkeys();
}

// A window closing with the focus in a box: the box is half destroyed when it loses the
// focus, and its window's handlers must not run on what is left of it.
TEST(DropDownPickTest, ABoxDestroyedWithTheFocusTellsNobody) {
  auto* window = new QWidget;
  auto* box = new QLineEdit(window);
  auto* list = new ui::ReportList(window);
  lists::DropDownPick pick(list, lists::DropDownPick::EnterKey);
  pick.addBox(box, "KHSJ");
  int left = 0;
  QObject::connect(&pick, &lists::DropDownPick::boxLeft, [&left] { ++left; });
  window->show();
  QApplication::setActiveWindow(window);
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  // Leaving the box for real is told ...
  list->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(left, 1);
  box->setFocus();
  QApplication::processEvents();
  // ... its destruction, as its window deletes it, is not.
  ASSERT_EQ(QApplication::focusWidget(), box);
  delete box;
  EXPECT_EQ(left, 1);
  delete window;
}

}  // namespace
}  // namespace sk::test
