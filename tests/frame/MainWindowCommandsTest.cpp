// The command surfaces of the main window: the command table, rights, MDI children, tools.
#include "tests/frame/FrameFixture.h"

#include "frame/Database.h"
#include "frame/HomePageWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/NavigationBar.h"
#include "frame/OpenMdiChild.h"
#include "frame/Rights.h"
#include "platform/files/ProgramDir.h"
#include "tests/support/BusyWork.h"
#include "tests/support/FullDisk.h"
#include "ui/Busy.h"
#include "ui/HoldingWindow.h"

#include <QFile>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace sk;

namespace {

// A bare widget with a title, used as an MDI child type for OpenMdiChild and FindMdiChild.
class Probe : public QWidget {
 public:
  explicit Probe(QWidget* parent) : QWidget(parent) { setWindowTitle("探针窗口"); }
};

// The sixteen command keys that registerAll gives handlers; until a key is registered, its menu
// action stays disabled.
const QStringList kTableCommands = {"销售管理", "积分管理", "钱箱管理", "仓库管理", "客户管理", "厂商管理",
                                    "同事管理", "商品管理", "业务日记", "待办事项", "条码打印", "进货单",
                                    "盘库单",   "销售单",   "积分兑换", "积分转账"};

// Registered handlers record their keys in ran, so tests check which commands ran and in what
// order.
class Commands : public test::FrameFixture {
 protected:
  // The lambda captures key by value, so each handler appends its own name.
  void registerAll() {
    for (const QString& key : kTableCommands) registerCommand(key, [this, key] { ran << key; });
  }
  // The login window is rebuilt so that its list includes 小王, then 小王 logs in as a clerk.
  void loginAsClerk() {
    addOperator(2, "小王", "营业员");
    delete loginWindow();
    main->openLoginWindow({});
    logInAs("小王");
    ASSERT_EQ(app->CurrentOperatorRole, "营业员");
  }
  // Selects a group, lets events run so the list has its geometry, scrolls the item into view,
  // then clicks the centre of its rectangle on the viewport. Without the scroll, items below the
  // fold would have a rectangle outside the viewport.
  void clickNavigationItem(int group, int item) {
    NavigationBar* nav = main->navigationBar();
    nav->setCurrentIndex(group);
    QListWidget* list = nav->group(group);
    QApplication::processEvents();
    list->scrollToItem(list->item(item));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(item)).center());
  }
  QStringList ran;
};

const QString kRefusal = "不好意思，您没有操作此项功能的权限！";

// Checks that an unregistered key disables its menu action, toolbar button and navigation item,
// and that registering one key enables all three.
TEST_F(Commands, UnregisteredWindowCommandsAreDisabledUntilRegistered) {
  startUp();
  for (const QString& key : kTableCommands) EXPECT_FALSE(main->menuAction(key)->isEnabled()) << key.toStdString();
  EXPECT_FALSE(main->menuAction("工具条1_11")->isEnabled());  // 登记会员
  EXPECT_FALSE(main->navigationBar()->isItemEnabled(0, 0));
  for (const char* always : {"换操作员", "修改密码", "备份数据", "退出", "计算器", "层叠窗口", "关于本软件", "主页"})
    EXPECT_TRUE(main->menuAction(QString::fromUtf8(always))->isEnabled()) << always;
  // runCommand returns false for an unregistered key.
  EXPECT_FALSE(main->runCommand("销售管理"));

  registerCommand("客户管理", [this] { ran << "客户管理"; });
  EXPECT_TRUE(main->menuAction("客户管理")->isEnabled());
  EXPECT_TRUE(main->menuAction("工具条1_11")->isEnabled());
  EXPECT_TRUE(main->navigationBar()->isItemEnabled(0, 4));
  // Toolbar button 11 and the menu action both reach the one handler, giving two entries.
  main->toolButtonClicked(11);
  main->menuAction("客户管理")->trigger();
  EXPECT_EQ(ran, (QStringList{"客户管理", "客户管理"}));
}

// Every navigation item and the four administrator menu commands refuse a clerk with one
// exclamation message; the clerk's own commands run silently, in order.
TEST_F(Commands, ClerkIsRefusedEveryAdministratorCommandAndOpensTheOthers) {
  startUp();
  registerAll();
  loginAsClerk();

  // Every navigation bar item, whatever it does.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < main->navigationBar()->group(g)->count(); ++i) {
      // Cleared for each click, so each item must give exactly one message of its own.
      scripted.records.clear();
      clickNavigationItem(g, i);
      EXPECT_EQ(scripted.messageTexts(), QStringList{kRefusal}) << g << "/" << i;
      EXPECT_EQ(scripted.records.back().title, "提示信息：");
      EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Exclamation);
    }
  EXPECT_TRUE(ran.isEmpty());

  for (const char* refused : {"厂商管理", "商品管理", "还原数据", "清空数据"}) {
    scripted.records.clear();
    main->menuAction(QString::fromUtf8(refused))->trigger();
    EXPECT_EQ(scripted.messageTexts(), QStringList{kRefusal}) << refused;
  }
  EXPECT_TRUE(ran.isEmpty());
  // The refused data commands must not have closed the database.
  EXPECT_TRUE(app->DbConnection.isOpen());

  scripted.records.clear();
  for (const char* open : {"销售管理", "客户管理", "同事管理", "仓库管理", "销售单", "进货单"})
    main->menuAction(QString::fromUtf8(open))->trigger();
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(ran, (QStringList{"销售管理", "客户管理", "同事管理", "仓库管理", "销售单", "进货单"}));
}

// For an administrator, navigation items (0,7) and (0,10) run 商品管理 and 条码打印 with no message.
TEST_F(Commands, AdministratorPassesTheNavigationBar) {
  startUp();
  registerAll();
  logInAs("系统管理员");
  clickNavigationItem(0, 7);
  clickNavigationItem(0, 10);
  EXPECT_EQ(ran, (QStringList{"商品管理", "条码打印"}));
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_TRUE(RequireAdministrator(nullptr));
}

// Checks that the first open creates the child with a size from the frame, that a second request
// only activates it, and that 关闭全部窗口 removes every child.
TEST_F(Commands, OpenMdiChildOpensOnceAndSizesFromTheFrame) {
  startUp();
  logInAs("系统管理员");
  main->resize(700, 600);
  QApplication::processEvents();
  registerCommand("同事管理", [] { OpenMdiChild<Probe>(); });

  main->runCommand("同事管理");
  EXPECT_FALSE(app->MdiChildWasOpen);
  auto* probe = FindMdiChild<Probe>();
  ASSERT_NE(probe, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(probe->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QWidget* nav = main->navigationBar();
  // From the frame and the navigation bar, fitted into the MDI area.
  const QSize room = main->mdiArea()->contentsRect().size();
  // Width is the frame width less the navigation bar, height is the bar's height plus 30, and each
  // is capped by the MDI area's contents. For example, a 700-pixel frame and an 80-pixel bar give
  // 620 if the area has that much room.
  EXPECT_EQ(sub->geometry(), QRect(0, 0, qMin(main->width() - nav->width(), room.width()),
                                   qMin(nav->height() + 30, room.height())));
  EXPECT_GE(sub->width(), main->width() - nav->width() - 8);

  main->runCommand("主页");
  main->runCommand("同事管理");
  // The second request finds the open Probe, sets MdiChildWasOpen and activates it instead of
  // adding a child.
  EXPECT_TRUE(app->MdiChildWasOpen);
  int probes = 0, homes = 0;
  for (QMdiSubWindow* s : main->mdiArea()->subWindowList()) {
    probes += dynamic_cast<Probe*>(s->widget()) != nullptr;
    homes += dynamic_cast<HomePageWindow*>(s->widget()) != nullptr;
  }
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(homes, 1);  // opened at start-up, only activated now
  EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub);

  main->runCommand("关闭全部窗口");
  QApplication::processEvents();
  // Closed subwindows are deleted later; flushing DeferredDelete makes them gone before
  // FindMdiChild looks.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindMdiChild<Probe>(), nullptr);
  EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
}

// The two children are the home page and the Probe.
TEST_F(Commands, ArrangeCommandsLayTheChildrenOut) {
  startUp();
  logInAs("系统管理员");
  registerCommand("同事管理", [] { OpenMdiChild<Probe>(); });
  main->runCommand("同事管理");
  // Each child spans the area across, less the scroll bar that shows when the children need
  // more room along it than the area has.
  QWidget* viewport = main->mdiArea()->viewport();
  main->runCommand("横向平铺");
  QApplication::processEvents();
  QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList();
  ASSERT_EQ(subs.size(), 2);
  for (QMdiSubWindow* s : subs) EXPECT_EQ(s->width(), viewport->width());
  // Tiled children are stacked with no gap: the first one's bottom() + 1 is the second one's top.
  EXPECT_EQ(subs[0]->geometry().bottom() + 1, subs[1]->y());
  main->runCommand("纵向平铺");
  QApplication::processEvents();
  for (QMdiSubWindow* s : subs) EXPECT_EQ(s->height(), viewport->height());
  EXPECT_EQ(subs[0]->geometry().right() + 1, subs[1]->x());
  // Cascading only has to give the two children different positions.
  main->runCommand("层叠窗口");
  EXPECT_NE(subs[0]->pos(), subs[1]->pos());
}

// Tool commands hand the program path under 工具箱 to the fake launcher; toolbar button 19 opens the
// calculator.
TEST_F(Commands, ToolProgramsStartThroughTheLauncher) {
  startUp();
  logInAs("系统管理员");
  main->runCommand("计算器");
  main->runCommand("万年历");
  main->toolButtonClicked(19);
  main->toolButtonClicked(20);  // a separator: nothing
  EXPECT_EQ(launcher.opened, (QStringList{files::programPath("工具箱/计算器.exe"), files::programPath("工具箱/万年历.exe"),
                                          files::programPath("工具箱/计算器.exe")}));
  EXPECT_TRUE(scripted.records.empty());
}

TEST_F(Commands, MdiAreaShowsTheProgramDirectorysPictureFirst) {
  startUp();
  EXPECT_FALSE(main->mdiArea()->backgroundPicture().isNull());  // the one the program carries
  QImage own(7, 5, QImage::Format_RGB32);
  own.fill(Qt::red);
  // A 7×5 bmp saved as bj.bmp in the program directory is taken over the picture the program
  // carries once the background is reloaded.
  ASSERT_TRUE(own.save(home.file("bj.bmp"), "BMP"));
  main->mdiArea()->loadBackground();
  EXPECT_EQ(main->mdiArea()->backgroundPicture().size(), QSize(7, 5));
}

TEST_F(Commands, ResizingKeepsTheBarFullHeightAndTheAreaBesideIt) {
  startUp();
  logInAs("系统管理员");
  // The gap under the bar is measured at the first size, then must stay the same at the other two.
  int bottomGap = -1;
  for (const QSize size : {QSize(1000, 700), QSize(800, 500), QSize(1200, 900)}) {
    main->resize(size);
    QApplication::processEvents();
    const QRect nav = main->navigationBar()->geometry();
    const QRect mdi = main->mdiArea()->geometry();
    const QWidget* client = main->centralWidget();
    EXPECT_EQ(nav.width(), 80);
    if (bottomGap < 0) bottomGap = client->height() - nav.bottom();
    EXPECT_EQ(client->height() - nav.bottom(), bottomGap);
    EXPECT_GT(nav.height(), client->height() - 20);
    // The MDI area starts 4 pixels right of the bar, at the bar's top, and is 2 pixels taller than
    // the bar.
    EXPECT_EQ(mdi.left(), nav.width() + 4);
    EXPECT_EQ(mdi.top(), nav.top());
    EXPECT_EQ(mdi.height(), nav.height() + 2);
    EXPECT_LE(mdi.right(), client->width());
  }
}

// A data command that cannot open the data again (the disk has not even room for the journal)
// tells the staff what is wrong and ends the program: no window goes on with a closed database.
// A backup keeps the data open (every other window goes on beside it), so it has nothing to open.
TEST_F(Commands, ADataCommandThatCannotOpenTheDataAgainEndsTheProgram) {
  const QString backup = home.file("备份/早.bf");
  // Each run starts fresh and leaves a marker row named after the command; the runs share one
  // program directory, so the backup file and earlier rows carry over.
  for (const char* command : {"还原数据", "数据压缩", "清空数据"}) {
    SCOPED_TRACE(command);
    startAs(AdministratorRole, "系统管理员");
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES (?)", {QString::fromUtf8(command)}));
    // The backup is made only in the first run, through the normal backup path; its callback
    // reports that the data stayed open.
    if (!QFile::exists(backup)) {
      scripted.files = {backup};
      bool dataOpen = false;
      BackupDatabase(main, [&](bool open) { dataOpen = open; });
      ASSERT_TRUE(dataOpen);
    }
    scripted.records.clear();
    scripted.files = {backup};
    scripted.answers = {prompts::Answer::Yes};  // 清空数据 asks first
    {
      // While this limit is in scope, files cannot grow past 16 KiB, so reopening the data after
      // the command fails. The limit ends before nextRun.
      test::FileSizeLimit full(16 * 1024);
      main->runCommand(QString::fromUtf8(command));
    }
    // The last message must be the one saying the data folder cannot be written. The program ends
    // with the main window hidden and the connection closed.
    ASSERT_FALSE(scripted.messageTexts().isEmpty());
    EXPECT_TRUE(scripted.messageTexts().last().startsWith("数据文件夹或其中的文件不能写入，程序无法使用数据！"))
        << scripted.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(app->programEnding);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(app->DbConnection.isOpen());

    nextRun();
  }
  // Nothing was lost on the way.
  startUp();
  // All three marker rows survive, so none of the failed commands lost data that was already
  // stored.
  EXPECT_EQ(app->DbConnection.query("SELECT count(*) FROM GYSSJ WHERE XM IN ('还原数据', '数据压缩', '清空数据')")
                .scalar(0)
                .toInt(),
            3);
}

// The commands that replace the data file wait until no other work is open, every window held
// under one small progress window meanwhile: 清空数据 chosen while another window reads asks its
// question only once the reading has ended.
TEST_F(Commands, ADataFileCommandWaitsForOtherWorkUnderAHoldingWindow) {
  startAs(AdministratorRole, "系统管理员");
  // Constructed before the background work starts.
  const test::WorkEndsLater later;
  QWidget reading;
  reading.show();
  // Shared through shared_ptr so the worker's copy keeps the flag alive however long the worker
  // runs.
  auto chosen = std::make_shared<std::atomic<bool>>(false);
  // The worker blocks on the flag, then reads, so other work is open while 清空数据 is chosen.
  ui::Busy::start(
      &reading, app->DbConnection,
      [chosen](db::Connection& c) {
        test::waitOnWorker([&] { return chosen->load(); });
        c.query("select count(*) from GYSSJ");
      },
      [] {});
  // The answer is No, so nothing is emptied once the question is finally asked.
  scripted.answers = {prompts::Answer::No};
  main->runCommand("清空数据");
  const auto* holding = main->findChild<ui::HoldingWindow*>();
  // While the reading goes on, the command waits under a visible modal HoldingWindow and has asked
  // nothing yet.
  EXPECT_TRUE(holding && holding->isVisible() && holding->isModal());
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  *chosen = true;
  // Setting the flag lets the reading end; the question must then appear on its own.
  ASSERT_TRUE(test::waitUntil([&] { return !scripted.messageTexts().isEmpty(); }));
  EXPECT_EQ(scripted.messageTexts(),
            QStringList{"是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！"});
  // After the question the holding window is gone, and the data stays open because the answer was
  // No.
  EXPECT_FALSE(main->findChild<ui::HoldingWindow*>());
  EXPECT_TRUE(app->DbConnection.isOpen());
}

}  // namespace
