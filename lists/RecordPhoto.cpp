/*
 * Keeps a photo's current bytes, the bytes it opened with and whether it was cleared. From these,
 * save writes the file only for a new picture and removes it only after clear.
 */
#include "lists/RecordPhoto.h"

#include "platform/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sk::lists {

QByteArray RecordPhoto::defaultPhoto() {
  // TODO(photo): the built-in default picture once it is a resource.
  return {};
}

bool RecordPhoto::isDefault(const QByteArray& bytes) { return bytes.isEmpty() || bytes == defaultPhoto(); }

void RecordPhoto::open(const QString& path) {
  const auto read = files::readFile(path);
  // A file that is missing, can't be read or is empty opens as the default picture.
  bytes_ = read && !read->isEmpty() ? *read : defaultPhoto();
  opening_ = bytes_;
  cleared_ = false;
}

void RecordPhoto::set(const QByteArray& bytes) {
  bytes_ = bytes.isEmpty() ? defaultPhoto() : bytes;
  // Choosing a picture after clear cancels the clear unless that picture is the default again.
  cleared_ = cleared_ && isDefault(bytes_);
}

void RecordPhoto::clear() {
  bytes_ = defaultPhoto();
  cleared_ = true;
}

bool RecordPhoto::save(const QString& path) {
  bool ok = true;
  if (isDefault(bytes_)) {
    if (cleared_ && QFile::exists(path)) ok = QFile::remove(path);
  } else if (bytes_ != opening_) {
    ok = QDir().mkpath(QFileInfo(path).absolutePath()) && files::replaceFile(path, bytes_);
  }
  // Only a successful save makes the bytes the new opening ones, so after a failed write the next
  // save tries again.
  if (ok) {
    opening_ = bytes_;
    cleared_ = false;
  }
  return ok;
}

void RecordPhoto::startNewRecord() {
  opening_ = defaultPhoto();
  cleared_ = false;
}

}  // namespace sk::lists
