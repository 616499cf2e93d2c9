/*
 * One shared TicketLinks holds the customer and staff pickers and the window-closed callback; each
 * setter stores its function and emits changed.
 */
#include "sales/TicketLinks.h"

namespace sk::sales {

void TicketLinks::setCustomerPicker(Picker f) {
  customer_ = std::move(f);
  emit changed();
}

void TicketLinks::setStaffPicker(Picker f) {
  staff_ = std::move(f);
  emit changed();
}

void TicketLinks::setTicketWindowClosed(std::function<void()> f) {
  closed_ = std::move(f);
  emit changed();
}

TicketLinks& ticketLinks() {
  // Built on first call; every caller gets this same object.
  static TicketLinks links;
  return links;
}

}  // namespace sk::sales
