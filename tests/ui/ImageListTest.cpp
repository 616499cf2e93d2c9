// The image list: creation, insert and remove positions, the saved form with and without its
// marker, the blank bitmap, pictures cut into images.
#include "ui/ImageList.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using sk::ui::ImageList;

namespace {

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QIcon solid(const QColor& c, int size = 16) {
  QPixmap pm(size, size);
  pm.fill(c);
  return QIcon(pm);
}

// The colour of each image, as a letter: r g b y for the four test colours.
QString letters(const ImageList& list) {
  QString out;
  for (int i = 0; i < list.Count(); ++i) {
    const QRgb c = list.image(i).pixel(8, 8) & 0xFFFFFF;
    out += c == 0xFF0000 ? 'r' : c == 0x00FF00 ? 'g' : c == 0x0000FF ? 'b' : c == 0xFFFF00 ? 'y' : '?';
  }
  return out;
}

ImageList rgb() {
  ImageList list;
  list.Create();
  for (const QColor& c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) list.AddIcon(solid(c));
  return list;
}

quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

TEST(ImageList, CreateKeepsAnExistingListAndDefaultsTo16) {
  ImageList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.Create(0, 0));
  EXPECT_EQ(list.iconSize(), QSize(16, 16));
  list.AddIcon(solid(Qt::red));
  EXPECT_FALSE(list.Create(32, 32));
  EXPECT_EQ(list.iconSize(), QSize(16, 16));
  EXPECT_EQ(list.Count(), 1);
  ImageList other;
  other.Create(-5, 24);
  EXPECT_EQ(other.iconSize(), QSize(16, 24));
}

TEST(ImageList, InsertPositions) {
  struct Case {
    int position, index;
    const char* order;
  };
  const Case cases[] = {{0, 0, "yrgb"}, {1, 1, "rygb"}, {2, 2, "rgyb"}, {3, 3, "rgby"}, {7, 3, "rgby"}, {-1, 3, "rgby"}};
  for (const Case& c : cases) {
    ImageList list = rgb();
    EXPECT_EQ(list.InsertIcon(solid(Qt::yellow), c.position), c.index) << c.position;
    EXPECT_EQ(letters(list), c.order) << c.position;
    list.Destroy();
  }
  // What cannot be made leaves the list as it was.
  ImageList list = rgb();
  EXPECT_EQ(list.InsertPicture("no picture", 1), -1);
  EXPECT_EQ(list.InsertIcon(QIcon(), 0), -1);
  EXPECT_EQ(letters(list), "rgb");
}

TEST(ImageList, RemovePositionsAndCounts) {
  struct Case {
    int index, count;
    bool ok;
    const char* left;
  };
  const Case cases[] = {{1, 0, true, "rb"}, {-3, 1, true, "gb"}, {1, 2, true, "r"}, {2, 2, false, "rg"}, {3, 1, false, "rgb"}};
  for (const Case& c : cases) {
    ImageList list = rgb();
    EXPECT_EQ(list.Remove(c.index, c.count), c.ok) << c.index << "," << c.count;
    EXPECT_EQ(letters(list), c.left) << c.index << "," << c.count;
    list.Destroy();
  }
}

TEST(ImageList, MarkerRoundTrips) {
  struct Case {
    bool savedWith, loadedWith, loads;
  };
  const Case cases[] = {{true, false, true}, {false, false, true}, {true, true, true}, {false, true, false}};
  ImageList source = rgb();
  source.SetBackColour(QColor(1, 2, 3));
  for (const Case& c : cases) {
    const QByteArray bytes = source.SaveBytes(c.savedWith);
    EXPECT_EQ(bytes.startsWith(QByteArray("MITL\0\0\0\xFF", 8)), c.savedWith);
    ImageList copy;
    EXPECT_EQ(copy.LoadBytes(bytes, c.loadedWith), c.loads) << c.savedWith << c.loadedWith;
    if (c.loads) {
      EXPECT_EQ(letters(copy), "rgb");
      EXPECT_EQ(copy.BackColour(), QColor(1, 2, 3));
      EXPECT_FALSE(copy.LoadBytes(bytes));  // never over a list it has
    }
  }
  QTemporaryDir dir;
  QFile f(dir.filePath("list.bin"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(source.SaveBytes(true));
  f.close();
  ImageList fromFile;
  EXPECT_TRUE(fromFile.LoadFile(f.fileName()));
  EXPECT_EQ(letters(fromFile), "rgb");
  ImageList garbage;
  EXPECT_FALSE(garbage.LoadBytes(QByteArray(40, 'x')));
  EXPECT_TRUE(garbage.IsEmpty());
}

TEST(ImageList, BlankBitmapOf5By2) {
  const QByteArray bmp = ImageList::BlankBitmap(5, 2);
  ASSERT_EQ(bmp.size(), 86);
  EXPECT_TRUE(bmp.startsWith("BM"));
  EXPECT_EQ(le32(bmp, 2), 86u);
  EXPECT_EQ(le32(bmp, 10), 54u);
  EXPECT_EQ(le32(bmp, 18), 5u);
  EXPECT_EQ(le32(bmp, 22), 2u);
  EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
  EXPECT_EQ(le32(bmp, 34), 32u);  // stride 16 × 2 rows
  EXPECT_EQ(bmp.mid(54), QByteArray(32, '\0'));
  EXPECT_EQ(QImage::fromData(bmp).size(), QSize(5, 2));
}

TEST(ImageList, CopiesShareOneListUntilDestroyed) {
  ImageList a = rgb();
  ImageList b = a;
  b.AddIcon(solid(Qt::yellow));
  EXPECT_EQ(letters(a), "rgby");
  ImageList c;
  EXPECT_TRUE(c.AttachHandle(a.Handle()));
  EXPECT_FALSE(c.AttachHandle(a.Handle()));  // has one already
  a.Destroy();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_TRUE(c.IsEmpty());
  ImageList d;
  EXPECT_FALSE(d.AttachHandle(b.Handle()));
}

TEST(ImageList, AppendIconsOnlyOfTheSameSize) {
  ImageList list = rgb();
  ImageList big;
  big.Create(32, 32);
  big.AddIcon(solid(Qt::yellow, 32));
  EXPECT_FALSE(list.AppendIcons(big.Handle()));
  EXPECT_EQ(list.Count(), 3);
  ImageList same;
  same.Create();
  same.AddIcon(solid(Qt::yellow));
  EXPECT_TRUE(list.AppendIcons(same.Handle()));
  EXPECT_TRUE(list.AppendIcons(list.Handle()));  // itself: doubled
  EXPECT_EQ(letters(list), "rgbyrgby");
}

TEST(ImageList, AStripOfPicturesWithItsCornerColourAsMask) {
  QImage strip(64, 16, QImage::Format_RGB32);
  strip.fill(Qt::white);
  QPainter p(&strip);
  for (int i = 0; i < 4; ++i) p.fillRect(i * 16 + 4, 4, 8, 8, i % 2 ? Qt::blue : Qt::red);
  p.end();
  QTemporaryDir dir;
  const QString file = dir.filePath("strip.png");
  ASSERT_TRUE(strip.save(file));

  ImageList list;
  QByteArray bytes;
  int width = 0, height = 0;
  EXPECT_EQ(list.AddPictureFile(bytes, file, std::nullopt, &width, &height), 4);
  EXPECT_FALSE(bytes.isEmpty());  // handed back
  EXPECT_EQ(QSize(width, height), QSize(16, 16));
  EXPECT_EQ(letters(list), "rbrb");
  EXPECT_EQ(qAlpha(list.image(1).pixel(0, 0)), 0);  // the white corner colour is transparent

  // Drawn on a background, the transparent part shows it.
  const QImage picture = QImage::fromData(list.Picture(1, Qt::green));
  EXPECT_EQ(picture.size(), QSize(16, 16));
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(picture.pixel(8, 8) & 0xFFFFFF, 0x0000FFu);

  // The mask for white marks exactly those pixels.
  const QImage mask = QImage::fromData(ImageList::MaskBitmap(pngOf(strip), Qt::white));
  EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(mask.pixel(8, 8) & 0xFFFFFF, 0u);

  ImageList none;
  QByteArray empty;
  EXPECT_EQ(none.AddPictureFile(empty, dir.filePath("missing.png")), -1);
}

TEST(ImageList, FileIcons) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.png");
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(file));
  ImageList list = rgb();
  EXPECT_EQ(list.InsertFileIcon(file, 0, 0), 0);
  EXPECT_EQ(letters(list), "brgb");
  EXPECT_EQ(list.AddFileIcon(file, 1), -1);  // a picture file has one icon
  EXPECT_EQ(list.AddFileIcon(dir.filePath("missing.ico")), -1);
}

}  // namespace
