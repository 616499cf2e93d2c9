#include "frame/ProgramStart.h"

#include "frame/CommandIcons.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace sk {

void PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("storekeeper"));
  // Without it Qt picks the Japanese face for Chinese text.
  if (QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);
  }
  // The program ends through its own paths (login closed, main window closed, 退出), not when
  // the last window happens to close.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(CommandIcon(QStringLiteral("澄")));
}

}  // namespace sk
