#include "lists/EditorSaves.h"

#include "lists/PhotoBox.h"

namespace sk::lists {

const values::NumberRule& RecordIdRule() {
  static const values::NumberRule rule = [] {
    values::NumberRule r;
    r.whole = true;
    r.nonZero = true;
    r.min = 0;
    return r;
  }();
  return rule;
}

void EditorSaves::saved(qint64 id, PhotoBox* photo) {
  any_ = true;
  id_ = id;
  photo->saveRecordPhoto(id);
}

bool EditorSaves::announce() {
  if (!any_ || announced_) return false;
  announced_ = true;
  return true;
}

}  // namespace sk::lists
