#include "frame/MainWindow.h"

#include "frame/AboutWindow.h"
#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/CommandTable.h"
#include "frame/DataFolder.h"
#include "frame/Database.h"
#include "frame/LoginWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/NavigationBar.h"
#include "frame/OpenMdiChild.h"
#include "frame/Rights.h"
#include "frame/SharedRoutines.h"
#include "platform/db/BesideWork.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "ui/ActivationDispatcher.h"
#include "ui/AnchorLayout.h"
#include "ui/Busy.h"
#include "ui/HoldingWindow.h"
#include "ui/ShortcutRegistry.h"

#if __has_include("frame/HomePageWindow.h")
#include "frame/HomePageWindow.h"
#define SK_HAVE_HOME_PAGE 1
#else
#define SK_HAVE_HOME_PAGE 0
#endif

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace sk {

namespace {

// Runs a function once, right after the first paint of a window has been delivered.
class PaintWatcher : public QObject {
 public:
  PaintWatcher(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      watched->removeEventFilter(this);
      auto then = std::move(then_);
      then_ = nullptr;
      deleteLater();
      then();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

void whenPainted(QWidget* window, std::function<void()> then) { new PaintWatcher(window, std::move(then)); }

// Frame commands: always there. Every other caption is a command of the command table.
const QStringList kFrameCommands = {
    QStringLiteral("主页"),     QStringLiteral("换操作员"), QStringLiteral("修改密码"), QStringLiteral("备份数据"),
    QStringLiteral("还原数据"), QStringLiteral("数据压缩"), QStringLiteral("清空数据"), QStringLiteral("退出"),
    QStringLiteral("计算器"),   QStringLiteral("万年历"),   QStringLiteral("层叠窗口"), QStringLiteral("横向平铺"),
    QStringLiteral("纵向平铺"), QStringLiteral("关闭全部窗口"), QStringLiteral("关于本软件"), QStringLiteral("使用手册")};

// Commands reserved to administrators from the menu (the navigation bar reserves all).
const QStringList kAdministratorCommands = {QStringLiteral("厂商管理"), QStringLiteral("商品管理")};

const QStringList kDailyGroup = {QStringLiteral("销售管理"), QStringLiteral("积分管理"), QStringLiteral("钱箱管理"),
                                 QStringLiteral("仓库管理"), QStringLiteral("客户管理"), QStringLiteral("厂商管理"),
                                 QStringLiteral("同事管理"), QStringLiteral("商品管理"), QStringLiteral("业务日记"),
                                 QStringLiteral("待办事项"), QStringLiteral("条码打印")};
const QStringList kSystemGroup = {QStringLiteral("换操作员"), QStringLiteral("修改密码"), QStringLiteral("备份数据"),
                                  QStringLiteral("还原数据"), QStringLiteral("数据压缩"), QStringLiteral("清空数据")};

// Toolbar buttons at the odd indexes 1 … 21; separators take the even ones.
const QStringList kToolButtons = {QStringLiteral("主页"),     QStringLiteral("换班"),     QStringLiteral("销售单"),
                                  QStringLiteral("积分兑换"), QStringLiteral("积分转账"), QStringLiteral("登记会员"),
                                  QStringLiteral("钱箱管理"), QStringLiteral("业务日记"), QStringLiteral("待办事项"),
                                  QStringLiteral("计算器"),   QStringLiteral("退出")};

// Captions that name the same command as another one.
QString commandKey(const QString& caption) {
  if (caption == QStringLiteral("换班")) return QStringLiteral("换操作员");
  if (caption == QStringLiteral("登记会员")) return QStringLiteral("客户管理");
  return caption;
}

const char* kCommandProperty = "skCommand";

void centreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainWindow"));
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(1000, 700);
  if (hasApp()) app().mainWindow = this;

  buildMenus();
  buildToolBar();

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("客户区"));
  client_->installEventFilter(this);
  setCentralWidget(client_);
  mdi_ = new MdiClientArea(client_);
  buildNavigationBar();
  buildStatusBar();
  connect(mdi_, &QMdiArea::subWindowActivated, this, &MainWindow::showActiveWindowInfo);

  for (int i = 0; i < 2; ++i) {
    busy_[i] = new QLabel(this);
    busy_[i]->setObjectName(QStringLiteral("图片框%1").arg(i + 1));
    busy_[i]->setFixedSize(50, 50);
    busy_[i]->setPixmap(BusyPicture(50));
    busy_[i]->hide();
  }

  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(QStringLiteral("时钟1"));
  clockTimer_->setInterval(1000);
  connect(clockTimer_, &QTimer::timeout, this, &MainWindow::UpdateStatusClock);
  clockTimer_->start();

  reminderTimer_ = new QTimer(this);
  reminderTimer_->setObjectName(QStringLiteral("时钟2"));
  connect(reminderTimer_, &QTimer::timeout, this, [] { commands().run(ReminderTickCommand); });

  connect(&commands(), &CommandTable::changed, this, &MainWindow::refreshCommandStates);
  refreshCommandStates();

  // The list windows' shortcuts are polled while the frame is the active window.
  ui::ActivationDispatcher::instance().watch(
      this, [] { ui::StartShortcutTimer(0); }, [] { ui::StopShortcutTimer(); });
}

MainWindow::~MainWindow() {
  ui::ActivationDispatcher::instance().unwatch(this);
  if (hasApp() && app().mainWindow == this) app().mainWindow = nullptr;
}

void MainWindow::buildMenus() {
  auto addMenu = [this](const QString& title) {
    QMenu* m = menuBar()->addMenu(title);
    m->setObjectName(title);
    return m;
  };
  auto addItem = [this](QMenu* menu, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(caption);
    a->setProperty(kCommandProperty, caption);
    connect(a, &QAction::triggered, this, [this, caption] { runCommand(caption); });
    commandActions_.append(a);
    return a;
  };

  QMenu* system = addMenu(QStringLiteral("【系统】"));
  addItem(system, QStringLiteral("换操作员"));
  addItem(system, QStringLiteral("修改密码"));
  QAction* settings = system->addAction(QStringLiteral("系统设置"));
  settings->setObjectName(QStringLiteral("系统设置"));
  settings->setVisible(false);
  system->addSeparator();
  QMenu* data = system->addMenu(QStringLiteral("数据操作"));
  data->setObjectName(QStringLiteral("数据操作"));
  for (const QString& c : {QStringLiteral("备份数据"), QStringLiteral("还原数据"), QStringLiteral("数据压缩"),
                           QStringLiteral("清空数据")})
    addItem(data, c);
  system->addSeparator();
  addItem(system, QStringLiteral("退出"));

  QMenu* tools = addMenu(QStringLiteral("【工具】"));
  addItem(tools, QStringLiteral("计算器"));
  addItem(tools, QStringLiteral("万年历"));

  QMenu* reports = addMenu(QStringLiteral("【报表】"));
  QAction* report1 = reports->addAction(QStringLiteral("报表1"));
  report1->setObjectName(QStringLiteral("报表1"));
  reports->menuAction()->setVisible(false);

  QMenu* windows = addMenu(QStringLiteral("【窗口】"));
  for (const QString& c : {QStringLiteral("层叠窗口"), QStringLiteral("横向平铺"), QStringLiteral("纵向平铺"),
                           QStringLiteral("关闭全部窗口")})
    addItem(windows, c);

  QMenu* management = addMenu(QStringLiteral("【管理窗口】"));
  for (const QString& c : {QStringLiteral("主页"), QStringLiteral("销售管理"), QStringLiteral("积分管理"),
                           QStringLiteral("钱箱管理"), QStringLiteral("仓库管理"), QStringLiteral("客户管理"),
                           QStringLiteral("厂商管理"), QStringLiteral("同事管理"), QStringLiteral("商品管理"),
                           QStringLiteral("业务日记"), QStringLiteral("待办事项")})
    addItem(management, c);

  QMenu* others = addMenu(QStringLiteral("【其他窗口】"));
  for (const QString& c : {QStringLiteral("进货单"), QStringLiteral("盘库单"), QStringLiteral("销售单"),
                           QStringLiteral("积分兑换"), QStringLiteral("积分转账"), QStringLiteral("条码打印")})
    addItem(others, c);

  QMenu* about = addMenu(QStringLiteral("【关于】"));
  addItem(about, QStringLiteral("关于本软件"));
  addItem(about, QStringLiteral("使用手册"));
  QAction* site = about->addAction(QStringLiteral("公司网站"));
  site->setObjectName(QStringLiteral("公司网站"));
  site->setVisible(false);
}

void MainWindow::buildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("工具条1"));
  toolBar_->setObjectName(QStringLiteral("工具条1"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(28, 28));
  toolBar_->setFixedHeight(57);
  toolBar_->toggleViewAction()->setVisible(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  for (int i = 0; i < kToolButtons.size(); ++i) {
    const int index = 2 * i + 1;
    toolBar_->addSeparator();
    const QString caption = kToolButtons[i];
    QAction* a = toolBar_->addAction(CommandIcon(caption), caption);
    a->setObjectName(QStringLiteral("工具条1_%1").arg(index));
    a->setProperty(kCommandProperty, caption);
    connect(a, &QAction::triggered, this, [this, index] { toolButtonClicked(index); });
    commandActions_.append(a);
  }
}

void MainWindow::buildNavigationBar() {
  nav_ = new NavigationBar(client_);
  nav_->addGroup(QStringLiteral("日常事务"), kDailyGroup);
  nav_->addGroup(QStringLiteral("系统设置"), kSystemGroup);
  nav_->setGeometry(2, 2, 80, 567);
  connect(nav_, &NavigationBar::itemClicked, this, &MainWindow::navigationItemClicked);
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("状态条1"));
  bar->setSizeGripEnabled(true);
  static const char* names[3] = {"StatusBarOperatorPart", "StatusBarClockPart", "StatusBarInfoPart"};
  for (int i = 0; i < 3; ++i) {
    statusParts_[i] = new QLabel(bar);
    statusParts_[i]->setObjectName(QLatin1String(names[i]));
    statusParts_[i]->setFrameShape(QFrame::Panel);
    statusParts_[i]->setFrameShadow(QFrame::Sunken);
    statusParts_[i]->setContentsMargins(4, 0, 4, 0);
  }
  statusParts_[0]->setFixedWidth(100);
  statusParts_[1]->setFixedWidth(220);
  statusParts_[1]->setText(QStringLiteral("时间"));
  bar->addWidget(statusParts_[0]);
  bar->addWidget(statusParts_[1]);
  bar->addWidget(statusParts_[2], 1);
}

bool MainWindow::startUp() {
  App& a = app();
  // Before anything is written: another copy of the program may be working on the folder.
  if (!ClaimDataFolder(this)) {
    a.EndProgram();
    return false;
  }
  UpdateStatusClock();
  setWindowTitle(AppTitle);
  for (const char* folder : {"备份", "客户", "同事", "商品", "供应商"})
    files::makeFolders(files::programPath(QString::fromUtf8(folder)));

  const QString remembered = a.Settings.read(QStringLiteral("记忆"), QStringLiteral("备份路径"));
  // A folder written relative is the data folder's, wherever the program was started from.
  a.BackupFolder = files::programPath(remembered.trimmed().isEmpty() ? QStringLiteral("备份") : remembered);
  // A page of no rows would make every list unusable.
  a.PageSize = a.Settings.readInt(QStringLiteral("设置"), QStringLiteral("每页记录数"), 100);
  if (a.PageSize < 1) a.PageSize = 100;
  a.Settings.write(QStringLiteral("其他"), QStringLiteral("V"), QStringLiteral("20090101"));

  if (!OpenDatabase(this)) {
    a.EndProgram();
    return false;
  }

  // The bar keeps its width and follows the window's height.
  if (QLayout* l = layout()) l->activate();
  nav_->setGeometry(2, 2, 80, qMax(100, client_->height() - 6));
  placeMdiArea();
  ui::AnchorControl(nav_, true, true, false, true);

  commands().run(ScheduleNextReminderCommand);

  login_ = new LoginWindow(nullptr, {});
  centreOnScreen(login_);
  login_->show();

  // At a large shop the home page's rankings read a million sales lines: it is built once
  // the login window is on the screen, so that window never waits blank for them, and at the
  // latest when this window is shown.
  homePagePending_ = true;
  whenPainted(login_, [this] { QTimer::singleShot(0, this, &MainWindow::openPendingHomePage); });
  return true;
}

void MainWindow::openPendingHomePage() {
  if (!homePagePending_) return;
  homePagePending_ = false;
  openHomePage();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  openPendingHomePage();
}

void MainWindow::placeMdiArea() {
  if (!mdi_ || !nav_) return;
  const QRect n = nav_->geometry();
  // Beside the bar, as high as the bar plus two; on the right the same small gap.
  mdi_->setGeometry(n.width() + 4, n.top(), qMax(0, client_->width() - n.width() - 6), n.height() + 2);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) placeMdiArea();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::UpdateStatusClock() {
  const QDateTime now = QDateTime::currentDateTime();
  statusParts_[1]->setText(FormatDateTime(now) + QLatin1Char(' ') + WeekdayName(now.date()));
}

void MainWindow::setOperatorText(const QString& text) { statusParts_[0]->setText(text); }
namespace {
// What a list last wrote into the status bar, and when (a running count): kept on the list.
constexpr const char* kStatusInfo = "skStatusInfo";
constexpr const char* kStatusOrder = "skStatusOrder";
}  // namespace

void MainWindow::setStatusInfo(const QString& text, QWidget* source) {
  statusParts_[2]->setText(text);
  if (!source) return;
  static qint64 order = 0;
  source->setProperty(kStatusInfo, text);
  source->setProperty(kStatusOrder, ++order);
}

void MainWindow::showActiveWindowInfo(QMdiSubWindow* window) {
  if (!window) return;  // the frame itself went to the background: the part stays
  QString text;
  qint64 latest = 0;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    const qint64 order = w->property(kStatusOrder).toLongLong();
    if (order > latest) {
      latest = order;
      text = w->property(kStatusInfo).toString();
    }
  }
  statusParts_[2]->setText(text);
}
QLabel* MainWindow::statusPart(int part) const { return part >= 0 && part < 3 ? statusParts_[part] : nullptr; }
QLabel* MainWindow::busyPicture(int which) const { return which == 1 || which == 2 ? busy_[which - 1] : nullptr; }

QAction* MainWindow::menuAction(const QString& caption) const {
  for (QAction* a : commandActions_)
    if (a->objectName() == caption) return a;
  return nullptr;
}

bool MainWindow::isCommandAvailable(const QString& caption) const {
  const QString key = commandKey(caption);
  if (key == QStringLiteral("主页")) return SK_HAVE_HOME_PAGE;
  return kFrameCommands.contains(key) || commands().has(key);
}

void MainWindow::refreshCommandStates() {
  for (QAction* a : commandActions_) a->setEnabled(isCommandAvailable(a->property(kCommandProperty).toString()));
  const QStringList* groups[2] = {&kDailyGroup, &kSystemGroup};
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < groups[g]->size(); ++i) nav_->setItemEnabled(g, i, isCommandAvailable(groups[g]->at(i)));
}

bool MainWindow::runCommand(const QString& caption) {
  const QString key = commandKey(caption);
  if (!isCommandAvailable(key)) return false;
  if (kAdministratorCommands.contains(key) && !RequireAdministrator(this)) return true;

  if (key == QStringLiteral("主页")) openHomePage();
  else if (key == QStringLiteral("换操作员") || key == QStringLiteral("修改密码")) openLoginWindow(key);
  else if (key == QStringLiteral("备份数据")) BackupDatabase(this, [this](bool open) { endUnlessDataOpen(open); });
  else if (key == QStringLiteral("还原数据"))
    holdEveryWindow(key, [this] {
      RestoreDatabase(this, [this] { return closeAllWindows(); }, [this](bool open) { endUnlessDataOpen(open); });
    });
  else if (key == QStringLiteral("数据压缩"))
    holdEveryWindow(key, [this] {
      CompactDataFile(this, [this] { return closeAllWindows(); }, [this](bool open) { endUnlessDataOpen(open); });
    });
  else if (key == QStringLiteral("清空数据"))
    holdEveryWindow(key, [this] {
      ClearAllData(this, [this] { return closeAllWindows(); }, [this](bool open) { endUnlessDataOpen(open); });
    });
  else if (key == QStringLiteral("退出")) exitProgram();
  else if (key == QStringLiteral("计算器")) ShellOpen(files::programPath(QStringLiteral("工具箱/计算器.exe")));
  else if (key == QStringLiteral("万年历")) ShellOpen(files::programPath(QStringLiteral("工具箱/万年历.exe")));
  else if (key == QStringLiteral("层叠窗口")) cascadeChildren();
  else if (key == QStringLiteral("横向平铺")) tileChildrenHorizontally();
  else if (key == QStringLiteral("纵向平铺")) tileChildrenVertically();
  else if (key == QStringLiteral("关闭全部窗口")) closeAllMdiChildren();
  else if (key == QStringLiteral("关于本软件")) {
    AboutWindow about;
    about.exec();
  } else if (key == QStringLiteral("使用手册")) {
    // Shown without a function.
  } else {
    commands().run(key);
  }
  return true;
}

void MainWindow::navigationItemClicked(int group, int item) {
  if (!RequireAdministrator(this)) return;
  const QStringList& items = group == 0 ? kDailyGroup : kSystemGroup;
  if (group < 0 || group > 1 || item < 0 || item >= items.size()) return;
  runCommand(items[item]);
}

void MainWindow::toolButtonClicked(int index) {
  if (index < 1 || index > 2 * kToolButtons.size() - 1 || index % 2 == 0) return;
  runCommand(kToolButtons[(index - 1) / 2]);
}

void MainWindow::openHomePage() {
#if SK_HAVE_HOME_PAGE
  OpenMdiChild<HomePageWindow>();
#endif
}

LoginWindow* MainWindow::openLoginWindow(const QString& tag) {
  // One login window at a time, in the mode of the command that opened it.
  if (login_) login_->close();
  login_ = new LoginWindow(this, tag);
  centreOnScreen(login_);  // as at start-up, not at the owner's corner
  login_->show();
  login_->activateWindow();
  return login_;
}

void MainWindow::closeAllMdiChildren() { mdi_->closeAllSubWindows(); }

bool MainWindow::closeAllWindows() {
  // The windows on top first (a till or document owned by this window or by a list in it), then
  // the management windows, each closed as its close box would: one that asks may stay open.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    if (w != this && w->isVisible() && (type == Qt::Window || type == Qt::Dialog)) windows << w;
  }
  for (const QPointer<QWidget>& w : std::as_const(windows))
    if (w && w->isVisible() && !w->close()) return false;
  QList<QPointer<QMdiSubWindow>> children;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) children << sub;
  for (const QPointer<QMdiSubWindow>& sub : std::as_const(children))
    if (sub && !sub->close()) return false;
  return true;
}


namespace {
QList<QMdiSubWindow*> arrangeable(QMdiArea* area) {
  // Arranged from the area's top left: an area scrolled away scrolls back first, or its
  // scroll bars would go on offering the room it was scrolled over.
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  QList<QMdiSubWindow*> list;
  for (QMdiSubWindow* s : area->subWindowList(QMdiArea::StackingOrder))
    if (s->isVisible() && !s->isMinimized()) {
      if (s->isMaximized()) s->showNormal();
      list.append(s);
    }
  return list;
}

// No child is tiled below the size its controls need to keep clear of each other: the area
// scrolls to the ones that do not fit.
QSize smallest(const QMdiSubWindow* sub) {
  QSize size = sub->minimumSize().expandedTo(sub->minimumSizeHint());
  if (const QWidget* w = sub->widget()) {
    const QSize frame = sub->size() - w->size();
    size = size.expandedTo(w->minimumSize().expandedTo(w->minimumSizeHint()) + frame);
  }
  return size;
}
}  // namespace

// Each child keeps its size and moves one title bar down and right of the one below it; a
// child whose title bar would leave the area starts the next run at the top left again.
void MainWindow::cascadeChildren() {
  const QList<QMdiSubWindow*> subs = arrangeable(mdi_);
  if (subs.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  const QWidget* first = subs.first()->widget();
  const int step = qMax(first ? first->mapTo(subs.first(), QPoint()).y() : 0, 20);
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    if (n > 0 && n * step + step > area.height()) n = 0;
    sub->move(n * step, n * step);
    ++n;
  }
}

void MainWindow::tileChildrenHorizontally() { tileChildren(Qt::Vertical); }
void MainWindow::tileChildrenVertically() { tileChildren(Qt::Horizontal); }

// The children side by side along one axis, each with an equal share of the area's length and
// its whole breadth, but none below its minimum; the area scrolls to those that do not fit,
// and the breadth leaves room for the scroll bar that then stands across it.
void MainWindow::tileChildren(Qt::Orientation along) {
  const QList<QMdiSubWindow*> subs = arrangeable(mdi_);
  if (subs.isEmpty()) return;
  const bool down = along == Qt::Vertical;
  auto length = [down](const QSize& s) { return down ? s.height() : s.width(); };
  auto breadth = [down](const QSize& s) { return down ? s.width() : s.height(); };
  const QSize full = mdi_->contentsRect().size();
  const int bar = mdi_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mdi_);
  QList<QSize> least;
  int widest = 0;
  for (QMdiSubWindow* sub : subs) {
    least << smallest(sub);
    widest = qMax(widest, breadth(least.last()));
  }
  const int room = length(full) - (widest > breadth(full) ? bar : 0);
  const int share = room / int(subs.size());
  int total = 0;
  for (const QSize& s : least) total += qMax(share, length(s));
  const int across = breadth(full) - (total > room ? bar : 0);
  int at = 0;
  for (int i = 0; i < subs.size(); ++i) {
    const int l = qMax(share, length(least[i]));
    const int b = qMax(across, breadth(least[i]));
    subs[i]->setGeometry(down ? QRect(0, at, b, l) : QRect(at, 0, l, b));
    at += l;
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // (A window's work inside this one has been stopped and has given up before the close comes
  // here.) Work of the other windows stops too; then the connection is closed, the last one to
  // the file, so the file stands complete on its own for the backup and no journal is left.
  stopAllWork();
  auto& db = app().DbConnection;
  if (db.isOpen()) db.close();
  event->accept();
  finish();
}

void MainWindow::exitProgram() { finish(); }

void MainWindow::stopAllWork() { ui::Busy::stopAll(); }

void MainWindow::holdEveryWindow(const QString& command, std::function<void()> run) {
  if (!ui::Busy::active()) {
    run();
    return;
  }
  // The data file is replaced only once no other work reads it: every window waits meanwhile.
  QPointer<ui::HoldingWindow> holding =
      new ui::HoldingWindow(this, QStringLiteral("正在等待其他操作结束，然后%1……").arg(command));
  ui::Busy::whenIdle([self = QPointer<MainWindow>(this), holding, run = std::move(run)] {
    delete holding.data();
    // The program ended meanwhile (its window closed, the work stopped): nothing is replaced.
    if (self && !self->finished_) run();
  });
}

void MainWindow::endUnlessDataOpen(bool dataOpen) {
  if (dataOpen || finished_) return;
  finished_ = true;
  clockTimer_->stop();
  reminderTimer_->stop();
  if (login_) login_->hide();
  hide();
  app().EndProgram();
}

void MainWindow::finish() {
  if (finished_) return;
  finished_ = true;
  clockTimer_->stop();
  reminderTimer_->stop();
  if (login_) login_->hide();
  hide();
  // Work still running for any window gives up first: the backup holds what it left.
  stopAllWork();
  AutoBackupOnExit();
  app().EndProgram();
}

}  // namespace sk
