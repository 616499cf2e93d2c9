#include "ListsFixture.h"
#include "lists/DropDownPick.h"
#include "lists/Picker.h"
#include "lists/SearchDropDown.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>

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
  QWidget window;
  QLineEdit* box = nullptr;
  ui::ReportList* list = nullptr;
};

TEST_F(SearchDropDownTest, ShowsMatchesUnderTheBox) {
  exec("insert into KHSJ (ID, XM, ZJ) values (1, '张三', 'ZS'), (2, '赵四', 'ZS'), (3, '李四', 'LS')");
  type("zs");  // LIKE ignores the case of Latin letters
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(names(), (QStringList{"张三", "赵四"}));
  EXPECT_EQ(list->text(0, 0), "1");
  EXPECT_EQ(list->geometry(), QRect(20, 53, 150, 200));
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
  EXPECT_EQ(list->geometry(), QRect(5, 7, 90, 200));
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
