#pragma once
// The short (8.3) form of a path, as rundll32 is handed drive-qualified paths.
#include <QString>

namespace sk::reportreg {

// The short form of path; off Windows, and wherever Windows gives none, the path itself.
QString ShortPathOf(const QString& path);

}  // namespace sk::reportreg
