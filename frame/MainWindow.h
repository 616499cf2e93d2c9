#pragma once
// The program's MDI frame: menus, navigation bar, toolbar, status bar and the start-up and
// shutdown of the program.
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiSubWindow;
class QTimer;
class QToolBar;

namespace sk {

class LoginWindow;
class MdiClientArea;
class NavigationBar;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence, run once right after construction. False when the program ends
  // during it (the database could not be opened); the window stays hidden either way.
  bool startUp();

  // Status bar parts: 0 operator, 1 clock, 2 information.
  void setOperatorText(const QString& text);
  // Part 2. Written for a list (source), it is also what the part shows again whenever the
  // window holding that list becomes the active one; a window without such a list shows
  // nothing there.
  void setStatusInfo(const QString& text, QWidget* source = nullptr);
  QLabel* statusPart(int part) const;
  void UpdateStatusClock();

  MdiClientArea* mdiArea() const { return mdi_; }
  NavigationBar* navigationBar() const { return nav_; }
  QToolBar* toolBar() const { return toolBar_; }
  // The reminder timer: the reminder commands set its interval; its ticks run ReminderTick.
  QTimer* reminderTimer() const { return reminderTimer_; }
  // Busy pictures 图片框1 and 图片框2 (1 or 2), hidden until a list fill shows one.
  QLabel* busyPicture(int which) const;

  // The commands of the menus, navigation bar and toolbar, by caption. Runs the command as the
  // menu does (no navigation-bar rights check); false when the caption names no command.
  bool runCommand(const QString& caption);
  // A navigation bar item: the rights check, then its command.
  void navigationItemClicked(int group, int item);
  // A toolbar button by its index (separators count).
  void toolButtonClicked(int index);
  // Menu action by caption (for the tests and the command surfaces).
  QAction* menuAction(const QString& caption) const;

  void closeAllMdiChildren();
  // Closes every open window of the program but this one, each as the operator would close it,
  // so that a ticket or document being built asks whether to save it. False when one stayed
  // open (the operator chose to save and the save did not go through, or cancelled).
  bool closeAllWindows();
  void cascadeChildren();
  void tileChildrenHorizontally();
  void tileChildrenVertically();

  // Opens the login window owned by this window, in the mode named by tag.
  LoginWindow* openLoginWindow(const QString& tag);
  // 退出: ends at once, without the close handling; the exit backup is still written.
  void exitProgram();
  // Runs a command that replaces the data file once no other work is open, every window held
  // meanwhile.
  void holdEveryWindow(const QString& command, std::function<void()> run);

  // Places the MDI area beside the navigation bar.
  void placeMdiArea();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tileChildren(Qt::Orientation along);
  void buildMenus();
  void buildToolBar();
  void buildNavigationBar();
  void buildStatusBar();
  void refreshCommandStates();
  void showActiveWindowInfo(QMdiSubWindow* window);
  bool isCommandAvailable(const QString& caption) const;
  void openHomePage();
  void openPendingHomePage();  // the home page put off at start-up, once
  // Runs the exit backup and ends the program, once.
  void finish();
  // Stops the work every window has running beside the window thread and waits until it has
  // given up (at the end of the program).
  void stopAllWork();
  // After a data command: when the data could not be opened again (the staff were told), the
  // program ends at once, with no exit backup of a file that would not open.
  void endUnlessDataOpen(bool dataOpen);

  MdiClientArea* mdi_ = nullptr;
  NavigationBar* nav_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QWidget* client_ = nullptr;
  QLabel* statusParts_[3] = {};
  QTimer* clockTimer_ = nullptr;
  QTimer* reminderTimer_ = nullptr;
  QLabel* busy_[2] = {};
  QList<QAction*> commandActions_;
  QPointer<LoginWindow> login_;
  bool finished_ = false;
  bool homePagePending_ = false;
};

}  // namespace sk
