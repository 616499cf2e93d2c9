// The photo window and the editors' photo box, driven offscreen: the picture goes back however
// the window closes, a dropped picture wins over a browsed one, bad files keep the picture, and
// a record's photo file is written or removed only by a save.
#include "frame/App.h"
#include "frame/BuiltInPictures.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "lists/PhotoWindow.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/Shots.h"
#include "tests/support/TempProgramDir.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sk;
using lists::PhotoBox;
using lists::PhotoWindow;

namespace {

// Encodes a 40×30 image of one colour in the given format. Tests compare the results of separate
// calls, relying on the same colour and format giving the same bytes, and "JPG" or "BMP" giving
// bytes unlike the PNG default.
QByteArray picture(const QColor& c, const char* format = "PNG") {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(c);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return bytes;
}

// A drag that enters the widget and drops there (Qt hands the drop to the widget that took the drag).
void drop(QWidget* target, const QList<QUrl>& urls) {
  QMimeData mime;
  mime.setUrls(urls);
  // sendEvent delivers each event at once, so the mime data on this stack frame outlives both
  // events. Both use position (10,10), inside every widget the tests drop on.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Each test gets a temporary program folder, an App, scripted prompts installed for its lifetime,
// and a PhotoBox. Members are built in declaration order: scripted exists before installed points
// at it, and editor, declared after them, is destroyed first, taking the box with it.
class PhotoTest : public ::testing::Test {
 protected:
  // Parent folders are created first, so nested names such as "商品/9/照片.gif" can be written. The
  // returned full path serves as a browse answer or a drop URL.
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = home.file(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(files::replaceFile(path, bytes));
    return path;
  }
  static ui::PictureBox* shown(PhotoWindow& w) { return w.findChild<ui::PictureBox*>("图片框1"); }
  static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
  // The photo file of a record in the goods folder, where saveRecordPhoto writes or removes.
  QString photoFile(int id) const { return home.file(QString("商品/%1/照片.gif").arg(id)); }

  test::TempProgramDir home;
  App app;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  QWidget editor;
  // The box is a child of editor, so editor's destruction deletes it and the raw pointer needs no
  // delete.
  PhotoBox* box = new PhotoBox("商品信息", GoodsKindFolder, &editor);
};

TEST_F(PhotoTest, ClosingHandsTheShownPictureBackHoweverItCloses) {
  const QByteArray mine = picture(Qt::red, "JPG");
  // Three ways of closing run in turn: round 0 clicks the close button, round 1 uses close() and
  // round 2 uses reject(). Each round sets the box's picture before a new window opens.
  for (int how = 0; how < 3; ++how) {
    box->setPicture(mine);
    PhotoWindow w("商品信息");
    w.show();
    EXPECT_EQ(w.windowTitle(), "照片显示窗口");
    EXPECT_EQ(w.picture(), mine);
    // Overwriting the box while the window is open shows that closing writes back the window's own
    // copy, not whatever the box holds by then.
    box->setPicture("changed meanwhile");
    if (how == 0) QTest::mouseClick(button(w, "关闭按钮2"), Qt::LeftButton);
    if (how == 1) w.close();  // the close box
    if (how == 2) w.reject();  // Esc
    EXPECT_EQ(box->picture(), mine) << how;  // the very bytes it gave
  }
}

TEST_F(PhotoTest, ADroppedPictureWinsOverABrowsedOne) {
  // The remembered picture folder must be where the browse request starts, as the initialFolder
  // check shows.
  app.Settings.write("记忆", "图片目录", home.path());
  const QByteArray browsed = picture(Qt::green), dropped = picture(Qt::blue, "BMP");
  // The scripted prompts answer the next file dialog with this path; the browse click below uses
  // it up.
  scripted.files = {file("a.png", browsed)};
  PhotoWindow w("商品信息");
  w.show();
  QTest::mouseClick(button(w, "浏览按钮1"), Qt::LeftButton);
  EXPECT_EQ(w.picture(), browsed);
  // Exactly one prompt is recorded, the browse dialog, and its request carries the title, the
  // filter, the default extension and a preview flag of 1.
  ASSERT_EQ(scripted.records.size(), 1u);
  const prompts::FileRequest& r = scripted.records[0].request;
  EXPECT_EQ(r.title, "打开图片文件");
  EXPECT_EQ(r.filter, "图形文件(*.jpg;*.jpeg;*.gif;*.ico)|*.jpg;*.jpeg;*.gif;*.ico");
  EXPECT_EQ(r.initialFolder, home.path());
  EXPECT_EQ(r.defaultExtension, "jpg");
  EXPECT_EQ(r.preview, 1);
  EXPECT_EQ(r.fileName, "");

  drop(shown(w), {QUrl::fromLocalFile(file("b.bmp", dropped)), QUrl::fromLocalFile(file("c.png", browsed))});
  EXPECT_EQ(w.picture(), dropped);  // the first dropped file
  // The default photo is shown only for the screenshot. The dropped picture is then put back, so
  // accept() hands it to the box.
  shown(w)->setPicture(DefaultPhoto());
  test::saveShot(w.grab().toImage(), "photo-window.png");
  shown(w)->setPicture(dropped);
  w.accept();
  EXPECT_EQ(box->picture(), dropped);
}

TEST_F(PhotoTest, FilesThatAreNoLocalPictureOfASaneSizeKeepThePicture) {
  const QByteArray mine = picture(Qt::red);
  box->setPicture(mine);
  // resize makes a 21 MiB file without writing any picture data, enough to pass a 20MB limit.
  QFile huge(home.file("huge.jpg"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(21 * 1024 * 1024));
  huge.close();
  // The three browse clicks each take one answer in turn: a text file with a picture's name, the
  // oversized file, and a path never created.
  scripted.files = {file("readme.jpg", "just text"), huge.fileName(), home.file("missing.jpg")};
  PhotoWindow w("商品信息");
  w.show();
  for (int i = 0; i < 3; ++i) QTest::mouseClick(button(w, "浏览按钮1"), Qt::LeftButton);
  // A web URL and a local file whose content is not a picture add two more refusals. The picture
  // stays red through all five.
  drop(shown(w), {QUrl("http://example.com/a.jpg")});
  drop(shown(w), {QUrl::fromLocalFile(file("text.gif", "GIF? no"))});
  EXPECT_EQ(w.picture(), mine);
  const QStringList said = scripted.messageTexts();
  // Messages follow the order of the attempts: three for the browses, then the URL, then the fake
  // GIF.
  ASSERT_EQ(said.size(), 5);
  EXPECT_TRUE(said[0].contains("不是可以显示的图片"));
  EXPECT_TRUE(said[1].contains("20MB"));
  EXPECT_TRUE(said[2].contains("找不到"));
  EXPECT_TRUE(said[3].contains("本机"));
  EXPECT_TRUE(said[4].contains("不是可以显示的图片"));
  w.accept();
  EXPECT_EQ(box->picture(), mine);
}

TEST_F(PhotoTest, KeysActOnlyWhileTheWindowIsInFront) {
  PhotoWindow w("商品信息");
  QWidget other;
  other.show();
  // Another window is active, so F3 pressed there must not reach the photo window: no prompt is
  // recorded.
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  QTest::keyClick(&other, Qt::Key_F3);
  EXPECT_TRUE(scripted.records.empty());

  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  // With the photo window active, F3 opens the browse dialog and F2 closes it as accepted.
  // processEvents after each key lets queued handling finish before the checks.
  QApplication::processEvents();
  QTest::keyClick(&w, Qt::Key_F3);
  QApplication::processEvents();
  EXPECT_EQ(scripted.records.size(), 1u);  // the browse dialog, cancelled
  QTest::keyClick(&w, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(PhotoTest, ThePictureGrowsWithTheWindowAndTheButtonsKeepToTheCorner) {
  PhotoWindow w("商品信息");
  w.show();
  const QRect picture = shown(w)->geometry(), ok = button(w, "关闭按钮2")->geometry();
  // Growing the window by 100×60 must grow the picture by exactly that and move the close button
  // by the same amount, keeping it at the bottom-right corner.
  w.resize(w.width() + 100, w.height() + 60);
  QApplication::processEvents();
  EXPECT_EQ(shown(w)->geometry(), picture.adjusted(0, 0, 100, 60));
  EXPECT_EQ(button(w, "关闭按钮2")->geometry(), ok.translated(100, 60));
}

TEST_F(PhotoTest, AnUnknownTagShowsAndReturnsNothing) {
  box->setPicture(picture(Qt::red));
  // A window for the unknown tag "别的窗口" starts empty. Browsing into it and accepting must not
  // reach the goods box, which stays red.
  PhotoWindow w("别的窗口");
  EXPECT_TRUE(w.picture().isEmpty());
  scripted.files = {file("a.png", picture(Qt::green))};
  w.Browse();
  w.accept();
  EXPECT_EQ(box->picture(), picture(Qt::red));
}

TEST_F(PhotoTest, ADoubleClickOpensThePhotoWindowForThisBox) {
  const QByteArray mine = picture(Qt::red);
  box->setPicture(mine);
  PhotoBox other("商品信息", GoodsKindFolder);  // a newer box of the same kind
  QString seen;
  // The double-click runs the window modally and mouseDClick blocks meanwhile. This zero timer
  // fires inside that modal loop, records the window's tag and accepts it. If no PhotoWindow is
  // modal, seen stays empty and the check fails.
  QTimer::singleShot(0, [&seen] {
    auto* w = qobject_cast<PhotoWindow*>(QApplication::activeModalWidget());
    if (!w) return;
    seen = w->tag();
    w->accept();
  });
  QTest::mouseDClick(box, Qt::LeftButton);
  EXPECT_EQ(seen, "商品信息");
  EXPECT_EQ(box->picture(), mine);
  // The other box still shows the default photo, so the returned picture went only to the box that
  // was double-clicked.
  EXPECT_EQ(other.picture(), DefaultPhoto());
}

TEST_F(PhotoTest, OpeningShowsTheRecordPhotoOrTheDefault) {
  // Record 8 has no photo file, so the default is shown.
  box->loadRecordPhoto(8);
  EXPECT_EQ(box->picture(), DefaultPhoto());
  const QByteArray stored = picture(Qt::red, "JPG");
  file("商品/9/照片.gif", stored);
  box->loadRecordPhoto(9);
  EXPECT_EQ(box->picture(), stored);
  // openingPhoto keeps the loaded bytes, so a later save can tell whether the picture changed.
  // Right after loading, isChanged is false.
  EXPECT_EQ(box->openingPhoto(), stored);
  EXPECT_FALSE(box->isChanged());
  file("商品/10/照片.gif", "");
  box->loadRecordPhoto(10);  // an empty file counts as none
  EXPECT_EQ(box->picture(), DefaultPhoto());
  box->loadRecordPhoto(0);  // a record being added
  EXPECT_EQ(box->picture(), DefaultPhoto());
  // RecordPhotoBytes reads the same stored file without any box.
  EXPECT_EQ(lists::RecordPhotoBytes(GoodsKindFolder, 9), stored);
}

TEST_F(PhotoTest, ASaveWritesOnlyAChangedPhoto) {
  const QByteArray stored = picture(Qt::red), other = picture(Qt::blue);
  file("商品/3/照片.gif", stored);
  box->loadRecordPhoto(3);
  // The picture still equals openingPhoto, so the save reports success without rewriting, and the
  // file keeps its bytes.
  EXPECT_TRUE(box->saveRecordPhoto(3));  // unchanged: nothing written
  EXPECT_EQ(files::readFile(photoFile(3)), stored);
  box->setPicture(DefaultPhoto());
  EXPECT_TRUE(box->saveRecordPhoto(4));  // the default is never written
  EXPECT_FALSE(QFileInfo::exists(photoFile(4)));
  box->setPicture(other);
  EXPECT_TRUE(box->saveRecordPhoto(3));
  EXPECT_EQ(files::readFile(photoFile(3)), other);
  EXPECT_FALSE(box->saveRecordPhoto(0));  // no record: nothing anywhere
  // A record name that climbs out of the folder is refused as well. The check after it shows the
  // id-0 attempt created no "商品/0" folder.
  EXPECT_FALSE(box->saveRecordPhoto(QString("../..")));
  EXPECT_FALSE(QFileInfo::exists(home.file("商品/0")));
}

TEST_F(PhotoTest, TheXRemovesThePhotoOnlyWhenTheRecordIsSaved) {
  const QByteArray stored = picture(Qt::red);
  file("商品/5/照片.gif", stored);
  box->loadRecordPhoto(5);
  // The default is set only for the screenshot of the box at 120×150. The stored picture is set
  // back before the remove label is clicked.
  box->setPicture(DefaultPhoto());
  box->resize(120, 150);
  test::saveShot(box->grab().toImage(), "photo-box.png");
  box->setPicture(stored);
  // The remove label shows the default and marks a removal as pending; only the next save deletes
  // the file.
  QTest::mouseClick(box->removeLabel(), Qt::LeftButton);
  EXPECT_EQ(box->picture(), DefaultPhoto());
  EXPECT_TRUE(box->removalPending());
  EXPECT_TRUE(QFileInfo::exists(photoFile(5)));  // closing without a save keeps it
  EXPECT_TRUE(box->saveRecordPhoto(5));
  EXPECT_FALSE(QFileInfo::exists(photoFile(5)));
  EXPECT_FALSE(box->removalPending());

  // "x" and then another picture: the new one is written.
  file("商品/6/照片.gif", stored);
  box->loadRecordPhoto(6);
  // clearPhoto marks a removal like the x does, but a picture set afterwards makes the save write
  // it instead of deleting.
  box->clearPhoto();
  box->setPicture(picture(Qt::green));
  EXPECT_TRUE(box->saveRecordPhoto(6));
  EXPECT_EQ(files::readFile(photoFile(6)), picture(Qt::green));
}

TEST_F(PhotoTest, AddAndStayKeepsAShownPhotoButNotAClearedOne) {
  // Id 0 stands for a record being added. Saving to 1 and then to 2 without reloading writes the
  // same shown picture to both.
  box->loadRecordPhoto(0);
  box->setPicture(picture(Qt::red));
  EXPECT_TRUE(box->saveRecordPhoto(1));
  EXPECT_TRUE(box->saveRecordPhoto(2));  // the next goods item with the photo still shown
  EXPECT_EQ(files::readFile(photoFile(2)), picture(Qt::red));
  // After clearPhoto, saving record 3 writes nothing there, and the files already written for 1
  // and 2 remain.
  box->clearPhoto();
  EXPECT_TRUE(box->saveRecordPhoto(3));
  EXPECT_FALSE(QFileInfo::exists(photoFile(3)));
  EXPECT_TRUE(QFileInfo::exists(photoFile(1)));  // the earlier ones keep theirs
  EXPECT_TRUE(QFileInfo::exists(photoFile(2)));
}

TEST_F(PhotoTest, DroppingOnTheBoxTakesAGoodPictureOnly) {
  box->loadRecordPhoto(0);
  // Dropped straight on the box, a real JPG is taken. A text file named .jpg is refused with one
  // message, and the green picture stays.
  drop(box, {QUrl::fromLocalFile(file("a.jpg", picture(Qt::green, "JPG")))});
  EXPECT_EQ(box->picture(), picture(Qt::green, "JPG"));
  drop(box, {QUrl::fromLocalFile(file("b.jpg", "no picture"))});
  EXPECT_EQ(box->picture(), picture(Qt::green, "JPG"));
  EXPECT_EQ(scripted.messageTexts().size(), 1);
}

}  // namespace
