#include "lists/TitleFontDialog.h"

#include "lists/ColourButton.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk::lists {

TitleFontDialog::TitleFontDialog(const TitleFontChoice& start, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("标题字体"));
  setObjectName(QStringLiteral("选择字体对话框"));
  QFont f(start.face);
  f.setPointSizeF(start.pointSize);
  f.setBold(start.bold);
  fonts_ = new QFontDialog(f, this);
  fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  fonts_->setWindowFlags(Qt::Widget);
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
  c.pointSize = f.pointSizeF() > 0 ? f.pointSizeF() : 15;
  c.bold = f.bold();
  c.colour = colour_->colour();
  return c;
}

}  // namespace sk::lists
