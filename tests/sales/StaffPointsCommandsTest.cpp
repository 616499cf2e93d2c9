// 同事管理, 积分管理, 积分兑换 and 积分转账 from the running program's main window, and a staff
// member added there logging in with the empty password.
#include "tests/sales/SalesFixture.h"

#include "frame/LoginWindow.h"
#include "lists/ListPane.h"
#include "sales/PointsCommands.h"
#include "sales/PointsListWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"
#include "sales/StaffCommands.h"
#include "sales/StaffEditWindow.h"
#include "sales/StaffListWindow.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QTimer>

namespace sk::test {
namespace {

class StaffPointsCommands : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    sales::RegisterStaffCommands();
    sales::RegisterPointsCommands();
    // The four command captions are recorded before start(), which runs last so the main window
    // comes up with these commands already registered.
    registered << "同事管理" << "积分管理" << "积分兑换" << "积分转账";
    start();
  }
  // Closes the first visible W as soon as it is up; records its caption.
  template <class W>
  void closeWhenOpen(QString* caption) {
    // The timer has to be armed before runCommand, because a modal window blocks there in its own
    // event loop. The 1 ms timer still fires inside that loop, finds the window and closes it.
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, caption] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) {
          // The timer is stopped and handed to deleteLater because this lambda is running inside
          // the timer's own timeout.
          timer->stop();
          timer->deleteLater();
          *caption = d->windowTitle() + (d->isModal() ? "|modal" : "");
          // reject() ends the modal loop, so runCommand returns with the caption already written.
          d->reject();
          return;
        }
    });
    timer->start();
  }
};

TEST_F(StaffPointsCommands, TheMenuOpensThePointsWindows) {
  EXPECT_TRUE(main->menuAction("积分兑换")->isEnabled());
  QString caption;
  closeWhenOpen<sales::PointsRedeemWindow>(&caption);
  main->runCommand("积分兑换");
  EXPECT_EQ(caption, "积分兑换窗口|modal");
  // The caption is reused here; the second run overwrites it.
  closeWhenOpen<sales::PointsTransferWindow>(&caption);
  main->runCommand("积分转账");
  EXPECT_EQ(caption, "积分转账窗口|modal");

  exec("insert into JFGL (RQ, SM, JF, MC, CZY) values ('2024-05-02 10:00:00', '介绍客户', 5, '张三', 'OK')");
  auto* list = open<sales::PointsListWindow>("积分管理");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->listPane()->list()->rowCount(), 1);
  // Opened again, the window comes to the front and shows its query anew.
  exec("insert into JFGL (RQ, SM, JF, MC, CZY) values ('2024-05-03 10:00:00', '其他原因', 5, '张三', 'OK')");
  // A second 积分管理 returns the same window. The second journal row shows only if the query runs
  // again.
  EXPECT_EQ(open<sales::PointsListWindow>("积分管理"), list);
  EXPECT_EQ(list->listPane()->list()->rowCount(), 2);
}

TEST_F(StaffPointsCommands, AStaffMemberAddedHereLogsInWithTheEmptyPassword) {
  auto* staff = open<sales::StaffListWindow>("同事管理");
  ASSERT_NE(staff, nullptr);
  EXPECT_EQ(staff->listPane()->list()->rowCount(), 1);
  // Index 2 of the department tree is 店长, so the new member is added there.
  staff->selectDepartment(2);  // 店长
  staff->AddStaffMember();
  sales::StaffEditWindow* e = staff->editor();
  ASSERT_NE(e, nullptr);
  type(e->findChild<QLineEdit*>("姓名框"), "赵店长");
  QTest::mouseClick(e->findChild<QPushButton*>("确定按钮同事"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(scalar("select BM from TSSJ where XM = '赵店长'").toString(), "店长");

  main->runCommand("换操作员");
  QApplication::processEvents();
  // The member was saved without a password, so the login is confirmed with the empty one.
  confirm(loginWindow(), "赵店长", "");
  QApplication::processEvents();
  EXPECT_EQ(app->CurrentOperatorName, "赵店长");
  EXPECT_EQ(app->CurrentOperatorRole, "店长");
}

}  // namespace
}  // namespace sk::test
