#include "lists/ListHost.h"

#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/TipWindow.h"
#include "ui/Busy.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace sk::lists {

namespace {

// The main window of the running program, when there is one.
class MainWindowHost : public ListHost {
 public:
  void setStatusText(int part, const QString& text) override {
    if (MainWindow* m = main()) {
      if (part == 2)
        m->setStatusInfo(text);
      else if (QLabel* l = m->statusPart(part))
        l->setText(text);
    }
  }
  void setListStatusText(QWidget* list, const QString& text) override {
    if (MainWindow* m = main()) m->setStatusInfo(text, list);
  }
  void showBusyPicture(BusyPicture which, QWidget* over) override {
    MainWindow* m = main();
    QLabel* pic = m ? m->busyPicture(int(which)) : nullptr;
    if (!pic || !over) return;
    // Over the window that works, and only while that window is in front: the other windows go
    // on meanwhile and may come in front of it.
    over_[which] = over;
    if (m->mdiArea() && followed_ != m->mdiArea()) {
      followed_ = m->mdiArea();
      QObject::connect(followed_, &QMdiArea::subWindowActivated, m, [this] { followFront(); });
    }
    QWidget* parent = pic->parentWidget() ? pic->parentWidget() : m;
    // A list in a window of its own (a picker, or a window not yet placed in the frame) is
    // not under the main window: go through the screen.
    const QPoint centre = m->isAncestorOf(over) ? over->mapTo(m, over->rect().center())
                                                : m->mapFromGlobal(over->mapToGlobal(over->rect().center()));
    const QPoint inParent = parent == m ? centre : parent->mapFrom(m, centre);
    pic->move(inParent - QPoint(pic->width() / 2, pic->height() / 2));
    pic->raise();
    pic->show();
    pic->repaint();
  }
  void hideBusyPicture(BusyPicture which) override {
    over_[which] = nullptr;
    if (MainWindow* m = main())
      if (QLabel* pic = m->busyPicture(int(which))) pic->hide();
  }

 private:
  static MainWindow* main() { return hasApp() ? app().mainWindow : nullptr; }

  void followFront() {
    MainWindow* m = main();
    if (!m) return;
    const QMdiSubWindow* front = m->mdiArea()->activeSubWindow();
    for (int which : {ListBusy, DetailBusy}) {
      QLabel* pic = m->busyPicture(which);
      const QWidget* over = over_[which];
      if (!pic || !over) continue;
      const QMdiSubWindow* own = nullptr;
      for (const QWidget* w = over; w && !own; w = w->parentWidget()) own = qobject_cast<const QMdiSubWindow*>(w);
      const bool shown = !own || own == front;
      pic->setVisible(shown);
      if (shown) pic->raise();
    }
  }

  QPointer<QWidget> over_[3];
  QPointer<QMdiArea> followed_;
};

MainWindowHost g_default;
ListHost* g_host = nullptr;
std::function<void(const QString&)> g_tip;
}  // namespace

ListHost& listHost() { return g_host ? *g_host : g_default; }
void setListHost(ListHost* h) { g_host = h; }

void setOperationTipHook(std::function<void(const QString&)> hook) { g_tip = std::move(hook); }
void showOperationTip(const QString& text) {
  if (g_tip)
    g_tip(text);
  else
    ShowOperationTip(text);
}

void processPendingMessages() { ui::Busy::passMessages(); }

}  // namespace sk::lists
