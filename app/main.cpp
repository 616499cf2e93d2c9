// storekeeper: the shared state, the splash (which builds the hidden main window and runs the
// start-up), then the one event loop. Every way out ends with exit code 0.
#include "app/ShopCommands.h"
#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/ProgramStart.h"
#include "frame/SplashWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  sk::PrepareApplication();

  sk::App app;
  // The commands of the goods, stock and sales windows join the command table here.
  sk::RegisterShopCommands();

  auto* splash = new sk::SplashWindow;
  sk::MainWindow* main = splash->run();
  if (!app.programEnding) qapp.exec();
  delete main;
  return 0;
}
