#include "frame/OpenMdiChild.h"

#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/NavigationBar.h"
#include "ui/Busy.h"

#include <QMdiSubWindow>

namespace sk {

namespace {
QMdiSubWindow* findSub(const std::function<bool(QWidget*)>& isIt) {
  if (!hasApp() || !app().mainWindow) return nullptr;
  for (QMdiSubWindow* sub : app().mainWindow->mdiArea()->subWindowList())
    if (sub->widget() && isIt(sub->widget())) return sub;
  return nullptr;
}
}  // namespace

QWidget* FindMdiChild(const std::function<bool(QWidget*)>& isIt) {
  QMdiSubWindow* sub = findSub(isIt);
  return sub ? sub->widget() : nullptr;
}

QWidget* OpenMdiChild(const std::function<bool(QWidget*)>& isIt, const std::function<QWidget*()>& create) {
  if (!hasApp() || !app().mainWindow) return nullptr;
  MainWindow* main = app().mainWindow;
  // The frame is busy while the window is made: input to it meanwhile is dropped, and a window
  // beside it (the login window at start-up) takes what is typed into it.
  const ui::Busy opening(main);
  QMdiSubWindow* sub = findSub(isIt);
  if (sub) {
    main->mdiArea()->setActiveSubWindow(sub);
    app().MdiChildWasOpen = true;
  } else {
    QWidget* w = create();
    if (!w) return nullptr;
    w->hide();
    w->setAttribute(Qt::WA_DeleteOnClose);
    sub = main->mdiArea()->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon());
    // Sized from the frame and the navigation bar; attaching fits it into the MDI area, so a
    // new window never hangs out under scroll bars.
    const QWidget* nav = main->navigationBar();
    const QSize room = main->mdiArea()->contentsRect().size();
    sub->setGeometry(0, 0, qMin(main->width() - nav->width(), room.width()), qMin(nav->height() + 30, room.height()));
    app().MdiChildWasOpen = false;
  }
  ui::Busy::passMessages();
  sub->widget()->show();
  // Opening a minimised window brings it back (maximised again when it was).
  if (sub->isMinimized()) sub->setWindowState(sub->windowState() & ~Qt::WindowMinimized);
  sub->show();
  main->mdiArea()->setActiveSubWindow(sub);
  return sub->widget();
}

}  // namespace sk
