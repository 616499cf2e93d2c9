/*
 * Fixes the settings, database and backup paths under the program directory, marks the database
 * file as in use, and records the newest App as the one that app() returns. EndProgram marks the
 * end and queues a zero exit code.
 */
#include "frame/App.h"

#include "platform/files/FileInUse.h"
#include "platform/files/ProgramDir.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace sk {

namespace {
App* g_app = nullptr;
}

App::App() : Settings(files::programPath("配置.ini")) {
  DatabasePath = files::programPath("data.mdb");
  files::SetFileInUse(DatabasePath);
  BackupFolder = files::programPath("备份");
  g_app = this;
}

App::~App() {
  // Only clears the pointer when it still points here, so destroying an older App leaves a newer
  // one reachable.
  if (g_app == this) g_app = nullptr;
}

void App::EndProgram() {
  programEnding = true;
  // programEnding is set even when no exit is queued, so tests and main() can still read it.
  if (!quitOnEnd || !QCoreApplication::instance()) return;
  // Queued, so that a window closing itself finishes its own handling first.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                            Qt::QueuedConnection);
}

App& app() { return *g_app; }
bool hasApp() { return g_app != nullptr; }

}  // namespace sk
