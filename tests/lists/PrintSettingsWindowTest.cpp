/*
 * Drives the list print settings window offscreen over a ReportList of four columns and two rows.
 * The window is opened through lists::OpenListPrintWindow, and its widgets are found by object
 * name on PrintSettingsWindow::current(). CollectPrintJob checks the choices, stores them in the
 * per-test ini file when 保存配置 is ticked, and returns the job or nothing. Refusals go through
 * scripted prompts, and the tests check their texts, the box each balloon points at and the tab
 * page put in front. The preview button builds the table on a worker through ui::Busy, closes the
 * settings window and opens a non-modal ListPrintPreviewDialog, which later tests print to PDF
 * through prompts::PrintDialog.
 */
#include "lists/ColourButton.h"
#include "lists/FormulaWindow.h"
#include "lists/ListPrintPreview.h"
#include "lists/PrintSettings.h"
#include "lists/PrintPainter.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/PreviewBuilderWindow.h"
#include "lists/TitleFontDialog.h"
#include "platform/db/BesideWork.h"
#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/prompts/PrintDialog.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/TempProgramDir.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QTreeWidget>
#include <atomic>

namespace sk::test {
namespace {

using lists::PrintSettingsWindow;

class PrintSettingsWindowTest : public ::testing::Test {
 protected:
  // The settings file is pointed into the temporary folder before any window opens, so one test's
  // stored choices never reach another. The list is a child of owner, and owner's destruction
  // deletes it.
  void SetUp() override {
    lists::setPrintSettingsFile(dir.file("打印设置.ini"));
    // Two rows with 单价 20 and 35.5 and 数量 3 and 2 give the totals and formula results that later
    // tests check, such as "5.00" for 数量.
    list = new ui::ReportList(&owner);
    list->addColumn("条码", 100);
    list->addColumn("名称", 120);
    list->addColumn("单价", 60, ui::ReportList::Align::Right);
    list->addColumn("数量", 60, ui::ReportList::Align::Right);
    list->addRow({"6900000000017", "衬衫", "20", "3"});
    list->addRow({"6900000000024", "长裤", "35.5", "2"});
  }
  // The worker hook is cleared and pending work waited out first, so no build the test started is
  // still running while the previews and the window it would fill are deleted. The settings file
  // is reset last.
  void TearDown() override {
    ui::Busy::setWorkerHook({});
    waitIdle();
    closePreviews();
    delete PrintSettingsWindow::current();
    lists::setPrintSettingsFile({});
  }

  // Each call replaces any current window, as the first test shows, so the helpers below always
  // act on the window opened most recently.
  PrintSettingsWindow* open(const QString& title = "商品列表", const QString& header = "全部") {
    return lists::OpenListPrintWindow(list, title, header);
  }
  template <typename T>
  T* find(const char* name) {
    T* w = PrintSettingsWindow::current()->findChild<T*>(QString::fromUtf8(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void click(const char* name) { find<QAbstractButton>(name)->click(); }
  // With tickedOnly set, only checked items are returned, in list order.
  QStringList items(const char* name, bool tickedOnly = false) {
    QStringList out;
    QListWidget* l = find<QListWidget>(name);
    for (int i = 0; i < l->count(); ++i)
      if (!tickedOnly || l->item(i)->checkState() == Qt::Checked) out << l->item(i)->text();
    return out;
  }
  void tick(const char* list, int row, bool on) {
    find<QListWidget>(list)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  int page() { return find<QTabWidget>("选择夹1")->currentIndex(); }
  // Previews are found among the top-level widgets by type, because the settings window that
  // opened them is gone by the time they are looked for.
  static QList<lists::ListPrintPreviewDialog*> previews() {
    QList<lists::ListPrintPreviewDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<lists::ListPrintPreviewDialog*>(w)) out << d;
    return out;
  }
  // The 打印 of a preview, set to print to a PDF file; nullptr when it has none.
  static QAction* pdfPrintAction(lists::ListPrintPreviewDialog* preview) {
    // Forcing PDF output means printing never needs a real printer. The action is matched by Qt's
    // own translated "Print" text, since it has no object name to search for.
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    for (QAction* a : preview->findChildren<QAction*>())
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) return a;
    return nullptr;
  }
  static void closePreviews() {
    for (auto* d : previews()) delete d;
  }
  // The builder's notice counts only while it is visible.
  static bool noticeShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<lists::PreviewBuilderWindow*>(w) && w->isVisible()) return true;
    return false;
  }

  TempProgramDir dir;
  prompts::ScriptedPrompts answers;
  prompts::ScopedPrompts scoped{&answers};
  QWidget owner;
  ui::ReportList* list = nullptr;
};

TEST_F(PrintSettingsWindowTest, OpensWithTheFormDefaults) {
  PrintSettingsWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "打印预览设置");
  // The window opens at a fixed 398×385 size.
  EXPECT_EQ(w->size(), QSize(398, 385));
  EXPECT_EQ(find<QLineEdit>("标题")->text(), "商品列表");
  EXPECT_EQ(find<QLineEdit>("页眉")->text(), "全部");
  // The footer box exists but is hidden until the form shows it, so isVisibleTo is false even
  // though the window is shown.
  EXPECT_FALSE(find<QLineEdit>("页脚")->isVisibleTo(w));
  EXPECT_EQ(items("显示列表框", true), (QStringList{"条码", "名称", "单价", "数量"}));
  // The statistics list names every column but has none ticked. It stays disabled while the
  // default "不打合计" option is chosen.
  EXPECT_EQ(items("统计列表框"), (QStringList{"条码", "名称", "单价", "数量"}));
  EXPECT_TRUE(items("统计列表框", true).isEmpty());
  EXPECT_FALSE(find<QListWidget>("统计列表框")->isEnabled());
  EXPECT_TRUE(find<QCheckBox>("居中打印")->isChecked());
  EXPECT_TRUE(find<QRadioButton>("不打合计")->isChecked());
  EXPECT_TRUE(find<QRadioButton>("纸张方向0")->isChecked());
  EXPECT_TRUE(find<QRadioButton>("线型1")->isChecked());
  EXPECT_EQ(find<QComboBox>("页号位置")->currentText(), "下右");
  EXPECT_EQ(find<QComboBox>("纸张")->currentText(), "默认纸");
  // Index 8 of the paper list is the smallest paper, which the largest-fonts test uses.
  EXPECT_EQ(find<QComboBox>("纸张")->itemText(8), "三十二开(97x151毫米)");
  EXPECT_EQ(find<QLineEdit>("字体大小")->text(), "30");
  EXPECT_EQ(find<QLineEdit>("行数")->text(), "");
  EXPECT_EQ(find<QLineEdit>("统计行保留位数")->text(), "2");
  EXPECT_EQ(find<QLineEdit>("新增列保留位数")->text(), "2");
  EXPECT_FALSE(find<QCheckBox>("保存配置")->isChecked());
  for (const char* box : {"默认色", "自配色", "自定义行", "自定义列"}) EXPECT_FALSE(find<QCheckBox>(box)->isChecked());
  for (const char* picker : {"标题颜色", "奇行色", "偶行色", "标题颜色1", "奇列色", "偶列色"}) {
    // Every colour picker starts at 0xFFFFFF and disabled, because none of the four colour boxes
    // is ticked.
    EXPECT_EQ(find<lists::ColourButton>(picker)->colour(), 0xFFFFFF);
    EXPECT_FALSE(find<lists::ColourButton>(picker)->isEnabled());
  }
  // A second print command makes way for a window of its own.
  PrintSettingsWindow* again = open("销售记录", "");
  EXPECT_EQ(PrintSettingsWindow::current(), again);
  EXPECT_EQ(find<QLineEdit>("标题")->text(), "销售记录");
}

TEST_F(PrintSettingsWindowTest, SavedSettingsComeBackButNotTheTexts) {
  open();
  find<QCheckBox>("保存配置")->setChecked(true);
  find<QLineEdit>("标题")->setText("旧标题");
  find<QComboBox>("纸张")->setCurrentIndex(6);
  find<QRadioButton>("纸张方向1")->setChecked(true);
  find<QComboBox>("页号位置")->setCurrentIndex(2);
  find<QLineEdit>("字体大小")->setText("36");
  find<QLineEdit>("行数")->setText("20");
  find<QCheckBox>("序号")->setChecked(true);
  find<QCheckBox>("居中打印")->setChecked(false);
  click("自定义列");
  find<lists::ColourButton>("奇列色")->setColour(0x00FF00);
  // With 保存配置 ticked, collecting the job stores the choices. The next open reads them back, except
  // title and header, which always come from open's arguments.
  ASSERT_TRUE(PrintSettingsWindow::current()->CollectPrintJob());

  open("客户名单", "VIP");
  EXPECT_EQ(find<QLineEdit>("标题")->text(), "客户名单");
  EXPECT_EQ(find<QLineEdit>("页眉")->text(), "VIP");
  EXPECT_EQ(find<QComboBox>("纸张")->currentIndex(), 6);
  EXPECT_TRUE(find<QRadioButton>("纸张方向1")->isChecked());
  EXPECT_EQ(find<QComboBox>("页号位置")->currentIndex(), 2);
  EXPECT_EQ(find<QLineEdit>("字体大小")->text(), "36");
  EXPECT_EQ(find<QLineEdit>("行数")->text(), "20");
  EXPECT_TRUE(find<QCheckBox>("序号")->isChecked());
  EXPECT_FALSE(find<QCheckBox>("居中打印")->isChecked());
  EXPECT_TRUE(find<QCheckBox>("自定义列")->isChecked());
  EXPECT_TRUE(find<lists::ColourButton>("奇列色")->isEnabled());
  EXPECT_FALSE(find<lists::ColourButton>("奇行色")->isEnabled());
  EXPECT_EQ(find<lists::ColourButton>("奇列色")->colour(), 0x00FF00);
  QSettings store(dir.file("打印设置.ini"), QSettings::IniFormat);
  // The ini file stores the check boxes as the words "真" and "假", not as 1 or 0.
  EXPECT_EQ(store.value("自定义列").toString(), "真");
  EXPECT_EQ(store.value("自配色").toString(), "假");

  // Not saved this time: only ID = 0 is written, and the next window shows the form defaults.
  find<QCheckBox>("保存配置")->setChecked(false);
  ASSERT_TRUE(PrintSettingsWindow::current()->CollectPrintJob());
  QSettings after(dir.file("打印设置.ini"), QSettings::IniFormat);
  // The other keys stay in the file (纸张 is still 6), but with ID 0 the next open ignores them and
  // shows index 0.
  EXPECT_EQ(after.value("ID").toInt(), 0);
  EXPECT_EQ(after.value("纸张").toInt(), 6);
  open();
  EXPECT_EQ(find<QComboBox>("纸张")->currentIndex(), 0);
  EXPECT_FALSE(find<QCheckBox>("自定义列")->isChecked());
}

TEST_F(PrintSettingsWindowTest, ChecksOfThePreviewButton) {
  struct Case {
    const char* box;
    const char* text;
    const char* message;  // empty: passes
    int page;
  } cases[] = {
      {"页眉", "左|中|右", "", 0},
      {"页眉", "", "", 0},
      {"页眉", "a|b|c|d", "页眉中设置的“|”不能多于3个！", 0},
      {"页脚", "a||b|", "页脚中设置的“|”不能多于3个！", 0},
  };
  for (const Case& c : cases) {
    open();
    find<QLineEdit>(c.box)->setText(QString::fromUtf8(c.text));
    answers.records.clear();
    const bool passed = PrintSettingsWindow::current()->CollectPrintJob().has_value();
    EXPECT_EQ(passed, *c.message == 0) << c.box << " " << c.text;
    if (*c.message) {
      ASSERT_EQ(answers.messageTexts(), QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(answers.records[0].title, "提示");
      // The refusal brings page 0, which holds the header and footer boxes, to the front.
      EXPECT_EQ(page(), c.page) << c.text;
    }
  }

  // No print column: refused once the settings are stored.
  open();
  find<QCheckBox>("保存配置")->setChecked(true);
  // Every print column starts ticked, so this click unticks them all and empties the statistics
  // list. The second click below ticks all four again.
  click("打印列全选");
  EXPECT_TRUE(items("统计列表框").isEmpty());
  answers.records.clear();
  EXPECT_FALSE(PrintSettingsWindow::current()->CollectPrintJob());
  EXPECT_EQ(answers.messageTexts(), QStringList{"没有选择要进行打印的列！"});
  EXPECT_EQ(answers.records[0].icon, prompts::Icon::Stop);
  EXPECT_EQ(answers.records[0].title, "错误");
  EXPECT_EQ(page(), 1);
  // ID 1 is already in the ini file: the choices were stored before the missing-column refusal.
  // The decimal and font checks below, by contrast, refuse before anything is stored.
  EXPECT_EQ(QSettings(dir.file("打印设置.ini"), QSettings::IniFormat).value("ID").toInt(), 1);
  click("打印列全选");
  EXPECT_EQ(items("统计列表框").size(), 4);

  // Statistics without a statistics column.
  click("打统计");
  EXPECT_TRUE(find<QListWidget>("统计列表框")->isEnabled());
  answers.records.clear();
  EXPECT_FALSE(PrintSettingsWindow::current()->CollectPrintJob());
  EXPECT_EQ(answers.messageTexts(), QStringList{"没有选择要进行统计的列！"});
  EXPECT_EQ(page(), 2);
}

// The decimal counts are whole numbers from -3 to 3 as typed (full-width digits too), anything
// else refused at the box with the rule, its page in front, nothing stored; the statistics count
// only matters, and is only judged, for a statistics row.
TEST_F(PrintSettingsWindowTest, DecimalCountsAreTakenAsTypedOrRefusedAtTheirBox) {
  const struct {
    const char* box;
    const char* typed;
    int decimals;  // 99: refused
  } cases[] = {
      {"统计行保留位数", "２", 2},    {"统计行保留位数", "-3", -3},  {"统计行保留位数", " 3 ", 3},
      {"统计行保留位数", "abc", 99},  {"统计行保留位数", "0x1F", 99}, {"统计行保留位数", "2.9", 99},
      {"统计行保留位数", "3.5", 99},  {"统计行保留位数", "-4", 99},   {"统计行保留位数", "", 99},
      {"新增列保留位数", "－１", -1}, {"新增列保留位数", "0", 0},     {"新增列保留位数", "abc", 99},
      {"新增列保留位数", "0x1F", 99}, {"新增列保留位数", "2.9", 99},  {"新增列保留位数", "4", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " [" + c.typed + "]");
    // The ini file is removed each round, so that after a refusal the file's absence proves
    // nothing was stored.
    QFile::remove(dir.file("打印设置.ini"));
    open();
    find<QCheckBox>("保存配置")->setChecked(true);
    click("打统计");
    // Ticking a statistics column means the typed count is the only thing that can refuse the job.
    tick("统计列表框", 2, true);
    find<QLineEdit>(c.box)->setText(QString::fromUtf8(c.typed));
    answers.records.clear();
    const auto job = PrintSettingsWindow::current()->CollectPrintJob();
    const bool statistics = QString::fromUtf8(c.box) == "统计行保留位数";
    ASSERT_EQ(job.has_value(), c.decimals != 99);
    if (job) {
      // Full-width digits are read as their ASCII values: "２" gives 2 and "－１" gives -1.
      // Surrounding blanks are trimmed, but "2.9" is refused rather than cut to 2.
      EXPECT_EQ(statistics ? job->statisticsDecimals : job->computedDecimals, c.decimals);
      EXPECT_TRUE(answers.records.empty());
      continue;
    }
    EXPECT_EQ(answers.balloonTexts(), QStringList{QString::fromUtf8(c.box) + "必须是-3到3之间的整数"});
    EXPECT_EQ(answers.records[0].anchor, find<QLineEdit>(c.box));
    // Each count's box sits on its own page: the statistics count on page 2 and the
    // computed-column count on page 1.
    EXPECT_EQ(page(), statistics ? 2 : 1);
    EXPECT_FALSE(QFile::exists(dir.file("打印设置.ini")));
  }
  // Without a statistics row its count is not used (its box is disabled) and not judged.
  open();
  find<QLineEdit>("统计行保留位数")->setText("abc");
  // Without 打统计 the statistics count's box is disabled, so "abc" there does not stop the job.
  EXPECT_FALSE(find<QLineEdit>("统计行保留位数")->isEnabled());
  EXPECT_TRUE(PrintSettingsWindow::current()->CollectPrintJob().has_value());
}

// 标题 and 页眉 are one line each, as pasted or typed; the title, which names the PDF file where
// no printer is installed, must also be a file name. What passes is printed and stored as shown.
TEST_F(PrintSettingsWindowTest, TitleAndHeaderAreOneLineAndTheTitleAFileName) {
  const struct {
    const char* box;
    const char* pasted;
    const char* kept;     // what the box then shows, printed and stored
    const char* refusal;  // empty: passes
  } cases[] = {
      {"标题", "客户名单\n第二行", "客户名单", ""},
      {"标题", "2024年1月 客户", "2024年1月 客户", ""},
      {"标题", "", "", ""},
      {"标题", "客户/名单", "客户/名单", "打印标题也用作文件名，不能含有“/”"},
      {"标题", "a\\b", "a\\b", "打印标题也用作文件名，不能含有“\\”"},
      {"标题", "销售:今天", "销售:今天", "打印标题也用作文件名，不能含有“:”"},
      {"标题", "   ", "   ", "打印标题也用作文件名，不能只有空格"},
      {"标题", "\u3000\n名单", "\u3000", "打印标题也用作文件名，不能只有空格"},
      {"标题", "\u200b\u200b", "\u200b\u200b", "打印标题也用作文件名，不能只有空格"},
      {"标题", "客户\"名单", "客户\"名单", "打印标题也用作文件名，不能含有“\"”"},
      {"页眉", "左|中\r\n|右", "左|中", ""},
      {"页眉", "a/b|c", "a/b|c", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " [" + c.pasted + "]");
    open();
    find<QCheckBox>("保存配置")->setChecked(true);
    QLineEdit* box = find<QLineEdit>(c.box);
    QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    box->setFocus();
    box->selectAll();
    // Ctrl+V goes through the box's own paste handling, which keeps the first line. "客户名单\n第二行"
    // becomes "客户名单" and "左|中\r\n|右" becomes "左|中". An empty case clears the box instead of
    // pasting.
    if (*c.pasted) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else box->clear();
    EXPECT_EQ(box->text(), QString::fromUtf8(c.kept));
    answers.records.clear();
    // Page 1 is put in front first, so a refusal's switch back to page 0 can be seen.
    find<QTabWidget>("选择夹1")->setCurrentIndex(1);
    const auto job = PrintSettingsWindow::current()->CollectPrintJob();
    ASSERT_EQ(job.has_value(), *c.refusal == 0);
    if (!job) {
      EXPECT_EQ(answers.balloonTexts(), QStringList{QString::fromUtf8(c.refusal)});
      EXPECT_EQ(answers.records[0].anchor, box);
      EXPECT_EQ(page(), 0);
      continue;
    }
    const QSettings stored(dir.file("打印设置.ini"), QSettings::IniFormat);
    // An accepted title goes into the job and the ini file unchanged. A header is split at "|"
    // into headerParts, and joining them back gives the shown text.
    if (QString::fromUtf8(c.box) == "标题") {
      EXPECT_EQ(job->title, QString::fromUtf8(c.kept));
      EXPECT_EQ(stored.value("标题").toString(), QString::fromUtf8(c.kept));
    } else {
      EXPECT_EQ(job->headerParts.join('|'), QString::fromUtf8(c.kept));
      EXPECT_EQ(stored.value("页眉").toString(), QString::fromUtf8(c.kept));
    }
  }
  // A computed column's name is one line too, and one of blanks alone is none.
  PrintSettingsWindow* w = open();
  {
    // A computed column's name takes the same first-line-only paste, so "利润\r\n率" is stored as
    // "利润", as checked below.
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Add, w);
    auto* name = f.findChild<QLineEdit*>("新列名编辑框");
    QApplication::clipboard()->setText("利润\r\n率");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    f.findChild<QLineEdit*>("公式编辑框")->setText("[单价]*0.3");
    f.confirm();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  // Names made only of ideographic or zero-width spaces count as empty and get the same message as
  // a missing name.
  for (const QString& blank : {QString(" \u3000 "), QString("\u200b\u200c")}) {
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Add, w);
    f.findChild<QLineEdit*>("新列名编辑框")->setText(blank);
    f.findChild<QLineEdit*>("公式编辑框")->setText("[单价]*2");
    answers.records.clear();
    f.confirm();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(answers.messageTexts(), QStringList{"自定义列标题或者公式填写错误！"});
  }
  // The formula is one line too: a pasted second line is no part of it.
  {
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Add, w);
    f.findChild<QLineEdit*>("新列名编辑框")->setText("加价");
    auto* formula = f.findChild<QLineEdit*>("公式编辑框");
    QApplication::clipboard()->setText("[单价]*2\n+3");
    formula->setFocus();
    QTest::keyClick(formula, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(formula->text(), "[单价]*2");
    answers.records.clear();
    f.confirm();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(answers.records.empty());
  }
  ASSERT_EQ(w->FormulaColumns().size(), 2);
  EXPECT_EQ(w->FormulaColumns()[0].name, "利润");
  EXPECT_EQ(w->FormulaColumns()[1].formula, "[单价]*2");

  // A text longer than its box holds (a stored one) is refused at the box, never cut.
  for (const auto& [box, refusal] : {std::pair{"标题", "打印标题最多60个字"}, std::pair{"页眉", "页眉最多100个字"}}) {
    SCOPED_TRACE(box);
    open();
    // 200 copies of one character is over both limits (60 for the title, 100 for the header). The
    // box keeps all 200 after the refusal.
    find<QLineEdit>(box)->setText(QString(200, QChar(0x8863)));
    answers.records.clear();
    EXPECT_FALSE(PrintSettingsWindow::current()->CollectPrintJob().has_value());
    EXPECT_EQ(answers.balloonTexts(), QStringList{QString::fromUtf8(refusal)});
    EXPECT_EQ(find<QLineEdit>(box)->text().size(), 200);
  }
}

// A body font no page can print, or none legible, is refused at its box with the range, before
// anything is stored; a stored one of that kind comes back as the default.
TEST_F(PrintSettingsWindowTest, FontSizesOutsideWhatAPagePrintsAreRefused) {
  const QString refusal = "字体大小必须是20到60之间的整数";
  const struct {
    const char* typed;
    int size;  // 0: refused
  } cases[] = {
      {"99999999999", 0}, {"-5", 0}, {"0", 0}, {"19", 0}, {"61", 0}, {"30.5", 0}, {"12abc", 0}, {"1e2", 0},
      {"20", 20},         {"60", 60}, {" 45 ", 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each round starts without an ini file, so a refusal can be shown to store nothing.
    QFile::remove(dir.file("打印设置.ini"));
    open();
    find<QCheckBox>("保存配置")->setChecked(true);
    // Page 2 is in front, so the refusal's return to page 0, where 字体大小 sits, is observable.
    find<QTabWidget>("选择夹1")->setCurrentIndex(2);
    find<QLineEdit>("字体大小")->setText(QString::fromUtf8(c.typed));
    answers.records.clear();
    const auto job = PrintSettingsWindow::current()->CollectPrintJob();
    ASSERT_EQ(job.has_value(), c.size != 0);
    if (job) {
      EXPECT_EQ(job->bodyFontSize, c.size);
      continue;
    }
    EXPECT_EQ(answers.balloonTexts(), QStringList{refusal});
    EXPECT_EQ(answers.records[0].anchor, find<QLineEdit>("字体大小"));
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(QFile::exists(dir.file("打印设置.ini")));
  }

  // Stored sizes: empty (the list's) and a fine one come back, one out of range as the default.
  const std::pair<QString, QString> stored[] = {{"99999999999", "30"}, {"-5", "30"}, {"abc", "30"}, {"", ""}, {"45", "45"}};
  for (const auto& [size, shown] : stored) {
    QSettings store(dir.file("打印设置.ini"), QSettings::IniFormat);
    // ID 1 makes the next open read the stored values back.
    store.setValue("ID", 1);
    store.setValue("字体大小", size);
    store.sync();
    open();
    EXPECT_EQ(find<QLineEdit>("字体大小")->text(), shown) << size.toStdString();
  }
}

// 每页行数 is a whole count or empty (automatic); anything else is refused at its box, never cut
// or read as 0.
TEST_F(PrintSettingsWindowTest, RowsPerPageIsAWholeCountOrRefused) {
  const struct {
    const char* typed;
    int rows;  // -1: refused
  } cases[] = {{"99999999999", -1}, {"-1", -1}, {"1.5", -1}, {"abc", -1}, {"10000", -1},
               {"", 0},             {"0", 0},   {"25", 25},  {" 9999 ", 9999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open();
    find<QTabWidget>("选择夹1")->setCurrentIndex(2);
    find<QLineEdit>("行数")->setText(QString::fromUtf8(c.typed));
    answers.records.clear();
    const auto job = PrintSettingsWindow::current()->CollectPrintJob();
    ASSERT_EQ(job.has_value(), c.rows >= 0);
    if (job) {
      EXPECT_EQ(job->rowsPerPage, c.rows);
      continue;
    }
    EXPECT_EQ(answers.balloonTexts(), QStringList{"每页行数必须是0到9999之间的整数"});
    EXPECT_EQ(answers.records[0].anchor, find<QLineEdit>("行数"));
    EXPECT_EQ(page(), 0);
  }
}

TEST_F(PrintSettingsWindowTest, TitleFontSizesOutsideWhatAPagePrintsAreRefused) {
  const struct {
    const char* typed;
    bool taken;
  } cases[] = {{"99", false}, {"37", false}, {"5", false}, {"", false}, {"6", true}, {"36", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    lists::TitleFontDialog dialog({});
    ASSERT_NE(dialog.sizeBox(), nullptr);
    dialog.sizeBox()->setText(QString::fromUtf8(c.typed));
    answers.records.clear();
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken);
    if (c.taken) {
      // An accepted size is kept exactly as typed.
      EXPECT_EQ(dialog.choice().pointSize, QString::fromUtf8(c.typed).toDouble());
    } else {
      EXPECT_EQ(answers.balloonTexts(), QStringList{"标题字体大小必须是6到36之间的整数"});
      EXPECT_EQ(answers.records[0].anchor, dialog.sizeBox());
    }
  }
}

// The largest sizes on the smallest paper: the heading and rows still print on the first page.
TEST_F(PrintSettingsWindowTest, TheLargestFontsStillPrintRowsOnTheSmallestPage) {
  PrintSettingsWindow* w = open();
  lists::TitleFontChoice title;
  title.pointSize = lists::kMaxTitlePoints;
  w->setTitleFont(title);
  find<QLineEdit>("字体大小")->setText(QString::number(lists::kMaxBodyFontSize));
  // The smallest paper is turned to landscape, so its height is the shorter side and gives the
  // least room for rows.
  find<QComboBox>("纸张")->setCurrentIndex(8);
  click("纸张方向1");
  click("打印预览");
  ASSERT_EQ(previews().size(), 1);
  const lists::ListPrintPreviewDialog* preview = previews()[0];
  const lists::PrintTable table = lists::fitRowsToText(preview->table());
  const lists::PrintPageSetup& setup = preview->setup();
  ASSERT_EQ(setup.scale, 100);
  // The title row is three times the point size scaled by 3.3 and truncated: with kMaxTitlePoints
  // this is the tallest heading row there can be.
  EXPECT_EQ(table.rowHeight(1), 3 * int(lists::kMaxTitlePoints * 3.3));
  int heightToFirstRow = 0;  // title, header, column titles and the first row
  for (int r = 1; r <= 4; ++r) heightToFirstRow += table.rowHeight(r);
  // Title, header, column titles and the first body row must fit between the top and bottom
  // margins, and layoutPages must start page one with row 4, the first body row.
  EXPECT_LE(heightToFirstRow, lists::paperExtent(8, 1).height() - setup.topMargin - setup.bottomMargin);
  EXPECT_EQ(lists::layoutPages(table, setup, lists::paperExtent(8, 1)).pages[0].front(), 4);
  EXPECT_TRUE(answers.records.empty());
}

TEST_F(PrintSettingsWindowTest, JobFromTheChoices) {
  open("商品列表", "左|右");
  // Unticking 条码 leaves list columns 1 to 3 chosen, and the statistics list follows with three
  // names.
  tick("显示列表框", 0, false);
  click("线型3");
  find<QLineEdit>("行数")->setText("12");
  // An empty font size takes the list's own font: its point size ×3.3, truncated.
  find<QLineEdit>("字体大小")->setText("");
  click("自配色");
  click("打统计");
  find<QTabWidget>("选择夹1")->setCurrentIndex(2);  // the statistics list follows the ticked columns
  EXPECT_EQ(items("统计列表框"), (QStringList{"名称", "单价", "数量"}));
  // 统计列全选 ticks all three, and unticking 名称 leaves 单价 and 数量.
  click("统计列全选");
  tick("统计列表框", 0, false);
  const auto job = PrintSettingsWindow::current()->CollectPrintJob();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->chosenColumns, (QList<int>{1, 2, 3}));
  EXPECT_EQ(job->headerParts, (QStringList{"左", "右"}));
  EXPECT_EQ(job->lineStyle, 3);
  EXPECT_EQ(job->rowsPerPage, 12);
  EXPECT_EQ(job->bodyFontSize, int(list->font().pointSizeF() * 3.3));
  EXPECT_EQ(job->totals, lists::TotalsMode::Statistics);
  EXPECT_EQ(job->statisticsColumns, (QStringList{"单价", "数量"}));
  // 自配色 gives mode 1 with two fixed row colours, each packed as red | green<<8 | blue<<16. For
  // example, 222, 223, 206 is the first one.
  EXPECT_EQ(job->colours, (lists::PrintColourScheme{1, 222 | 223 << 8 | 206 << 16, 239 | 239 << 8 | 222 << 16, 0}));

  // The colour boxes behave like radio buttons that may all be off.
  click("自定义行");
  EXPECT_FALSE(find<QCheckBox>("自配色")->isChecked());
  EXPECT_TRUE(find<lists::ColourButton>("偶行色")->isEnabled());
  EXPECT_FALSE(find<lists::ColourButton>("偶列色")->isEnabled());
  EXPECT_EQ(PrintSettingsWindow::current()->CollectPrintJob()->colours.mode, 2);
  click("自定义行");
  EXPECT_FALSE(find<lists::ColourButton>("偶行色")->isEnabled());
  EXPECT_EQ(PrintSettingsWindow::current()->CollectPrintJob()->colours.mode, 0);
}

TEST_F(PrintSettingsWindowTest, ComputedColumns) {
  PrintSettingsWindow* w = open();
  tick("显示列表框", 0, false);
  // The records are cleared before each confirm, so the message check after a call sees only that
  // attempt's prompt. The return value says whether the window was accepted.
  auto add = [&](const QString& name, const QString& formula) {
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Add, w);
    f.findChild<QLineEdit*>("新列名编辑框")->setText(name);
    f.findChild<QLineEdit*>("公式编辑框")->setText(formula);
    answers.records.clear();
    f.confirm();
    return f.result() == QDialog::Accepted;
  };
  // The drop-down offers the ticked print columns; picking one appends its reference.
  {
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Add, w);
    EXPECT_EQ(f.windowTitle(), "公式设置");
    auto* columns = f.findChild<QComboBox*>("列内容");
    EXPECT_EQ(columns->count(), 3);
    // With 条码 unticked the drop-down has three entries. Choosing entry 1 twice appends "[单价]"
    // twice, with nothing between, so the text is built only by appending.
    columns->activated(1);
    columns->activated(1);
    EXPECT_EQ(f.findChild<QLineEdit*>("公式编辑框")->text(), "[单价][单价]");
  }
  EXPECT_FALSE(add("", "[单价]*2"));
  EXPECT_EQ(answers.messageTexts(), QStringList{"自定义列标题或者公式填写错误！"});
  // Unbalanced brackets, a division by zero from equal terms, and a function call are all refused
  // with the same message.
  for (const char* bad : {"[单价]*([数量]+2", "[单价", "单价]*2", "10/([数量]-[数量])", "[单价]*sin(1)"}) {
    EXPECT_FALSE(add("金额", QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(answers.messageTexts(), QStringList{"公式设置有误！"}) << bad;
  }
  // The name of any list column is taken, even one not ticked for printing. So is the name of a
  // computed column already added, as the second 加价 shows.
  EXPECT_FALSE(add("条码", "[单价]*[数量]"));  // an unticked print column's title
  EXPECT_EQ(answers.messageTexts(), QStringList{"存在同名列！"});
  EXPECT_EQ(answers.records[0].title, "错误");

  EXPECT_TRUE(add("金额", "[单价]*[数量]"));
  EXPECT_TRUE(add("加价", "[单价]+1"));
  EXPECT_TRUE(add("折后", "[单价]*0.9"));
  EXPECT_FALSE(add("加价", "[单价]+2"));
  ASSERT_EQ(w->FormulaColumns().size(), 3);

  // 修改 keeps its own name without complaint; the statistics list follows at once.
  auto* computed = find<QTreeWidget>("自定义列表框");
  // Edit mode opens on the selected item, so an item must be selected before the window is built.
  computed->topLevelItem(0)->setSelected(true);
  {
    lists::FormulaWindow f(lists::FormulaWindow::Mode::Edit, w);
    EXPECT_EQ(f.windowTitle(), "修改公式设置");
    EXPECT_EQ(f.findChild<QLineEdit*>("新列名编辑框")->text(), "金额");
    f.findChild<QLineEdit*>("公式编辑框")->setText("[单价]*[数量]*2");
    f.confirm();
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  EXPECT_EQ(w->FormulaColumns()[0], (lists::CustomColumn{"金额", "[单价]*[数量]*2"}));
  EXPECT_EQ(computed->topLevelItem(0)->text(1), "[单价]*[数量]*2");
  EXPECT_EQ(items("统计列表框"), (QStringList{"名称", "单价", "数量", "金额", "加价", "折后"}));

  // 删除 the second of three.
  computed->clearSelection();
  computed->topLevelItem(1)->setSelected(true);
  // Menu action 1 deletes and action 0 edits. Removing the second of three leaves 金额 and 折后 in
  // both the data and the tree, and takes 加价 out of the statistics list.
  find<QMenu>("右键菜单")->actions()[1]->trigger();
  ASSERT_EQ(w->FormulaColumns().size(), 2);
  EXPECT_EQ(w->FormulaColumns()[1].name, "折后");
  EXPECT_EQ(computed->topLevelItemCount(), 2);
  EXPECT_EQ(computed->topLevelItem(1)->text(0), "折后");
  EXPECT_FALSE(items("统计列表框").contains("加价"));

  computed->clearSelection();
  answers.records.clear();
  find<QMenu>("右键菜单")->actions()[1]->trigger();
  EXPECT_EQ(answers.messageTexts(), QStringList{"没有选择任何要删除的列名！"});
  find<QMenu>("右键菜单")->actions()[0]->trigger();  // 修改 with nothing chosen: no window
  // Editing with nothing selected leaves no modal window open.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  const auto job = w->CollectPrintJob();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->computedColumns.size(), 2);
}

TEST_F(PrintSettingsWindowTest, PreviewOpensAndTheSettingsWindowGoes) {
  open();
  click("打统计");
  find<QTabWidget>("选择夹1")->setCurrentIndex(2);
  // Ticking 数量 for statistics adds a row 6 whose total over the two rows, 3 + 2, prints as "5.00"
  // with the default 2 decimals.
  tick("统计列表框", 3, true);
  click("打印预览");
  // The settings window is gone once the preview opens. The table has the title in row 1, the
  // column titles in row 3, the body in rows 4 and 5, and the statistics row in row 6.
  EXPECT_EQ(PrintSettingsWindow::current(), nullptr);
  ASSERT_EQ(previews().size(), 1);
  lists::ListPrintPreviewDialog* preview = previews()[0];
  EXPECT_EQ(preview->windowTitle(), "打印预览");
  EXPECT_FALSE(preview->isModal());
  const lists::PrintTable& t = preview->table();
  EXPECT_EQ(t.text(1, 1), "商品列表");
  EXPECT_EQ(t.text(3, 2), "名称");
  EXPECT_EQ(t.text(5, 2), "长裤");
  EXPECT_EQ(t.text(6, 1), "统计");
  EXPECT_EQ(t.text(6, 4), "5.00");
  // The table is centred: the left margin is the default paper's full width of 2100 minus the
  // table width, halved.
  EXPECT_EQ(preview->setup().leftMargin, (1900 + 200 - t.totalWidth()) / 2);
  EXPECT_TRUE(answers.records.empty());
}

// The preview's 打印 writes its PDF over a file of that name only when the operator says so,
// asked as the save dialogs ask; No keeps the file as it was and the print dialog open.
TEST_F(PrintSettingsWindowTest, ThePreviewsPdfReplacesAFileOnlyWhenTheOperatorSaysSo) {
  open();
  find<QTabWidget>("选择夹1")->setCurrentIndex(2);
  click("打印预览");
  ASSERT_EQ(previews().size(), 1);
  QPointer<lists::ListPrintPreviewDialog> preview = previews()[0];
  QPrinter* printer = preview->printer();
  // Without a printer the title names the PDF; here it goes to the test's folder.
  if (printer->outputFormat() == QPrinter::PdfFormat)
    EXPECT_EQ(QFileInfo(printer->outputFileName()).fileName(), "商品列表.pdf");
  printer->setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.file("商品列表.pdf");
  printer->setOutputFileName(pdf);
  // The older file's exact bytes let the No case prove the file was not touched.
  const QByteArray old("%PDF-1.4 an older printout, kept byte for byte\n");
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
  }
  QAction* print = nullptr;
  for (QAction* a : preview->findChildren<QAction*>())
    if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) print = a;
  ASSERT_NE(print, nullptr);
  // Any box the program does not ask through its prompts is closed, so that the test goes on.
  QTimer others;
  // Any QMessageBox not raised through the scripted prompts is rejected every 20 ms, so a box like
  // that cannot block the print loop.
  QObject::connect(&others, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  others.start(20);
  // OK in the print dialog, answered as given; the dialog is cancelled when it stays.
  auto pressOk = [&](prompts::Answer answer) {
    answers.records.clear();
    answers.answers = {answer};
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<prompts::PrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->fileBox()->text(), pdf);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      stayed = dialog->isVisible();
      if (stayed) dialog->reject();
    });
    print->trigger();
    return stayed;
  };
  auto readPdf = [&] {
    QFile f(pdf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  // Answering No keeps the old bytes, the print dialog and the preview. The question is asked
  // once, with Yes/No, the second button as default, and an exclamation icon.
  EXPECT_TRUE(pressOk(prompts::Answer::No));
  ASSERT_EQ(answers.messageTexts(), QStringList{"商品列表.pdf 已存在。\n您想要替换它吗？"});
  EXPECT_EQ(answers.records[0].buttons, prompts::Buttons::YesNo);
  EXPECT_EQ(answers.records[0].defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(answers.records[0].icon, prompts::Icon::Exclamation);
  EXPECT_EQ(readPdf(), old);
  ASSERT_FALSE(preview.isNull());

  // Answering Yes closes the dialog and replaces the file with a real PDF larger than the older
  // one, after asking the same single question.
  EXPECT_FALSE(pressOk(prompts::Answer::Yes));
  EXPECT_EQ(answers.messageTexts().size(), 1);
  const QByteArray written = readPdf();
  EXPECT_TRUE(written.startsWith("%PDF-"));
  EXPECT_NE(written, old);
  EXPECT_GT(written.size(), old.size());
}

// A list printed to a file named without its extension ("plain", ".hidden") is written as
// plain.pdf, .hidden.pdf: the print dialog adds ".pdf" as the save dialogs add theirs.
TEST_F(PrintSettingsWindowTest, ThePreviewsPdfGetsItsExtension) {
  for (const QString& name : {QString("plain"), QString(".hidden")}) {
    SCOPED_TRACE(name.toStdString());
    open();
    find<QTabWidget>("选择夹1")->setCurrentIndex(2);
    click("打印预览");
    ASSERT_EQ(previews().size(), 1);
    QPointer<lists::ListPrintPreviewDialog> preview = previews()[0];
    QAction* print = pdfPrintAction(preview);
    ASSERT_NE(print, nullptr);
    bool accepted = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<prompts::PrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // A bare "plain" or ".hidden" is typed into the file box. The dialog adds ".pdf", so the
      // name without it is never created.
      dialog->fileBox()->setText(dir.file(name));
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      accepted = !dialog->isVisible();
      if (!accepted) dialog->reject();
    });
    print->trigger();
    EXPECT_TRUE(accepted) << answers.balloonTexts().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(name)));
    QFile written(dir.file(name + ".pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    // Each preview is deleted at the end of its round, so previews() finds only the next round's.
    delete preview.data();
  }
}

// A relative name printed to is the home folder's, where Qt's print dialog writes it, not the
// working folder's: judged there (the data file refused, an existing file asked about) and
// written there, the working folder and the data file untouched.
TEST_F(PrintSettingsWindowTest, ThePreviewsPdfUnderARelativeNameIsJudgedWhereItIsWritten) {
  const QString home = dir.file("home"), work = dir.file("work");
  for (const QString& folder : {home + "/店铺", work + "/店铺"}) ASSERT_TRUE(QDir().mkpath(folder));
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
  };
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // The shop lives in ~/店铺; the working folder holds files of the same names.
  const QString data = home + "/店铺/data.mdb";
  QMap<QString, QByteArray> kept = {{data, "the shop"}, {home + "/旧.pdf", "%PDF-1.4 old"},
                                    {work + "/data.mdb", "another"}, {work + "/新.pdf", "%PDF-1.4 work"}};
  for (auto it = kept.cbegin(); it != kept.cend(); ++it) ASSERT_TRUE(write(it.key(), it.value()));
  // The shop's data file is marked as in use, so the print dialog must refuse a name that leads to
  // it.
  files::SetFileInUse(data);
  // Restore puts back HOME, the working folder and the in-use file when the test ends, including
  // an early return from a failed ASSERT.
  const struct Restore {
    bool homeSet = qEnvironmentVariableIsSet("HOME");
    QByteArray home = qgetenv("HOME");
    QString work = QDir::currentPath();
    ~Restore() {
      if (homeSet) qputenv("HOME", home);
      else qunsetenv("HOME");
      QDir::setCurrent(work);
      files::SetFileInUse({});
    }
  } restore;
  // HOME and the working folder each hold files of the same names, so judging a name in the wrong
  // folder would show in the prompts or in the files' bytes.
  qputenv("HOME", QFile::encodeName(home));
  ASSERT_TRUE(QDir::setCurrent(work));

  const QString inUse = "“data.mdb”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！";
  const struct {
    QString typed;
    QString refusal;  // said at the file box
    bool asked;       // whether it replaces a file that is there
    prompts::Answer answer;
    QString written;  // in the home folder; empty: nothing written
  } cases[] = {
      {"店铺/data.mdb", inUse, false, {}, {}},
      {"~/店铺/data.mdb", inUse, false, {}, {}},
      {"旧", {}, true, prompts::Answer::No, {}},
      {"旧", {}, true, prompts::Answer::Yes, "旧.pdf"},
      {"新", {}, false, {}, "新.pdf"},
      {"data.mdb", {}, false, {}, "data.mdb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    open();
    find<QTabWidget>("选择夹1")->setCurrentIndex(2);
    click("打印预览");
    ASSERT_EQ(previews().size(), 1);
    QPointer<lists::ListPrintPreviewDialog> preview = previews()[0];
    QPrinter* printer = preview->printer();
    QAction* print = pdfPrintAction(preview);
    ASSERT_NE(print, nullptr);
    answers.records.clear();
    answers.answers.clear();
    if (c.asked) answers.answers = {c.answer};
    bool accepted = false;
    QString box;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<prompts::PrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->fileBox()->setText(c.typed);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      box = dialog->fileBox()->text();
      accepted = !dialog->isVisible();
      if (!accepted) dialog->reject();
    });
    print->trigger();
    EXPECT_EQ(answers.balloonTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    // WithDefaultExtension gives the name the replace question shows. For example, "旧" becomes
    // "旧.pdf".
    const QString named = files::WithDefaultExtension(c.typed, "pdf");
    EXPECT_EQ(answers.messageTexts(),
              c.asked ? QStringList{QFileInfo(named).fileName() + " 已存在。\n您想要替换它吗？"} : QStringList());
    EXPECT_EQ(accepted, !c.written.isEmpty());
    if (!c.written.isEmpty()) {
      // The box showed, and the printout went to, the one path judged.
      const QString path = home + "/" + c.written;
      EXPECT_EQ(box, path);
      EXPECT_EQ(printer->outputFileName(), path);
      EXPECT_TRUE(read(path).startsWith("%PDF-"));
    }
    // The working folder still holds only its two files, and its 店铺 stays empty: nothing is ever
    // written relative to the working folder.
    EXPECT_EQ(QDir(work).entryList(QDir::Files), (QStringList{"data.mdb", "新.pdf"}));
    EXPECT_TRUE(QDir(work + "/店铺").isEmpty());
    for (auto it = kept.begin(); it != kept.end(); ++it) {
      // The file the operator let replace (旧.pdf on Yes) takes its new bytes as the kept value, so
      // later rounds compare against what is there now.
      if (it.key() == home + "/" + c.written) it.value() = read(it.key());  // replaced, as the operator said
      else EXPECT_EQ(read(it.key()), it.value()) << it.key().toStdString();
    }
    delete preview.data();
  }
}

// The printout's rows are read and its table built, fitted and paged on a worker: the list's
// window is busy meanwhile and the notice shows; the preview opens when the work ends. Closing
// the list's window during the build stops it: no preview, no notice.
TEST_F(PrintSettingsWindowTest, TheTableIsBuiltBesideTheWindowThread) {
  // 500 more rows give the build some work. Body rows then run from 4 to 505, and row 505 is the
  // last added 袜子.
  for (int i = 0; i < 500; ++i) list->addRow({QString("69%1").arg(i, 11, 10, QChar('0')), "袜子", "5", "1"});
  owner.show();
  WorkEndsLater later;
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "the list's window closed" : "the build ends");
    if (closed) owner.show();
    open();
    auto reached = std::make_shared<std::atomic<bool>>(false), onWorker = std::make_shared<std::atomic<bool>>(false);
    auto go = std::make_shared<std::atomic<bool>>(false);
    // The hook runs on the worker before the build goes on. It records whether it is off the GUI
    // thread, signals reached, then blocks until go is set or a stop is requested. Shared pointers
    // keep the flags alive for the worker's copy of the lambda.
    ui::Busy::setWorkerHook([=](db::Connection&) {
      *onWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
      *reached = true;
      waitOnWorker([&] { return go->load() || db::WorkStopRequested(); });
    });
    find<QTabWidget>("选择夹1")->setCurrentIndex(2);
    click("打印预览");
    ASSERT_TRUE(waitUntil([&] { return reached->load(); }));
    EXPECT_TRUE(*onWorker);
    EXPECT_TRUE(ui::Busy::busy(list));
    EXPECT_TRUE(noticeShown());
    EXPECT_TRUE(previews().isEmpty());
    if (closed) {
      // Closing the list's window requests a stop. The hook's wait ends on WorkStopRequested, and
      // neither a preview nor the notice remains.
      queued::closeRequest(&owner);
      ASSERT_TRUE(waitUntil([&] { return !owner.isVisible(); }));
    } else {
      *go = true;
    }
    ASSERT_TRUE(waitIdle());
    // The hook is cleared before the next round, so that round's build is held only by its own
    // hook.
    ui::Busy::setWorkerHook({});
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(previews().size(), closed ? 0 : 1);
    if (!closed) {
      EXPECT_EQ(previews()[0]->table().text(505, 2), "袜子");
      EXPECT_EQ(PrintSettingsWindow::current(), nullptr);
    }
    closePreviews();
    EXPECT_TRUE(answers.records.empty());
  }
}

TEST_F(PrintSettingsWindowTest, TableWiderThanThePaper) {
  // The 900-wide extra column makes the table wider than the default paper, so the preview asks
  // before shrinking it.
  list->addColumn("说明", 900);
  open();
  // Cancel keeps the settings window with page 0 in front and opens no preview.
  answers.answers.push_back(prompts::Answer::Cancel);
  find<QTabWidget>("选择夹1")->setCurrentIndex(2);
  click("打印预览");
  ASSERT_EQ(answers.messageTexts(), QStringList{"列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"});
  EXPECT_EQ(answers.records[0].title, "询问");
  EXPECT_EQ(answers.records[0].buttons, prompts::Buttons::OkCancel);
  EXPECT_EQ(answers.records[0].icon, prompts::Icon::Question);
  ASSERT_NE(PrintSettingsWindow::current(), nullptr);
  EXPECT_TRUE(PrintSettingsWindow::current()->isVisible());
  EXPECT_EQ(page(), 0);
  EXPECT_TRUE(previews().isEmpty());

  // Ok gives a preview scaled to the width (scale -1). The page number position chosen at index 1
  // is replaced by PrintPageSetup's default, as pageSetupFor does for a shrunk table.
  answers.answers.push_back(prompts::Answer::Ok);
  find<QComboBox>("页号位置")->setCurrentIndex(1);
  click("打印预览");
  ASSERT_EQ(previews().size(), 1);
  EXPECT_EQ(previews()[0]->setup().scale, -1);
  EXPECT_EQ(previews()[0]->setup().pageNumberPosition, lists::PrintPageSetup{}.pageNumberPosition);
  EXPECT_EQ(PrintSettingsWindow::current(), nullptr);
}

}  // namespace
}  // namespace sk::test
