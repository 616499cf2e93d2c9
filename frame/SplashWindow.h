#pragma once
// Shown while the program starts: creates the hidden main window, whose creation runs the
// start-up, and goes away again.
#include <QWidget>

namespace sk {

class MainWindow;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the splash, creates the main window and runs its start-up, then closes the splash.
  // Returns the main window (hidden); app().programEnding tells whether start-up ended the program.
  MainWindow* run();
};

}  // namespace sk
