#pragma once
// A list of equally sized images with transparency (the icons of trees, lists and the icon
// combo box). Objects refer to a list by handle: a copy of an ImageList shares the list, and
// releasing an object leaves the list alone; only Destroy ends it, for every holder.
//
// Insert positions: below 0 or past the last index mean the end; inside the list the new
// image takes the position and the images from there on move up by one. Indexes count from 0;
// methods that return an index give -1 on failure.
//
// Saved form (SaveBytes, LoadBytes, LoadFile), little-endian:
//   optional marker  "MITL" 00 00 00 FF
//   0   2  "IL"
//   2   2  version 0x0101
//   4   2  image count
//   6   2  capacity (= count)
//   8   2  growth (0)
//   10  2  image width
//   12  2  image height
//   14  4  background colour 0x00BBGGRR, FFFFFFFF for none
//   18  2  flags 0x0021 (32-bit colour with mask)
//   20  4  length n of the pictures
//   24  n  PNG of all images side by side (count × width by height, with alpha); empty when n = 0
#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace sk::ui {

struct ImageListData;
using ImageListHandle = std::shared_ptr<ImageListData>;

class ImageList {
 public:
  static constexpr int DefaultSize = 16;

  // Makes a list of width × height images (16 for a value of 0 or less); false when this
  // object has a list already.
  bool Create(int width = 0, int height = 0);
  bool IsEmpty() const;
  int Count() const;
  // The image drawn on the background colour, as a 24-bit BMP file; empty without a list.
  QByteArray Picture(int index, const QColor& background = Qt::white) const;
  // Removes count images (1 for 0 or less) at index (0 when negative); false at the first failure.
  bool Remove(int index, int count = 1);

  // The icon of an icon or picture file, fitted to the list's size. A picture file holds one
  // icon (number 0); a missing file or another number gives -1.
  int AddFileIcon(const QString& file, int iconNumber = 0);
  int InsertFileIcon(const QString& file, int position, int iconNumber);
  // A picture in any format Qt reads, cut into as many images as fit side by side (one for a
  // narrower picture). Pixels of the mask colour become transparent; without a mask colour the
  // top-left pixel's colour is the mask. The index of the first image added, -1 for bytes that
  // are no picture.
  int AddPicture(const QByteArray& picture, std::optional<QColor> mask = {});
  int InsertPicture(const QByteArray& picture, int position = -1, std::optional<QColor> mask = {});
  int AddIcon(const QIcon& icon);
  int InsertIcon(const QIcon& icon, int position);
  // Adds every image of another list of the same image size; false when the sizes differ.
  bool AppendIcons(const ImageListHandle& other);
  // Loads the pictures of a picture file (when picture is empty; the bytes read are handed back)
  // into this list, creating it first when there is none (width × height when given, else 16 × 16).
  // width and height receive the list's image size. The number of images added, -1 on failure.
  int AddPictureFile(QByteArray& picture, const QString& file, std::optional<QColor> mask = {},
                     int* width = nullptr, int* height = nullptr);

  ImageListHandle Handle() const;
  // Adopts another object's list; false when this object has one or the handle is no list.
  bool AttachHandle(const ImageListHandle& handle);
  QIcon Icon(int index) const;
  QImage image(int index) const;
  void IconSize(int& width, int& height) const;  // 0 and 0 without a list
  QSize iconSize() const;
  // Fills rect with fill when both are given, then draws the image (image 0 for a negative
  // index) at x, y. 1 when an image was drawn, else 0.
  int Draw(QPainter& painter, int index, int x = 0, int y = 0, std::optional<QRect> rect = {},
           std::optional<QColor> fill = {}) const;
  QColor BackColour() const;  // invalid: none
  void SetBackColour(const QColor& colour);

  // Loading never replaces a list this object has. Without the marker flag, data that do not
  // read are tried once more as if they carried the marker.
  bool LoadFile(const QString& file, bool marker = false);
  bool LoadBytes(const QByteArray& bytes, bool marker = false);
  QByteArray SaveBytes(bool marker = false) const;
  void Destroy();

  // A 24-bit bottom-up BMP file of width × height, every pixel byte zero.
  static QByteArray BlankBitmap(int width, int height);
  // The mask of a picture for a colour: white where the pixel has that colour, black elsewhere
  // (24-bit BMP); empty for bytes that are no picture.
  static QByteArray MaskBitmap(const QByteArray& picture, const QColor& mask);
  // Any image as a 24-bit bottom-up BMP file (transparent pixels on black).
  static QByteArray BmpBytes(const QImage& image);

 private:
  ImageListData* live() const;
  int insertImages(const QList<QImage>& images, int position);

  ImageListHandle list_;
};

}  // namespace sk::ui
