#pragma once
// A program directory with the App and scripted prompts, for the database file commands.
#include "frame/App.h"
#include "frame/Database.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempProgramDir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace sk::test {

class DatabaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(home.file("备份"));
    app = std::make_unique<App>();
    app->CurrentOperatorRole = "管理员";
  }
  void TearDown() override { app.reset(); }

  bool open() { return OpenDatabase(nullptr); }
  // The data commands run with no window; what each told when it ended: whether the data are
  // open (nothing: it never told).
  static std::optional<bool> told(const std::function<void(DataCommandDone)>& command) {
    std::optional<bool> dataOpen;
    command([&dataOpen](bool open) { dataOpen = open; });
    return dataOpen;
  }
  std::optional<bool> backupCommand() {
    return told([](DataCommandDone done) { BackupDatabase(nullptr, std::move(done)); });
  }
  std::optional<bool> restoreCommand() {
    return told([](DataCommandDone done) { RestoreDatabase(nullptr, {}, std::move(done)); });
  }
  std::optional<bool> compactCommand() {
    return told([](DataCommandDone done) { CompactDataFile(nullptr, {}, std::move(done)); });
  }
  std::optional<bool> clearCommand(const std::function<bool()>& closeAllWindows = {}) {
    return told([&](DataCommandDone done) { ClearAllData(nullptr, closeAllWindows, std::move(done)); });
  }
  long long count(const QString& table) {
    return app->DbConnection.query("SELECT count(*) FROM " + table).scalar(0).toLongLong();
  }
  QByteArray fileBytes(const QString& path) { return files::readFile(path).value_or(QByteArray()); }
  // Title, icon and buttons of each message; file dialogs by their kind.
  QStringList shown() const {
    QStringList out;
    for (const auto& r : scripted.records) {
      if (r.kind != prompts::PromptRecord::Kind::Message) {
        out << (r.kind == prompts::PromptRecord::Kind::OpenFile ? "OpenFile" : "SaveFile");
        continue;
      }
      const char* icon = r.icon == prompts::Icon::Exclamation ? "Exclamation"
                         : r.icon == prompts::Icon::Information ? "Information"
                         : r.icon == prompts::Icon::Question    ? "Question"
                                                                : "Other";
      // A Yes/No question carries the answer that Enter gives.
      const QString buttons = r.buttons != prompts::Buttons::YesNo                     ? "Ok"
                              : r.defaultButton == prompts::DefaultButton::Second ? "YesNo=No"
                                                                                  : "YesNo=Yes";
      out << QString("%1|%2|%3").arg(r.title, icon, buttons);
    }
    return out;
  }

  test::TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
};

}  // namespace sk::test
