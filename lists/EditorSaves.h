#pragma once
// What an editor (goods, supplier, customer, staff) keeps of its saves: the record saved last,
// whose photo is written with it, and the one announcement of it when the editor closes, so
// that the list refreshes and selects that row; and the rule of the number a new record is
// saved under.
#include "platform/text/TypedValues.h"

#include <QtGlobal>

namespace sk::lists {

class PhotoBox;

// The number typed for a new record: it names the record's folder, so a whole number above 0.
const values::NumberRule& RecordIdRule();

class EditorSaves {
 public:
  // The record id was written; so is the photo box's picture for it.
  void saved(qint64 id, PhotoBox* photo);
  bool any() const { return any_; }
  qint64 lastId() const { return id_; }
  // True on the first close after a save: the editor then announces lastId().
  bool announce();

 private:
  bool any_ = false;
  qint64 id_ = 0;
  bool announced_ = false;
};

}  // namespace sk::lists
