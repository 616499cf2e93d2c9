/*
 * Ties each record editor's photo box to a mark through a shared registry, so that PhotoWindow can
 * find the box to exchange pictures with. Each box remembers the picture loaded for the record
 * (opening_) and whether "x" asked for removal (removal_). saveRecordPhoto turns these into a
 * write, a delete or nothing. loadRecordPhoto sets that baseline before the staff edit, and
 * saveRecordPhoto reads it after the record itself is saved.
 */
#include "lists/PhotoBox.h"

#include "frame/BuiltInPictures.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoWindow.h"
#include "lists/PictureFile.h"
#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace sk::lists {

namespace {
// QPointer entries turn null when their box is destroyed, so a lookup after that yields nullptr
// instead of a dangling pointer.
QHash<QString, QPointer<PhotoBox>>& boxes() {
  static QHash<QString, QPointer<PhotoBox>> byMark;
  return byMark;
}
}  // namespace

QByteArray RecordPhotoBytes(const QString& kind, const QVariant& id) {
  const QString path = PhotoFilePath(kind, id);
  QByteArray bytes;
  // A missing path, a failed read and an empty file all leave bytes empty, which falls back to
  // DefaultPhoto.
  if (!path.isEmpty() && QFileInfo(path).isFile()) bytes = files::readFile(path).value_or(QByteArray());
  return bytes.isEmpty() ? DefaultPhoto() : bytes;
}

PhotoBox::PhotoBox(const QString& mark, const QString& kind, QWidget* parent)
    : ui::PictureBox(parent), mark_(mark), kind_(kind) {
  setObjectName(QStringLiteral("照片框"));
  setAcceptFileDrops(true);  // 拖放对象1
  setToolTip(QStringLiteral("双击可放大照片、更换照片；也可以把图片文件拖到这里"));
  remove_ = new QLabel(QStringLiteral("x"), this);
  remove_->setObjectName(QStringLiteral("透明标签1"));
  remove_->setAlignment(Qt::AlignCenter);
  remove_->setFixedSize(14, 14);
  remove_->setToolTip(QStringLiteral("清除照片"));
  remove_->setCursor(Qt::PointingHandCursor);
  remove_->setMouseTracking(true);
  remove_->installEventFilter(this);
  connect(this, &ui::PictureBox::filesDropped, this, &PhotoBox::takeDroppedFiles);
  connect(this, &ui::PictureBox::doubleClicked, this, &PhotoBox::openPhotoWindow);
  setPicture(DefaultPhoto());
  opening_ = DefaultPhoto();
  // A later box with the same mark replaces the earlier entry.
  boxes().insert(mark_, this);
}

PhotoBox::~PhotoBox() {
  // Removes the entry only while it still names this box, so destroying an older box keeps a newer
  // box's registration.
  if (boxes().value(mark_) == this) boxes().remove(mark_);
}

PhotoBox* PhotoBox::forMark(const QString& mark) { return boxes().value(mark); }

void PhotoBox::loadRecordPhoto(const QVariant& id) {
  setPicture(RecordPhotoBytes(kind_, id));
  // The baseline is read back from the box, so isChanged compares the same bytes the box holds.
  opening_ = picture();
  // A removal asked for on the previous record does not carry over to this one.
  removal_ = false;
}

bool PhotoBox::isChanged() const {
  return !picture().isEmpty() && picture() != DefaultPhoto() && picture() != opening_;
}

// A picture dropped after "x" replaces DefaultPhoto, so it cancels the removal even though
// removal_ stays set until the next save or load.
bool PhotoBox::removalPending() const { return removal_ && picture() == DefaultPhoto(); }

bool PhotoBox::saveRecordPhoto(const QVariant& id) {
  const QString path = PhotoFilePath(kind_, id);
  if (path.isEmpty()) return false;
  if (removalPending()) {
    removal_ = false;
    // Succeeds when there was no file to remove.
    return !QFileInfo::exists(path) || QFile::remove(path);
  }
  // Cleared on every path, so an "x" pressed before one save cannot delete a later record's photo.
  removal_ = false;
  // An unchanged picture, or DefaultPhoto, reports success without touching the file.
  if (!isChanged()) return true;
  QString folder = RecordFolderPath(kind_, id);
  return CreateFolderPath(folder) && files::replaceFile(path, picture());
}

void PhotoBox::clearPhoto() {
  setPicture(DefaultPhoto());
  removal_ = true;
}

void PhotoBox::openPhotoWindow() {
  // Re-registering makes this box the one PhotoWindow exchanges with, even if a newer box with the
  // same mark exists.
  boxes().insert(mark_, this);
  PhotoWindow window(mark_, this->window());
  // exec() is modal; by the time it returns, the window has handed its picture back into this box.
  window.exec();
}

void PhotoBox::takeDroppedFiles(const QList<QUrl>& urls) {
  if (const auto bytes = ReadDroppedPicture(this, urls)) setPicture(*bytes);
}

void PhotoBox::resizeEvent(QResizeEvent* event) {
  ui::PictureBox::resizeEvent(event);
  // Keeps the "x" 2 px in from the top-right corner at every size.
  remove_->move(width() - remove_->width() - 2, 2);
}

// The "x" looks pressed while the button is down and plain again when the mouse moves on it.
bool PhotoBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == remove_) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      remove_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      clearPhoto();
      // Consuming the press keeps the box from receiving it.
      return true;
    }
    if (event->type() == QEvent::MouseMove && !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
      remove_->setFrameStyle(QFrame::NoFrame);
    if (event->type() == QEvent::MouseButtonDblClick) return true;  // not the box's double-click
  }
  return ui::PictureBox::eventFilter(watched, event);
}

}  // namespace sk::lists
