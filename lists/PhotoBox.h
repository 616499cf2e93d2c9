#pragma once
// The photo box of a record editor (照片框), with what the four editors share about photos:
//
//   auto* photo = new lists::PhotoBox(QStringLiteral("商品信息"), GoodsKindFolder, this);
//   photo->loadRecordPhoto(id);          // opening: the record's 照片.gif, else DefaultPhoto
//   ... after the record's own INSERT/UPDATE succeeded:
//   photo->saveRecordPhoto(savedId);     // writes, removes or leaves the record's photo
//
// - A double-click opens PhotoWindow with the editor's mark; the picture it shows when it
//   closes comes back into the box.
// - A picture file dropped on the box replaces the picture (local, readable, up to 20 MB;
//   anything else is refused with a message and the picture stays).
// - The "x" in the corner (透明标签1) puts DefaultPhoto into the box; the record's photo file
//   is removed only when the record is then saved.
// - Saving writes the shown bytes, unchanged, to the record's 照片.gif only when they differ
//   from DefaultPhoto and from the photo loaded when the editor opened. In add mode with the
//   editor kept open, a photo still shown is written again for the next record; a photo
//   cleared with "x" is not, and the previous record keeps its own file.
#include "ui/PictureBox.h"

#include <QVariant>

class QLabel;

namespace sk::lists {

class PhotoBox : public ui::PictureBox {
  Q_OBJECT
 public:
  // mark: the editor's PhotoWindow tag (商品信息, 供应商信息, 客户信息, 同事信息);
  // kind: its kind folder (商品, 供应商, 客户, 同事).
  PhotoBox(const QString& mark, const QString& kind, QWidget* parent = nullptr);
  ~PhotoBox() override;

  QString mark() const { return mark_; }
  QString kind() const { return kind_; }

  void loadRecordPhoto(const QVariant& id);
  QByteArray openingPhoto() const { return opening_; }
  // The shown picture differs from DefaultPhoto and from the opening photo.
  bool isChanged() const;
  // "x" was pressed and the box still shows DefaultPhoto: the next save removes the file.
  bool removalPending() const;
  // False when the record's photo file could not be written or removed.
  bool saveRecordPhoto(const QVariant& id);

  void clearPhoto();       // the "x"
  void openPhotoWindow();  // the double-click
  void takeDroppedFiles(const QList<QUrl>& urls);
  QLabel* removeLabel() const { return remove_; }

  // The box PhotoWindow exchanges the picture with for a mark: the one that last opened it,
  // else the newest box with that mark.
  static PhotoBox* forMark(const QString& mark);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString mark_, kind_;
  QByteArray opening_;
  bool removal_ = false;
  QLabel* remove_;
};

// The picture a detail pane shows for a record: its 照片.gif, else DefaultPhoto.
QByteArray RecordPhotoBytes(const QString& kind, const QVariant& id);

}  // namespace sk::lists
