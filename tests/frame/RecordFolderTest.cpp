// Record folders: paths only from a positive integer ID inside a kind folder, the folder view
// with its styles, files opened through the launcher, and deleting a record's folder.
#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/RecordFolderView.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/Shots.h"
#include "tests/support/TempProgramDir.h"
#include "ui/ReportList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace sk;

namespace {

// Makes the parent folders first, so one call can place a file several levels below a kind folder,
// then writes the bytes. A failed open ends only this helper, because ASSERT in a void function
// returns from that function, and the calling test goes on.
void touch(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Members are built in the order written, so the temporary program directory exists before App.
// launcherInstalled holds the address of launcher, declared just above it, and is destroyed before
// launcher, so it never points at a destroyed object.
class RecordFolderTest : public ::testing::Test {
 protected:
  // With no relative part this is the goods kind folder itself; kind("12/合同.txt") is that folder
  // plus "/12/合同.txt" under the program directory.
  QString kind(const QString& relative = {}) const {
    return home.file(GoodsKindFolder + (relative.isEmpty() ? QString() : "/" + relative));
  }
  // Every entry under the program directory, so a test sees anything created.
  QStringList everything() const {
    QStringList out;
    // Hidden entries are included, and every path is made relative and sorted, so a test compares
    // a fixed list such as {"data.mdb", "商品", ...} whatever order the file system returns.
    QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(home.path()).relativeFilePath(it.next());
    out.sort();
    return out;
  }
  // Waits for the view's model to list n entries of the shown folder.
  bool shows(RecordFolderView& view, int n) {
    // QFileSystemModel fills its rows in the background, so the count is polled while events run,
    // for up to 5000 ms. The null check covers a view with no model yet. Only direct children of
    // the shown folder count: folder 12, holding 合同.txt and the folder 图片, shows 2.
    return QTest::qWaitFor(
        [&] {
          QFileSystemModel* m = view.model();
          return m && m->rowCount(m->index(view.folder())) == n;
        },
        5000);
  }

  test::TempProgramDir home;
  App app;
  test::RecordingLauncher launcher;
  test::ScopedLauncher launcherInstalled{&launcher};
};

// Accepted: 7 as int, qint64, digit string and the whole double 7.0, all giving the same folder.
// Refused with an empty path: zero and negatives, text with letters, a leading space or path
// steps, an empty or null value, a fraction, and a 20-digit number beyond 64-bit range.
TEST_F(RecordFolderTest, PathsOnlyFromAPositiveIntegerIdOfAKnownKind) {
  const QString seven = kind("7");
  const std::pair<QVariant, QString> cases[] = {
      {7, seven},          {qint64(7), seven},  {QString("7"), seven}, {7.0, seven},
      {0, ""},             {-3, ""},            {QString("0"), ""},    {QString("-3"), ""},
      {QString("abc"), ""}, {QString("7a"), ""}, {QString(" 7"), ""},   {QString("1/../.."), ""},
      {QString(""), ""},   {QVariant(), ""},    {7.5, ""},             {QString("99999999999999999999"), ""},
  };
  for (const auto& [id, path] : cases) {
    EXPECT_EQ(RecordFolderPath(GoodsKindFolder, id), path) << id.toString().toStdString();
    // The photo path follows the folder path: empty whenever it is empty, else the folder plus
    // "/照片.gif".
    EXPECT_EQ(PhotoFilePath(GoodsKindFolder, id), path.isEmpty() ? "" : path + "/照片.gif");
  }
  // A valid ID is still refused when the kind is ".." or 备份, while the supplier kind gives 供应商/7.
  EXPECT_EQ(RecordFolderPath("..", 7), "");
  EXPECT_EQ(RecordFolderPath("备份", 7), "");
  EXPECT_EQ(RecordFolderPath(SupplierKindFolder, 7), home.file("供应商/7"));
}

TEST_F(RecordFolderTest, NoRecordShowsNothingAndCreatesNothing) {
  RecordFolderView view;
  ui::ReportList list;
  list.addColumn("名称", 80);
  list.addRow({"a"}, 0);
  list.addRow({"b"}, -4);
  ShowRecordFolder(&view, &list, "商品管理", GoodsKindFolder);  // no current row
  // Row 0 carries ID 0 and row 1 ID -4, neither positive, so selecting either still shows no
  // folder.
  for (int row : {0, 1}) {
    list.selectRow(row);
    ShowRecordFolder(&view, &list, "商品管理", GoodsKindFolder);
  }
  // The ID overload refuses text, a relative path reaching upward and a null value in the same
  // way.
  for (const QVariant& id : {QVariant(QString("abc")), QVariant(QString("../../etc")), QVariant()})
    ShowRecordFolder(&view, id, "商品管理", GoodsKindFolder);
  EXPECT_EQ(view.currentView(), nullptr);
  EXPECT_EQ(view.folder(), "");
  // Nothing at all is created under the program directory, not even the kind folder.
  EXPECT_EQ(everything(), QStringList());
  EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(RecordFolderTest, ARealIdShowsItsFilesAndOpensThemThroughTheLauncher) {
  touch(kind("12/合同.txt"));
  touch(kind("12/图片/样衣.jpg"));
  ui::ReportList list;
  list.addColumn("名称", 80);
  list.addRow({"衬衫"}, 12);
  list.selectRow(0);
  RecordFolderView view;
  ShowRecordFolder(&view, &list, "商品管理", GoodsKindFolder);
  // The folder is the selected row's ID, 12, inside the goods kind folder.
  EXPECT_EQ(view.folder(), kind("12"));
  EXPECT_EQ(view.viewStyle(), RecordFolderView::LargeIcons);  // no 风格 setting
  EXPECT_NE(qobject_cast<QListView*>(view.currentView()), nullptr);
  // Two entries: 合同.txt and the folder 图片; the jpg inside 图片 does not count here.
  ASSERT_TRUE(shows(view, 2));
  view.resize(360, 160);
  view.show();
  QApplication::processEvents();
  test::saveShot(view.grab().toImage(), "record-folder.png");

  QFileSystemModel* m = view.model();
  // Opening a file hands its path, with native separators, to the installed launcher.
  view.open(m->index(kind("12/合同.txt")));
  EXPECT_EQ(launcher.opened, QStringList{QDir::toNativeSeparators(kind("12/合同.txt"))});
  view.open(m->index(kind("12/图片")));  // a folder is entered, not opened
  EXPECT_EQ(view.folder(), kind("12/图片"));
  ASSERT_TRUE(shows(view, 1));
  // Backspace climbs one folder, from 12/图片 back to 12; a second press stays at 12.
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&view, &back);
  EXPECT_EQ(view.folder(), kind("12"));
  QApplication::sendEvent(&view, &back);  // never above the record's folder
  EXPECT_EQ(view.folder(), kind("12"));
  // Entering the folder and climbing back made no further launcher call.
  EXPECT_EQ(launcher.opened.size(), 1);
}

TEST_F(RecordFolderTest, AMissingFolderIsCreatedWithItsParents) {
  RecordFolderView view;
  ShowRecordFolder(&view, QVariant(qint64(5)), "客户管理", CustomerKindFolder);
  // The missing folder 5 is made together with its parent 客户, and it is shown empty.
  EXPECT_TRUE(QFileInfo(home.file("客户/5")).isDir());
  EXPECT_TRUE(shows(view, 0));
  QString path = home.file("a/b/c/");
  // path is passed as a variable and checked afterwards: it keeps exactly one trailing separator.
  EXPECT_TRUE(CreateFolderPath(path));
  EXPECT_EQ(path, home.file("a/b/c/"));  // one closing separator
}

TEST_F(RecordFolderTest, TheViewStyleComesFromTheSettings) {
  touch(kind("3/a.txt"));
  // "5", "4" and "2" pick Details, List and Tiles; "1", the out-of-range "9" and the non-number
  // "abc" all give Filmstrip. The same view is reused, so each call switches the style of a folder
  // already shown.
  const std::pair<const char*, RecordFolderView::Style> cases[] = {
      {"5", RecordFolderView::Details}, {"1", RecordFolderView::Filmstrip}, {"9", RecordFolderView::Filmstrip},
      {"abc", RecordFolderView::Filmstrip}, {"4", RecordFolderView::List}, {"2", RecordFolderView::Tiles},
  };
  RecordFolderView view;
  for (const auto& [setting, style] : cases) {
    app.Settings.write("商品管理", "风格", setting);
    ShowRecordFolder(&view, 3, "商品管理", GoodsKindFolder);
    EXPECT_EQ(view.viewStyle(), style) << setting;
  }
  // The last case left Tiles, shown in a list view; Details below switches it to a tree view.
  EXPECT_NE(qobject_cast<QListView*>(view.currentView()), nullptr);
  app.Settings.write("商品管理", "风格", "5");
  ShowRecordFolder(&view, 3, "商品管理", GoodsKindFolder);
  EXPECT_NE(qobject_cast<QTreeView*>(view.currentView()), nullptr);
  // A null view gives 0.
  EXPECT_EQ(SetFolderViewStyle(nullptr, 3), 0);
}

TEST_F(RecordFolderTest, DeletingARecordFolderNeverReachesOutsideItsKindFolder) {
  touch(kind("4/照片.gif"));
  touch(kind("4/合同/a.txt"));
  touch(kind("5/照片.gif"));
  touch(home.file("data.mdb"));
  // Zero, negative and path-like IDs are refused, including "4/..", which would resolve back to
  // the kind folder; an empty kind is refused as well.
  for (const QVariant& id : {QVariant(0), QVariant(-4), QVariant(QString("..")), QVariant(QString("4/.."))})
    EXPECT_FALSE(DeleteRecordFolder(GoodsKindFolder, id));
  EXPECT_FALSE(DeleteRecordFolder("", 4));
  EXPECT_TRUE(DeleteRecordFolder(GoodsKindFolder, 4));
  // A folder that does not exist counts as deleted.
  EXPECT_TRUE(DeleteRecordFolder(GoodsKindFolder, 77));  // nothing there: nothing to do
  // Folder 4 went together with its subfolder 合同; folder 5, the kind folder itself and data.mdb
  // remain.
  EXPECT_EQ(everything(), (QStringList{"data.mdb", "商品", "商品/5", "商品/5/照片.gif"}));

  // A record folder that is a link elsewhere loses only the link.
  QTemporaryDir outside;
  touch(outside.filePath("keep.txt"));
  // Folder 6 is a link to a directory outside the program directory.
  ASSERT_TRUE(QFile::link(outside.path(), kind("6")));
  EXPECT_TRUE(DeleteRecordFolder(GoodsKindFolder, 6));
  EXPECT_FALSE(QFileInfo(kind("6")).isSymLink());
  // The link entry is gone, while the file in the directory it pointed at survives.
  EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
}

}  // namespace
