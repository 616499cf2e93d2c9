#include "frame/ProgramStart.h"

#include "frame/CommandIcons.h"
#include "platform/text/ChineseUi.h"
#include "ui/Busy.h"
#include "ui/WheelFocus.h"

#include <QApplication>

namespace sk {

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("storekeeper"));
  // Qt's own buttons and dialogs speak Chinese like the rest of the program.
  text::InstallChineseTranslation();
  text::UseChineseFont();
  // The program ends through its own paths (login closed, main window closed, 退出), not when
  // the last window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(CommandIcon(QStringLiteral("澄")));
  // A box with a list turns with the wheel only while the operator is in it.
  ui::WheelFocus::ensureInstalled();
  // Input is watched from the start: a key held when busy work begins is known by its press.
  ui::Busy::watchInput();
}

}  // namespace sk
