#include "ListsFixture.h"
#include "lists/DropDownPick.h"
#include "lists/SearchDropDown.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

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
