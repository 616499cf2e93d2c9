// reportreg: registers the report engine with Windows; a tool of its own beside storekeeper.
#include "platform/prompts/ChineseTranslation.h"
#include "reportreg/RegistrationWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sk::prompts::InstallChineseTranslation();
  sk::reportreg::RegistrationWindow window;
  window.show();
  return app.exec();
}
