/*
 * A modal dialog that copies the picture from the PhotoBox registered under its tag. The staff can
 * replace the picture by browsing or by dropping a file. handBack writes the picture back into the
 * box exactly once: on done(), or in the destructor if done() never ran.
 */
#include "lists/PhotoWindow.h"

#include "frame/App.h"
#include "lists/PhotoBox.h"
#include "lists/PictureFile.h"
#include "platform/prompts/FileDialogSetup.h"
#include "ui/AnchorLayout.h"
#include "ui/PictureBox.h"
#include "ui/VirtualKeys.h"

#include <QPushButton>

namespace sk::lists {

namespace {
const QString kFilter = QStringLiteral("图形文件(*.jpg;*.jpeg;*.gif;*.ico)|*.jpg;*.jpeg;*.gif;*.ico");

// Only the four editor marks look up a box. Any other tag leaves the window empty, and it hands
// nothing back.
PhotoBox* editorBox(const QString& tag) { return PhotoWindowTags.contains(tag) ? PhotoBox::forMark(tag) : nullptr; }
}  // namespace

PhotoWindow::PhotoWindow(const QString& tag, QWidget* parent) : QDialog(parent), tag_(tag) {
  setObjectName(QStringLiteral("PhotoWindow"));
  setWindowTitle(QStringLiteral("照片显示窗口"));
  resize(sizeHint());  // the form's 591 × 433 counts the frame and caption
  setMinimumSize(300, 200);

  picture_ = new ui::PictureBox(this);
  picture_->setObjectName(QStringLiteral("图片框1"));
  picture_->setGeometry(5, 5, 575, 353);
  picture_->setAcceptFileDrops(true);  // 拖放对象1
  browse_ = new QPushButton(QStringLiteral("浏览(F3)"), this);
  browse_->setObjectName(QStringLiteral("浏览按钮1"));
  browse_->setGeometry(406, 366, 80, 28);
  browse_->setAutoDefault(false);
  close_ = new QPushButton(QStringLiteral("确定(F2)"), this);
  close_->setObjectName(QStringLiteral("关闭按钮2"));
  close_->setGeometry(496, 365, 80, 28);
  close_->setAutoDefault(false);

  ui::AnchorControl(picture_, true, true, true, true);
  ui::AnchorControl(browse_, false, false, true, true);
  ui::AnchorControl(close_, false, false, true, true);
  connect(picture_, &ui::PictureBox::filesDropped, this, &PhotoWindow::takeDroppedFiles);
  connect(browse_, &QPushButton::clicked, this, &PhotoWindow::Browse);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);

  // Without an App, the file dialog starts with no remembered folder.
  const QString folder = hasApp() ? app().Settings.read(QStringLiteral("记忆"), QStringLiteral("图片目录")) : QString();
  prompts::SetFileDialogOptions(kFilter, 0, folder, QStringLiteral("jpg"), false, false, true, true, false, false);

  if (PhotoBox* box = editorBox(tag_)) picture_->setPicture(box->picture());

  keys_.bind(this, {{ui::vk::F2, [this] { accept(); }}, {ui::vk::F3, [this] { Browse(); }}});
}

PhotoWindow::~PhotoWindow() {
  keys_.unbind();
  // Covers a window destroyed without done(). When done() already handed the picture back,
  // handedBack_ makes this call do nothing.
  handBack();
}

QByteArray PhotoWindow::picture() const { return picture_->picture(); }

void PhotoWindow::Browse() {
  QString path;
  // A cancelled file dialog leaves the picture as it is.
  if (!prompts::ShowFileDialog(this, 0, path, QStringLiteral("打开图片文件"), 1)) return;
  // A refused file has already shown its message inside ReadPictureFile, and the current picture
  // stays.
  if (const auto bytes = ReadPictureFile(this, path)) picture_->setPicture(*bytes);
}

void PhotoWindow::takeDroppedFiles(const QList<QUrl>& urls) {
  if (const auto bytes = ReadDroppedPicture(this, urls)) picture_->setPicture(*bytes);
}

void PhotoWindow::done(int result) {
  // Handing back before QDialog::done means the box holds the new picture by the time exec()
  // returns in PhotoBox.
  handBack();
  QDialog::done(result);
}

void PhotoWindow::handBack() {
  if (handedBack_) return;
  // The flag is set before the lookup, so even with no box found, later calls stay no-ops.
  handedBack_ = true;
  // The box is looked up again here, not kept from construction. If it was destroyed in the
  // meantime, forMark yields null and nothing is written.
  if (PhotoBox* box = editorBox(tag_)) box->setPicture(picture_->picture());
}

}  // namespace sk::lists
