/*
 * Builds two group boxes at the same place: a picture frame with a sunken backing, the picture and
 * four captions, and a text frame with a read-only editor. Only the frame matching the mode given
 * at construction is shown. UpdateFilePreview passes existing files to the picture or text
 * routine, and each routine records the file it shows; resizeEvent stretches the frames to the
 * pane's width. Any mode other than 1 or 2 shows neither frame and previews nothing.
 */
#include "platform/prompts/FilePreviewWindow.h"

#include "platform/prompts/FileDialogSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>

namespace sk::prompts {

namespace {
// Only the first 64 KiB of a file are read.
constexpr int kTextLimit = 64 * 1024;  // the text pane shows the start of a long file
// Captions start at x 216, right of the picture backing, which ends at 7 + 202 = 209.
constexpr int kLabelLeft = 216;
const char* const kLabelNames[4] = {"标签1", "标签2", "标签3", "标签4"};
const char* const kLabelTexts[4] = {"文件名：", "文件大小：", "图片宽度：", "图片高度："};
}  // namespace

FilePreviewWindow::FilePreviewWindow(int mode, QWidget* parent) : QWidget(parent), mode_(mode) {
  setObjectName(QStringLiteral("FilePreviewWindow"));
  setFixedHeight(PaneHeight);
  // The minimum width leaves 160 pixels for the captions.
  setMinimumWidth(kLabelLeft + 160);

  pictureFrame_ = new QGroupBox(this);
  pictureFrame_->setObjectName(QStringLiteral("分组框1"));
  pictureFrame_->setGeometry(8, 4, 360, 172);
  pictureBack_ = new QLabel(pictureFrame_);
  pictureBack_->setObjectName(QStringLiteral("标签AAA"));
  pictureBack_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pictureBack_->setGeometry(7, 13, PictureWidth + 2, PictureHeight + 2);
  picture_ = new QLabel(pictureFrame_);
  picture_->setObjectName(QStringLiteral("图片框1"));
  picture_->setAlignment(Qt::AlignCenter);
  // The offset (202 − 200) / 2 = 1 puts the picture at x 8 and y 14, just inside the backing's
  // one-pixel border.
  picture_->setGeometry(7 + (PictureWidth + 2 - PictureWidth) / 2, 14, PictureWidth, PictureHeight);
  for (int i = 0; i < 4; ++i) {
    labels_[i] = new QLabel(QString::fromUtf8(kLabelTexts[i]), pictureFrame_);
    labels_[i]->setObjectName(QString::fromUtf8(kLabelNames[i]));
    labels_[i]->setGeometry(kLabelLeft, 16 + 20 * i, 200, 18);
  }

  textFrame_ = new QGroupBox(this);
  textFrame_->setObjectName(QStringLiteral("分组框2"));
  textFrame_->setGeometry(8, 4, 360, 172);
  text_ = new QPlainTextEdit(textFrame_);
  text_->setObjectName(QStringLiteral("编辑框1"));
  text_->setReadOnly(true);
  text_->setGeometry(8, 14, 344, 150);

  pictureFrame_->setVisible(mode_ == Picture);
  textFrame_->setVisible(mode_ == Text);
}

void FilePreviewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitFilePreview();
}

// The shown frame takes the pane's width; its height and place stay.
void FilePreviewWindow::FitFilePreview() {
  // Leaves an 8-pixel margin on each side. Example: a width of 400 gives frames 384 wide, captions
  // max(100, 160) = 160, and an editor 368 wide.
  const int frameWidth = qMax(0, width() - 16);
  pictureFrame_->resize(frameWidth, pictureFrame_->height());
  textFrame_->resize(frameWidth, textFrame_->height());
  for (QLabel* l : labels_) l->resize(qMax(100, frameWidth - kLabelLeft - 8), l->height());
  text_->resize(qMax(0, frameWidth - 16), text_->height());
}

void FilePreviewWindow::UpdateFilePreview(const QString& file) {
  // A name that is no existing file leaves the pane and shown_ untouched.
  if (!QFileInfo(file).isFile()) return;
  if (mode_ == Picture) {
    PreviewPictureFile(file);
  } else if (mode_ == Text) {
    text_->show();
    PreviewTextFile(file);
  }
}

void FilePreviewWindow::PreviewPictureFile(const QString& file) {
  const QFileInfo info(file);
  QImageReader reader(file);
  QSize size = reader.size();
  const QSize box(PictureWidth, PictureHeight);
  // Only large pictures are decoded scaled: 800×600 is read as 200×150 and 400×100 as 200×50. The
  // captions still give the original size.
  if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
    reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));  // decodes no more than it shows
  QImage image = reader.read();
  // When the header gives no size, the decoded image gives it, and the scaling happens after
  // decoding.
  if (!size.isValid() && !image.isNull()) {
    size = image.size();
    if (size.width() > box.width() || size.height() > box.height())
      image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  // For an undecodable file the captions still show its name and size, the width and height stay
  // empty, and the picture is cleared.
  const bool isPicture = !image.isNull();
  shown_ = file;
  labels_[0]->setText(QString::fromUtf8(kLabelTexts[0]) + info.fileName());
  labels_[1]->setText(QString::fromUtf8(kLabelTexts[1]) + FileSizeText(info.size()));
  labels_[2]->setText(QString::fromUtf8(kLabelTexts[2]) + (isPicture ? QString::number(size.width()) : QString()));
  labels_[3]->setText(QString::fromUtf8(kLabelTexts[3]) + (isPicture ? QString::number(size.height()) : QString()));
  for (QLabel* l : labels_) l->setToolTip(l->text());
  picture_->setPixmap(isPicture ? QPixmap::fromImage(image) : QPixmap());
}

void FilePreviewWindow::PreviewTextFile(const QString& file) {
  QFile f(file);
  // A file that cannot be opened leaves the earlier text and shown_ in place.
  if (!f.open(QIODevice::ReadOnly)) return;
  shown_ = file;
  // The bytes read are decoded as UTF-8.
  text_->setPlainText(QString::fromUtf8(f.read(kTextLimit)));
}

}  // namespace sk::prompts
