#pragma once
// Qt's own texts (standard buttons, file and print dialogs, their messages) in Chinese: the
// program runs in the zh_CN locale with Qt's translation catalogue installed.
#include <QString>

namespace sk::prompts {

// Sets the zh_CN locale and installs Qt's Chinese catalogue (qtbase_zh_CN) on the running
// application. False when the catalogue is missing; Qt's texts then stay English.
bool InstallChineseTranslation();
// Where the catalogue is looked for.
QString qtTranslationsFolder();

}  // namespace sk::prompts
