#pragma once
// What an editor (goods, supplier, customer, staff) keeps of its saves: the record saved last,
// whose photo is written with it, and the one announcement of it when the editor closes, so
// that the list refreshes and selects that row; and the rule of the number a new record is
// saved under.
#include "platform/text/TypedValues.h"

#include <QString>
#include <QtGlobal>

namespace sk::lists {

class PhotoBox;

// The number a new customer or staff member is saved under stays within what the lists' ID
// column shows whole, and well within the whole numbers the tables have held.
inline constexpr qint64 kLargestRecordId = 999999999;

// The number typed for a new record: it names the record's folder, so a whole number above 0,
// up to kLargestRecordId. The box takes whatever is typed; the save judges it by this rule.
const values::NumberRule& RecordIdRule();
// The number proposed for a new record of table (by its column ID), always a free one: the one
// above `after` (above the largest ID when after is none), or when that one is taken or too
// long, the next free one above it, else the lowest free one. 0 when every number is taken.
qint64 ProposedRecordId(const QString& table, qint64 after = -1);

class EditorSaves {
 public:
  // The record id was written; so is the photo box's picture for it.
  void saved(qint64 id, PhotoBox* photo);
  qint64 lastId() const { return id_; }
  // True on the first close after a save: the editor then announces lastId().
  bool announce();

 private:
  bool any_ = false;
  qint64 id_ = 0;
  bool announced_ = false;
};

}  // namespace sk::lists
