#pragma once
// The program's texts and Qt's own (standard buttons, file and print dialogs, their messages)
// in Chinese: the zh_CN locale, Qt's Chinese catalogue and a simplified-Chinese face.
#include <QString>

namespace sk::text {

// Sets the zh_CN locale and installs Qt's Chinese catalogue (qtbase_zh_CN) on the running
// application. False when the catalogue is missing; Qt's texts then stay English.
bool InstallChineseTranslation();
// Where the catalogue is looked for.
QString qtTranslationsFolder();
// Makes "Noto Sans CJK SC" the application font where it is installed: without it Qt picks
// the Japanese face for Chinese text.
void UseChineseFont();

}  // namespace sk::text
