// storekeeper: the shared state, the splash (which builds the hidden main window and runs the
// start-up), then the one event loop. Every way out ends with exit code 0.
#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/MainWindow.h"
#include "frame/SplashWindow.h"
#include "sales/SalesCommands.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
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
  QApplication::setWindowIcon(sk::CommandIcon(QStringLiteral("澄")));

  sk::App app;
  // The commands of the goods, stock and sales windows join the command table here.
  sk::sales::RegisterSalesTicketCommands();

  auto* splash = new sk::SplashWindow;
  sk::MainWindow* main = splash->run();
  if (!app.programEnding) qapp.exec();
  delete main;
  return 0;
}
