// The diary's weather box as the diary attaches it: each weather shows its own picture, in
// the list and in the edit part. Rendered to a picture (SK_SHOT_DIR) for a person to look at.
#include "frame/App.h"
#include "frame/BuiltInPictures.h"
#include "tests/support/Shots.h"
#include "tests/support/TempProgramDir.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

using namespace sk;

namespace {

// The colours a picture is made of, ignoring the near-transparent ones.
int colourfulPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() > 128 && c.saturation() > 60) ++n;
    }
  return n;
}

TEST(BuiltInPictures, TheDiaryTreeImagesAndTheDefaultPhoto) {
  ui::ImageList list;
  ASSERT_TRUE(list.LoadBytes(DiaryTreeImages()));
  EXPECT_EQ(list.Count(), 7);
  EXPECT_EQ(list.iconSize(), QSize(16, 16));
  for (int i = 0; i < 7; ++i) {
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += list.image(i).pixelColor(x, y).alpha() > 128;
    EXPECT_GT(drawn, 40) << i;
    EXPECT_EQ(list.image(i).pixelColor(0, 0).alpha(), 0) << i;  // transparent around
  }
  EXPECT_EQ(QImage::fromData(DefaultPhoto(), "JPG").size(), QSize(150, 180));
}

TEST(DiaryWeatherCombo, EachWeatherShowsItsPicture) {
  test::TempProgramDir home;
  App app;
  QWidget diary;
  diary.resize(260, 150);
  diary.setStyleSheet("background: white");
  auto* weather = new QComboBox(&diary);
  weather->setObjectName("组合框2");
  weather->setGeometry(10, 10, 120, 22);
  weather->addItems({"睛", "云", "阴", "雨", "雪"});
  QList<int> images{0, 1, 2, 3, 4, 5};
  QList<ui::ItemFontSpec> fonts;
  ASSERT_TRUE(app.DiaryWeatherCombo.Attach(weather, DiaryTreeImages(), images, fonts));
  EXPECT_EQ(images, (QList<int>{0, 1, 2, 3, 4}));
  weather->setCurrentIndex(3);
  diary.show();

  // The list as the drop-down draws it, under the closed box.
  QImage shot(260, 150, QImage::Format_RGB32);
  shot.fill(Qt::white);
  QPainter p(&shot);
  p.drawImage(0, 0, diary.grab().toImage());
  QStyleOptionViewItem option;
  const int rowHeight = weather->itemDelegate()->sizeHint(option, weather->model()->index(0, 0)).height();
  EXPECT_GE(rowHeight, 16);
  for (int row = 0; row < 5; ++row) {
    option.rect = QRect(10, 34 + row * rowHeight, 120, rowHeight);
    option.state = QStyle::State_Enabled | (row == 3 ? QStyle::State_Selected : QStyle::State_None);
    weather->itemDelegate()->paint(&p, option, weather->model()->index(row, 0));
    const QImage icon = shot.copy(10, 34 + row * rowHeight + (rowHeight - 16) / 2, 16, 16);
    const QImage expected = ui::ImageList(app.DiaryWeatherCombo.images()).image(row);
    EXPECT_EQ(colourfulPixels(icon) > 10, colourfulPixels(expected) > 10) << row;
  }
  p.end();
  test::saveShot(shot, "weather-combo.png");

  // The drop-down shows all five weathers at once, without a scroll bar.
  weather->showPopup();
  QAbstractItemView* view = weather->view();
  ASSERT_TRUE(view->isVisible());
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
  for (int row = 0; row < 5; ++row)
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(weather->model()->index(row, 0)))) << row;
  weather->hidePopup();

  // The edit part shows 雨's picture: blue rain.
  const QImage edit = weather->lineEdit()->grab().toImage();
  bool blue = false;
  for (int y = 0; y < edit.height(); ++y)
    for (int x = 0; x < 16; ++x) {
      const QColor c = edit.pixelColor(x, y);
      blue = blue || (c.blue() > 180 && c.red() < 100);
    }
  EXPECT_TRUE(blue);
}

}  // namespace
