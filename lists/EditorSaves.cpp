#include "lists/EditorSaves.h"

#include "lists/PhotoBox.h"

namespace sk::lists {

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
