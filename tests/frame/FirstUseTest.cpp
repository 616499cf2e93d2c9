// What a first-time user meets in the frame: keys in the windows, where windows appear and how
// they are arranged, the navigation bar, the home page's lists and name, and the key polling
// that follows the main window's activation.
#include "tests/frame/FrameFixture.h"

#include "frame/CommandIcons.h"
#include "frame/HomePageWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/NavigationBar.h"
#include "frame/OpenMdiChild.h"
#include "frame/TipWindow.h"
#include "platform/files/IniFile.h"
#include "ui/FormWidget.h"
#include "ui/ReportList.h"
#include "ui/ShortcutRegistry.h"

#include <QAbstractItemDelegate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

using namespace sk;

namespace {

class FirstUse : public test::FrameFixture {
 protected:
  // Activates the widget's top-level window before giving it focus, because
  // QApplication::focusWidget reports only the active window's focus. The assertion ends the test
  // at once if focus landed elsewhere, so the key clicks that follow never reach the wrong widget.
  void focus(QWidget* w) {
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w);
  }
  // Returns the MDI frame whose content is a HomePageWindow, or nullptr when the home page is not
  // open. The tests need the frame rather than the page, because minimising, sizing and activation
  // act on the frame.
  QMdiSubWindow* homeSub() const {
    for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
      if (qobject_cast<HomePageWindow*>(s->widget())) return s;
    return nullptr;
  }
  // Compares the window's centre with the centre of the primary screen's available area and allows
  // two pixels either way. The tolerance absorbs rounding when a size or the screen area is odd.
  static bool centred(const QWidget* w) {
    const QPoint d = w->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    return std::abs(d.x()) <= 2 && std::abs(d.y()) <= 2;
  }
};

// A window of its own size, as the management windows will be.
class FormProbe : public ui::FormWidget {
 public:
  // The 500×300 handed to FormWidget is what the cascade test later reads back as this window's
  // sizeHint.
  explicit FormProbe(QWidget* parent) : ui::FormWidget(QSize(500, 300), parent) { setWindowTitle("探针窗口"); }
};

// The first Enter goes to the password box, yet the reply is the refusal balloon, so the login
// button acts as the default button. The second Enter shows that a focused button takes Enter
// ahead of the default.
TEST_F(FirstUse, EnterPressesTheFocusedButtonElseTheLoginButton) {
  startUp();
  LoginWindow* login = loginWindow();
  // Enter in the password box is the default button's: a wrong password is refused.
  type(control<QLineEdit>(login, "密码框"), "x");
  focus(control<QLineEdit>(login, "密码框"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
  // Enter on the focused 退出按钮 closes the window, and with it the program: no login.
  focus(control<QPushButton>(login, "退出按钮"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Lets the close and the program's ending run through before the state is checked.
  QApplication::processEvents();
  // Still one balloon, so the Enter on 退出按钮 did not also attempt a login.
  EXPECT_EQ(scripted.balloonTexts().size(), 1);
  EXPECT_TRUE(app->programEnding);
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_FALSE(main->isVisible());
}

TEST_F(FirstUse, EnterOnTheFocusedLoginButtonLogsIn) {
  startUp();
  focus(control<QPushButton>(loginWindow(), "登陆按钮"));
  // Uses the keypad Enter, with KeypadModifier, so this test and the previous one together cover
  // both Enter keys.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  QApplication::processEvents();
  EXPECT_EQ(app->CurrentOperatorName, "系统管理员");
  EXPECT_TRUE(main->isVisible());
}

TEST_F(FirstUse, EnterOnTheTipsButtonAndTheHomePagesButton) {
  QPointer<TipWindow> tip = ShowOperationTip("您还没有创建类别");
  focus(tip->findChild<QPushButton*>("按钮1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Enter closes the tip through a deferred delete, so posted DeferredDelete events are delivered
  // before the QPointer is checked for null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(tip);

  startUp();
  logInAs("系统管理员");
  auto* page = FindMdiChild<HomePageWindow>();
  ASSERT_NE(page, nullptr);
  // Clicking the shop-name label opens the edit box 分组框5. Enter on the focused 按钮2 then saves the
  // name to kq_system.ini and hides the box again.
  QTest::mouseClick(page->findChild<QLabel*>("透明标签1"), Qt::LeftButton);
  page->findChild<QLineEdit*>("编辑框1")->setText("澄禾服装");
  focus(page->findChild<QPushButton*>("按钮2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(files::IniFile(home.file("kq_system.ini")).read("LOGO", "名称"), "澄禾服装");
  EXPECT_FALSE(page->findChild<QGroupBox*>("分组框5")->isVisible());
}

TEST_F(FirstUse, LoginWindowsStandInTheMiddleOfTheScreen) {
  startUp();
  EXPECT_TRUE(centred(loginWindow()));
  logInAs("系统管理员");
  // With the main window in the corner, a login window centred on its parent would fail centred(),
  // so this shows the windows are centred on the screen.
  main->move(0, 0);
  for (const char* command : {"换操作员", "修改密码"}) {
    main->runCommand(QString::fromUtf8(command));
    LoginWindow* login = loginWindow();
    ASSERT_NE(login, nullptr) << command;
    // The login window is parented to main, yet it is still centred on the screen.
    EXPECT_EQ(login->parentWidget(), main);
    EXPECT_TRUE(centred(login)) << command;
  }
}

TEST_F(FirstUse, OpeningAMinimisedWindowRestoresIt) {
  startUp();
  logInAs("系统管理员");
  QMdiSubWindow* sub = homeSub();
  ASSERT_NE(sub, nullptr);
  // The size is kept from before minimising, to show that opening the window restores its normal
  // size and does not merely un-minimise it.
  const QSize normal = sub->size();
  sub->showMinimized();
  ASSERT_TRUE(sub->isMinimized());
  main->runCommand("主页");
  EXPECT_FALSE(sub->isMinimized());
  EXPECT_EQ(sub->size(), normal);
  EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub);

  sub->showMinimized();
  // The toolbar path must also restore the window, not only runCommand.
  main->toolButtonClicked(1);  // 主页 on the toolbar
  EXPECT_FALSE(sub->isMinimized());
}

TEST_F(FirstUse, CascadingKeepsEveryWindowsSize) {
  startUp();
  logInAs("系统管理员");
  // Registers a command that opens a FormProbe, so exactly two MDI windows exist: the home page
  // and the probe.
  registerCommand("同事管理", [] { OpenMdiChild<FormProbe>(); });
  main->runCommand("同事管理");
  // StackingOrder lists the windows from back to front, so subs[1] is the one opened last.
  QList<QMdiSubWindow*> subs = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(subs.size(), 2);
  subs[0]->resize(620, 410);
  subs[1]->resize(380, 260);
  main->runCommand("层叠窗口");
  EXPECT_EQ(subs[0]->size(), QSize(620, 410));
  EXPECT_EQ(subs[1]->size(), QSize(380, 260));
  EXPECT_EQ(subs[0]->pos(), QPoint(0, 0));
  // One title bar further down and right, so every title stays readable.
  const int titleBar = subs[0]->widget()->mapTo(subs[0], QPoint()).y();
  EXPECT_EQ(subs[1]->pos(), QPoint(titleBar, titleBar));

  // Windows built by hand report their form size, so Qt's own arranging keeps them whole.
  EXPECT_EQ(FindMdiChild<HomePageWindow>()->sizeHint(), QSize(692, 486));
  EXPECT_EQ(FindMdiChild<FormProbe>()->sizeHint(), QSize(500, 300));
  // This is Qt's own cascade, not the command's. The loop checks that it leaves each window at
  // least as tall as its form asks.
  main->mdiArea()->cascadeSubWindows();
  for (QMdiSubWindow* s : subs) EXPECT_GE(s->height(), s->widget()->sizeHint().height()) << qPrintable(s->windowTitle());
}

TEST_F(FirstUse, NavigationItemsStandInTheMiddleAndDisabledOnesAreOneGrey) {
  startUp();
  logInAs("系统管理员");
  // A fixed 1000×700 main window gives the navigation lists a known viewport.
  main->resize(1000, 700);
  NavigationBar* nav = main->navigationBar();
  for (int g = 0; g < nav->count(); ++g) {
    nav->setCurrentIndex(g);
    QApplication::processEvents();
    QListWidget* list = nav->group(g);
    // The viewport's horizontal middle; each item's centre must lie within one pixel of it.
    const int middle = list->viewport()->width() / 2;
    for (int i = 0; i < list->count(); ++i)
      EXPECT_LE(std::abs(list->visualItemRect(list->item(i)).center().x() - middle), 1) << g << "/" << i;
  }
  // Every command's disabled picture is the same grey, whatever its own colour.
  QSet<QRgb> greys;
  // Samples pixel (6, 16) of each 32×32 disabled pixmap. The six differently coloured commands
  // must collapse into a single value in the set.
  for (const char* caption : {"销售管理", "积分管理", "钱箱管理", "仓库管理", "客户管理", "清空数据"})
    greys << CommandIcon(QString::fromUtf8(caption)).pixmap(32, 32, QIcon::Disabled).toImage().pixel(6, 16);
  EXPECT_EQ(greys.size(), 1);
}

TEST_F(FirstUse, MainWindowActivationRunsTheShortcutPolling) {
  startUp();
  logInAs("系统管理员");
  // Polling counts as running while the registry holds a non-zero timer id.
  const auto polling = [] { return ui::ShortcutRegistry::instance().ShortcutTimerId() != 0; };
  QApplication::setActiveWindow(main);
  QApplication::processEvents();
  EXPECT_TRUE(polling());
  // Another top-level window in front (an owned window, a dialog): no polling.
  main->runCommand("换操作员");
  QApplication::setActiveWindow(loginWindow());
  QApplication::processEvents();
  EXPECT_FALSE(polling());
  QApplication::setActiveWindow(main);
  QApplication::processEvents();
  EXPECT_TRUE(polling());
  // Having no active window at all also stops it.
  QApplication::setActiveWindow(nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(polling());
}

class HomePageLists : public FirstUse {
 protected:
  // Every sale gets the same fixed date; the home-page lists depend only on names and amounts.
  void sale(const QString& customer, const QString& staff, const QString& barcode, int amount) {
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO XSSJ (KHXM, TSXM, SPTM, XSRQ, JE) VALUES (?, ?, ?, ?, ?)",
                                          {customer, staff, barcode, "2024-01-05 10:00:00", amount}));
  }
};

TEST_F(HomePageLists, RankColumnIsNarrowAndNoTextIsCut) {
  startUp();
  // Eleven customers under one salesperson push the customer list past ten rows. The next sale
  // adds a four-character name and a six-digit sum to test the column widths.
  for (int i = 1; i <= 11; ++i) sale(QString("客户%1").arg(i), "王小明", "6901234567890", 100 + i);
  sale("欧阳娜娜", "OK", "6901234567891", 123456);
  // A customer born exactly 100 years before today shows up on today's birthday list with a
  // three-digit age.
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO KHSJ (ID, XM, GLSR) VALUES (1, '司马相如', ?)",
                                        {QDate::currentDate().addYears(-100).toString("yyyy-MM-dd 00:00:00")}));
  logInAs("系统管理员");
  // Reopening the home page after closing all windows makes the page read the rows inserted above.
  main->runCommand("关闭全部窗口");
  main->runCommand("主页");
  auto* page = FindMdiChild<HomePageWindow>();
  ASSERT_NE(page, nullptr);
  QApplication::processEvents();
  for (const char* name : {"超级列表框1", "超级列表框2", "超级列表框3", "超级列表框4"}) {
    auto* list = page->findChild<ui::ReportList*>(QString::fromUtf8(name));
    ASSERT_GT(list->rowCount(), 0) << name;
    // Column 0 holds the rank and is fixed at 18 pixels.
    EXPECT_EQ(list->columnWidth(0), 18) << name;
    // Each cell is at least as wide as its delegate asks for its text, header included.
    for (int c = 0; c < list->columnCount(); ++c) {
      // The header check starts at column 1, because the narrow rank column is not required to fit
      // its header.
      if (c > 0) EXPECT_GE(list->columnWidth(c), list->header()->sectionSizeHint(c)) << name << " header " << c;
      for (int r = 0; r < list->rowCount(); ++r) {
        const QModelIndex index = list->model()->index(r, c);
        // The option is built from the viewport and the list's font, so the delegate measures text
        // the way it is painted.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.font = list->font();
        const int need = list->itemDelegateForIndex(index)->sizeHint(option, index).width();
        EXPECT_GE(list->columnWidth(c), need) << name << " " << qPrintable(list->text(r, c));
      }
    }
  }
}

TEST_F(HomePageLists, ALongShopNameShowsWholeCharactersOnly) {
  const QString name = "澄禾服装专卖店欢迎您光临本店选购各式服装鞋帽与时尚配饰";
  files::IniFile(home.file("kq_system.ini")).write("LOGO", "名称", name);
  startUp();
  logInAs("系统管理员");  // the home page is built once the login window is up, at the latest now
  auto* label = FindMdiChild<HomePageWindow>()->findChild<QLabel*>("透明标签1");
  const QString shown = label->text();
  // The shown text must end in the ellipsis and otherwise be a prefix of the name, so no character
  // is cut in half.
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
  EXPECT_TRUE(name.startsWith(shown.chopped(1)));
  EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(shown), label->width());
  EXPECT_EQ(label->toolTip(), name);
  EXPECT_EQ(label->width(), 616);
}

}  // namespace
