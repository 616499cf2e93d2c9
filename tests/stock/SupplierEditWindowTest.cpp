// The supplier editor driven as a user would: typing, F2, the photo, and what lands in GYSSJ
// and CKSJ.
#include "SupplierFixture.h"
#include "frame/BuiltInPictures.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/PhotoBox.h"
#include "platform/files/SafeFile.h"
#include "stock/SupplierEditWindow.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace sk::test {
namespace {

using stock::SupplierEditWindow;

class SupplierEditor : public SupplierFixture {
 protected:
  void SetUp() override {
    SupplierFixture::SetUp();
    addSupplierCategory("面料", 1);
    addSupplierCategory("辅料", 2);
  }

  SupplierEditWindow* open(const QString& mode, qint64 id = 0) { return activate(new SupplierEditWindow(nullptr, mode, id)); }
  static void save(QWidget* w) { QTest::mouseClick(control<QPushButton>(w, "确定按钮供应商"), Qt::LeftButton); }
  QStringList supplierRow(const QString& name) {
    const db::Recordset rs =
        db().query("select XM, ZJ, XB, BM, QQ, EMAIL, DH, SJ, SFZ, DZ, BZ, WZ from GYSSJ where XM = ?", {name});
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i) out << rs.text(i);
    return out;
  }
  qint64 idOf(const QString& name) { return scalar("select ID from GYSSJ where XM = ?", {name}).toLongLong(); }
  QString photoOf(qint64 id) { return PhotoFilePath(SupplierKindFolder, id); }
};

TEST_F(SupplierEditor, AddWritesEveryBoxAndKeptOpenStartsTheNextSupplier) {
  SupplierEditWindow* w = open("添加");
  EXPECT_EQ(w->windowTitle(), "添加新供应商信息窗口");
  EXPECT_EQ(control<QLabel>(w, "标签2")->text(), "添加新供应商");
  auto* closeAfter = control<QCheckBox>(w, "选择框1");
  EXPECT_TRUE(closeAfter->isChecked());
  QTest::mouseClick(closeAfter, Qt::LeftButton, {}, QPoint(5, closeAfter->height() / 2));
  EXPECT_EQ(app->Settings.read("添加新供应商信息窗口", "添加后关闭"), "假");

  edit(w, "姓名框")->setText("华纺布业");
  EXPECT_EQ(edit(w, "助词框")->text(), "HFBY");
  control<QRadioButton>(w, "女选")->setChecked(true);
  control<QComboBox>(w, "部门框")->setCurrentIndex(1);
  const char* boxes[] = {"qq框", "EMail框", "电话框", "手机框", "身份证框", "地址框", "网址框"};
  for (const char* b : boxes) edit(w, b)->setText(QString::fromUtf8(b) + "'x");
  control<QPlainTextEdit>(w, "备注框")->setPlainText("老客户\n月结");
  saveShot(w->grab().toImage(), "supplier-editor.png");
  QTest::keyClick(edit(w, "地址框"), Qt::Key_F2);  // F2 saves, wherever the focus is
  settle();
  EXPECT_EQ(supplierRow("华纺布业"),
            (QStringList{"华纺布业", "HFBY", "女", "辅料", "qq框'x", "EMail框'x", "电话框'x", "手机框'x", "身份证框'x",
                         "地址框'x", "老客户\n月结", "网址框'x"}));

  // Still open: the text boxes empty, sex and category kept, the focus in the name.
  EXPECT_TRUE(w->isVisible());
  for (const char* b : boxes) EXPECT_EQ(edit(w, b)->text(), "") << b;
  EXPECT_EQ(edit(w, "姓名框")->text(), "");
  EXPECT_EQ(edit(w, "助词框")->text(), "");
  EXPECT_EQ(control<QPlainTextEdit>(w, "备注框")->toPlainText(), "");
  EXPECT_TRUE(control<QRadioButton>(w, "女选")->isChecked());
  EXPECT_EQ(control<QComboBox>(w, "部门框")->currentText(), "辅料");
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "姓名框"));

  QSignalSpy closed(w, &SupplierEditWindow::closedAfterSave);
  edit(w, "姓名框")->setText("锦绣");
  save(w);
  EXPECT_EQ(supplierRow("锦绣").mid(2, 2), (QStringList{"女", "辅料"}));
  QPointer<SupplierEditWindow> guard(w);
  QTest::keyClick(w, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(guard.isNull());
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), idOf("锦绣"));
  EXPECT_FALSE(control<QCheckBox>(open("添加"), "选择框1")->isChecked());
}

TEST_F(SupplierEditor, AnEmptyNameIsRefusedAndATakenNameWarnedAndRefused) {
  addSupplier("华纺");
  SupplierEditWindow* w = open("添加");
  edit(w, "姓名框")->setText("   ");
  save(w);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"此处不能为空，请重新填写！[后面带*的都不能为空]"});
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "姓名框"));
  EXPECT_EQ(count("GYSSJ"), 1);

  // Leaving the box with a taken name warns at the box; the focus goes where Tab sends it.
  const QString warning = "    此人名已经存在，一个人没有必要添加两次吧！请纠正！\r\n（如果真的同名同姓，请在名字后面回上1、2以区分）";
  edit(w, "姓名框")->setText("华纺");
  QTest::keyClick(edit(w, "姓名框"), Qt::Key_Tab);
  EXPECT_EQ(scripted.balloonTexts().last(), warning);
  EXPECT_EQ(scripted.records.back().anchor, edit(w, "姓名框"));
  EXPECT_NE(QApplication::focusWidget(), edit(w, "姓名框"));
  EXPECT_EQ(edit(w, "姓名框")->text(), "华纺");
  // Saving (F2, the focus staying) warns again and writes nothing; the window keeps the name.
  scripted.records.clear();
  QTest::keyClick(edit(w, "姓名框"), Qt::Key_F2);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{warning});
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), edit(w, "姓名框"));
  EXPECT_EQ(count("GYSSJ"), 1);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "姓名框")->text(), "华纺");
}

// Bad values and the edge values beside them, in both modes: each is refused at its field with
// the message that names it, the focus stays there, the database is byte for byte as before, and
// nothing shown carries the database's words.
TEST_F(SupplierEditor, BadValuesAreRefusedAtTheirFieldAndWriteNothing) {
  const qint64 huafang = addSupplier("华纺", "面料");
  addSupplier("Jinxiu");
  addStockLine("华纺");
  const QByteArray before = DatabaseFileBytes(app->DatabasePath);
  const QString empty = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  const QString taken = stock::duplicateSupplierNameText();
  const struct {
    const char* mode;
    const char* box;
    QString typed;
    QString message;
  } cases[] = {
      {"添加", "姓名框", "", empty},
      {"添加", "姓名框", "   ", empty},
      {"添加", "姓名框", "华纺", taken},
      {"添加", "姓名框", "JINXIU", taken},  // the unique name ignores letter case
      // Blanks around a name, half or full width, are no part of it.
      {"添加", "姓名框", " Jinxiu ", taken},
      {"添加", "姓名框", "\u3000华纺\u3000", taken},
      {"添加", "姓名框", "\u3000 ", empty},
      // Invisible characters alone are no name either.
      {"添加", "姓名框", "\u200B", empty},
      {"修改", "姓名框", "\u200B\uFEFF", empty},
      {"修改", "姓名框", "", empty},
      {"修改", "姓名框", "jinxiu", taken},
      {"修改", "姓名框", " jinxiu\u3000", taken},
      // Past the box's own limit (put there by other means than typing): the table's rule,
      // said at the field as the last line of defence.
      {"添加", "姓名框", QString(51, QChar(0x5F20)), "姓名不能为空，最多50个字"},
      {"添加", "地址框", QString(256, 'x'), "地址最多255个字"},
      {"修改", "网址框", QString(10000, 'w'), "网址最多50个字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.typed.left(12).toStdString());
    scripted.records.clear();
    SupplierEditWindow* w = open(c.mode, huafang);
    if (QString(c.box) != "姓名框") edit(w, "姓名框")->setText(c.mode == QString("添加") ? "新供应商" : "华纺");
    QLineEdit* field = edit(w, c.box);
    field->setText(c.typed);
    save(w);
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtField(scripted, w, field, c.message, app->DatabasePath, before));
    EXPECT_EQ(QApplication::focusWidget(), field);
    delete w;
  }
}

// A name is saved without the blanks typed around it and up to a pasted line break, in both
// modes; a rename that only adds blanks renames nothing.
TEST_F(SupplierEditor, NamesAreSavedWithoutTheBlanksAroundThem) {
  const qint64 huafang = addSupplier("华纺", "面料");
  addStockLine("华纺");
  const struct {
    const char* mode;
    QString typed;
    QString stored;
  } cases[] = {
      {"添加", " 锦绣 ", "锦绣"},
      {"添加", "\u3000Jin Xiu\u3000", "Jin Xiu"},
      {"修改", " 华纺\u3000", "华纺"},
      {"添加", "东门批发\n13800000000", "东门批发"},
      {"添加", "\r\n南门", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    scripted.records.clear();
    QPointer<SupplierEditWindow> w = open(c.mode, huafang);
    if (c.typed.contains('\n')) PasteInto(edit(w, "姓名框"), c.typed);
    else edit(w, "姓名框")->setText(c.typed);
    EXPECT_EQ(edit(w, "姓名框")->text().trimmed(), c.stored);
    save(w);
    if (c.stored.isEmpty()) {  // nothing before the line break: no name
      EXPECT_EQ(scripted.balloonTexts(), QStringList{"此处不能为空，请重新填写！[后面带*的都不能为空]"});
      delete w.data();
      continue;
    }
    EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
    EXPECT_GT(idOf(c.stored), 0);
    EXPECT_EQ(scalar("select ZJ from GYSSJ where XM = ?", {c.stored}).toString(), MakeMnemonicCode(c.stored));
    delete w.data();
  }
  EXPECT_EQ(count("GYSSJ"), 4);
  EXPECT_EQ(column("select GYSXM from CKSJ"), QStringList{"华纺"});
}

// Every text box stops at its column's length in characters: 10,000 characters pasted are not
// taken at all, the box says so naming its field; as many as the column holds fit, one outside
// the basic plane among them, and that saves.
TEST_F(SupplierEditor, EveryTextBoxStopsAtItsColumnsLength) {
  SupplierEditWindow* w = open("添加");
  FillToTheirLength(scripted, w,
                    {{"姓名框", 50, "姓名"}, {"助词框", 50, "助记"}, {"qq框", 50, "QQ"}, {"EMail框", 50, "Email"},
                     {"电话框", 50, "电话"}, {"手机框", 50, "手机"}, {"身份证框", 50, "身份证"}, {"地址框", 255, "地址"},
                     {"网址框", 50, "网址"}});
  save(w);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(firstRow("select length(XM), length(ZJ), length(QQ), length(DZ), length(WZ) from GYSSJ"),
            (QStringList{"50", "50", "50", "255", "50"}));
}

TEST_F(SupplierEditor, ModifyShowsTheRowAndRenamingCarriesToExactlyItsStockLines) {
  const qint64 id = addSupplier("华纺", "面料", "女");
  addSupplier("华纺二厂");
  exec("update GYSSJ set QQ = '123', DZ = '杭州', BZ = '月结' where ID = ?", {id});
  addStockLine("华纺", 1);
  addStockLine("华纺二厂", 2);
  addStockLine("华纺", 3);
  SupplierEditWindow* w = open("修改", id);
  EXPECT_EQ(w->windowTitle(), "修改供应商信息窗口");
  EXPECT_EQ(control<QLabel>(w, "标签2")->text(), "修改供应商信息");
  EXPECT_FALSE(control<QCheckBox>(w, "选择框1")->isVisible());
  EXPECT_TRUE(control<QRadioButton>(w, "女选")->isChecked());
  EXPECT_EQ(control<QComboBox>(w, "部门框")->currentText(), "面料");
  EXPECT_EQ(edit(w, "qq框")->text(), "123");
  EXPECT_EQ(edit(w, "地址框")->text(), "杭州");

  // Keeping the name leaves the stock lines alone.
  edit(w, "电话框")->setText("0571-1");
  save(w);
  settle();
  EXPECT_EQ(supplierRow("华纺")[6], "0571-1");
  EXPECT_EQ(column("select GYSXM from CKSJ order by ID"), (QStringList{"华纺", "华纺二厂", "华纺"}));

  w = open("修改", id);
  edit(w, "姓名框")->setText("华纺布业");
  QSignalSpy closed(w, &SupplierEditWindow::closedAfterSave);
  save(w);
  settle();
  EXPECT_EQ(column("select XM from GYSSJ order by ID"), (QStringList{"华纺布业", "华纺二厂"}));
  EXPECT_EQ(column("select GYSXM from CKSJ order by ID"), (QStringList{"华纺布业", "华纺二厂", "华纺布业"}));
  ASSERT_EQ(closed.size(), 1);
  EXPECT_EQ(closed[0][0].toLongLong(), id);
}

TEST_F(SupplierEditor, AFailedRenameChangesNeitherTableAndKeepsTheWindow) {
  const qint64 id = addSupplier("华纺", "面料");
  addSupplier("锦绣");
  addStockLine("华纺");
  failUpdatesOf("CKSJ");
  SupplierEditWindow* w = open("修改", id);
  edit(w, "姓名框")->setText("华纺布业");
  edit(w, "电话框")->setText("0571-1");
  save(w);
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.records.back().title, "出错信息：");
  EXPECT_TRUE(scripted.messageTexts()[0].contains("disk I/O error"));
  EXPECT_EQ(column("select XM || '/' || ifnull(DH, '') from GYSSJ order by ID"), (QStringList{"华纺/", "锦绣/"}));
  EXPECT_EQ(column("select GYSXM from CKSJ"), QStringList{"华纺"});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(edit(w, "姓名框")->text(), "华纺布业");

  // Another supplier's name is refused with the warning before anything is written.
  exec("drop trigger fail_CKSJ");
  edit(w, "姓名框")->setText("锦绣");
  save(w);
  EXPECT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.balloonTexts().last(), stock::duplicateSupplierNameText());
  EXPECT_EQ(column("select GYSXM from CKSJ"), QStringList{"华纺"});
  EXPECT_EQ(count("GYSSJ"), 2);
}

TEST_F(SupplierEditor, ASupplierTheStockDocumentAddedKeepsItsEmptyCategory) {
  // As the stock document adds one: only the name and its mnemonic.
  exec("insert into GYSSJ (XM, ZJ) values ('新厂', 'XC')");
  const qint64 id = idOf("新厂");
  SupplierEditWindow* w = open("修改", id);
  for (const char* b : {"qq框", "EMail框", "电话框", "手机框", "身份证框", "地址框", "网址框"})
    EXPECT_EQ(edit(w, b)->text(), "") << b;
  EXPECT_EQ(control<QComboBox>(w, "部门框")->currentText(), "");
  EXPECT_TRUE(control<QRadioButton>(w, "男选")->isChecked());
  save(w);
  settle();
  EXPECT_EQ(supplierRow("新厂").mid(0, 4), (QStringList{"新厂", "XC", "男", ""}));

  // A category deleted since stays the supplier's too.
  const qint64 other = addSupplier("旧厂", "已删类别");
  w = open("修改", other);
  EXPECT_EQ(control<QComboBox>(w, "部门框")->currentText(), "已删类别");
  save(w);
  settle();
  EXPECT_EQ(supplierRow("旧厂")[3], "已删类别");
}

TEST_F(SupplierEditor, ThePhotoXTakesEffectOnlyWhenSaved) {
  const qint64 id = addSupplier("华纺");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(photoOf(id)).absolutePath()));
  ASSERT_TRUE(files::replaceFile(photoOf(id), "PHOTO-1"));

  SupplierEditWindow* w = open("修改", id);
  EXPECT_EQ(w->photoBox()->picture(), "PHOTO-1");
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  EXPECT_EQ(w->photoBox()->picture(), DefaultPhoto());
  QTest::mouseClick(control<QPushButton>(w, "取消按钮供应商"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(QFile::exists(photoOf(id)));  // closed without saving: the photo stays

  w = open("修改", id);
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  save(w);
  settle();
  EXPECT_FALSE(QFile::exists(photoOf(id)));
}

TEST_F(SupplierEditor, AddAndStayCarriesAPhotoOnlyWhileItIsShown) {
  SupplierEditWindow* w = open("添加");
  QTest::mouseClick(control<QCheckBox>(w, "选择框1"), Qt::LeftButton, {}, QPoint(5, 5));
  w->photoBox()->setPicture("PHOTO-A");
  edit(w, "姓名框")->setText("甲");
  save(w);
  edit(w, "姓名框")->setText("乙");
  save(w);
  EXPECT_EQ(files::readFile(photoOf(idOf("甲"))).value_or(""), "PHOTO-A");
  EXPECT_EQ(files::readFile(photoOf(idOf("乙"))).value_or(""), "PHOTO-A");

  // Cleared with the x: the next supplier gets none, the earlier ones keep theirs.
  QTest::mouseClick(control<QLabel>(w, "透明标签1"), Qt::LeftButton);
  edit(w, "姓名框")->setText("丙");
  save(w);
  EXPECT_FALSE(QFileInfo::exists(RecordFolderPath(SupplierKindFolder, idOf("丙"))));
  EXPECT_EQ(files::readFile(photoOf(idOf("乙"))).value_or(""), "PHOTO-A");
}

}  // namespace
}  // namespace sk::test
