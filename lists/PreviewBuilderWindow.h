#pragma once
// The notice shown while a list printout is being built.
#include <QLabel>

namespace sk::lists {

class PreviewBuilderWindow : public QLabel {
  Q_OBJECT
 public:
  explicit PreviewBuilderWindow(QWidget* parent = nullptr);
  // Shows the notice and paints it at once: the build that follows keeps the loop busy.
  void showNotice();
};

}  // namespace sk::lists
