#pragma once
// Pictures of the toolbar buttons and navigation items, drawn by the program itself.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace sk {

// A rounded tile in the command's colour with the first character of its caption.
QIcon CommandIcon(const QString& caption);
// The busy picture shown over a list while it fills.
QPixmap BusyPicture(int size = 50);

}  // namespace sk
