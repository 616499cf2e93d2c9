#pragma once
// The photo of a record being edited (goods, suppliers, customers, staff): the picture's bytes
// as the editor holds them, the photo it opened with, and what a save does with the file.
//  - open(path): the PhotoFile's bytes, or the default picture when there is none;
//  - set(bytes): a picture chosen, dropped or handed back by the photo window;
//  - clear(): the "x": the default picture; the file goes only when the record is saved;
//  - save(path), after the record's own statement succeeded: a picture that is neither the
//    default nor the opening one is written (folder made as needed); a cleared photo's file
//    is removed; otherwise nothing is touched;
//  - startNewRecord(): after an add the editor stays open for the next record, which owns no
//    file yet: the picture stays in the box, and is written for it only if it is still
//    there when it is saved.
#include <QByteArray>
#include <QString>

namespace sk::lists {

class RecordPhoto {
 public:
  // The built-in picture that stands for no photo.
  static QByteArray defaultPhoto();
  static bool isDefault(const QByteArray& bytes);

  void open(const QString& path);
  const QByteArray& bytes() const { return bytes_; }
  const QByteArray& opening() const { return opening_; }
  bool isCleared() const { return cleared_; }
  void set(const QByteArray& bytes);
  void clear();
  // False when the file could not be written or removed (not reported by the editors).
  bool save(const QString& path);
  void startNewRecord();

 private:
  QByteArray opening_;
  QByteArray bytes_;
  bool cleared_ = false;
};

}  // namespace sk::lists
