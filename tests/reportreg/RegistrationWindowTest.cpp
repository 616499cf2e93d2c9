/*
 * Tests the window that registers and unregisters gregn45.dll by starting rundll32.exe with
 * DllRegisterServer or DllUnregisterServer in the window's current folder. The fixture replaces
 * the process launcher and the prompts with recording ones. Each test then checks the command line
 * started, its working folder and the single message shown. Parameter tables cross file present or
 * absent with start succeeding or failing for both buttons, and decide which paths go to the
 * short-path function. Two plain tests use the real launcher where rundll32.exe is absent, and
 * ShortPathOf off Windows.
 */
#include "reportreg/RegistrationWindow.h"
#include "reportreg/ShortPath.h"

#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace sk::reportreg {
namespace {

using prompts::ScopedPrompts;
using prompts::ScriptedPrompts;
using test::RecordingLauncher;
using test::ScopedLauncher;

// The tests only need a non-empty file at the path. The function returns true only when both bytes
// are written.
bool createFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write("MZ") == 2;
}

// Members are built in declaration order and destroyed in reverse. The scoped launcher and prompts
// are therefore in place before the window exists and stay until after it is gone.
class RegistrationWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window looks for the engine in the temporary folder; show() lets clicks, keys and focus
    // reach its buttons.
    window.setCurrentFolder(dir.path());
    window.show();
  }

  // The lookup is by object name, not by caption.
  QPushButton* button(const char* name) {
    auto* b = window.findChild<QPushButton*>(QString::fromUtf8(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  void addEngineFile() { ASSERT_TRUE(createFile(dir.file("gregn45.dll"))); }

  test::TempProgramDir dir;
  RecordingLauncher launcher;
  ScopedLauncher scopedLauncher{&launcher};
  ScriptedPrompts scripted;
  ScopedPrompts scopedPrompts{&scripted};
  RegistrationWindow window;
};

TEST_F(RegistrationWindowTest, WindowHasItsButtons) {
  EXPECT_EQ(window.size(), QSize(380, 250));
  EXPECT_EQ(button("按钮1")->text(), "注册控件");
  EXPECT_EQ(button("按钮1")->geometry(), QRect(87, 78, 80, 32));
  EXPECT_EQ(button("按钮2")->text(), "反注册控件");
  EXPECT_EQ(button("按钮2")->geometry(), QRect(220, 77, 80, 32));
}

// The check passes if the close hint is set, or if no custom hint replaces the default frame that
// carries it.
TEST_F(RegistrationWindowTest, NoCaptionButTheCloseBox) {
  // An empty title would be published as the program's name; a blank shows nothing.
  EXPECT_FALSE(window.windowTitle().isEmpty());
  EXPECT_TRUE(window.windowTitle().trimmed().isEmpty());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint || !(window.windowFlags() & Qt::CustomizeWindowHint));
  EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(RegistrationWindowTest, EnterPressesTheFocusedButton) {
  addEngineFile();
  // The window must be active for focusWidget() to report the button that setFocus() chose.
  QApplication::setActiveWindow(&window);
  for (const char* name : {"按钮2", "按钮1"}) {
    button(name)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button(name));
    QTest::keyClick(button(name), Qt::Key_Return);
  }
  // Messages come in click order: unregister first, then register.
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"反注册成功！", "注册成功！"}));
}

struct ClickCase {
  const char* name;
  bool filePresent;
  bool startSucceeds;
  const char* button;
  // nullptr: no start is expected, because the file is missing.
  const char* commandLine;  // nullptr: nothing is started
  const char* message;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class RegistrationClickTest : public RegistrationWindowTest, public ::testing::WithParamInterface<ClickCase> {};

// Every case ends in exactly one OK-only message with no title and no icon, whether it succeeded,
// failed to start or found no file.
TEST_P(RegistrationClickTest, StartsCommandAndReports) {
  const ClickCase& c = GetParam();
  if (c.filePresent) addEngineFile();
  launcher.startSucceeds = c.startSucceeds;

  QTest::mouseClick(button(c.button), Qt::LeftButton);

  if (c.commandLine) {
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, "rundll32.exe");
    EXPECT_EQ(launcher.starts[0].commandLine(), QString::fromUtf8(c.commandLine));
    EXPECT_EQ(QDir(launcher.starts[0].workingFolder), QDir(dir.path()));
  } else {
    EXPECT_TRUE(launcher.starts.empty());
  }
  ASSERT_EQ(scripted.records.size(), 1u);
  const auto& r = scripted.records[0];
  EXPECT_EQ(r.kind, prompts::PromptRecord::Kind::Message);
  EXPECT_EQ(r.text, QString::fromUtf8(c.message));
  EXPECT_TRUE(r.title.isEmpty());
  EXPECT_EQ(r.icon, prompts::Icon::None);
  EXPECT_EQ(r.buttons, prompts::Buttons::Ok);
}

// The test name comes from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Table, RegistrationClickTest,
    ::testing::Values(
        ClickCase{"RegisterStarted", true, true, "按钮1", "rundll32.exe gregn45.dll,DllRegisterServer", "注册成功！"},
        ClickCase{"RegisterNotStarted", true, false, "按钮1", "rundll32.exe gregn45.dll,DllRegisterServer", "注册失败"},
        ClickCase{"RegisterNoFile", false, true, "按钮1", nullptr, "注册失败"},
        ClickCase{"RegisterNoFileNoStart", false, false, "按钮1", nullptr, "注册失败"},
        ClickCase{"UnregisterStarted", true, true, "按钮2", "rundll32.exe gregn45.dll,DllUnregisterServer",
                  "反注册成功！"},
        ClickCase{"UnregisterNotStarted", true, false, "按钮2", "rundll32.exe gregn45.dll,DllUnregisterServer",
                  "反注册失败！"},
        ClickCase{"UnregisterNoFile", false, true, "按钮2", nullptr, "反注册失败！"},
        ClickCase{"UnregisterNoFileNoStart", false, false, "按钮2", nullptr, "反注册失败！"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Nothing stops a repeat: each click starts its own command and shows its own message.
TEST_F(RegistrationWindowTest, RegisteringTwiceStartsTwice) {
  addEngineFile();
  QTest::mouseClick(button("按钮1"), Qt::LeftButton);
  QTest::mouseClick(button("按钮1"), Qt::LeftButton);
  EXPECT_EQ(launcher.starts.size(), 2u);
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"注册成功！", "注册成功！"}));
}

// A folder with the engine's name does not count as the file, so nothing is started.
TEST_F(RegistrationWindowTest, FolderNamedLikeTheEngineIsNoFile) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("gregn45.dll"));
  QTest::mouseClick(button("按钮1"), Qt::LeftButton);
  EXPECT_TRUE(launcher.starts.empty());
  EXPECT_EQ(scripted.messageTexts(), QStringList{"注册失败"});
}

// Only a path holding a colon is handed to the short-path function, and the command uses its answer.
struct PathCase {
  const char* name;
  // The folders of the path are created too, so a relative path may hold folders.
  const char* relative;  // file created under the test folder
  bool absolute;         // pass the absolute path instead of the relative one
  bool shortened;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ShortPathRuleTest : public RegistrationWindowTest, public ::testing::WithParamInterface<PathCase> {};

// UnregisterComponent is called directly with an in-out path. It is rewritten only when the
// short-path function was asked, and the command uses whatever that function returned.
TEST_P(ShortPathRuleTest, ReplacesOnlyPathsWithColon) {
  const PathCase& c = GetParam();
  const QString relative = QString::fromUtf8(c.relative);
  ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.file(relative)).path()));
  ASSERT_TRUE(createFile(dir.file(relative)));
  QStringList asked;
  window.setShortPathFunction([&asked](const QString& p) {
    asked << p;
    return QStringLiteral("C:\\SHORT~1\\GREGN45.DLL");
  });

  const QString given = c.absolute ? dir.file(relative) : relative;
  QString path = given;
  ASSERT_TRUE(window.UnregisterComponent(path));

  const QString expected = c.shortened ? QStringLiteral("C:\\SHORT~1\\GREGN45.DLL") : given;
  EXPECT_EQ(path, expected);
  EXPECT_EQ(asked, c.shortened ? QStringList{given} : QStringList{});
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].commandLine(), "rundll32.exe " + expected + ",DllUnregisterServer");
}

// Only the colon decides: a relative "d:/…" is shortened, while an absolute path with no colon is
// not.
INSTANTIATE_TEST_SUITE_P(Table, ShortPathRuleTest,
                         ::testing::Values(PathCase{"BareName", "gregn45.dll", false, false},
                                           PathCase{"RelativeWithBlank", "report engine/gregn45.dll", false, false},
                                           PathCase{"AbsoluteWithoutColon", "gregn45.dll", true, false},
                                           PathCase{"ColonInFolder", "d:/gregn45.dll", false, true},
                                           PathCase{"AbsoluteWithColon", "x:y/gregn45.dll", true, true}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Where there is no rundll32.exe the real launcher cannot start it, so even a present engine file
// ends in the failure message.
TEST(RegistrationWithoutRundll32, ReportsFailure) {
  // No launcher is replaced in this test, so the real one runs; the test only makes sense where
  // rundll32.exe is not on the search path.
  if (!QStandardPaths::findExecutable(QStringLiteral("rundll32.exe")).isEmpty())
    GTEST_SKIP() << "rundll32.exe is present here";
  test::TempProgramDir dir;
  ASSERT_TRUE(createFile(dir.file("gregn45.dll")));
  ScriptedPrompts scripted;
  ScopedPrompts scopedPrompts{&scripted};
  RegistrationWindow window;
  window.setCurrentFolder(dir.path());
  window.show();

  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
  QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮2")), Qt::LeftButton);
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"注册失败", "反注册失败！"}));
}

TEST(ShortPathOf, OffWindowsKeepsThePath) {
#ifdef Q_OS_WIN
  GTEST_SKIP() << "Windows gives real short forms";
#else
  // Off Windows, ShortPathOf returns the path unchanged, even one with blanks.
  EXPECT_EQ(ShortPathOf("C:\\Program Files\\gregn45.dll"), "C:\\Program Files\\gregn45.dll");
#endif
}

}  // namespace
}  // namespace sk::reportreg
