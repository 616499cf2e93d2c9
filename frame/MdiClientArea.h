#pragma once
// The MDI area of the main window: white, with the background picture in its middle.
#include <QMdiArea>
#include <QPixmap>

namespace sk {

class MdiClientArea : public QMdiArea {
  Q_OBJECT
 public:
  explicit MdiClientArea(QWidget* parent = nullptr);

  // bj.bmp of the program directory, else the one the program carries.
  void loadBackground();
  const QPixmap& backgroundPicture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace sk
