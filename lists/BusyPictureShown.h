#pragma once
// One of the main window's busy pictures over a widget while its busy work runs. Held by the
// work's continuation, which the window thread lets go whether or not it ran: the picture goes
// when the result is put in (hide()), or when the work was stopped and the continuation dropped.
#include "lists/ListHost.h"

namespace sk::lists {

class BusyPictureShown {
 public:
  BusyPictureShown(ListHost::BusyPicture which, QWidget* over) : which_(which) {
    listHost().showBusyPicture(which, over);
  }
  ~BusyPictureShown() { hide(); }
  BusyPictureShown(const BusyPictureShown&) = delete;
  BusyPictureShown& operator=(const BusyPictureShown&) = delete;

  void hide() {
    if (!shown_) return;
    shown_ = false;
    listHost().hideBusyPicture(which_);
  }

 private:
  ListHost::BusyPicture which_;
  bool shown_ = true;
};

}  // namespace sk::lists
