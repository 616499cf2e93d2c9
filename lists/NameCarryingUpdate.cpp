#include "lists/NameCarryingUpdate.h"

#include "platform/db/Connection.h"

namespace sk::lists {

bool RunNameCarryingUpdate(db::Connection& db, const NameCarryingUpdate& u) {
  db::Transaction t(db);
  bool ok = t.isActive() && db.execute(u.sql, u.args);
  if (ok && db.changes() == 0) {
    // Deleted meanwhile: nothing to change, and no rows to rename after it.
    db.setLastError(u.goneText);
    ok = false;
  }
  ok = ok && (u.newName == u.oldName || db.execute(u.carrySql, {u.newName, u.oldName}));
  ok = ok && t.commit();
  if (!ok) {
    // The reason outlives the rollback.
    const QString error = db.lastError();
    t.rollback();
    db.setLastError(error);
  }
  return ok;
}

}  // namespace sk::lists
