#pragma once
// A colour picker: a button showing its colour, which a click lets the operator change.
// Colours are Windows colour values (red in the low byte).
#include <QPushButton>

namespace sk::lists {

class ColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ColourButton(QWidget* parent = nullptr);
  int colour() const { return colour_; }
  void setColour(int colour);

  static QColor toQColor(int colour);
  static int fromQColor(const QColor& c);

 private:
  void choose();
  int colour_ = 0xFFFFFF;
};

}  // namespace sk::lists
