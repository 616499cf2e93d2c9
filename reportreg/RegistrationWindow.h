#pragma once
// The registration tool's one window: registers or unregisters the report engine's COM server by
// starting rundll32.exe on the engine's DLL.
#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

namespace sk::reportreg {

class RegistrationWindow : public QWidget {
  Q_OBJECT

 public:
  using ShortPathFunction = std::function<QString(const QString&)>;

  explicit RegistrationWindow(QWidget* parent = nullptr);

  // True when rundll32.exe was started; path may be replaced by its short form.
  bool RegisterComponent(QString& path);
  bool UnregisterComponent(QString& path);

  // The folder a bare file name is looked for in; empty means the process's current directory.
  void setCurrentFolder(const QString& folder) { currentFolder_ = folder; }
  QString currentFolder() const;

  // Replaces ShortPathOf (for tests); an empty function restores it.
  void setShortPathFunction(ShortPathFunction f);

 private:
  bool startRegistration(QString& path, const QString& entryPoint);
  void onRegisterClicked();
  void onUnregisterClicked();

  QPushButton* registerButton_ = nullptr;
  QPushButton* unregisterButton_ = nullptr;
  QString currentFolder_;
  ShortPathFunction shortPathOf_;
};

}  // namespace sk::reportreg
