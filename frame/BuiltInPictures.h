#pragma once
// Pictures the program carries.
#include <QByteArray>

namespace sk {

// Stands for "no photo" in the record editors and detail panes; a photo box holding exactly
// these bytes is never written to a record's folder (JPEG).
QByteArray DefaultPhoto();

// The diary tree's image list (ImageList bytes, 16 × 16): 0 to 4 the weather 睛, 云, 阴, 雨,
// 雪 in the order of the diary's weather box; 5 a closed diary (root, year and month nodes),
// 6 an open one (such a node when selected).
QByteArray DiaryTreeImages();

}  // namespace sk
