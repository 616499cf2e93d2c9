#pragma once
// A window laid out by hand at its designed size, with no Qt layout to ask. It reports that size
// as its size hint, so arranging, restoring or attaching it as an MDI child never shrinks it
// to a bare title bar. Management windows derive from it and give their form's size.
#include <QWidget>

namespace sk::ui {

class FormWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FormWidget(const QSize& formSize, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

  QSize formSize() const { return formSize_; }
  QSize sizeHint() const override { return formSize_; }
  // Large enough to keep a window recognisable, and no smaller than its anchored controls need
  // to keep clear of each other: tiling gives it no less, the MDI area scrolls instead.
  QSize minimumSizeHint() const override;

 private:
  QSize formSize_;
};

}  // namespace sk::ui
