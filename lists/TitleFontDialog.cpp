/*
 * Builds a dialog that puts a Qt font dialog, set to act as a plain child widget, above a colour
 * button, starting from a TitleFontChoice and giving one back through choice(). The constructor
 * finds the font dialog's size line edit. choice() takes the number typed there over the font's
 * own size. accept() keeps the dialog open while that size breaks TitleFontSizeRule, checking at
 * the size box when there is one and otherwise at the font list.
 */
#include "lists/TitleFontDialog.h"

#include "lists/ColourButton.h"
#include "lists/PrintSettings.h"
#include "ui/FieldRefusal.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace sk::lists {

TitleFontDialog::TitleFontDialog(const TitleFontChoice& start, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("标题字体"));
  setObjectName(QStringLiteral("选择字体对话框"));
  QFont f(start.face);
  f.setPointSizeF(start.pointSize);
  f.setBold(start.bold);
  fonts_ = new QFontDialog(f, this);
  // With no buttons of its own, only this dialog's OK and Cancel close it; the Qt::Widget flag
  // lets it sit in the layout instead of opening as its own window.
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setWindowFlags(Qt::Widget);
  // The font list's size box is its only box that takes whole numbers.
  for (QLineEdit* e : fonts_->findChildren<QLineEdit*>())
    if (qobject_cast<const QIntValidator*>(e->validator())) sizeBox_ = e;
  colour_ = new ColourButton(this);
  colour_->setObjectName(QStringLiteral("字体颜色"));
  colour_->setColour(start.colour);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(new QLabel(QStringLiteral("颜色:"), this));
  colourRow->addWidget(colour_);
  colourRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
}

TitleFontChoice TitleFontDialog::choice() const {
  const QFont f = fonts_->currentFont();
  TitleFontChoice c;
  c.face = f.family();
  // pointSizeF is -1 for a font sized in pixels, so such a font falls back to 15, the same as
  // TitleFontChoice's default.
  c.pointSize = f.pointSizeF() > 0 ? f.pointSizeF() : 15;
  // Text that parses as a number overrides the font's size, e.g. a typed 15.5 gives 15.5.
  if (sizeBox_)
    if (const std::optional<double> typed = values::ParseTypedNumber(sizeBox_->text())) c.pointSize = *typed;
  c.bold = f.bold();
  c.colour = colour_->colour();
  return c;
}

void TitleFontDialog::accept() {
  const QString field = QStringLiteral("标题字体大小");
  if (sizeBox_) {
    // A refused size leaves the dialog open, with the refusal shown at the box.
    if (!ui::NumberFromField(sizeBox_, field, TitleFontSizeRule())) return;
  } else if (const QString refused = values::CheckNumberValue(field, choice().pointSize, TitleFontSizeRule());
             !refused.isEmpty()) {
    ui::RefuseAtField(fonts_, refused);
    return;
  }
  QDialog::accept();
}

}  // namespace sk::lists
