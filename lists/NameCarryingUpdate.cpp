#include "lists/NameCarryingUpdate.h"

#include "platform/db/Connection.h"

namespace sk::lists {

bool RunNameCarryingUpdate(db::Connection& db, const NameCarryingUpdate& u) {
  // A failure's reason outlives the rollback: the connection keeps a transaction's first one.
  db::Transaction t(db);
  bool ok = t.isActive() && db.execute(u.sql, u.args);
  if (ok && db.changes() == 0) {
    // Deleted meanwhile: nothing to change, and no rows to rename after it.
    db.setExplainedError(u.goneText);
    ok = false;
  }
  ok = ok && (u.newName == u.oldName || db.execute(u.carrySql, {u.newName, u.oldName}));
  return ok && t.commit();
}

}  // namespace sk::lists
