#pragma once
// The save of a person editor (supplier, staff) that changes one record: the record's update
// and, when the name changed, the rows that hold the old name renamed after it, in one
// transaction: all or none.
#include <QString>
#include <QVariantList>

namespace sk::db {
class Connection;
}

namespace sk::lists {

struct NameCarryingUpdate {
  QString sql;        // the record's update, "… where ID = ?"
  QVariantList args;  // its values, the ID last
  QString goneText;   // the reason when the update finds no record (deleted meanwhile)
  QString carrySql;   // "update T set C = ? where C = ?", given the new name and the old one
  QString newName;
  QString oldName;
};

// False when anything failed (all rolled back); the reason is then the connection's
// lastError(), not the rollback's.
bool RunNameCarryingUpdate(db::Connection& db, const NameCarryingUpdate& update);

}  // namespace sk::lists
