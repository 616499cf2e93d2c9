// The member points list: its query per kind, period and member, the custom period's last
// day, paging and 全部显示, and the list shown again after an entry window closes.
#include "tests/sales/ShopFixture.h"

#include "lists/ListPane.h"
#include "sales/PointsListWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace sk::test {
namespace {

using sales::PointsListWindow;

class PointsList : public ShopFixture {
 protected:
  PointsListWindow* open() {
    auto* w = new PointsListWindow;
    activate(w);
    w->RefreshPointsList();
    return w;
  }
  static ui::ReportList* list(PointsListWindow* w) { return w->listPane()->list(); }
  static QStringList rows(PointsListWindow* w) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r)
      out << list(w)->text(r, 1) + "|" + list(w)->text(r, 2) + "|" + list(w)->text(r, 3) + "|" + list(w)->text(r, 4);
    return out;
  }
  static void choose(QComboBox* c, int index) {
    c->setCurrentIndex(index);
    emit c->activated(index);
  }
};

TEST_F(PointsList, TheQueryIsBuiltPerKindWithBoundValues) {
  const QDate today(2024, 5, 7);
  struct Case {
    int kind, period;
    const char* member;
    const char* sql;
    QVariantList args;
    const char* order;
  };
  const Case cases[] = {
      {1, 3, "O'Neil", "select ID,XSRQ,'消费积分' as SM,JE,KHXM,TSXM from XSSJ where KHXM = ?", {"O'Neil"},
       "XSRQ desc, ID desc"},
      {0, 0, "O'Neil",
       "select ID,RQ,SM,JF,MC,CZY from JFGL where RQ >= ? and RQ < ? and MC = ? union all "
       "select ID,XSRQ,'消费积分' as SM,JE,KHXM,TSXM from XSSJ where XSRQ >= ? and XSRQ < ? and KHXM = ?",
       {"2024-05-07 00:00:00", "2024-05-08 00:00:00", "O'Neil", "2024-05-07 00:00:00", "2024-05-08 00:00:00",
        "O'Neil"},
       "RQ desc, ID desc, SM desc, JF desc, MC desc, CZY desc"},
      {2, 1, "张三", "select ID,RQ,SM,JF,MC,CZY from JFGL where RQ >= ? and RQ < ? and MC = ?",
       {"2024-05-01 00:00:00", "2024-06-01 00:00:00", "张三"}, "RQ desc, ID desc"},
      {1, 2, "", "select ID,XSRQ,'消费积分' as SM,JE,KHXM,TSXM from XSSJ where XSRQ >= ? and XSRQ < ?",
       {"2024-01-01 00:00:00", "2025-01-01 00:00:00"}, "XSRQ desc, ID desc"},
      {2, 4, "", "select ID,RQ,SM,JF,MC,CZY from JFGL where RQ between ? and ?",
       {"2024-03-01 00:00:00", "2024-04-01 00:00:00"}, "RQ desc, ID desc"},
  };
  for (const Case& c : cases) {
    const sales::PointsListQuery q =
        sales::BuildPointsListQuery(c.kind, c.period, QDate(2024, 3, 1), QDate(2024, 3, 31), c.member, today);
    EXPECT_EQ(q.sql, c.sql);
    EXPECT_EQ(q.args, c.args) << c.sql;
    EXPECT_EQ(q.orderBy, c.order);
    EXPECT_EQ(q.reverseOrderBy, QString(c.order).replace("desc", "asc"));
    // Both kinds are counted part by part, with the same values.
    if (c.kind == 0) {
      EXPECT_EQ(q.countSql, "select (select count(*) from JFGL where RQ >= ? and RQ < ? and MC = ?) + "
                            "(select count(*) from XSSJ where XSRQ >= ? and XSRQ < ? and KHXM = ?)");
    } else {
      EXPECT_TRUE(q.countSql.isEmpty());
    }
  }
}

TEST_F(PointsList, KindsPeriodsAndTheMemberFilterTheRows) {
  addJournal("张三", 50, "介绍客户", "2024-05-06 10:00:00");
  addJournal("李娜", -20, "其他原因", "2024-04-30 23:59:59");
  addJournal("张三", 30, "其他原因", "2023-12-31 12:00:00");
  addSale("张三", 120, "OK", "2024-05-07 08:00:00");
  PointsListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "会员积分管理窗口");
  // 其他积分 this month, newest first.
  EXPECT_EQ(w->kindBox()->currentText(), "其他积分");
  EXPECT_EQ(w->periodBox()->currentText(), "当月");
  EXPECT_EQ(rows(w), QStringList{"2024-05-06 10:00:00|介绍客户|50|张三"});
  EXPECT_FALSE(w->fromBox()->isEnabled());

  // The kind takes effect at the next refresh; a period at once.
  w->kindBox()->setCurrentIndex(PointsListWindow::AllPoints);
  EXPECT_EQ(rows(w).size(), 1);
  QTest::mouseClick(control<QPushButton>(w, "刷新按钮_积分"), Qt::LeftButton);
  EXPECT_EQ(rows(w), (QStringList{"2024-05-07 08:00:00|消费积分|120|张三", "2024-05-06 10:00:00|介绍客户|50|张三"}));
  choose(w->periodBox(), PointsListWindow::AllTime);
  EXPECT_EQ(rows(w).size(), 4);
  w->customerBox()->setText("张三");
  w->kindBox()->setCurrentIndex(PointsListWindow::SalesPoints);
  w->RefreshPointsList();
  EXPECT_EQ(rows(w), QStringList{"2024-05-07 08:00:00|消费积分|120|张三"});
  EXPECT_EQ(w->PointsListSql(), "select ID,XSRQ,'消费积分' as SM,JE,KHXM,TSXM from XSSJ where KHXM = ?");
  EXPECT_EQ(control<QLabel>(w, "标签")->text(), "☆☆[2·200]");

  // 自定义 from 1 to 30 April covers the whole last day and midnight after it.
  addJournal("李娜", 5, "其他原因", "2024-05-01 00:00:00");
  addJournal("李娜", 6, "其他原因", "2024-05-01 00:00:01");
  addJournal("李娜", 7, "其他原因", "2024-03-31 23:59:59");
  w->customerBox()->clear();
  w->kindBox()->setCurrentIndex(PointsListWindow::OtherPoints);
  w->fromBox()->setDate(QDate(2024, 4, 1));
  w->toBox()->setDate(QDate(2024, 4, 30));
  choose(w->periodBox(), PointsListWindow::Custom);
  EXPECT_TRUE(w->fromBox()->isEnabled());
  EXPECT_EQ(rows(w), (QStringList{"2024-05-01 00:00:00|其他原因|5|李娜", "2024-04-30 23:59:59|其他原因|-20|李娜"}));
  choose(w->periodBox(), PointsListWindow::Today);
  EXPECT_TRUE(rows(w).isEmpty());
  EXPECT_FALSE(w->toBox()->isEnabled());
}

TEST_F(PointsList, PagingKeepsTheQueryShownAndShowAllCountsTheRows) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addJournal("张三", i, "其他原因", QStringLiteral("2024-05-0%1 10:00:00").arg(i));
  PointsListWindow* w = open();
  EXPECT_EQ(list(w)->rowCount(), 2);
  auto* pageBox = control<QLineEdit>(w, "编辑框1");
  EXPECT_EQ(pageBox->text(), "1/3页");
  // A new member waits for the refresh: the pager pages the query shown.
  w->customerBox()->setText("李娜");
  QTest::mouseClick(control<QAbstractButton>(w, "尾页按钮"), Qt::LeftButton);
  EXPECT_EQ(rows(w), QStringList{"2024-05-01 10:00:00|其他原因|1|张三"});
  // A page that is not there is refused with the balloon, and the page stays.
  pageBox->setFocus();
  pageBox->setText("0");
  list(w)->setFocus();
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"页码不能为0,也不能大于总页数！"});
  EXPECT_EQ(rows(w).size(), 1);
  w->customerBox()->clear();
  QTest::mouseClick(control<QAbstractButton>(w, "全部显示按钮"), Qt::LeftButton);
  EXPECT_EQ(list(w)->rowCount(), 5);
  EXPECT_EQ(pageBox->text(), "共5条记录");
  EXPECT_TRUE(w->listPane()->pagerPanel()->isVisible());
}

// The entry windows open modal from the list; when they close the list shows their rows, except
// after the toolbar's 转账.
TEST_F(PointsList, EntriesMadeFromTheListShowInItAfterwards) {
  addCustomer(1, "张三");
  addCustomer(2, "李娜");
  addSale("张三", 300);
  PointsListWindow* w = open();
  EXPECT_TRUE(rows(w).isEmpty());
  whenOpen<sales::PointsRedeemWindow>([](sales::PointsRedeemWindow* r) {
    EXPECT_EQ(r->windowTitle(), "积分操作窗口");
    EXPECT_TRUE(r->isModal());
    type(r->customerBox(), "张三");
    type(r->findChild<QLineEdit*>("所需积分框"), "40");
    QTest::mouseClick(r->findChild<QPushButton*>("确定按钮_积分兑换"), Qt::LeftButton);
  });
  w->findChild<QAction*>("工具条1_3")->trigger();
  EXPECT_EQ(rows(w), QStringList{"2024-05-07 09:30:00|介绍客户|40|张三"});

  auto transfer = [this](const char* amount) {
    whenOpen<sales::PointsTransferWindow>([amount](sales::PointsTransferWindow* t) {
      type(t->giverBox(), "张三");
      type(t->receiverBox(), "李娜");
      type(t->findChild<QLineEdit*>("转账金额框"), amount);
      QTest::mouseClick(t->findChild<QPushButton*>("确定按钮"), Qt::LeftButton);
    });
  };
  // The toolbar's 转账 leaves the list as it was; the menu item shows it again.
  transfer("100");
  w->findChild<QAction*>("工具条1_2")->trigger();
  EXPECT_EQ(count("JFGL"), 3);
  EXPECT_EQ(rows(w).size(), 1);
  transfer("10");
  w->dataMenu()->findChild<QAction*>("积分转账")->trigger();
  EXPECT_EQ(rows(w).size(), 5);
  EXPECT_TRUE(rows(w).contains("2024-05-07 09:30:00|从[张三]那转入积分|100|李娜"));
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  w->resize(792, 486);
  settle();
  saveShot(w->grab().toImage(), "points-list-window.png");
}

// The toolbar's captions under their icons are not cut off by the filter frame below.
TEST_F(PointsList, TheFiltersStandBelowTheWholeToolBar) {
  PointsListWindow* w = open();
  auto* bar = w->findChild<QToolBar*>("工具条1");
  auto* filters = w->findChild<QFrame*>("外形框2");
  ASSERT_TRUE(bar && filters);
  EXPECT_GE(bar->height(), bar->sizeHint().height());
  EXPECT_LE(bar->geometry().bottom(), filters->y());
}

// The member drop-down is as narrow as the box: the short ID leaves the name its room.
TEST_F(PointsList, TheMemberDropDownShowsWholeNames) {
  addCustomer(7, "赵磊");
  PointsListWindow* w = open();
  type(w->findChild<QLineEdit*>("客户框"), "赵");
  auto* drop = w->findChild<ui::ReportList*>("超级列表框2");
  ASSERT_TRUE(drop && drop->isVisible());
  EXPECT_EQ(drop->text(0, 1), "赵磊");
  EXPECT_LE(drop->columnViewportPosition(1) + drop->columnWidth(1), drop->viewport()->width());
}

// Tab from 会员 with its drop-down open takes the first member and goes on where Tab goes with
// the list closed; what is typed next lands there.
TEST_F(PointsList, TabFromTheMemberBoxGoesOnToTheNextFilter) {
  addCustomer(7, "赵磊");
  addCustomer(8, "赵四");
  PointsListWindow* w = open();
  auto* member = w->findChild<QLineEdit*>("客户框");
  member->setFocus();
  QTest::keyClick(member, Qt::Key_Tab);
  settle();
  QWidget* next = QApplication::focusWidget();
  ASSERT_NE(next, member);
  ASSERT_NE(next, w);
  type(member, "赵");
  auto* drop = w->findChild<ui::ReportList*>("超级列表框2");
  ASSERT_TRUE(drop && drop->isVisible());
  const QString first = drop->text(0, 1);
  QTest::keyClick(member, Qt::Key_Tab);
  settle();
  EXPECT_EQ(member->text(), first);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_FALSE(drop->isVisible());
}

// A good member's level shows whole beside the member box, clear of the filters after it.
TEST_F(PointsList, AGoodMembersLevelShowsWhole) {
  addCustomer(1, "张三");
  addSale("张三", 37400);
  PointsListWindow* w = open();
  w->findChild<QLineEdit*>("客户框")->setText("张三");  // as the customer list hands it over
  auto* level = w->findChild<QLabel*>("标签");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->text(), "●●卍卍卍[374·37400]");
  EXPECT_GE(level->width(), level->sizeHint().width());
  for (QWidget* c : w->findChild<QFrame*>("外形框2")->findChildren<QWidget*>()) {
    if (c == level || c->parentWidget() != level->parentWidget()) continue;
    EXPECT_FALSE(level->geometry().intersects(c->geometry())) << qPrintable(c->objectName());
  }
}

}  // namespace
}  // namespace sk::test
