#pragma once
// Pictures of the toolbar buttons and navigation items, drawn by the program itself.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace sk {

// A rounded tile in the command's colour with the first character of its caption.
QIcon CommandIcon(const QString& caption);
// The same tile in a colour of the caller's (tree nodes and row marks of the windows).
QIcon CommandIcon(const QString& caption, const QColor& colour);
// The busy picture shown over a list while it fills.
QPixmap BusyPicture(int size = 50);

}  // namespace sk
