// The program's file dialog: the option record and its rules, and the Qt dialog with its
// preview pane driven offscreen.
#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/prompts/FileDialogSetup.h"
#include "platform/prompts/FilePreviewWindow.h"
#include "platform/prompts/PreviewFileDialog.h"
#include "platform/prompts/PrintDialog.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/Shots.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace sk::prompts;

namespace {

const QString kPhotoFilter = "图形文件(*.jpg;*.jpeg;*.gif;*.ico)|*.jpg;*.jpeg;*.gif;*.ico";

TEST(FileDialog, SizeTexts) {
  const std::pair<qint64, const char*> cases[] = {
      {0, "0字节"},          {1023, "1023字节"}, {1024, "1KB"},          {1536, "1.5KB"},
      {1048575, "1024KB"},   {1048576, "1MB"},   {1234567, "1.18MB"},    {1073741824, "1GB"},
      {5368709120LL, "5GB"},  // past 2^31: a 64-bit count
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(FileDialog, FilterBytesAndIndex) {
  EXPECT_EQ(FileDialogFilterBytes("备份文件 (*.bf)|*.bf"), QByteArray("备份文件(*.bf)\0*.bf\0\0", 25));
  EXPECT_EQ(FileDialogFilterText(FileDialogFilterBytes(kPhotoFilter)), kPhotoFilter);
  EXPECT_EQ(FileDialogFilterBytes(""), QByteArray(2, '\0'));
  const std::pair<int, int> indexes[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}};
  for (auto [given, stored] : indexes) EXPECT_EQ(FileDialogFilterIndex(given), stored) << given;
}

TEST(FileDialog, TheNameBoxNamesTheFileToPreview) {
  QTemporaryDir dir;
  QFile b(dir.filePath("b.jpg"));
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.close();
  const QString folder = dir.path();
  EXPECT_EQ(ResolvePreviewFile(folder, "\"a.jpg\" \"b.jpg\""), dir.filePath("b.jpg"));  // a.jpg is missing
  EXPECT_EQ(ResolvePreviewFile(folder, "b.jpg"), dir.filePath("b.jpg"));
  EXPECT_EQ(ResolvePreviewFile("/elsewhere", dir.filePath("b.jpg")), dir.filePath("b.jpg"));
  EXPECT_EQ(ResolvePreviewFile(folder, "\"a.jpg\" \"c.jpg\""), "");
  EXPECT_EQ(ResolvePreviewFile(folder, "a.jpg"), "");
  EXPECT_EQ(ResolvePreviewFile(folder, "."), "");  // a folder previews nothing
  EXPECT_EQ(ResolvePreviewFile(folder, "  "), "");
}

// What the name box holds is judged before the dialog closes: a quote (where the dialog would
// cut the name and write elsewhere), reserved characters, a name that shows nothing, a folder
// that is not there. A folder that is there is gone into.
TEST(FileDialog, TheTypedNameIsJudgedBeforeTheDialogCloses) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("导出"));
  const QString again = "，请重新输入文件名！";
  const QString quote = "文件名不能含有“\"”" + again, blank = "文件名不能为空，也不能只有空格" + again;
  // A name is at most 255 bytes where the file system says so (/tmp's does): a Chinese character
  // is 3. The refusal says the room beside the extension typed or added.
  const QString tooLong = "文件名太长，连同扩展名最多255个字母或85个汉字" + again;
  const QString tooLongXlsx = "文件名太长，除扩展名“.xlsx”外最多250个字母或83个汉字" + again;
  const QString tooLongPdf = "文件名太长，除扩展名“.pdf”外最多251个字母或83个汉字" + again;
  const struct {
    QString typed;
    bool several;
    QString refusal;  // empty: the dialog goes on
    QString extension = {};  // the dialog's default extension
  } cases[] = {
      {"导出/q\"w", false, quote},
      {"a<b>c:d|e?f*g\"h", false, quote},
      {"\"a.jpg\" \"b.jpg\"", false, quote},
      {"a<b>c", false, "文件名不能含有“<”" + again},
      {"a\\b", false, "文件名不能含有“\\”" + again},
      {"报表\t1", false, "文件名不能含有控制字符" + again},
      {"\u200b\u200b", false, blank},
      {"\u200b.xlsx", false, blank},
      {"   ", false, blank},
      {"", false, blank},
      {"没有/报表", false, "文件夹“没有”不存在" + again},
      {"\"a.jpg\" \"b:c.jpg\"", true, "文件名不能含有“:”" + again},
      {"\"a.jpg\" \"b.jpg\"", true, ""},
      {"报表", false, ""},
      {"导出", false, ""},
      {"导出/报表.xlsx", false, ""},
      {dir.filePath("报表 2024.xlsx"), false, ""},
      {"..", false, ""},
      {QString(250, u'文'), false, tooLong},
      {"导出/" + QString(250, u'文') + ".xlsx", false, tooLongXlsx},
      {"\"a.jpg\" \"" + QString(86, u'文') + "\"", true, tooLong},
      {QString(85, u'文'), false, ""},
      {QString(84, u'文'), false, tooLongXlsx, "xlsx"},
      {QString(83, u'文'), false, "", "xlsx"},
      {QString(84, u'文'), false, tooLongPdf, "pdf"},
      {QString(83, u'文'), false, "", "pdf"},
      {QString(251, u'a'), false, "", "pdf"},
      {QString(252, u'a'), false, tooLongPdf, "pdf"},
      {QString(84, u'文') + ".pdf", false, tooLongPdf, "pdf"},
      {QString(255, u'a'), false, ""},
      {QString(256, u'a'), false, tooLong},
      {"a." + QString(254, u'a'), false, tooLong},  // an extension that leaves no room
      // A dot that begins a name starts no extension: the name is judged as any other.
      {".hidden", false, ""},
      {".hidden", false, "", "pdf"},
      {".hidden.pdf", false, "", "pdf"},
      {"." + QString(83, u'文'), false, "", "pdf"},
      {"." + QString(84, u'文'), false, tooLongPdf, "pdf"},
      {".\u200b", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sk::files::TypedFileNameRefusal(dir.path(), c.typed, c.several, c.extension), c.refusal)
        << c.typed.toStdString();
  }
}

class ShowFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { LastDialogFile().clear(); }
  const FileRequest& lastRequest() const { return scripted.records.back().request; }
  ScriptedPrompts scripted;
  ScopedPrompts installed{&scripted};
};

TEST_F(ShowFileDialogTest, OpenWithPicturePreviewAsThePhotoWindowAsks) {
  SetFileDialogOptions(kPhotoFilter, 0, "/pics", "jpg", false, false, true, true, false, false);
  scripted.files = {"/pics/a.jpg"};
  QString path;
  EXPECT_EQ(ShowFileDialog(nullptr, 0, path, "打开图片文件", 1), 1);
  EXPECT_EQ(path, "/pics/a.jpg");

  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].kind, PromptRecord::Kind::OpenFile);
  const FileRequest& r = lastRequest();
  EXPECT_EQ(r.title, "打开图片文件");
  EXPECT_EQ(r.filter, kPhotoFilter);
  EXPECT_EQ(r.filterIndex, 0);
  EXPECT_EQ(r.initialFolder, "/pics");
  EXPECT_EQ(r.defaultExtension, "jpg");
  EXPECT_EQ(r.fileName, "");
  EXPECT_FALSE(r.fileMustExist);
  EXPECT_FALSE(r.severalFiles);
  EXPECT_EQ(r.preview, 1);

  const FileDialogState& s = FileDialogSetup();
  EXPECT_EQ(s.flags, ofn::HideReadOnly | ofn::Explorer | ofn::EnableSizing | ofn::OverwritePrompt |
                         ofn::PathMustExist | ofn::EnableHook);
  EXPECT_EQ(PreviewMode(), 1);
  EXPECT_TRUE(s.fileBuffer.isEmpty());  // no name is left for the next dialog
}

TEST_F(ShowFileDialogTest, CancelOrAnUnknownModeLeavesThePath) {
  SetFileDialogOptions("备份文件|*.bf", 0, "/b", "bf");
  QString path = "/b/old.bf";
  EXPECT_EQ(ShowFileDialog(nullptr, 0, path, "t"), 0);
  EXPECT_EQ(path, "/b/old.bf");
  EXPECT_EQ(lastRequest().fileName, "/b/old.bf");
  const size_t asked = scripted.records.size();
  scripted.files = {"/b/x.bf"};
  EXPECT_EQ(ShowFileDialog(nullptr, 2, path, "t"), 0);
  EXPECT_EQ(path, "/b/old.bf");
  EXPECT_EQ(scripted.records.size(), asked);  // no dialog at all
}

TEST_F(ShowFileDialogTest, SaveModeUsesNeitherPreviewNorTheOpenFlags) {
  SetFileDialogOptions("文本|*.txt|全部|*.*", 1, "/d", "txt", true, true, false, true, false, false);
  scripted.files = {"/d/new.txt"};
  QString path;
  EXPECT_EQ(ShowFileDialog(nullptr, 1, path, "保存", 1), 1);
  EXPECT_EQ(scripted.records.back().kind, PromptRecord::Kind::SaveFile);
  EXPECT_EQ(lastRequest().preview, 0);
  EXPECT_EQ(lastRequest().filterIndex, 1);
  EXPECT_FALSE(lastRequest().overwritePrompt);
  EXPECT_EQ(FileDialogSetup().flags, ofn::Explorer | ofn::EnableSizing | ofn::PathMustExist);
}

TEST_F(ShowFileDialogTest, OptionsStayAndOnlyKeepCurrentFolderKeepsTheLastChoice) {
  SetFileDialogOptions("图片|*.jpg", 0, "/p", "jpg");
  scripted.files = {"/p/1.jpg", "", "/p/2.jpg", ""};
  QString path;
  ShowFileDialog(nullptr, 0, path, "a");
  path.clear();
  ShowFileDialog(nullptr, 0, path, "b");  // a later dialog: same options, no name carried over
  EXPECT_EQ(lastRequest().filter, "图片|*.jpg");
  EXPECT_EQ(lastRequest().initialFolder, "/p");
  EXPECT_EQ(lastRequest().fileName, "");

  SetFileDialogOptions("图片|*.jpg", 0, "/p", "jpg", false, true, true, true, true, false);
  path.clear();
  ShowFileDialog(nullptr, 0, path, "c");
  EXPECT_EQ(path, "/p/2.jpg");
  path.clear();
  ShowFileDialog(nullptr, 0, path, "d");  // cancelled, but offered the previous choice
  EXPECT_EQ(lastRequest().fileName, "/p/2.jpg");
  EXPECT_EQ(path, "");
}

TEST_F(ShowFileDialogTest, SeveralFilesComeBackJoined) {
  SetFileDialogOptions("图片|*.jpg", 0, "/p", "jpg", false, true, true, true, false, true);
  scripted.files = {"/p/a.jpg;/p/b.jpg"};
  QString path = "a.jpg;b.jpg";
  EXPECT_EQ(ShowFileDialog(nullptr, 0, path, "多选"), 1);
  EXPECT_TRUE(lastRequest().severalFiles);
  EXPECT_EQ(lastRequest().fileName, "a.jpg;b.jpg");
  EXPECT_EQ(path, "/p/a.jpg;/p/b.jpg");
}

// The Qt dialog itself, shown without its modal loop.
class PreviewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("照片.png")));
    QFile text(dir.filePath("说明.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
  }
  FileRequest request(int preview) const {
    FileRequest r{"打开图片文件", "文本|*.txt|图形文件(*.png;*.jpg)|*.png;*.jpg", "jpg", dir.path(), ""};
    r.filterIndex = 1;
    r.preview = preview;
    return r;
  }
  static QString label(const FilePreviewWindow* pane, const char* name) {
    return pane->findChild<QLabel*>(QString::fromUtf8(name))->text();
  }
  QTemporaryDir dir;
};

TEST_F(PreviewDialogTest, ThePaneShowsNameSizeAndPictureOfTheNamedFile) {
  PreviewFileDialog dialog(nullptr, request(1), false);
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog.selectedNameFilter(), "图形文件(*.png;*.jpg)");  // the description as written
  FilePreviewWindow* pane = dialog.preview();
  ASSERT_NE(pane, nullptr);
  dialog.show();

  dialog.selectFile("照片.png");
  EXPECT_EQ(label(pane, "标签1"), "文件名：照片.png");
  EXPECT_EQ(label(pane, "标签2"), "文件大小：" + FileSizeText(QFileInfo(dir.filePath("照片.png")).size()));
  EXPECT_EQ(label(pane, "标签3"), "图片宽度：300");
  EXPECT_EQ(label(pane, "标签4"), "图片高度：120");
  sk::test::saveShot(dialog.grab().toImage(), "file-dialog.png");
  const QPixmap shown = pane->findChild<QLabel*>("图片框1")->pixmap();
  EXPECT_EQ(shown.size(), QSize(200, 80));  // fitted into 200 × 150

  dialog.selectFile("没有这个.png");  // no such file: the pane keeps the last one
  EXPECT_EQ(pane->shownFile(), dir.filePath("照片.png"));

  dialog.selectFile("说明.txt");  // no picture: name and size, no measures
  EXPECT_EQ(label(pane, "标签1"), "文件名：说明.txt");
  EXPECT_EQ(label(pane, "标签3"), "图片宽度：");
  EXPECT_TRUE(pane->findChild<QLabel*>("图片框1")->pixmap().isNull());

  // The pane follows the dialog's width and keeps its height.
  dialog.resize(dialog.width() + 150, dialog.height());
  QApplication::processEvents();
  EXPECT_EQ(pane->height(), FilePreviewWindow::PaneHeight);
  EXPECT_GT(pane->findChild<QWidget*>("分组框1")->width(), 360);
}

TEST_F(PreviewDialogTest, TheFileListSpeaksChinese) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("旧照片"));
  PreviewFileDialog dialog(nullptr, request(0), false);
  dialog.setNameFilter("*");
  dialog.show();
  QAbstractItemModel* model = dialog.findChild<QAbstractItemView*>("treeView")->model();
  const QModelIndex root = dialog.findChild<QAbstractItemView*>("treeView")->rootIndex();
  // The file model fills its rows in the background.
  for (int i = 0; i < 1000 && model->rowCount(root) < 3; ++i) QTest::qWait(10);
  ASSERT_EQ(model->rowCount(root), 3);
  int checked = 0;
  for (int r = 0; r < 3; ++r) {
    const QString name = model->index(r, 0, root).data().toString();
    const QFileInfo info(dir.filePath(name));
    const QString size = model->index(r, 1, root).data().toString();
    const QString type = model->index(r, 2, root).data().toString();
    EXPECT_EQ(model->index(r, 3, root).data().toString(), info.lastModified().toString("yyyy-MM-dd HH:mm")) << qPrintable(name);
    if (info.isDir()) {
      EXPECT_EQ(type, "文件夹");
      EXPECT_EQ(size, "");
    } else {
      EXPECT_EQ(size, FileSizeText(info.size())) << qPrintable(name);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

// A name refused in the save dialog is said at its name box and the dialog stays open; nothing
// is chosen, so nothing is written anywhere. A good name closes it with the full path.
TEST_F(PreviewDialogTest, ARefusedNameKeepsTheDialogOpen) {
  ScriptedPrompts scripted;
  ScopedPrompts installed(&scripted);
  const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  FileRequest r = request(0);
  r.defaultExtension = "xlsx";
  PreviewFileDialog dialog(nullptr, r, true);
  dialog.show();
  auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(nameBox, nullptr);
  for (const QString& typed : {QString("导出/q\"w"), QString("a<b>c:d|e?f*g\"h"), QString(84, u'文'), QString("\u200b\u200b"),
                               QString("  ")}) {
    SCOPED_TRACE(typed.toStdString());
    scripted.records.clear();
    nameBox->setText(typed);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(scripted.balloonTexts().size(), 1);
    EXPECT_EQ(scripted.records[0].anchor, nameBox);
  }
  EXPECT_EQ(scripted.balloonTexts()[0], "文件名不能为空，也不能只有空格，请重新输入文件名！");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  // 84 Chinese characters do not fit beside the ".xlsx" the dialog adds, as the refusal says.
  nameBox->setText(QString(84, u'文'));
  dialog.accept();
  EXPECT_EQ(scripted.balloonTexts().last(), "文件名太长，除扩展名“.xlsx”外最多250个字母或83个汉字，请重新输入文件名！");

  scripted.records.clear();
  nameBox->setText("报表");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(dialog.chosenPath(), QDir::toNativeSeparators(dir.filePath("报表.xlsx")));

  // A name that begins with a dot takes the default extension as any other.
  PreviewFileDialog hidden(nullptr, r, true);
  hidden.show();
  hidden.findChild<QLineEdit*>("fileNameEdit")->setText(".hidden");
  hidden.accept();
  EXPECT_EQ(hidden.result(), QDialog::Accepted);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(hidden.chosenPath(), QDir::toNativeSeparators(dir.filePath(".hidden.xlsx")));
}

// Printing to a file takes a name only when it passes the same rule, in the print dialog; its
// "…" asks with the program's save dialog, and a preview's 打印 asks with this print dialog.
TEST_F(PreviewDialogTest, PrintingToAFileJudgesTheNameInThePrintDialog) {
  ScriptedPrompts scripted;
  ScopedPrompts installed(&scripted);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("打印.pdf"));
  PrintDialog dialog(&printer);
  dialog.show();
  QLineEdit* file = dialog.fileBox();
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->isEnabled());
  file->setText(dir.filePath("a\"b.pdf"));
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"文件名不能含有“\"”，请重新输入文件名！"});
  EXPECT_EQ(scripted.records[0].anchor, file);

  scripted.files = {dir.filePath("报表.pdf")};
  QTest::mouseClick(dialog.findChild<QAbstractButton*>("fileBrowser"), Qt::LeftButton);
  ASSERT_EQ(scripted.records.back().kind, PromptRecord::Kind::SaveFile);
  EXPECT_EQ(scripted.records.back().request.initialFolder, dir.path());
  EXPECT_EQ(file->text(), dir.filePath("报表.pdf"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printer.outputFileName(), dir.filePath("报表.pdf"));
  EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{});

  QPrintPreviewDialog preview(&printer);
  AskWithPrintDialog(&preview);
  QAction* print = nullptr;
  for (QAction* a : preview.findChildren<QAction*>())
    if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) print = a;
  ASSERT_NE(print, nullptr);
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    auto* shown = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
    asked = shown != nullptr;
    if (shown) shown->reject();
  });
  print->trigger();
  EXPECT_TRUE(asked);
}

// A name printed to without an extension gets ".pdf", as a save dialog adds its extension: the
// file written is the one the box then shows. A dot that begins the name starts no extension.
TEST_F(PreviewDialogTest, PrintingToAFileAddsThePdfExtension) {
  ScriptedPrompts scripted;
  ScopedPrompts installed(&scripted);
  const struct {
    QString typed, written;
  } cases[] = {{"plain", "plain.pdf"}, {".hidden", ".hidden.pdf"}, {"报表.pdf", "报表.pdf"},
               {"报表.PDF", "报表.PDF"}, {"2024.05", "2024.05"}, {"文件夹.d/清单", "文件夹.d/清单.pdf"}};
  ASSERT_TRUE(QDir(dir.path()).mkdir("文件夹.d"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("打印.pdf"));
    PrintDialog dialog(&printer);
    dialog.show();
    QLineEdit* file = dialog.fileBox();
    ASSERT_NE(file, nullptr);
    file->setText(dir.filePath(c.typed));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    EXPECT_EQ(file->text(), dir.filePath(c.written));
    EXPECT_EQ(printer.outputFileName(), dir.filePath(c.written));
    scripted.records.clear();
  }
}

// Neither the save dialog nor printing to a file takes the data file or its journal, by any
// name: the refusal is said at the name box and the dialog stays open, the file untouched.
TEST_F(PreviewDialogTest, TheDataFileIsNoFileToSaveOrPrintTo) {
  ScriptedPrompts scripted;
  ScopedPrompts installed(&scripted);
  const QString data = dir.filePath("data.mdb");
  {
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the shop");
  }
  sk::files::SetFileInUse(data);
  QStringList names = {"data.mdb", "data.mdb-wal", "./data.mdb"};
#ifdef Q_OS_UNIX
  ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("link")));
  ASSERT_TRUE(QFile::link(data, dir.filePath("报表.pdf")));
  names << "link/data.mdb" << "link/data.mdb-shm" << "报表.pdf" << "报表";
#endif
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    // The name as it is written, with the extension the dialogs add.
    const QString written = QFileInfo(name == "报表" ? name + ".pdf" : name).fileName();
    const QString refusal = QString("“%1”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！").arg(written);
    // (Qt's save dialog completes a path typed into its name box by selecting in its list: a name
    // in the folder shown is what it takes as typed.)
    if (!name.contains('/')) {
      scripted.records.clear();
      FileRequest r{"打印到PDF文件", "PDF文件(*.pdf)|*.pdf", "pdf", dir.path(), ""};
      PreviewFileDialog save(nullptr, r, true);
      save.show();
      save.findChild<QLineEdit*>("fileNameEdit")->setText(name);
      save.accept();
      EXPECT_NE(save.result(), QDialog::Accepted);
      EXPECT_EQ(scripted.balloonTexts(), QStringList{refusal});
    }

    scripted.records.clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrintDialog print(&printer);
    print.show();
    print.fileBox()->setText(dir.filePath(name));
    print.accept();
    EXPECT_NE(print.result(), QDialog::Accepted);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{refusal});
    EXPECT_EQ(scripted.records[0].anchor, print.fileBox());
  }
  QFile f(data);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("the shop"));
  sk::files::SetFileInUse({});
}

TEST_F(PreviewDialogTest, NoPaneWhenSavingOrNotAsked) {
  EXPECT_EQ(PreviewFileDialog(nullptr, request(1), true).preview(), nullptr);
  EXPECT_EQ(PreviewFileDialog(nullptr, request(0), false).preview(), nullptr);
}

}  // namespace
