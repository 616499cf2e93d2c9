// The combined search window driven as the operator would: compose, test, save, load,
// change and delete schemes for a list window that opened it.
#include "ListsFixture.h"
#include "TestOpener.h"
#include "lists/CombinedSearchWindow.h"
#include "lists/SchemeDeletedSound.h"
#include "lists/SearchSchemes.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/RecordingSoundPlayer.h"
#include "tests/support/RefusalChecks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QTextCursor>
#include <QPointer>
#include <QTextEdit>

namespace sk::test {
namespace {

using Window = lists::CombinedSearchWindow;
const QString B7 = "       ";

class CombinedSearchWindowTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    exec("insert into SPLB (LBMC, LBWZ) values ('衬衫', 1), ('裤子', 2)");
    exec("insert into SPSJ (ID, TM, HH, MC, LB, BJ, CBJ) values"
         " (1, '1000011010509', '100001', '白衬衫', '衬衫', 89, 39),"
         " (2, '1000021020609', '100002', 'O''Brien 衬衫', '衬衫', 129, 60),"
         " (3, '1000031030709', '100003', '牛仔裤', '裤子', 159, 80),"
         " (4, '1000041040809', '100004', '短裤', '裤子', 49, 20)");
  }
  void TearDown() override {
    delete Window::current();
    opener.reset();
    ListsTest::TearDown();
  }

  TestOpener& openGoods() { return openList(3, "SPSJ"); }
  TestOpener& openList(int kind, const QString& table) {
    opener = std::make_unique<TestOpener>(kind, table);
    opener->show();
    return *opener;
  }
  Window* openWindow(Window::Mode mode) {
    QTest::mouseClick(mode == Window::Mode::Add ? opener->addButton : opener->modifyButton, Qt::LeftButton);
    return Window::current();
  }
  void addScheme(const QString& title, const QString& nr, const QString& sql, int kind = 3) {
    exec("insert into ZSX (BT, NR, ZSX, LB, WZ) values (?, ?, ?, ?, (select count(*) from ZSX where LB = ?))",
         {title, nr, sql, kind, kind});
  }

  template <class T>
  T* child(const QString& name) {
    T* c = Window::current()->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  void click(const QString& name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
  void chooseField(const QString& caption) {
    auto* fields = child<QComboBox>("字段名组合框");
    fields->setCurrentIndex(fields->findText(caption));
  }
  void choose(const QString& combo, int index) { child<QComboBox>(combo)->setCurrentIndex(index); }
  QTextEdit* conditionBox() { return child<QTextEdit>("编辑框SQL"); }
  QString condition() { return conditionBox()->toPlainText(); }
  QString sqlText() { return child<QTextEdit>("编辑框SQL1")->toPlainText(); }
  void caretAt(int pos) {
    QTextCursor c = conditionBox()->textCursor();
    c.setPosition(pos);
    conditionBox()->setTextCursor(c);
  }
  void typeTitle(const QString& title) {
    QLineEdit* edit = child<QComboBox>("方案名组合框1")->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : title) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // One condition on the text page of a caption.
  void insertText(const QString& caption, int op, const QString& value) {
    chooseField(caption);
    choose("条件组合框_文本", op);
    child<QLineEdit>("编辑框1")->setText(value);
    click("插入按钮");
  }
  int schemeCount() { return db().query("select count(*) from ZSX").scalar().toInt(); }

  prompts::ScriptedPrompts prompts_;
  prompts::ScopedPrompts scoped_{&prompts_};
  RecordingSoundPlayer sound_;
  std::unique_ptr<TestOpener> opener;
};

TEST_F(CombinedSearchWindowTest, OpensWithTheFieldsOfTheOpenersList) {
  openGoods();
  Window* w = openWindow(Window::Mode::Add);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（添加）");
  EXPECT_EQ(w->parentWidget(), nullptr);
  EXPECT_EQ(w->size(), QSize(Window::kWidth, Window::kCollapsedHeight));
  EXPECT_EQ(child<QComboBox>("方案名组合框1")->currentText(), "请在此填写您要保存的方案名");
  QStringList captions;
  auto* fields = child<QComboBox>("字段名组合框");
  for (int i = 0; i < fields->count(); ++i) captions << fields->itemText(i);
  EXPECT_EQ(captions, (QStringList{"ID", "条码", "货号", "名称", "助记", "类别", "成本价", "报价", "折扣", "积分", "尺码",
                                   "季节", "品种", "颜色", "备  注"}));

  auto* pages = child<QStackedWidget>("选择夹1");
  EXPECT_EQ(pages->currentIndex(), lists::NumberCondition);  // ID
  chooseField("名称");
  EXPECT_EQ(pages->currentIndex(), lists::TextCondition);
  chooseField("类别");
  EXPECT_EQ(pages->currentIndex(), lists::CategoryBoxCondition);
  auto* values = child<QComboBox>("组合框7");
  EXPECT_EQ(values->count(), 2);
  EXPECT_EQ(values->currentText(), "衬衫");

  // The second value only for a range.
  chooseField("报价");
  EXPECT_TRUE(child<QLineEdit>("编辑框5")->isVisible());
  choose("条件组合框_数值", 1);
  EXPECT_FALSE(child<QLineEdit>("编辑框5")->isVisible());
  choose("条件组合框_数值", 0);
  EXPECT_TRUE(child<QLineEdit>("编辑框5")->isVisible());

  click("图形按钮1");
  EXPECT_EQ(w->height(), Window::kExpandedHeight);
  EXPECT_TRUE(child<QWidget>("分组框3")->isVisible());
  click("图形按钮1");
  EXPECT_EQ(w->height(), Window::kCollapsedHeight);

  // A second opening replaces the first window.
  QPointer<Window> first(w);
  openWindow(Window::Mode::Modify);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(Window::current()->windowTitle(), "组合查找窗口（修改）");
}

TEST_F(CombinedSearchWindowTest, CustomerFieldsListSexesAndCategories) {
  exec("insert into KHLB (LBMC, LBWZ) values ('VIP', 1), ('散客', 2)");
  openList(2, "KHSJ");
  openWindow(Window::Mode::Add);
  chooseField("性别");
  auto* values = child<QComboBox>("组合框7");
  EXPECT_EQ(values->count(), 2);
  EXPECT_EQ(values->currentText(), "男");
  chooseField("分类");
  EXPECT_EQ(values->itemText(0), "VIP");
  EXPECT_EQ(values->itemText(1), "散客");
  chooseField("公历生日");
  EXPECT_EQ(child<QStackedWidget>("选择夹1")->currentIndex(), lists::DateCondition);
}

TEST_F(CombinedSearchWindowTest, ComposesTestsAndSavesANewScheme) {
  TestOpener& list = openGoods();
  list.fillOwnList();
  Window* w = openWindow(Window::Mode::Add);

  insertText("名称", 0, "衬衫");
  EXPECT_EQ(condition(), B7 + "[名称] [包含] ‘%衬衫%’");
  EXPECT_EQ(child<QComboBox>("连接组合框")->currentText(), "并且");
  chooseField("报价");
  child<QLineEdit>("编辑框4")->setText("50");
  child<QLineEdit>("编辑框5")->setText("100");
  click("插入按钮");  // the caret stands at the end of the line
  EXPECT_EQ(condition(), B7 + "[名称] [包含] ‘%衬衫%’\n(并且) [报价] [范围] 50 and 100");

  click("测试按钮");
  EXPECT_EQ(sqlText(), B7 + "MC like ‘%衬衫%’ escape ‘\\’ and BJ BETWEEN 50 and 100");
  EXPECT_EQ(list.column(1), QStringList{"1000011010509"});
  EXPECT_EQ(host_.status.last(), "2:★即时信息：共 1 条记录");
  EXPECT_EQ(list.ownSql, "select " + list.columns + " from SPSJ");  // the window's own query stays
  EXPECT_TRUE(prompts_.records.empty());

  typeTitle("平价衬衫");
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（添加）-平价衬衫");
  click("保存");
  ASSERT_EQ(schemeCount(), 1);
  const db::Recordset rs = db().query("select BT, NR, ZSX, LB, WZ from ZSX");
  EXPECT_EQ(rs.at(0, 0).toString(), "平价衬衫");
  EXPECT_EQ(rs.at(0, 1).toString(), B7 + "[名称] [包含] ‘%衬衫%’\r\n(并且) [报价] [范围] 50 and 100");
  // The leading blanks dropped.
  EXPECT_EQ(rs.at(0, 2).toString(), "MC like ‘%衬衫%’ escape ‘\\’ and BJ BETWEEN 50 and 100");
  EXPECT_EQ(rs.at(0, 3).toInt(), 3);
  EXPECT_EQ(rs.at(0, 4).toInt(), 0);
  EXPECT_EQ(list.schemeTitles(), QStringList{"平价衬衫"});
  auto* combo = child<QComboBox>("方案名组合框1");
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->currentText(), "平价衬衫");

  // Saved again without choosing the entry: a second line of the same title is refused.
  click("保存");
  EXPECT_EQ(prompts_.balloonTexts(), QStringList{"【平价衬衫】这个方案名已经存在，方案名不能相同，请换一个方案名！"});
  EXPECT_EQ(schemeCount(), 1);
  EXPECT_EQ(list.schemeTitles(), QStringList{"平价衬衫"});

  // 删除 right after a save: no entry is chosen, so no row goes, yet the lists are refilled.
  const int refreshes = list.refreshes;
  prompts_.answers = {prompts::Answer::Yes};
  click("删除");
  EXPECT_EQ(schemeCount(), 1);
  EXPECT_EQ(list.refreshes, refreshes + 1);
  EXPECT_EQ(sound_.played.size(), 1);
}

// The number page takes numbers only: anything else is refused at its box before it reaches the
// condition, so no scheme can be saved with it; a number typed in full width is a number. What
// passes is written as typed, and a number of more digits than the lists keep is refused.
TEST_F(CombinedSearchWindowTest, TheNumberPageRefusesWhatIsNoNumberAtItsBox) {
  openGoods();
  openWindow(Window::Mode::Add);
  const QString sixteen = "3010010011030851", fifteen = "301001001103085";
  const struct {
    int op;  // 0 范围, 1 =, 2 >=, 3 <=, 4 <>, 5 >, 6 <
    QString from, to;
    const char* refusedAt;  // none: inserted
    QString condition;
  } cases[] = {
      {0, "abc", "100", "编辑框4", ""},
      {0, "1", "xyz", "编辑框5", ""},
      {0, "", "100", "编辑框4", ""},
      {1, "1e5", "xyz", "编辑框4", ""},
      {1, "'5'", "", "编辑框4", ""},
      {1, "50", "xyz", nullptr, B7 + "[报价]=50"},  // the hidden box is not read
      {0, "１２．５", "-3", nullptr, B7 + "[报价] [范围] 12.5 and -3"},
      {0, sixteen, "1", "编辑框4", ""},
      {0, "1", sixteen, "编辑框5", ""},
      {0, "0.1234567890123456", "1", "编辑框4", ""},
      {0, "0.00000000000000012", "1", nullptr, B7 + "[报价] [范围] 0.00000000000000012 and 1"},
      {1, "1.5000000000000000", "", "编辑框4", ""},
      {0, " 12.50 ", "0100", nullptr, B7 + "[报价] [范围] 12.50 and 0100"},
      {0, "-" + fifteen, fifteen, nullptr, B7 + "[报价] [范围] -" + fifteen + " and " + fifteen},
      {2, fifteen, "", nullptr, B7 + "[报价]>=" + fifteen},
      {3, "0.000000000000001", "", nullptr, B7 + "[报价]<=0.000000000000001"},
      {4, "007", "", nullptr, B7 + "[报价]<>007"},
      {5, "+5", "", nullptr, B7 + "[报价]>+5"},
      {6, "１２３４５６７８９０１２３４５", "", nullptr, B7 + "[报价]<123456789012345"},
  };
  const auto insert = [&](int op, const QString& from, const QString& to) {
    prompts_.records.clear();
    conditionBox()->clear();
    choose("连接组合框", 0);
    chooseField("报价");
    choose("条件组合框_数值", op);
    child<QLineEdit>("编辑框4")->setText(from);
    child<QLineEdit>("编辑框5")->setText(to);
    click("插入按钮");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.from + " " + c.to).toStdString());
    insert(c.op, c.from, c.to);
    EXPECT_EQ(condition(), c.condition);
    if (c.refusedAt) {
      ASSERT_EQ(prompts_.balloonTexts(), QStringList{"报价必须是数字，最多15位有效数字"});
      EXPECT_EQ(prompts_.records[0].anchor, child<QLineEdit>(c.refusedAt));
      click("保存");
      EXPECT_EQ(prompts_.balloonTexts().last(), "您还没有写好查询条件呢！");
    } else {
      EXPECT_TRUE(prompts_.records.empty());
    }
  }
  for (int op = 1; op <= 6; ++op) {  // every comparison refuses the long number
    insert(op, sixteen, "");
    EXPECT_EQ(condition(), "") << op;
    EXPECT_EQ(prompts_.balloonTexts().size(), 1) << op;
  }
  EXPECT_EQ(schemeCount(), 0);

  // Saved, the number stands in both forms as typed.
  insert(1, fifteen, "");
  typeTitle("十五位");
  click("保存");
  EXPECT_EQ(db().query("select NR, ZSX from ZSX").rows(),
            (std::vector<QVariantList>{{B7 + "[报价]=" + fifteen, "BJ=" + fifteen}}));
}

// A scheme title is one line of the scheme lists: a blank one, or one that looks like a title of
// the list kind already stored, is refused at the title box and nothing is written; a title is
// saved without the blanks around it.
TEST_F(CombinedSearchWindowTest, SchemeTitlesThatCannotBeToldApartAreRefused) {
  addScheme("本月", B7 + "[ID]=1", "ID=1");
  addScheme("ABC", B7 + "[ID]=2", "ID=2");
  addScheme("客户的", B7 + "[ID]=3", "ID=3", 2);
  const QString empty = "方案名不能为空，请填写您要保存的方案名！";
  const QString taken = "【%1】这个方案名已经存在，方案名不能相同，请换一个方案名！";
  const struct {
    Window::Mode mode;
    QString typed;
    QString refusal;  // empty: saved
    QString saved;
  } cases[] = {
      {Window::Mode::Add, "", empty, ""},
      {Window::Mode::Add, "   ", empty, ""},
      {Window::Mode::Add, "\u3000 ", empty, ""},
      {Window::Mode::Add, " 本月 ", taken.arg("本月"), ""},
      {Window::Mode::Add, "本月", taken.arg("本月"), ""},
      {Window::Mode::Add, "abc", taken.arg("ABC"), ""},
      {Window::Mode::Add, "Abc\u3000", taken.arg("ABC"), ""},
      {Window::Mode::Add, "客户的", "", "客户的"},  // another list's title
      {Window::Mode::Add, "  上 月 ", "", "上 月"},
      // 修改 of 本月 (the first scheme): another's title is refused, its own in another case is not.
      {Window::Mode::Modify, "abc ", taken.arg("ABC"), ""},
      {Window::Mode::Modify, " ", empty, ""},
      {Window::Mode::Modify, " 本月 ", "", "本月"},
  };
  TestOpener& list = openGoods();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    openWindow(c.mode);
    if (c.mode == Window::Mode::Add) insertText("名称", 1, "衬衫");
    const auto before = db().query("select ID, BT, NR from ZSX order by ID").rows();
    prompts_.records.clear();
    typeTitle(c.typed);
    click("保存");
    if (!c.refusal.isEmpty()) {
      ASSERT_EQ(prompts_.balloonTexts(), QStringList{c.refusal});
      EXPECT_EQ(prompts_.records[0].anchor, child<QComboBox>("方案名组合框1"));
      EXPECT_EQ(db().query("select ID, BT, NR from ZSX order by ID").rows(), before);
    } else {
      EXPECT_TRUE(prompts_.records.empty());
      const qint64 id = c.mode == Window::Mode::Add ? db().query("select max(ID) from ZSX").scalar().toLongLong() : 1;
      EXPECT_EQ(db().query("select BT from ZSX where ID = ?", {id}).scalar().toString(), c.saved);
    }
  }
  EXPECT_EQ(list.schemeTitles(), (QStringList{"本月", "ABC", "客户的", "上 月"}));
}

TEST_F(CombinedSearchWindowTest, CaretDecidesTheConnector) {
  openGoods();
  openWindow(Window::Mode::Add);
  insertText("名称", 1, "a");  // empty connector: blanks, and 并且 from now on
  const QString first = B7 + "[名称]=‘a’";
  EXPECT_EQ(condition(), first);

  caretAt(0);  // at the very start: no connector
  insertText("名称", 1, "b");
  EXPECT_EQ(condition(), B7 + "[名称]=‘b’" + first);

  conditionBox()->setPlainText("(x)\n\nyz");
  caretAt(1);  // inside a line
  choose("连接组合框", 2);
  insertText("名称", 1, "c");
  EXPECT_EQ(condition(), "((或者) [名称]=‘c’x)\n\nyz");
  caretAt(int(condition().indexOf("\n\n")) + 1);  // an empty line
  insertText("货号", 2, "d");
  EXPECT_EQ(condition(), "((或者) [名称]=‘c’x)\n(或者) [货号]<>‘d’\nyz");

  // 男女 inserts nothing; an empty connector still becomes 并且.
  conditionBox()->clear();
  choose("连接组合框", 0);
  child<QStackedWidget>("选择夹1")->setCurrentIndex(lists::SexCondition);
  click("插入按钮");
  EXPECT_EQ(condition(), "");
  EXPECT_EQ(child<QComboBox>("连接组合框")->currentIndex(), 1);

  // "(" and ")" replace the selection.
  conditionBox()->setPlainText("[名称]=‘a’");
  conditionBox()->selectAll();
  click("按钮1");
  click("按钮2");
  EXPECT_EQ(condition(), "()");
  click("清除按钮");
  EXPECT_EQ(condition(), "");
}

TEST_F(CombinedSearchWindowTest, DatesAndRangesOnTheSalesList) {
  TestOpener& list = openList(4, "XSSJ");
  exec("insert into XSSJ (KHXM, SPTM, XSRQ, DJ, CBJ, SL, JE) values"
       " ('张三', '1000011010509', '2024-02-01 10:00:00', 89, 39, 1, 89),"
       " ('李四', '1000031030709', '2024-02-03 16:20:00', 159, 80, 2, 318),"
       " ('王五', '1000041040809', '2024-03-01 09:00:00', 49, 20, 1, 49)");
  openWindow(Window::Mode::Add);
  chooseField("销售日期");
  child<QDateEdit>("日期框3")->setDate(QDate(2024, 2, 1));
  child<QDateEdit>("日期框4")->setDate(QDate(2024, 2, 29));
  click("插入按钮");
  chooseField("利润");
  choose("条件组合框_数值", 2);  // >=
  child<QLineEdit>("编辑框4")->setText("100");
  click("插入按钮");
  EXPECT_EQ(condition(), B7 + "[销售日期] [范围] #2024/02/01# and #2024/02/29#\n(并且) [利润]>=100");
  click("测试按钮");
  EXPECT_EQ(sqlText(), B7 + "XSRQ BETWEEN ‘2024-02-01 00:00:00’ and ‘2024-02-29 00:00:00’ and (XSSJ.JE-XSSJ.CBJ*XSSJ.SL)>=100");
  EXPECT_EQ(list.column(2), QStringList{"李四"});
}

TEST_F(CombinedSearchWindowTest, CustomerTestMarksWomen) {
  TestOpener& list = openList(2, "KHSJ");
  exec("insert into KHSJ (ID, XM, XB) values (1, '王芳', '女'), (2, '王强', '男'), (3, '李娜', '女')");
  openWindow(Window::Mode::Add);
  insertText("姓名", 0, "王");
  click("测试按钮");
  ASSERT_EQ(list.column(1), (QStringList{"王芳", "王强"}));
  EXPECT_EQ(list.list->rowImage(0), 1);
  EXPECT_EQ(list.list->rowImage(1), 0);
}

TEST_F(CombinedSearchWindowTest, ModifyLoadsTheChosenSchemeAndRenamesIt) {
  addScheme("衬衫", B7 + "[类别]=‘衬衫’", "LB=‘衬衫’");
  addScheme("贵的", B7 + "[报价]>100\r\n(或者) [名称] [包含] ‘%O''Brien%’", "BJ>100 or MC like ‘%O''Brien%’");
  addScheme("客户的", B7 + "[姓名]=‘x’", "XM=‘x’", 2);
  TestOpener& list = openGoods();
  list.fillOwnList();
  ASSERT_EQ(list.schemeTitles(), (QStringList{"衬衫", "贵的"}));
  list.schemes->item(1)->setSelected(true);  // runs it on the list
  EXPECT_EQ(list.column(1), (QStringList{"1000021020609", "1000031030709"}));

  Window* w = openWindow(Window::Mode::Modify);
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（修改）-贵的");
  EXPECT_EQ(condition(), B7 + "[报价]>100\n(或者) [名称] [包含] ‘%O''Brien%’");
  EXPECT_EQ(sqlText(), "BJ>100 or MC like ‘%O''Brien%’");
  QTextCursor c(conditionBox()->document());
  c.setPosition(8);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));

  typeTitle("贵的或O'Brien");
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（修改）-贵的");  // only 添加 shows what is typed
  click("保存");
  EXPECT_EQ(schemeCount(), 3);
  const db::Recordset rs = db().query("select BT, ZSX, WZ from ZSX where ID = 2");
  EXPECT_EQ(rs.at(0, 0).toString(), "贵的或O'Brien");
  // Saved again, a scheme stored in the old form gets the new one (修改 keeps the blanks).
  EXPECT_EQ(rs.at(0, 1).toString(), B7 + "BJ>100 or MC like ‘%O''Brien%’ escape ‘\\’");
  EXPECT_EQ(rs.at(0, 2).toInt(), 1);
  EXPECT_EQ(list.schemeTitles(), (QStringList{"衬衫", "贵的或O'Brien"}));
  list.schemes->item(1)->setSelected(true);  // and finds what it found before
  EXPECT_EQ(list.column(1), (QStringList{"1000021020609", "1000031030709"}));

  // With nothing chosen in the list box the first scheme is loaded, and the list is left alone.
  list.schemes->clearSelection();
  const QStringList shown = list.column(1);
  openWindow(Window::Mode::Modify);
  EXPECT_EQ(Window::current()->windowTitle(), "组合查找窗口（修改）-衬衫");
  EXPECT_EQ(list.schemes->currentRow(), 0);
  EXPECT_EQ(list.column(1), shown);
}

TEST_F(CombinedSearchWindowTest, ChoosingASchemeInAddModeUpdatesItsConditionOnly) {
  addScheme("衬衫", B7 + "[类别]=‘衬衫’", "LB=‘衬衫’");
  openGoods();
  Window* w = openWindow(Window::Mode::Add);
  auto* combo = child<QComboBox>("方案名组合框1");
  combo->setCurrentIndex(0);
  emit combo->activated(0);
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（添加）-衬衫");
  EXPECT_EQ(condition(), B7 + "[类别]=‘衬衫’");
  caretAt(int(condition().size()));
  choose("连接组合框", 1);
  insertText("名称", 0, "白");
  combo->setEditText("别的名字");  // not typed: the entry stays chosen
  click("保存");
  const db::Recordset rs = db().query("select BT, ZSX from ZSX");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.at(0, 0).toString(), "衬衫");
  EXPECT_EQ(rs.at(0, 1).toString(), "LB=‘衬衫’ and MC like ‘%白%’ escape ‘\\’");

  // Chosen again, then deleted from the list window before the save: saved anew.
  combo->setCurrentIndex(0);
  emit combo->activated(0);
  exec("delete from ZSX");
  click("保存");
  EXPECT_EQ(db().query("select BT, ZSX from ZSX").rows(),
            (std::vector<QVariantList>{{"衬衫", "LB=‘衬衫’ and MC like ‘%白%’ escape ‘\\’"}}));
}

// A scheme loads only when chosen from the list: its name typed into the box, then the box left
// or Enter pressed, loads nothing over the condition being written.
TEST_F(CombinedSearchWindowTest, ASchemeLoadsOnlyWhenChosenFromTheList) {
  addScheme("衬衫", B7 + "[类别]=‘衬衫’", "LB=‘衬衫’");
  addScheme("长裤", B7 + "[类别]=‘长裤’", "LB=‘长裤’");
  openGoods();
  Window* w = openWindow(Window::Mode::Add);
  QApplication::setActiveWindow(w);
  auto* combo = child<QComboBox>("方案名组合框1");
  insertText("名称", 0, "白");
  const QString written = condition();
  const struct {
    const char* title;
    Qt::Key leave;
  } cases[] = {{"衬衫", Qt::Key_Tab}, {"长裤", Qt::Key_Return}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    combo->setFocus();
    typeTitle(c.title);
    QTest::keyClick(combo, c.leave);
    QApplication::processEvents();
    EXPECT_EQ(condition(), written);
  }
  // Chosen with a key: loaded.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Up);
  EXPECT_EQ(combo->currentText(), "衬衫");
  EXPECT_EQ(condition(), B7 + "[类别]=‘衬衫’");
}

TEST_F(CombinedSearchWindowTest, ModifyWithAnEmptyListOrALostSchemeSavesANewOne) {
  openGoods();
  Window* w = openWindow(Window::Mode::Modify);
  EXPECT_EQ(w->windowTitle(), "组合查找窗口（修改）");
  EXPECT_EQ(condition(), "");
  insertText("名称", 1, "短裤");
  typeTitle("短裤");
  click("保存");
  EXPECT_EQ(db().query("select BT, ZSX from ZSX").rows()[0], (QVariantList{"短裤", B7 + "MC=‘短裤’"}));

  // The loaded scheme deleted elsewhere: the save keeps the condition as a new scheme and
  // overwrites none of the others.
  addScheme("其他", B7 + "[ID]=1", "ID=1");
  opener->box->refill();
  opener->schemes->item(0)->setSelected(true);
  openWindow(Window::Mode::Modify);
  exec("delete from ZSX where BT = '短裤'");
  click("保存");
  EXPECT_EQ(db().query("select BT, NR from ZSX order by ID").rows(),
            (std::vector<QVariantList>{{"其他", B7 + "[ID]=1"}, {"短裤", B7 + "[名称]=‘短裤’"}}));
}

TEST_F(CombinedSearchWindowTest, DeleteAsksFirstThenRefreshesAndSounds) {
  addScheme("一", B7 + "[ID]=1", "ID=1");
  addScheme("二", B7 + "[ID]=2", "ID=2");
  addScheme("三", B7 + "[ID]=3", "ID=3");
  TestOpener& list = openGoods();
  list.schemes->item(1)->setSelected(true);
  openWindow(Window::Mode::Modify);
  const int refreshes = list.refreshes;

  prompts_.answers = {prompts::Answer::No};
  click("删除");
  ASSERT_EQ(prompts_.records.size(), 1u);
  EXPECT_EQ(prompts_.records[0].text, "您真的要删除这个查询方案吗？");
  EXPECT_EQ(prompts_.records[0].title, "提示信息：");
  EXPECT_EQ(prompts_.records[0].icon, prompts::Icon::Question);
  EXPECT_EQ(prompts_.records[0].buttons, prompts::Buttons::YesNo);
  EXPECT_EQ(schemeCount(), 3);
  EXPECT_TRUE(sound_.played.isEmpty());
  EXPECT_EQ(list.refreshes, refreshes);

  prompts_.answers = {prompts::Answer::Yes};
  click("删除");
  EXPECT_EQ(db().query("select BT from ZSX order by WZ").rows(), (std::vector<QVariantList>{{"一"}, {"三"}}));
  EXPECT_EQ(list.schemeTitles(), (QStringList{"一", "三"}));
  auto* combo = child<QComboBox>("方案名组合框1");
  EXPECT_EQ(combo->currentIndex(), 1);  // the scheme that followed
  EXPECT_EQ(combo->currentText(), "三");
  EXPECT_EQ(condition(), B7 + "[ID]=2");  // the boxes keep their texts
  ASSERT_EQ(sound_.played.size(), 1);
  EXPECT_EQ(sound_.played[0], lists::SchemeDeletedSound());

  // A new scheme takes the number of schemes as its position: equal to an existing one.
  // The loaded scheme is gone, so 修改 saves a new one and leaves 三 as it was.
  typeTitle("四");
  click("保存");
  EXPECT_EQ(db().query("select BT, WZ, ZSX from ZSX order by ID").rows(),
            (std::vector<QVariantList>{{"一", 0, "ID=1"}, {"三", 2, "ID=3"}, {"四", 2, B7 + "ID=2"}}));
}

TEST_F(CombinedSearchWindowTest, EmptyConditionIsNotSaved) {
  openGoods();
  openWindow(Window::Mode::Add);
  conditionBox()->setPlainText("   \n  ");
  click("保存");
  EXPECT_EQ(prompts_.balloonTexts(), QStringList{"您还没有写好查询条件呢！"});
  EXPECT_EQ(prompts_.records[0].anchor, conditionBox());
  EXPECT_EQ(schemeCount(), 0);

  click("测试按钮");  // blank: nothing at all
  EXPECT_EQ(prompts_.records.size(), 1u);
}

// A condition the database refuses is said in Chinese (an unknown field by its name, a condition
// written wrongly as such), never in the database's words, and the list keeps what it showed.
TEST_F(CombinedSearchWindowTest, RefusedConditionIsReportedAndTheListKept) {
  TestOpener& list = openGoods();
  list.fillOwnList();
  openWindow(Window::Mode::Add);
  const QStringList shown = list.column(1);
  const QString lead = "这个查询条件无法执行：";
  const QString unknown = lead + "这个列表没有“%1”这个字段，请检查字段名后再试。";
  const QString wrong = lead + "条件写得不对，请检查括号和引号是否成对、“并且”“或者”前后的条件是否完整。";
  const struct {
    QString typed, message;
  } cases[] = {
      {"[名称]=‘x’ (并且) [不存在]=1", unknown.arg("不存在")},
      {"不存在的列 = 1", unknown.arg("不存在的列")},
      {"[名称]=‘x’;", wrong},
      {"([名称]=‘x’", wrong},
      {"[名称]=‘x’ (并且)", wrong},
      {"[名称]=‘x", wrong},
      {"[名称]='x'); drop table SPSJ; --", wrong},
      {"[名称]='x'; delete from SPSJ", wrong},
      {"nofunction([名称]) = 1", lead + "没有“nofunction”这个函数，请检查后再试。"},
      {"ID in (with recursive n(x) as (select 1 union all select x + 1 from n) select x from n)",
       lead + "查询用时超过 0.3 秒，已停止。"},
  };
  db().setGuardTimeLimit(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    prompts_.records.clear();
    conditionBox()->setPlainText(c.typed);
    click("测试按钮");
    ASSERT_EQ(prompts_.messageTexts().size(), 1);
    EXPECT_EQ(prompts_.messageTexts()[0], c.message);
    EXPECT_EQ(prompts_.records[0].title, "提示信息：");
    if (!c.message.contains("已停止")) EXPECT_EQ(list.column(1), shown);
  }
  EXPECT_EQ(db().query("select count(*) from SPSJ").scalar().toInt(), 4);
}

// A fault of the machine met while a condition runs is said as such in Chinese, the engine's
// text after it, not as a condition to check.
TEST(RefusedCondition, AFaultOfTheMachineIsSaidInChinese) {
  db::DbError e;
  e.kind = db::ErrorKind::Damaged;
  e.fromEngine = true;
  e.message = "database disk image is malformed";
  EXPECT_EQ(lists::RefusedConditionText(e), "这个查询条件无法执行：数据库文件已损坏（database disk image is malformed）");
}

// The scheme name stops at the length of its column: a longer one pasted is not taken, the box
// says so; 100 characters fit and save.
TEST_F(CombinedSearchWindowTest, TheSchemeNameStopsAtItsColumnsLength) {
  openGoods();
  openWindow(Window::Mode::Add);
  insertText("名称", 0, "衬衫");
  QLineEdit* name = child<QComboBox>("方案名组合框1")->lineEdit();
  name->clear();
  PasteInto(name, QString(10000, QChar(0x8863)));
  QApplication::processEvents();
  EXPECT_EQ(name->text(), "");
  EXPECT_EQ(prompts_.balloonTexts(), QStringList{"方案名最多100个字"});
  prompts_.records.clear();
  PasteInto(name, QString(100, QChar(0x8863)));
  click("保存");
  EXPECT_TRUE(prompts_.records.empty());
  EXPECT_EQ(db().query("select BT from ZSX").scalar().toString(), QString(100, QChar(0x8863)));
}

// The value boxes are one line each, and a text value holds no more than the column of the field
// chosen (through a view too); a value typed for a longer field is refused at its box, not put
// into the condition.
TEST_F(CombinedSearchWindowTest, TheValueBoxesAreOneLineAndStopAtTheirColumnsLength) {
  openGoods();
  openWindow(Window::Mode::Add);
  chooseField("名称");
  auto* value = child<QLineEdit>("编辑框1");
  PasteInto(value, "衬衫\r\n裤子");
  EXPECT_EQ(value->text(), "衬衫");
  PasteInto(child<QLineEdit>("编辑框4"), "12\n34");
  EXPECT_EQ(child<QLineEdit>("编辑框4")->text(), "12");
  FillToTheirLength(prompts_, Window::current(), {{"编辑框1", 50, "名称"}});
  chooseField("条码");
  EXPECT_EQ(value->text().size(), 51);  // kept as typed, for the insert to refuse
  click("插入按钮");
  EXPECT_EQ(prompts_.balloonTexts(), QStringList{"条码最多13个字"});
  EXPECT_EQ(prompts_.records.back().anchor, value);
  EXPECT_EQ(condition(), "");
  FillToTheirLength(prompts_, Window::current(), {{"编辑框1", 13, "条码"}});

  delete Window::current();
  openList(11, "V_KCSJ_XX");
  openWindow(Window::Mode::Add);
  chooseField("商品条码");
  FillToTheirLength(prompts_, Window::current(), {{"编辑框1", 13, "商品条码"}});
}

// 包含 finds the text typed into the value box: "%" only the goods whose names hold one, and a
// name such as "50%棉" as written; the scheme saved so runs the same from the list box.
TEST_F(CombinedSearchWindowTest, ContainsFindsTheTextTyped) {
  exec("insert into SPSJ (ID, TM, HH, MC, LB, BJ) values (5, '1000051050909', '100005', '50%棉衬衫', '衬衫', 99),"
       " (6, '1000061060009', '100006', '50支棉', '衬衫', 99)");
  TestOpener& list = openGoods();
  openWindow(Window::Mode::Add);
  const std::pair<QString, QStringList> cases[] = {
      {"%", {"1000051050909"}}, {"50%棉", {"1000051050909"}}, {"50_棉", {}}, {"棉", {"1000051050909", "1000061060009"}}};
  for (const auto& [typed, found] : cases) {
    conditionBox()->clear();
    insertText("名称", 0, typed);
    click("测试按钮");
    EXPECT_EQ(list.column(1), found) << typed.toStdString();
  }
  conditionBox()->clear();
  insertText("名称", 0, "%");
  typeTitle("带百分号的");
  click("保存");
  list.fillOwnList();
  list.schemes->item(0)->setSelected(true);
  EXPECT_EQ(list.column(1), QStringList{"1000051050909"});
  EXPECT_TRUE(prompts_.records.empty());
}

TEST_F(CombinedSearchWindowTest, InjectionThroughTheValueBoxFindsNothing) {
  TestOpener& list = openGoods();
  openWindow(Window::Mode::Add);
  for (const QString& typed : {QString("x' or 1=1 --"), QString("'; drop table SPSJ; --")}) {
    conditionBox()->clear();
    insertText("名称", 0, typed);
    click("测试按钮");
    EXPECT_TRUE(prompts_.records.empty()) << typed.toStdString();
    EXPECT_EQ(list.list->rowCount(), 0) << typed.toStdString();
    EXPECT_EQ(host_.status.last(), "2:★即时信息：共 0 条记录");
    typeTitle(typed);
    click("保存");
  }
  EXPECT_EQ(db().query("select count(*) from SPSJ").scalar().toInt(), 4);
  EXPECT_EQ(db().query("select BT from ZSX order by ID").rows(),
            (std::vector<QVariantList>{{"x' or 1=1 --"}, {"'; drop table SPSJ; --"}}));
  // Run again from the list box: still nothing found.
  list.schemes->item(1)->setSelected(true);
  EXPECT_EQ(list.list->rowCount(), 0);
  EXPECT_TRUE(prompts_.records.empty());
}

TEST_F(CombinedSearchWindowTest, WarehouseKindsOnlyTranslate) {
  TestOpener& list = openList(12, "CKSJ");
  exec("insert into CKSJ (PH, TM, SL, DJLX) values (1, '1000011010509', 5, '进货')");
  openWindow(Window::Mode::Add);
  insertText("单据类型", 1, "进货");
  click("测试按钮");
  EXPECT_EQ(sqlText(), B7 + "DJLX=‘进货’");
  EXPECT_EQ(list.list->rowCount(), 0);
  typeTitle("进货单");
  click("保存");
  EXPECT_EQ(db().query("select LB from ZSX").scalar().toInt(), 12);
  EXPECT_EQ(list.refreshes, 0);
  EXPECT_TRUE(list.schemeTitles().isEmpty());  // the warehouse fills its box on its 查询 page
  // Its own scheme runner takes the saved scheme.
  list.box->refill();
  list.schemes->item(0)->setSelected(true);
  EXPECT_EQ(list.column(3), QStringList{"1000011010509"});
}

TEST_F(CombinedSearchWindowTest, PopupMenuActsOnTheBoxClicked) {
  openGoods();
  Window* w = openWindow(Window::Mode::Add);
  auto* menu = w->findChild<QMenu*>("右键操作");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* a : menu->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, (QStringList{"撤销", "-", "剪切", "复制", "粘贴", "删除", "-", "全选"}));

  conditionBox()->setPlainText("[名称]=‘a’");
  caretAt(3);
  emit conditionBox()->customContextMenuRequested(QPoint(5, 5));
  menu->close();
  const auto trigger = [&](const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) a->trigger();
  };
  trigger("全选");
  EXPECT_EQ(conditionBox()->textCursor().selectedText(), "[名称]=‘a’");  // all of it, wherever the caret stood
  trigger("删除");
  EXPECT_EQ(condition(), "");
  trigger("撤销");
  EXPECT_EQ(condition(), "[名称]=‘a’");

  // The SQL box has the same menu.
  auto* sql = child<QTextEdit>("编辑框SQL1");
  sql->setPlainText("ID=1");
  emit sql->customContextMenuRequested(QPoint(5, 5));
  menu->close();
  trigger("全选");
  trigger("剪切");
  EXPECT_EQ(sql->toPlainText(), "");
  EXPECT_EQ(condition(), "[名称]=‘a’");
}

TEST_F(CombinedSearchWindowTest, SchemeListBoxDeletesAfterAsking) {
  addScheme("一", B7 + "[ID]=1", "ID=1");
  addScheme("二", B7 + "[ID]=2", "ID=2");
  TestOpener& list = openGoods();
  QStringList run;
  QObject::connect(list.box, &lists::SchemeListBox::schemeRun, [&](const QString& t) { run << t; });
  list.schemes->item(1)->setSelected(true);
  EXPECT_EQ(run, QStringList{"二"});
  EXPECT_EQ(list.column(0), QStringList{"2"});

  prompts_.answers = {prompts::Answer::No};
  QTest::mouseClick(list.deleteButton, Qt::LeftButton);
  EXPECT_EQ(prompts_.messageTexts(), QStringList{"您真的要删除这个方案吗？"});
  EXPECT_EQ(schemeCount(), 2);
  EXPECT_TRUE(sound_.played.isEmpty());

  prompts_.answers = {prompts::Answer::Yes};
  QTest::mouseClick(list.deleteButton, Qt::LeftButton);
  EXPECT_EQ(db().query("select BT from ZSX").rows(), (std::vector<QVariantList>{{"一"}}));
  EXPECT_EQ(list.schemeTitles(), QStringList{"一"});
  EXPECT_TRUE(list.schemes->selectedItems().isEmpty());
  EXPECT_EQ(sound_.played.size(), 1);
  EXPECT_EQ(run, QStringList{"二"});  // deleting runs nothing

  // Nothing chosen: nothing asked, nothing deleted.
  QTest::mouseClick(list.deleteButton, Qt::LeftButton);
  EXPECT_EQ(prompts_.messageTexts().size(), 2);
  EXPECT_EQ(schemeCount(), 1);
}

}  // namespace
}  // namespace sk::test
