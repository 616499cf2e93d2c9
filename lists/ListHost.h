#pragma once
// What the list routines need from the main window: its status bar and its two busy
// pictures. The main window installs itself; without it these calls do nothing. The tip
// for an empty category table goes through a hook that the tip window sets.
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace sk::lists {

class ListHost {
 public:
  enum BusyPicture { ListBusy = 1, DetailBusy = 2 };  // 图片框1, 图片框2
  virtual ~ListHost() = default;
  // Part 0 operator, 1 date-time, 2 record count or hint.
  virtual void setStatusText(int part, const QString& text) { (void)part, (void)text; }
  // Shows the 50×50 busy picture centred over `over` and paints it at once.
  virtual void showBusyPicture(BusyPicture which, QWidget* over) { (void)which, (void)over; }
  virtual void hideBusyPicture(BusyPicture which) { (void)which; }
};

// The installed host (a do-nothing one until the main window installs itself).
ListHost& listHost();
// Installs h (not owned); nullptr goes back to the do-nothing host.
void setListHost(ListHost* h);

// ShowOperationTip; set by the tip window's owner. Unset, the tip is dropped.
void setOperationTipHook(std::function<void(const QString&)> hook);
void showOperationTip(const QString& text);

// Lets waiting window messages run during a long fill, user input excepted, so that no
// window can be closed under the fill.
void processPendingMessages();

// For fills that add many rows: lets messages run once a few dozen milliseconds have
// passed, so the window keeps painting without a repaint per row.
class MessagePump {
 public:
  MessagePump();
  void operator()();
  bool due() const;

 private:
  qint64 last_;
};

}  // namespace sk::lists
