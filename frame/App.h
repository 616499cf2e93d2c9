#pragma once
// The program's shared state: one object instead of loose globals. Created at start-up,
// reached through sk::app().
#include "platform/db/Connection.h"
#include "platform/files/IniFile.h"
#include "platform/files/InstanceLock.h"
#include "platform/report/ReportObject.h"
#include "ui/IconCombo.h"

#include <QString>

namespace sk {

class MainWindow;

// Caption of the main window and the program's title.
inline const QString AppTitle = QStringLiteral("澄禾服装销售管理系统(单机版)  No.20180418");
inline const QString AdministratorRole = QStringLiteral("管理员");

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Held while the program runs on its data folder (ClaimDataFolder).
  files::InstanceLock InstanceLock;
  db::Connection DbConnection;
  files::IniFile Settings;  // 配置.ini in the program directory
  QString SettingsIniPath() const { return Settings.path(); }

  QString DatabasePath;  // <program dir>/data.mdb, set by OpenDatabase
  QString BackupFolder;  // initial folder of the backup dialogs ([记忆] 备份路径)
  int PageSize = 100;

  // The report engine of receipts and labels; each print loads its template first.
  report::ReportObject ReportObject;

  // The diary's weather box (the one icon combo box of the program).
  ui::IconCombo DiaryWeatherCombo;

  QString CurrentOperatorName;
  QString CurrentOperatorRole;

  // Set by every OpenMdiChild: true when the window was open already and only activated.
  bool MdiChildWasOpen = false;

  MainWindow* mainWindow = nullptr;

  // Set once the database opened in this run; the exit backup is written only then.
  bool databaseOpenedThisRun = false;

  // Ends the program with exit code 0 once control is back in the event loop. main() also
  // checks programEnding before it enters the loop (start-up may already have ended it).
  void EndProgram();
  bool programEnding = false;
  // Tests keep their event loop: they read programEnding instead.
  bool quitOnEnd = true;
};

// The one App; created by main() (or a test) before anything uses it.
App& app();
bool hasApp();

}  // namespace sk
