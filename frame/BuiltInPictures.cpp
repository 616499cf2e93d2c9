/*
 * Reads pictures from the compiled "frame" resource, registering it once on first use. Each public
 * function keeps its result in a function-local static, so the reading happens only on the first
 * call.
 */
#include "frame/BuiltInPictures.h"

#include "ui/ImageList.h"

#include <QFile>

// Kept outside namespace sk because Qt's Q_INIT_RESOURCE cannot be used inside a namespace.
static void initPictureResources() { Q_INIT_RESOURCE(frame); }

namespace sk {

namespace {
QByteArray resource(const QString& name) {
  // The static's initialiser runs the registration exactly once, before the first read.
  static const bool registered = (initPictureResources(), true);
  Q_UNUSED(registered);
  QFile f(QStringLiteral(":/frame/") + name);
  // A missing or unreadable resource gives empty bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QByteArray DefaultPhoto() {
  static const QByteArray bytes = resource(QStringLiteral("photo.jpg"));
  return bytes;
}

QByteArray DiaryTreeImages() {
  static const QByteArray bytes = [] {
    ui::ImageList list;
    list.Create(16, 16);
    list.AddPicture(resource(QStringLiteral("diary.png")));  // the corner is transparent already
    // Saved before Destroy frees the list.
    QByteArray saved = list.SaveBytes();
    list.Destroy();
    return saved;
  }();
  return bytes;
}

}  // namespace sk
