// Test main: a QApplication only when tests run (listing them needs no display).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "platform/report/ReportObject.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test may reach a real printer or open a print dialog: by default the machine has none.
  static sk::report::PrintRedirect noPrinter;
  sk::report::setPrintRedirect(&noPrinter);
  // Busy work reads the time of the input the tests queue.
  sk::ui::Busy::setWindowSystemClock([] { return quint32(sk::test::queued::now()); });
  // Long work is waited for where it starts, so that a test sees its result as the next step
  // whatever the machine's speed; tests of the work itself let it end later (WorkEndsLater).
  sk::ui::Busy::setMoment(-1);
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!listing) app = std::make_unique<QApplication>(argc, argv);
  if (app) sk::ui::Busy::watchInput();
  return RUN_ALL_TESTS();
}
