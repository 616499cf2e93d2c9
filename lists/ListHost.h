#pragma once
// What the list routines need from the main window: its status bar and its two busy
// pictures. By default they go to the running program's main window (nothing when there is
// none); tests may install a host of their own. The tip for an empty category table goes to
// the tip window unless a hook is set.
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace sk::lists {

class ListHost {
 public:
  enum BusyPicture { ListBusy = 1, DetailBusy = 2 };  // 图片框1, 图片框2
  virtual ~ListHost() = default;
  // Status bar fields: 0 the operator, 1 the date-time, 2 a record count or hint.
  virtual void setStatusText(int part, const QString& text) { (void)part, (void)text; }
  // Part 2 written for a list: the main window shows it again when the list's window becomes
  // active again.
  virtual void setListStatusText(QWidget* list, const QString& text) { (void)list, setStatusText(2, text); }
  // Shows the 50×50 busy picture centred over `over` and paints it at once.
  virtual void showBusyPicture(BusyPicture which, QWidget* over) { (void)which, (void)over; }
  virtual void hideBusyPicture(BusyPicture which) { (void)which; }
};

// The installed host, else the one that reaches app().mainWindow.
ListHost& listHost();
// Installs h (not owned); nullptr goes back to the main window's.
void setListHost(ListHost* h);

// Replaces ShowOperationTip (tests); an empty hook goes back to the tip window.
void setOperationTipHook(std::function<void(const QString&)> hook);
void showOperationTip(const QString& text);

// Lets waiting window messages run once, input held back.
void processPendingMessages();

}  // namespace sk::lists
