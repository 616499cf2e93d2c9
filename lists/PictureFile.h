#pragma once
// Picture files that the staff choose or drop for a photo: only local files of a sane size
// that read as a picture are taken, as their bytes unchanged. Anything else is refused with a
// message saying why, and the photo shown stays as it was.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace sk::lists {

inline constexpr qint64 MaxPictureFileBytes = 20LL * 1024 * 1024;

std::optional<QByteArray> ReadPictureFile(QWidget* parent, const QString& path);
// The first of the dropped files.
std::optional<QByteArray> ReadDroppedPicture(QWidget* parent, const QList<QUrl>& urls);

}  // namespace sk::lists
