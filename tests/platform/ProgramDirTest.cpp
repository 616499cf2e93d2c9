/*
 * Checks where programDir points: the executable's folder when STOREKEEPER_HOME is unset, that
 * variable's path when it is set, and a folder given to setProgramDir over both.
 */
#include "platform/files/ProgramDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace sk::files;

TEST(ProgramDir, HomeVariableOverridesTheExecutableFolderAndTestsOverrideBoth) {
  const QByteArray previous = qgetenv("STOREKEEPER_HOME");
  QTemporaryDir home, forTest;
  // An empty setProgramDir clears any folder set earlier, so the environment decides.
  setProgramDir({});

  qunsetenv("STOREKEEPER_HOME");
  EXPECT_EQ(programDir(), QCoreApplication::applicationDirPath());
  qputenv("STOREKEEPER_HOME", home.path().toUtf8());
  EXPECT_EQ(programDir(), home.path());
  EXPECT_EQ(programPath("配置.ini"), home.path() + "/配置.ini");
  setProgramDir(forTest.path());
  EXPECT_EQ(programDir(), forTest.path());

  setProgramDir({});
  // Puts the variable back as it was, unset if it was absent, so later tests see the same
  // environment.
  if (previous.isNull()) qunsetenv("STOREKEEPER_HOME");
  else qputenv("STOREKEEPER_HOME", previous);
}
