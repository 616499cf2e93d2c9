#pragma once
// The shop's own name, as the home page sets it: kq_system.ini in the program folder, section
// LOGO, key 名称. A missing file or key is the empty name. Labels print it too.
#include <QString>

namespace sk {

QString ReadShopName();
// False when the file could not be written; the stored name stays then.
bool WriteShopName(const QString& name);

}  // namespace sk
