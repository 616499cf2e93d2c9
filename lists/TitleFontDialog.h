#pragma once
// The title font of a printout: face, size, weight and colour, chosen in one dialog.
#include "lists/ListPrintJob.h"

#include <QDialog>

class QFontDialog;
class QLineEdit;

namespace sk::lists {

class ColourButton;

// The font held between choices: size in points.
struct TitleFontChoice {
  QString face = QStringLiteral("宋体");
  double pointSize = 15;
  bool bold = true;
  int colour = 0;  // Windows colour value

  // As the printout takes it: the size in the table's unit (points × 3.3).
  TitleFont forPrint() const { return {face, colour, bold, pointSize * 3.3}; }
};

class TitleFontDialog : public QDialog {
  Q_OBJECT
 public:
  TitleFontDialog(const TitleFontChoice& start, QWidget* parent = nullptr);
  // The size is the one its box shows.
  TitleFontChoice choice() const;
  // The size box of the font list (none where the font dialog has none of its own).
  QLineEdit* sizeBox() const { return sizeBox_; }

  // OK: a size outside what a page prints is refused at the size box.
  void accept() override;

 private:
  QFontDialog* fonts_;
  ColourButton* colour_;
  QLineEdit* sizeBox_ = nullptr;
};

}  // namespace sk::lists
