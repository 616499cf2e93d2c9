#pragma once
// One of the main window's busy pictures over a widget while its busy work runs. Held by the
// work's continuation, which the window thread lets go whether or not it ran: the picture goes
// when the result is put in (hide()), or when the work was stopped and the continuation dropped;
// with stillOurs, only while that says the picture is still this work's (no later fill of the
// same list has shown it since).
#include "lists/ListHost.h"

#include <functional>
#include <utility>

namespace sk::lists {

class BusyPictureShown {
 public:
  BusyPictureShown(ListHost::BusyPicture which, QWidget* over, std::function<bool()> stillOurs = {})
      : which_(which), stillOurs_(std::move(stillOurs)) {
    listHost().showBusyPicture(which, over);
  }
  ~BusyPictureShown() { hide(); }
  BusyPictureShown(const BusyPictureShown&) = delete;
  BusyPictureShown& operator=(const BusyPictureShown&) = delete;

  void hide() {
    if (!shown_) return;
    shown_ = false;
    if (!stillOurs_ || stillOurs_()) listHost().hideBusyPicture(which_);
  }

 private:
  ListHost::BusyPicture which_;
  std::function<bool()> stillOurs_;
  bool shown_ = true;
};

}  // namespace sk::lists
