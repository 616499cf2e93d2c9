/*
 * Keeps an image list in one ImageListData shared through a shared_ptr handle, so every copy of an
 * ImageList sees the same images. Each method goes through live(), which treats a missing or
 * destroyed list as none; on such an object, calls give -1, false, 0 or empty data. Images enter
 * through insertImages, which scales each one to the list size, whether it comes from a picture
 * cut into tiles, an icon, a file or another list. SaveBytes writes a 24-byte little-endian header
 * followed by one PNG strip; parse reads that form back. The static helpers build uncompressed
 * 24-bit BMP files, which Picture uses to hand out single images.
 */
#include "ui/ImageList.h"

#include "platform/files/SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace sk::ui {

struct ImageListData {
  // Set to false by Destroy. Every other holder of the same handle then finds no list through
  // live(), even though its shared_ptr still points at this data.
  bool alive = true;
  QSize size;
  QList<QImage> images;  // ARGB32_Premultiplied, each exactly `size`
  QColor background;     // invalid: none
};

namespace {

const QByteArray kMarker("MITL\x00\x00\x00\xFF", 8);
constexpr quint16 kVersion = 0x0101;
constexpr quint16 kFlags = 0x0021;
constexpr int kHeaderSize = 24;
// Limits that parse accepts for a side and a count. Larger values are refused as not being a list.
constexpr int kMaxSide = 1024;
constexpr int kMaxCount = 10000;

QImage fitted(const QImage& source, const QSize& size) {
  QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return img;
}

// Packs the red, green and blue values with red in the low byte, dropping alpha. For example, red
// 0x12, green 0x34 and blue 0x56 give 0x00563412. An invalid colour is written as all ones, which
// fromColourRef reads back as an invalid colour.
quint32 colourRef(const QColor& c) {
  if (!c.isValid()) return 0xFFFFFFFFu;
  return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

QColor fromColourRef(quint32 v) {
  if (v == 0xFFFFFFFFu) return {};
  return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

void put16(QByteArray& out, quint16 v) {
  char b[2];
  qToLittleEndian(v, b);
  out.append(b, 2);
}

void put32(QByteArray& out, quint32 v) {
  char b[4];
  qToLittleEndian(v, b);
  out.append(b, 4);
}

quint16 get16(const QByteArray& in, int at) { return qFromLittleEndian<quint16>(in.constData() + at); }
quint32 get32(const QByteArray& in, int at) { return qFromLittleEndian<quint32>(in.constData() + at); }

// The images of a saved list, or nothing when the data are not one.
std::optional<ImageListData> parse(const QByteArray& data) {
  // Only the fields at offsets 4, 10, 12, 14 and 20 are read. The capacity, growth and flags
  // fields written by SaveBytes are not checked here.
  if (data.size() < kHeaderSize || !data.startsWith("IL") || get16(data, 2) != kVersion) return std::nullopt;
  const int count = get16(data, 4), width = get16(data, 10), height = get16(data, 12);
  const quint32 length = get32(data, 20);
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || count > kMaxCount) return std::nullopt;
  // The stated PNG length must fit in the bytes after the header; trailing bytes beyond it are
  // ignored.
  if (length > quint32(data.size() - kHeaderSize)) return std::nullopt;
  ImageListData list;
  list.size = QSize(width, height);
  list.background = fromColourRef(get32(data, 14));
  // A list with no images has no PNG, so nothing more is read.
  if (count == 0) return list;
  QImage strip;
  if (!strip.loadFromData(data.mid(kHeaderSize, int(length)), "PNG")) return std::nullopt;
  // The strip must be exactly count images wide. For example, 3 images of 16 × 16 need a 48 × 16
  // PNG; any other size rejects the data.
  if (strip.size() != QSize(width * count, height)) return std::nullopt;
  strip = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int i = 0; i < count; ++i) list.images.append(strip.copy(i * width, 0, width, height));
  return list;
}

}  // namespace

// A list counts only while it exists and has not been destroyed. A dead handle left in list_ is
// replaced by Create, LoadBytes or AttachHandle.
ImageListData* ImageList::live() const { return list_ && list_->alive ? list_.get() : nullptr; }

bool ImageList::Create(int width, int height) {
  if (live()) return false;
  list_ = std::make_shared<ImageListData>();
  list_->size = QSize(width > 0 ? width : DefaultSize, height > 0 ? height : DefaultSize);
  return true;
}

bool ImageList::IsEmpty() const { return !live(); }

int ImageList::Count() const { return live() ? int(list_->images.size()) : 0; }

QByteArray ImageList::Picture(int index, const QColor& background) const {
  if (!live()) return {};
  QImage canvas(list_->size, QImage::Format_RGB32);
  canvas.fill(background);
  QPainter p(&canvas);
  Draw(p, index);
  p.end();
  return BmpBytes(canvas);
}

bool ImageList::Remove(int index, int count) {
  ImageListData* d = live();
  // Images removed before a failing step stay removed, so a false result can still have changed
  // the list.
  if (count <= 0) count = 1;
  if (index < 0) index = 0;
  for (int i = 0; i < count; ++i) {
    if (!d || index >= d->images.size()) return false;
    d->images.removeAt(index);
  }
  return true;
}

int ImageList::insertImages(const QList<QImage>& images, int position) {
  ImageListData* d = live();
  if (!d || images.isEmpty()) return -1;
  const int n = int(d->images.size());
  // A position from 0 to the last index inserts there; anything else, including -1, appends. The
  // returned index is that of the first image inserted.
  const int at = position < 0 || position > n - 1 ? n : position;
  // fitted scales each image to the list size regardless of aspect ratio. This keeps every stored
  // image exactly the list's size.
  for (int i = 0; i < images.size(); ++i) d->images.insert(at + i, fitted(images[i], d->size));
  return at;
}

int ImageList::AddFileIcon(const QString& file, int iconNumber) { return InsertFileIcon(file, -1, iconNumber); }

int ImageList::InsertFileIcon(const QString& file, int position, int iconNumber) {
  if (!QFileInfo(file).isFile()) return -1;
  if (iconNumber > 0) return -1;  // a picture file holds one icon
  return InsertIcon(QIcon(file), position);
}

int ImageList::AddPicture(const QByteArray& picture, std::optional<QColor> mask) {
  return InsertPicture(picture, -1, mask);
}

int ImageList::InsertPicture(const QByteArray& picture, int position, std::optional<QColor> mask) {
  ImageListData* d = live();
  if (!d) return -1;
  QImage img;
  if (!img.loadFromData(picture)) return -1;
  img = img.convertToFormat(QImage::Format_ARGB32);
  // A given mask colour matches whatever the pixel's alpha; the top-left pixel matches exactly.
  const bool given = mask.has_value();
  // With a given mask colour, only red, green and blue are compared. Without one, the top-left
  // pixel is matched in all four channels. Matching pixels become fully transparent.
  const QRgb key = given ? mask->rgb() : img.pixel(0, 0);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const bool match = given ? (line[x] & 0xFFFFFF) == (key & 0xFFFFFF) : line[x] == key;
      if (match) line[x] = 0;
    }
  }
  const int w = d->size.width(), h = d->size.height();
  // The number of tiles is the picture width divided by the list width, rounded down, and at least
  // 1. For example, a 40-pixel-wide picture in a 16-pixel list gives 2 tiles, and its last 8
  // columns are not used. Rows below the list height are never copied.
  const int pieces = qMax(1, img.width() / w);
  QList<QImage> images;
  for (int i = 0; i < pieces; ++i) {
    // Parts outside the picture come out transparent.
    QImage piece(d->size, QImage::Format_ARGB32);
    piece.fill(Qt::transparent);
    QPainter p(&piece);
    // Source mode copies pixels, transparency included, instead of blending them onto the
    // transparent fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, img, i * w, 0, w, h);
    p.end();
    images << piece;
  }
  return insertImages(images, position);
}

int ImageList::AddIcon(const QIcon& icon) { return InsertIcon(icon, -1); }

int ImageList::InsertIcon(const QIcon& icon, int position) {
  ImageListData* d = live();
  if (!d || icon.isNull()) return -1;
  // Qt may give a pixmap of another size; fitted in insertImages scales it to the list size.
  const QPixmap pm = icon.pixmap(d->size);
  if (pm.isNull()) return -1;
  return insertImages({pm.toImage()}, position);
}

bool ImageList::AppendIcons(const ImageListHandle& other) {
  ImageListData* d = live();
  const QSize otherSize = other && other->alive ? other->size : QSize(0, 0);
  if (!d || otherSize != d->size) return false;
  const QList<QImage> copy = other->images;  // the same list may be appended to itself
  d->images.append(copy);
  return true;
}

int ImageList::AddPictureFile(QByteArray& picture, const QString& file, std::optional<QColor> mask, int* width,
                              int* height) {
  // The bytes read are written back through picture, so the caller gets them.
  if (picture.isEmpty()) picture = files::readFile(file).value_or(QByteArray());
  if (picture.isEmpty()) return -1;
  if (!live() && !Create(width ? *width : 0, height ? *height : 0)) return -1;
  if (width) *width = list_->size.width();
  if (height) *height = list_->size.height();
  const int before = Count();
  AddPicture(picture, mask);
  // Returns the change in count. A picture that does not load adds nothing and gives 0, not -1.
  return Count() - before;
}

ImageListHandle ImageList::Handle() const { return live() ? list_ : nullptr; }

bool ImageList::AttachHandle(const ImageListHandle& handle) {
  if (live() || !handle || !handle->alive) return false;
  list_ = handle;
  return true;
}

QIcon ImageList::Icon(int index) const {
  const QImage img = image(index);
  return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

QImage ImageList::image(int index) const {
  ImageListData* d = live();
  if (!d || index < 0 || index >= d->images.size()) return {};
  return d->images[index];
}

void ImageList::IconSize(int& width, int& height) const {
  const QSize s = iconSize();
  width = s.width();
  height = s.height();
}

QSize ImageList::iconSize() const { return live() ? list_->size : QSize(0, 0); }

int ImageList::Draw(QPainter& painter, int index, int x, int y, std::optional<QRect> rect,
                    std::optional<QColor> fill) const {
  if (rect && fill) painter.fillRect(*rect, *fill);
  // A negative index draws image 0; an index past the end draws nothing and returns 0.
  const QImage img = image(index < 0 ? 0 : index);
  if (img.isNull()) return 0;
  painter.drawImage(x, y, img);
  return 1;
}

QColor ImageList::BackColour() const { return live() ? list_->background : QColor(); }

void ImageList::SetBackColour(const QColor& colour) {
  if (ImageListData* d = live()) d->background = colour;
}

bool ImageList::LoadFile(const QString& file, bool marker) {
  if (live()) return false;
  const auto bytes = files::readFile(file);
  return bytes && LoadBytes(*bytes, marker);
}

bool ImageList::LoadBytes(const QByteArray& bytes, bool marker) {
  if (live()) return false;
  auto parsed = parse(marker ? bytes.mid(kMarker.size()) : bytes);
  // On a failed plain read, the call is repeated once with marker set. That second call drops as
  // many leading bytes as the marker has and parses the rest.
  if (!parsed) return !marker && LoadBytes(bytes, true);
  list_ = std::make_shared<ImageListData>(std::move(*parsed));
  return true;
}

QByteArray ImageList::SaveBytes(bool marker) const {
  ImageListData* d = live();
  if (!d) return {};
  QByteArray png;
  const int count = int(d->images.size());
  if (count > 0) {
    // All images are drawn side by side into one strip, the width of one image times the count.
    // This is the layout parse expects.
    QImage strip(d->size.width() * count, d->size.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int i = 0; i < count; ++i) p.drawImage(i * d->size.width(), 0, d->images[i]);
    p.end();
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "PNG");
  }
  QByteArray out;
  if (marker) out += kMarker;
  out += "IL";
  put16(out, kVersion);
  // The count is written twice, once as the count and once as the capacity. Both are stored as 16
  // bits.
  put16(out, quint16(count));
  put16(out, quint16(count));
  put16(out, 0);
  put16(out, quint16(d->size.width()));
  put16(out, quint16(d->size.height()));
  put32(out, colourRef(d->background));
  put16(out, kFlags);
  put32(out, quint32(png.size()));
  out += png;
  return out;
}

void ImageList::Destroy() {
  if (ImageListData* d = live()) {
    // Marks the data dead and frees its images for every holder of the handle, not just this
    // object.
    d->alive = false;
    d->images.clear();
  }
  list_.reset();
}

QByteArray ImageList::BlankBitmap(int width, int height) {
  width = qMax(0, width);
  height = qMax(0, height);
  // BMP rows are padded to a multiple of 4 bytes. For example, a width of 5 gives 15 bytes of
  // pixels, rounded up to a stride of 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  const quint32 pixels = quint32(stride) * quint32(height);
  QByteArray out;
  out += "BM";
  // The file size is the 54 header bytes (14 file header plus 40 info header) plus the pixel
  // bytes.
  put32(out, 54 + pixels);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, quint32(width));
  // A positive height marks the rows as stored bottom-up.
  put32(out, quint32(height));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, pixels);
  // These zero bytes are the resolution and colour-count fields that end the 40-byte info header.
  out.append(16, '\0');
  out.append(int(pixels), '\0');
  return out;
}

QByteArray ImageList::BmpBytes(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  QByteArray out = BlankBitmap(img.width(), img.height());
  const int stride = (img.width() * 3 + 3) / 4 * 4;
  // The pixels start right after the 54-byte header that BlankBitmap wrote. Its zeroed padding
  // bytes are left as they are.
  char* pixels = out.data() + 54;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    char* row = pixels + qsizetype(img.height() - 1 - y) * stride;  // bottom-up
    for (int x = 0; x < img.width(); ++x) {
      // BMP stores each pixel as blue, green, red.
      row[x * 3] = char(qBlue(line[x]));
      row[x * 3 + 1] = char(qGreen(line[x]));
      row[x * 3 + 2] = char(qRed(line[x]));
    }
  }
  return out;
}

QByteArray ImageList::MaskBitmap(const QByteArray& picture, const QColor& mask) {
  QImage img;
  if (!img.loadFromData(picture)) return {};
  img = img.convertToFormat(QImage::Format_RGB32);
  const QRgb key = mask.rgb() & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    // Pixels matching the mask colour in red, green and blue become white; all other pixels become
    // black.
    for (int x = 0; x < img.width(); ++x) line[x] = (line[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
  }
  return BmpBytes(img);
}

}  // namespace sk::ui
