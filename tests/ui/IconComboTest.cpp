// The icon combo box: attaching to a filled combo box, the item operations and their results,
// the drawing of list items and of the edit part, item fonts and the font catalogue.
#include "ui/IconCombo.h"

#include "platform/text/Gbk.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace sk::ui;

namespace {

const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};

QByteArray sixImages(int size = 16) {
  ImageList list;
  list.Create(size, size);
  for (const QColor& c : kColours) {
    QPixmap pm(size, size);
    pm.fill(c);
    list.AddIcon(QIcon(pm));
  }
  const QByteArray bytes = list.SaveBytes();
  list.Destroy();
  return bytes;
}

class IconComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(300, 200);
    combo = new QComboBox(window.get());
    combo->setGeometry(10, 10, 160, 24);
    const char* texts[] = {"睛", "云", "阴", "雨", "雪"};
    for (int i = 0; i < 5; ++i) combo->addItem(QString::fromUtf8(texts[i]), 10 + i);
    combo->setCurrentIndex(2);
  }
  bool attach(const IconComboOptions& options = {}) { return object.Attach(combo, sixImages(), images, fonts, options); }

  std::unique_ptr<QWidget> window;
  QComboBox* combo = nullptr;
  IconCombo object;
  QList<int> images{0, 1, 2, 3, 4, 5};
  QList<ItemFontSpec> fonts;
};

TEST_F(IconComboTest, AttachKeepsItemsDataAndSelectionOnce) {
  images = {3, 1};
  ASSERT_TRUE(attach());
  EXPECT_TRUE(combo->isEditable());
  EXPECT_EQ(object.Handle(), combo);
  EXPECT_EQ(combo->count(), 5);
  EXPECT_EQ(combo->itemText(3), "雨");
  EXPECT_EQ(combo->itemData(4).toInt(), 14);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(images, (QList<int>{3, 1, 0, 0, 0}));  // resized to the items
  EXPECT_EQ(object.ItemImage(0), 3);
  EXPECT_EQ(combo->maxVisibleItems(), 5);  // every item: no scroll bar for five

  EXPECT_FALSE(attach());  // attached already: the first attachment stays
  EXPECT_EQ(object.ItemImage(0), 3);
  EXPECT_EQ(IconComboRecordCount(), 1);

  IconCombo other;
  QComboBox orphan;
  EXPECT_FALSE(other.Attach(&orphan, sixImages(), images, fonts));  // no parent
  QComboBox second(window.get());
  EXPECT_FALSE(other.Attach(&second, "no image list", images, fonts));
  EXPECT_EQ(other.Handle(), nullptr);
}

// The list shows every item without scrolling, at least the rows asked for (4 when not given)
// and at most 30, however the items come and go.
TEST_F(IconComboTest, VisibleRowsFollowTheItems) {
  IconComboOptions six;
  six.rows = 6;
  ASSERT_TRUE(attach(six));
  EXPECT_EQ(combo->maxVisibleItems(), 6);
  object.Detach();
  ASSERT_TRUE(attach());
  object.ClearItems();
  EXPECT_EQ(combo->maxVisibleItems(), 4);
  for (int i = 0; i < 7; ++i) object.AddItem(QString::number(i));
  EXPECT_EQ(combo->maxVisibleItems(), 7);
  object.InsertItem(0, "x");
  combo->addItem("y");  // straight into the combo box
  EXPECT_EQ(combo->maxVisibleItems(), 9);
  object.DeleteItem(0);
  EXPECT_EQ(combo->maxVisibleItems(), 8);
  for (int i = 0; i < 40; ++i) object.AddItem(QString::number(i));
  EXPECT_EQ(combo->maxVisibleItems(), 30);
}

TEST_F(IconComboTest, NothingWithoutAnAttachment) {
  EXPECT_EQ(object.AddItem("x"), -1);
  EXPECT_EQ(object.InsertItem(0, "x"), -1);
  EXPECT_FALSE(object.DeleteItem(0));
  EXPECT_EQ(object.ItemImage(0), -1);
  EXPECT_EQ(object.SelectText("雨"), -1);
  EXPECT_EQ(combo->count(), 5);
}

TEST_F(IconComboTest, SelectTextSearchesFromTheSecondItemAndWraps) {
  ASSERT_TRUE(attach());
  object.ClearItems();
  for (const char* t : {"Zed", "ab", "Abc", "b"}) object.AddItem(t);
  combo->setCurrentIndex(3);
  const std::pair<const char*, int> cases[] = {
      {"a", 1}, {"ABC", 2}, {"b", 3}, {"z", 0}, {"", 1}, {"q", -1}, {"abcd", -1},
  };
  for (const auto& [text, index] : cases) {
    combo->setCurrentIndex(3);
    EXPECT_EQ(object.SelectText(text), index) << text;
    EXPECT_EQ(combo->currentIndex(), index == -1 ? 3 : index) << text;
  }
  EXPECT_EQ(object.Text("abc", true), "Abc");  // the edit text becomes the found item's
  EXPECT_EQ(object.Text("qq", true), "qq");    // nothing found: the text stays, with no item selected
  EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(IconComboTest, InsertTakesTheImageIntoRangeAddKeepsIt) {
  ASSERT_TRUE(attach());
  const std::pair<int, int> cases[] = {{-3, 0}, {0, 0}, {4, 4}, {5, 5}, {6, 5}, {99, 5}};
  for (const auto& [given, stored] : cases) {
    EXPECT_EQ(object.InsertItem(0, "新", 0, given), 0);
    EXPECT_EQ(object.ItemImage(0), stored) << given;
    EXPECT_TRUE(object.DeleteItem(0));
  }
  EXPECT_EQ(object.AddItem("末", 7, 99), 5);
  EXPECT_EQ(object.ItemImage(5), 99);
  // The pictures move with their items; a position outside the list appends.
  EXPECT_EQ(object.InsertItem(1, "插", 0, 4), 1);
  EXPECT_EQ(object.ItemImage(2), 1);
  EXPECT_EQ(object.InsertItem(50, "尾", 0, 3), 7);
  EXPECT_EQ(object.InsertItem(-1, "尾2", 0, 2), 8);
  EXPECT_EQ(object.ItemImage(8), 2);
  EXPECT_EQ(combo->itemText(8), "尾2");
  EXPECT_TRUE(object.DeleteItem(1));
  EXPECT_EQ(object.ItemImage(1), 1);
  EXPECT_FALSE(object.DeleteItem(20));
}

// Paints item `row` of the list as the drop-down would, selected or not.
QImage paintItem(QComboBox* combo, int row, bool selected) {
  QImage img(160, 20, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 160, 20);
  option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
  combo->itemDelegate()->paint(&p, option, combo->model()->index(row, 0));
  p.end();
  return img;
}

TEST_F(IconComboTest, ListItemsShowTheirPictureAndTheSelectedOneItsFrame) {
  IconComboOptions o;
  o.itemBackColour = QColor(250, 250, 250);
  o.selectedBackColour = QColor(0, 0, 128);
  o.frameColour = QColor(255, 128, 0);
  ASSERT_TRUE(attach(o));
  const QImage plain = paintItem(combo, 3, false);
  EXPECT_EQ(plain.pixelColor(8, 10), QColor(Qt::yellow));  // image 3 at the left edge
  EXPECT_EQ(plain.pixelColor(150, 2), QColor(250, 250, 250));
  const QImage selected = paintItem(combo, 3, true);
  EXPECT_EQ(selected.pixelColor(150, 0), QColor(255, 128, 0));  // 1-pixel frame
  EXPECT_EQ(selected.pixelColor(150, 2), QColor(0, 0, 128));
  EXPECT_EQ(selected.pixelColor(8, 10), QColor(Qt::yellow));

  // An item put in around the class has no picture entry: no picture, same text column.
  combo->addItem("外来");
  EXPECT_EQ(paintItem(combo, 5, false).pixelColor(8, 10), QColor(250, 250, 250));

  // Item rows are at least as high as the pictures.
  QStyleOptionViewItem option;
  EXPECT_GE(combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 16);
}

TEST_F(IconComboTest, TallPicturesMakeTallRows) {
  images = {0};
  ASSERT_TRUE(object.Attach(combo, sixImages(24), images, fonts));
  QStyleOptionViewItem option;
  EXPECT_EQ(combo->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(), 24);
  EXPECT_GE(combo->minimumHeight(), 28);
}

QColor editPictureColour(QComboBox* combo) {
  const QImage shot = combo->lineEdit()->grab().toImage();
  return shot.pixelColor(8, shot.height() / 2);
}

TEST_F(IconComboTest, TheEditPartShowsTheSelectedPictureOrTheEmptyImage) {
  ASSERT_TRUE(attach());
  window->show();
  combo->setCurrentIndex(3);
  EXPECT_EQ(editPictureColour(combo), QColor(Qt::yellow));
  EXPECT_GE(combo->lineEdit()->textMargins().left(), 16);
  combo->lineEdit()->setText("雨天");  // typed: no longer the selected item's text
  EXPECT_EQ(editPictureColour(combo), kColours[0]);
  object.SetEmptyImage(4);
  EXPECT_EQ(editPictureColour(combo), kColours[4]);
  object.SetBackColour(QColor(255, 255, 200));
  EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 200));
}

TEST_F(IconComboTest, TheCallbackHearsSelectionAndFocus) {
  QStringList heard;
  IconComboOptions o;
  o.callback = [&heard](QComboBox*, int index, const QString& text, const QVariant& data) {
    heard << QString("%1 %2 %3").arg(index).arg(text).arg(data.toInt());
  };
  ASSERT_TRUE(attach(o));
  combo->setCurrentIndex(4);
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(combo, &in);
  EXPECT_EQ(heard, (QStringList{"4 雪 14", "4 雪 14"}));
}

// Qt selects the item whose text an editable box is left with (or Enter is pressed on), and the
// item follows a text set or typed: nobody chose it, so the callback hears nothing of a text the
// program put there. What the operator chooses from the list, by key or from the pop-up, it hears.
TEST_F(IconComboTest, TheCallbackHearsChoicesNotABoxMerelyLeft) {
  QStringList heard;
  IconComboOptions o;
  o.callback = [&heard](QComboBox*, int index, const QString& text, const QVariant&) {
    heard << QString("%1 %2").arg(index).arg(text);
  };
  ASSERT_TRUE(attach(o));
  auto* other = new QLineEdit(window.get());
  other->setGeometry(10, 50, 100, 24);
  window->show();
  QApplication::setActiveWindow(window.get());
  const auto focusCombo = [&] {
    combo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    heard.clear();  // the focus itself is told
  };
  const struct {
    const char* how;
    std::function<void()> run;
    QStringList heard;
  } cases[] = {
      {"the program's text, the box left", [&] {
         focusCombo();
         combo->setEditText("雨");
         other->setFocus(Qt::TabFocusReason);
       },
       {}},
      {"the program's text, Enter", [&] {
         focusCombo();
         combo->setEditText("云");
         QTest::keyClick(combo, Qt::Key_Return);
       },
       {}},
      {"Down", [&] {
         focusCombo();
         QTest::keyClick(combo, Qt::Key_Down);
       },
       {"2 阴"}},
      {"picked from the pop-up", [&] {
         focusCombo();
         combo->showPopup();
         QApplication::processEvents();
         combo->view()->setCurrentIndex(combo->model()->index(4, 0));
         QTest::keyClick(combo->view(), Qt::Key_Return);
       },
       {"2 阴", "4 雪"}},  // the focus back from the pop-up, then the choice
      {"an item's text typed, then Down: the step from it", [&] {
         focusCombo();
         combo->lineEdit()->selectAll();
         combo->lineEdit()->insert("云");
         QTest::keyClick(combo, Qt::Key_Down);
       },
       {"2 阴"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    c.run();
    QApplication::processEvents();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(IconComboTest, AttachesAgainAfterItsWindowWasDestroyed) {
  ASSERT_TRUE(attach());
  window.reset();  // the diary window closes without a detach
  EXPECT_EQ(IconComboRecordCount(), 0);
  EXPECT_EQ(object.Handle(), nullptr);
  EXPECT_TRUE(FontNames().isEmpty());  // freed with the last icon combo box

  QWidget again;
  auto* next = new QComboBox(&again);
  next->addItem("睛");
  EXPECT_TRUE(object.Attach(next, sixImages(), images, fonts));
  EXPECT_EQ(object.ItemImage(0), 0);
  object.Detach();
  EXPECT_EQ(IconComboRecordCount(), 0);
  EXPECT_TRUE(object.images().IsEmpty());
  EXPECT_TRUE(object.Attach(next, sixImages(), images, fonts));
}

TEST_F(IconComboTest, ItemFontsAreMadeOnlyWhenTheyDifferFromTheControlFont) {
  fonts = {ItemFontSpecOf(combo->font()), ItemFontSpec{0, true, false, false, false, 12, "不存在的字体"},
           ItemFontSpec{}, ItemFontSpec{}, ItemFontSpec{}, ItemFontSpec{}, ItemFontSpec{}};
  ASSERT_TRUE(attach());
  EXPECT_EQ(fonts.size(), 5);  // cut to the items
  const IconComboRecord* r = FindIconComboRecord(combo);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->itemFonts[0].has_value());
  ASSERT_TRUE(r->itemFonts[1].has_value());
  EXPECT_EQ(r->itemFonts[1]->pixelSize(), 16);
  EXPECT_EQ(r->itemFonts[1]->weight(), QFont::Bold);
  object.SetItemFont(1, ItemFontSpecOf(combo->font()));
  EXPECT_FALSE(r->itemFonts[1].has_value());
}

TEST(ItemFonts, MadeFromTheSpec) {
  BuildFontCatalog();
  struct Case {
    ItemFontSpec spec;
    int pixels;
    bool bold, italic, underline, strike;
  };
  const Case cases[] = {
      {{0, false, false, false, false, 9, ""}, 12, false, false, false, false},
      {{0, true, true, false, false, 12, ""}, 16, true, true, false, false},
      {{0, false, false, true, true, -9, ""}, 12, false, false, true, true},
      {{0, false, false, false, false, 0, ""}, -1, false, false, false, false},  // the default size
  };
  for (const Case& c : cases) {
    const QFont f = MakeItemFont(c.spec);
    if (c.pixels > 0) EXPECT_EQ(f.pixelSize(), c.pixels) << c.spec.size;
    else EXPECT_EQ(f.pixelSize(), QApplication::font().pixelSize());
    EXPECT_EQ(f.weight(), c.bold ? QFont::Bold : QFont::Normal);
    EXPECT_EQ(f.italic(), c.italic);
    EXPECT_EQ(f.underline(), c.underline);
    EXPECT_EQ(f.strikeOut(), c.strike);
  }
  ASSERT_FALSE(FontNames().isEmpty());
  const QString installed = FontNames().first();
  EXPECT_EQ(MakeItemFont({0, false, false, false, false, 9, installed}).family(), installed);
  if (QFontDatabase::hasFamily("Noto Sans CJK SC"))
    EXPECT_EQ(MakeItemFont({0, false, false, false, false, 9, "宋体"}).family(), "Noto Sans CJK SC");
  FreeFontCatalog();
}

TEST(FontCatalog, SortedByBytesBuiltOnceAndFreed) {
  const QStringList names = BuildFontCatalog();
  ASSERT_FALSE(names.isEmpty());
  for (int i = 1; i < names.size(); ++i) EXPECT_LE(sk::text::toGbk(names[i - 1]), sk::text::toGbk(names[i])) << i;
  EXPECT_EQ(BuildFontCatalog(), names);
  FontRecord record;
  // From any start the search finds the face.
  for (int start : {0, 1, int(names.size()) / 2, int(names.size())}) {
    FontRecord r;
    EXPECT_TRUE(FindFontRecord(start, names.last(), r)) << start;
    EXPECT_EQ(r.faceName, names.last());
  }
  record.faceName = "kept";
  EXPECT_FALSE(FindFontRecord(0, "no such face", record));
  FreeFontCatalog();
  EXPECT_FALSE(FindFontRecord(0, names.first(), record));
  EXPECT_EQ(record.faceName, "kept");
}

}  // namespace
