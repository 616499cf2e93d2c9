/*
 * Reads and writes the shop name at key 名称 of section LOGO in kq_system.ini in the program folder;
 * each call builds a new IniFile for that path.
 */
#include "frame/ShopName.h"

#include "platform/files/IniFile.h"
#include "platform/files/ProgramDir.h"

namespace sk {

namespace {
files::IniFile shopNameFile() { return files::IniFile(files::programPath(QStringLiteral("kq_system.ini"))); }
const QString kSection = QStringLiteral("LOGO");
const QString kKey = QStringLiteral("名称");
}  // namespace

QString ReadShopName() { return shopNameFile().read(kSection, kKey); }

bool WriteShopName(const QString& name) { return shopNameFile().write(kSection, kKey, name); }

}  // namespace sk
