#pragma once
// Window activation for the windows that take keys while they are in front. Qt tells the new
// window first and the old one afterwards; here the old window's "deactivated" always runs
// before the new window's "activated", so a window giving up its keys has done so before the
// next one takes them. An MDI child counts as active while it is the current child of an
// active frame.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace sk::ui {

class ActivationDispatcher : public QObject {
  Q_OBJECT
 public:
  static ActivationDispatcher& instance();

  // Calls activated() when w becomes active and deactivated() when it stops being active.
  // Watching a window that is already active calls activated() at once.
  void watch(QWidget* w, std::function<void()> activated, std::function<void()> deactivated);
  void unwatch(QWidget* w);
  bool isActive(const QWidget* w) const;

  // Compares the active windows with the last known ones and runs the handlers.
  void refresh();
  void scheduleRefresh(bool now);

 private:
  ActivationDispatcher();
  static bool effectivelyActive(QWidget* w);
  void connectMdiAreas(QWidget* w);

  struct Watched {
    QPointer<QWidget> widget;
    std::function<void()> activated;
    std::function<void()> deactivated;
    bool active = false;
    int order = 0;  // activation order, so deactivation runs inner windows first
  };
  QList<Watched> watched_;
  QList<QPointer<QObject>> areas_;
  bool refreshing_ = false;
  bool again_ = false;
  bool posted_ = false;
  int nextOrder_ = 0;
};

}  // namespace sk::ui
