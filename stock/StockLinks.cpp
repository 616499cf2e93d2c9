/*
 * Each setter replaces its stored function and then emits changed(). stockLinks() returns a single
 * function-local static instance, built on first use.
 */
#include "stock/StockLinks.h"

namespace sk::stock {

void StockLinks::setNewTicketForGoods(NewTicketForGoods f) {
  newTicket_ = std::move(f);
  emit changed();
}

void StockLinks::setShowTicket(ShowTicket f) {
  showTicket_ = std::move(f);
  emit changed();
}

void StockLinks::setPrintLabels(PrintLabels f) {
  printLabels_ = std::move(f);
  emit changed();
}

StockLinks& stockLinks() {
  static StockLinks links;
  return links;
}

}  // namespace sk::stock
