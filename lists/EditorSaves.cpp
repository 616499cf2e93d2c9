/*
 * Proposes free record numbers and keeps track of an editor's saves. ProposedRecordId tries the
 * number after a given one, or after the largest ID. When that number is taken or out of range, it
 * looks for the next free number, then for the lowest free one from 1. EditorSaves remembers the
 * last ID saved and lets the close announce it once.
 */
#include "lists/EditorSaves.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/PhotoBox.h"

namespace sk::lists {

const values::NumberRule& RecordIdRule() {
  // Whole numbers from 1 to kLargestRecordId, built once and shared.
  static const values::NumberRule rule = values::WholeNumberRule(1, double(kLargestRecordId));
  return rule;
}

qint64 ProposedRecordId(const QString& table, qint64 after) {
  if (!db::isSafeIdentifier(table)) return 0;
  auto& db = app().DbConnection;
  // The first free number from `from` on: the end of the run of taken numbers that starts there.
  auto freeFrom = [&](qint64 from) -> qint64 {
    if (from < 1 || from > kLargestRecordId) return 0;
    if (CountRows(table, QStringLiteral("ID = ?"), {from}) == 0) return from;
    // This finds the lowest taken ID at or above from whose successor is free. With 5, 6, 7 and 9
    // taken and from 5, a is 7 and the result is 8.
    const qint64 next = db.query(QStringLiteral("select a.ID + 1 from %1 a where a.ID >= ? and not exists "
                                                "(select 1 from %1 b where b.ID = a.ID + 1) order by a.ID limit 1")
                                     .arg(table),
                                 {from})
                            .scalar(0)
                            .toLongLong();
    // A run of taken numbers that reaches kLargestRecordId has no free end within range, so 0 is
    // returned.
    return next <= kLargestRecordId ? next : 0;
  };
  // With no after, the largest ID plus one is tried: largest 120 gives 121.
  const qint64 above = (after < 0 ? QueryMaxValue(table, QStringLiteral("ID")) : after) + 1;
  const qint64 id = freeFrom(above);
  // 0 means nothing is free from above onward, so the search starts again from 1 to find the
  // lowest free number.
  return id > 0 ? id : freeFrom(1);
}

void EditorSaves::saved(qint64 id, PhotoBox* photo) {
  any_ = true;
  id_ = id;
  photo->saveRecordPhoto(id);
}

bool EditorSaves::announce() {
  // True only once, and only after at least one save.
  if (!any_ || announced_) return false;
  announced_ = true;
  return true;
}

}  // namespace sk::lists
