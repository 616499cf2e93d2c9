#pragma once
// "关于": the program's name and what it is for.
#include <QDialog>

namespace sk {

class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace sk
