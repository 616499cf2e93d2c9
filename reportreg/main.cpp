// reportreg: registers the report engine with Windows; a tool of its own beside storekeeper.
#include "platform/text/ChineseUi.h"
#include "reportreg/RegistrationWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  sk::text::InstallChineseTranslation();
  sk::text::UseChineseFont();
  sk::reportreg::RegistrationWindow window;
  window.show();
  return app.exec();
}
