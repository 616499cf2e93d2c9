#include "reportreg/RegistrationWindow.h"

#include "platform/files/Launcher.h"
#include "platform/prompts/Prompts.h"
#include "reportreg/ShortPath.h"
#include "ui/EnterKey.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace sk::reportreg {

namespace {
const QString kEngineFile = QStringLiteral("gregn45.dll");
}

RegistrationWindow::RegistrationWindow(QWidget* parent) : QWidget(parent), shortPathOf_(ShortPathOf) {
  setObjectName(QStringLiteral("RegistrationWindow"));
  // No caption, but the close box stays. Qt publishes the program's name for an empty title,
  // so the title is one blank, which shows as nothing.
  setWindowTitle(QStringLiteral(" "));
  resize(380, 250);

  registerButton_ = new QPushButton(QStringLiteral("注册控件"), this);
  registerButton_->setObjectName(QStringLiteral("按钮1"));
  registerButton_->setGeometry(87, 78, 80, 32);
  connect(registerButton_, &QPushButton::clicked, this, &RegistrationWindow::onRegisterClicked);

  unregisterButton_ = new QPushButton(QStringLiteral("反注册控件"), this);
  unregisterButton_->setObjectName(QStringLiteral("按钮2"));
  unregisterButton_->setGeometry(220, 77, 80, 32);
  connect(unregisterButton_, &QPushButton::clicked, this, &RegistrationWindow::onUnregisterClicked);
  ui::SetDefaultButton(this, nullptr);  // Enter presses the focused button
}

QString RegistrationWindow::currentFolder() const {
  return currentFolder_.isEmpty() ? QDir::currentPath() : currentFolder_;
}

void RegistrationWindow::setShortPathFunction(ShortPathFunction f) {
  shortPathOf_ = f ? std::move(f) : ShortPathFunction(ShortPathOf);
}

bool RegistrationWindow::RegisterComponent(QString& path) {
  return startRegistration(path, QStringLiteral("DllRegisterServer"));
}

bool RegistrationWindow::UnregisterComponent(QString& path) {
  return startRegistration(path, QStringLiteral("DllUnregisterServer"));
}

bool RegistrationWindow::startRegistration(QString& path, const QString& entryPoint) {
  const QString folder = currentFolder();
  if (!QFileInfo(QDir(folder), path).isFile()) return false;
  // A drive-qualified path may hold blanks, which rundll32 would split at.
  if (path.contains(QLatin1Char(':'))) path = shortPathOf_(path);
  // The DLL and its entry point travel as one argument, never through a shell; rundll32 starts in
  // the folder the file was found in, so a bare name means the same file there.
  return files::launcher().start(QStringLiteral("rundll32.exe"), {path + QLatin1Char(',') + entryPoint}, folder);
}

void RegistrationWindow::onRegisterClicked() {
  QString path = kEngineFile;
  const bool started = RegisterComponent(path);
  prompts::prompts().message(this, started ? QStringLiteral("注册成功！") : QStringLiteral("注册失败"), QString(),
                             prompts::Icon::None, prompts::Buttons::Ok);
}

void RegistrationWindow::onUnregisterClicked() {
  QString path = kEngineFile;
  const bool started = UnregisterComponent(path);
  prompts::prompts().message(this, started ? QStringLiteral("反注册成功！") : QStringLiteral("反注册失败！"),
                             QString(), prompts::Icon::None, prompts::Buttons::Ok);
}

}  // namespace sk::reportreg
