/*
 * Drives lists::ExportListToFile end to end over goods rows inserted into SPSJ, and checks the
 * workbook it leaves by reading it back with a Python script that parses the package's XML itself.
 * The fixture loads list type 3's columns into a ReportList parented to a window. It routes
 * prompts through ScriptedPrompts, which takes the chosen paths from answers.files and records
 * each dialog and message, and it records opened files in RecordingLauncher. Most tests run in one
 * order: insert rows, fill the first page with FillPagedList, queue a path, export, then inspect
 * the file, the prompt records, leftover temporary files and what was opened. Writing runs beside
 * the window thread, so tests that need a given moment hold the worker with ui::Busy's worker hook
 * or the export step hook and then wait with waitIdle.
 */
#include "ListsFixture.h"
#include "lists/ExportList.h"
#include "lists/ListColumns.h"
#include "lists/PagedList.h"
#include "platform/db/BesideWork.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/RecordingLauncher.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace sk::test {
namespace {

// Reads a workbook with Python's zipfile, not with the library that wrote it: the sheet
// names, then one line per row of the first sheet, cells separated by tabs, each cell as
// its type letter (n number, s text) and its value.
const char* ReaderScript = R"PY(
import sys, zipfile, re
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
wb = ET.fromstring(z.read('xl/workbook.xml'))
print('|'.join(s.get('name') for s in wb.find('m:sheets', ns)))
shared = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
def col(ref):
    n = 0
    for ch in re.match('[A-Z]+', ref).group(0): n = n * 26 + ord(ch) - 64
    return n - 1
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
for row in sheet.find('m:sheetData', ns).findall('m:row', ns):
    cells = {}
    for c in row.findall('m:c', ns):
        t = c.get('t', 'n')
        if t == 'inlineStr':
            v = 's' + ''.join(x.text or '' for x in c.iter('{%s}t' % ns['m']))
        elif t == 's':
            v = 's' + shared[int(c.find('m:v', ns).text)]
        else:
            v = 'n' + c.find('m:v', ns).text
        cells[col(c.get('r'))] = v
    width = max(cells) + 1 if cells else 0
    print('\t'.join(cells.get(i, '') for i in range(width)))
)PY";

#ifdef Q_OS_UNIX
// Returns only the permission bits, or 0 when stat fails, so a missing file never equals an
// expected mode such as 0644.
mode_t fileMode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}
#endif

// One parsed workbook: sheets holds the sheet names in workbook order, and rows holds the first
// sheet's rows, each cell a type letter followed by its value, with absent cells before the last
// present one as empty strings.
struct Workbook {
  QStringList sheets;
  QList<QStringList> rows;
};

// Runs ReaderScript under python3 and splits its output: the first line on '|' into sheet names,
// each later line on tabs into a row. SkipEmptyParts drops the blank line the script prints for a
// row with no cells, so such rows are not counted, and a run that prints nothing returns an empty
// Workbook.
Workbook readWorkbook(const QString& path) {
  QProcess p;
  p.start("python3", {"-c", ReaderScript, path});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  Workbook wb;
  if (lines.isEmpty()) return wb;
  wb.sheets = lines.first().split('|');
  for (qsizetype i = 1; i < lines.size(); ++i) wb.rows << lines[i].split('\t');
  return wb;
}

// Every test starts with list type 3's columns loaded into list and fields holding that type's
// comma-separated field expressions; the list has no rows until a test fills it.
class ExportListTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // window owns the list through Qt parenting and deletes it, so the raw pointer is never freed
    // here.
    list = new ui::ReportList(&window);
    fields = lists::LoadListColumns(list, 3);
  }
  // Inserts goods 1..n in one transaction. For i = 1 the row is TM 6900000000001 (69 plus i
  // zero-padded to 11 digits), HH 000001, MC 衬衫1, BJ 100.5 and a NULL BZ, and every later row
  // stores the same BZ text. HH wraps at 1000, so good 1000 gets 000000.
  void addGoods(int n) {
    db().begin();
    for (int i = 1; i <= n; ++i)
      exec("insert into SPSJ (TM, HH, MC, BJ, CBJ, BZ) values (?, ?, ?, ?, ?, ?)",
           {QString("69%1").arg(i, 11, 10, QChar('0')), QString("%1").arg(i % 1000, 6, 10, QChar('0')),
            QString("衬衫%1").arg(i), 100 + i * 0.5, 60, i == 1 ? QVariant() : QVariant("2024-05-01 00:00:00")});
    db().commit();
  }
  // Selects exactly the fixture's list columns from SPSJ, so the workbook's columns line up with
  // the list's.
  lists::PagedQuery goodsQuery() { return lists::PagedQuery("select " + fields + " from SPSJ", {}, "SPSJ.ID"); }

  QWidget window;
  ui::ReportList* list = nullptr;
  QString fields;
  // answers comes before scopedPrompts and launcher before scopedLauncher: members are built in
  // order and destroyed in reverse, so each scope object is torn down while the object it points
  // to still exists.
  prompts::ScriptedPrompts answers;
  prompts::ScopedPrompts scopedPrompts{&answers};
  RecordingLauncher launcher;
  ScopedLauncher scopedLauncher{&launcher};
};

TEST_F(ExportListTest, WritesEveryRowOfTheQueryNotOnlyThePage) {
  addGoods(1000);
  lists::PagedQuery q = goodsQuery();
  // Only the first page of 100 goes into the list, while recordCount counts all 1000 rows, which
  // the export is expected to write.
  lists::FillPagedList(list, q, 100, {});
  ASSERT_EQ(q.recordCount, 1000);
  ASSERT_EQ(list->rowCount(), 100);

  const QString path = dir_.file("货品.xlsx");
  answers.files.push_back(path);
  // The last argument names the sheet. The one prompt record must be the save dialog with its
  // title and xlsx extension, and the chosen path is then handed to the launcher.
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, q, "库存"), lists::ExportResult::Started);

  ASSERT_EQ(answers.records.size(), 1u);
  EXPECT_EQ(answers.records[0].kind, prompts::PromptRecord::Kind::SaveFile);
  EXPECT_EQ(answers.records[0].request.title, "导出资料");
  EXPECT_EQ(answers.records[0].request.defaultExtension, "xlsx");
  EXPECT_EQ(launcher.opened, QStringList{path});

  const Workbook wb = readWorkbook(path);
  EXPECT_EQ(wb.sheets, QStringList{"库存"});
  // The header plus 1000 data rows, ten times the rows the list holds.
  ASSERT_EQ(wb.rows.size(), 1001);
  // The aliases of the list's field expressions head the columns.
  const QStringList header = wb.rows[0];
  // Each header cell is 's' plus the alias of its field expression; ID has no alias and keeps its
  // own name.
  EXPECT_EQ(header.mid(0, 4), (QStringList{"sID", "s条码", "s货号", "s名称"}));
  EXPECT_TRUE(header.contains("s备  注"));
  // Numbers stay numbers, texts and stored dates stay texts, NULL stays empty.
  const int price = int(header.indexOf("s报价")), note = int(header.indexOf("s备  注"));
  EXPECT_EQ(wb.rows[1][0], "n1");
  EXPECT_EQ(wb.rows[1][1], "s6900000000001");
  EXPECT_EQ(wb.rows[1][3], "s衬衫1");
  EXPECT_EQ(wb.rows[1][price], "n100.5");
  // The reader omits absent cells and pads only up to the last present one, so an empty note is
  // either an empty string or, when note is the row's last column, no cell at all.
  EXPECT_TRUE(wb.rows[1].size() <= note || wb.rows[1][note].isEmpty());
  // Row 2 is good 2, whose BZ date-time comes back as text, not as a spreadsheet date.
  EXPECT_EQ(wb.rows[2][note], "s2024-05-01 00:00:00");
  EXPECT_EQ(wb.rows[1000][0], "n1000");
}

TEST_F(ExportListTest, EmptyListIsRefusedEvenWhenTheQueryHasRows) {
  addGoods(3);
  const QString path = dir_.file("空.xlsx");
  answers.files.push_back(path);
  // The list was never filled (SetUp only loads columns), so its zero rows decide the refusal even
  // though SPSJ holds three, and the NoData message comes before any file dialog.
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, goodsQuery()), lists::ExportResult::NoData);
  ASSERT_EQ(answers.records.size(), 1u);  // the message only: no file dialog
  EXPECT_EQ(answers.records[0].text, "没有数据，无法进行导出操作！");
  EXPECT_EQ(answers.records[0].title, "提示信息：");
  EXPECT_EQ(answers.records[0].icon, prompts::Icon::Information);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(ExportListTest, DefaultSheetNameAndAnExistingFileReplacedWhole) {
  addGoods(2);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  const QString path = dir_.file("旧.xlsx");
  // 5000 bytes of 'x' are no workbook, so a result that parses shows the old content was replaced
  // whole and not written over in part.
  ASSERT_TRUE(files::replaceFile(path, QByteArray(5000, 'x')));
  answers.files.push_back(path);
  // No sheet name is passed, so the sheet gets the default name checked below.
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::Started);
  const Workbook wb = readWorkbook(path);
  EXPECT_EQ(wb.sheets, QStringList{"导出数据"});
  EXPECT_EQ(wb.rows.size(), 3);
  // No file carrying the temporary mark, hidden ones included, is left beside the workbook.
  EXPECT_EQ(QDir(dir_.path()).entryList({"*" + files::kTemporaryMark + "*"}, QDir::Files | QDir::Hidden), QStringList{});
}

// A computed column is written as the number the list shows: 317 − 316.73456 to the stock's
// three decimals, not with the binary tail of the subtraction; numbers stay numbers.
TEST_F(ExportListTest, AComputedNumberIsWrittenAsTheListShowsIt) {
  // The first stock-take row has KCS 316.73456 and PDS 317; the second has KCS 0.7 and PDS 1.
  exec("insert into PDSJ (PH, RQ, SPTM, KCS, PDS) values (1, '2027-01-05 18:00:00', '6900000000001', 316.73456, 317), "
       "(1, '2027-01-05 18:00:00', '6900000000002', 0.7, 1)");
  ui::ReportList stocktake(&window);
  lists::PagedQuery q("select " + lists::LoadListColumns(&stocktake, 13) + " from PDSJ", {}, "PDSJ.ID");
  lists::FillPagedList(&stocktake, q, 100, {});
  ASSERT_EQ(q.recordCount, 2);
  // Column 6 is the PDS-KCS expression (after ID, PH, RQ, SPTM, KCS, PDS). 317 − 316.73456 =
  // 0.26544 shows as 0.265, and 1 − 0.7, which is 0.30000000000000004 in doubles, shows as 0.3.
  const int difference = 6;
  ASSERT_EQ(stocktake.text(0, difference), "0.265");
  EXPECT_EQ(stocktake.text(1, difference), "0.3");
  const QString path = dir_.file("盘库.xlsx");
  answers.files.push_back(path);
  EXPECT_EQ(lists::ExportListToFile(&stocktake, {&window}, q), lists::ExportResult::Started);
  const Workbook wb = readWorkbook(path);
  ASSERT_EQ(wb.rows.size(), 3);
  EXPECT_EQ(wb.rows[0][difference], "s盈亏数");
  EXPECT_EQ(wb.rows[1][difference], "n0.265");
  EXPECT_EQ(wb.rows[2][difference], "n0.3");
  // Column 4 is KCS itself, which is also written at the list's three decimals, 316.735, and still
  // as a number.
  EXPECT_EQ(wb.rows[1][difference - 2], "n316.735");
}

#ifdef Q_OS_UNIX
// The shop's other accounts and programs open an exported workbook as they open any new file:
// it gets the mode the umask gives, not a temporary file's private one.
TEST_F(ExportListTest, WorkbookGetsTheModeOfANewFile) {
  addGoods(1);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  // Mask 022 must give 0644 and mask 027 must give 0640; the mask in octal goes into the file
  // name, so each pass writes its own file.
  for (const mode_t mask : {mode_t(022), mode_t(027)}) {
    const QString path = dir_.file(QString("导出%1.xlsx").arg(mask, 0, 8));
    answers.files.push_back(path);
    // umask is process-wide, so it is restored right after the export, and later files are created
    // under the old mask.
    const mode_t before = ::umask(mask);
    EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::Started);
    ::umask(before);
    EXPECT_EQ(fileMode(path), 0666 & ~mask) << QString::number(fileMode(path), 8).toStdString();
  }
}
#endif

TEST_F(ExportListTest, FailureIsReportedLeavesTheOldFileAndOpensNothing) {
  addGoods(2);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  const QString path = dir_.file("旧.xlsx");
  // A file already holding "old" under the chosen name, which neither failure may touch.
  ASSERT_TRUE(files::replaceFile(path, "old"));

  // A query the guard refuses (it would write).
  answers.files.push_back(path);
  // The statement would write, yet the export still returns Started; its failure appears as the
  // second prompt record, after the save dialog.
  lists::PagedQuery bad("delete from SPSJ");
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, bad), lists::ExportResult::Started);
  ASSERT_EQ(answers.records.size(), 2u);
  EXPECT_TRUE(answers.records[1].text.startsWith("导出失败："));
  EXPECT_EQ(answers.records[1].icon, prompts::Icon::Exclamation);
  EXPECT_EQ(files::readFile(path).value_or(""), "old");
  // Both goods are still there, so the delete never ran.
  EXPECT_EQ(db().query("select count(*) from SPSJ").scalar().toInt(), 2);

  // A folder that does not exist: said with the reason.
  answers.records.clear();
  answers.files.push_back(dir_.file("无此目录/a.xlsx"));
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::Started);
  // The message names the missing folder in native separators and gives the reason it cannot be
  // written.
  EXPECT_EQ(answers.messageTexts(),
            QStringList{"导出失败：无法在“" + QDir::toNativeSeparators(dir_.file("无此目录")) +
                        "”中写入文件：文件所在的文件夹不存在，也不能建立。"});
  EXPECT_TRUE(launcher.opened.isEmpty());
  // Neither failure leaves a temporary file behind.
  EXPECT_EQ(QDir(dir_.path()).entryList({"*" + files::kTemporaryMark + "*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(ExportListTest, CancelledDialogWritesNothing) {
  addGoods(1);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  // No path is queued in answers.files for this export. It must return Cancelled with a single
  // prompt record and nothing opened.
  EXPECT_EQ(lists::ExportListToFile(list, lists::MainWindowExportDialog(), q), lists::ExportResult::Cancelled);
  EXPECT_EQ(answers.records.size(), 1u);
  EXPECT_TRUE(launcher.opened.isEmpty());
}

// A file name of blanks or invisible characters only is no name, and one with a character a
// file name cannot hold is none either: refused before anything is written or opened.
TEST_F(ExportListTest, AFileNameOfBlanksIsRefused) {
  addGoods(1);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  const QString blank = "文件名不能为空，也不能只有空格，请重新输入文件名！";
  // The blank cases are plain spaces with and without an extension, an ideographic space (U+3000)
  // before .xls, and two zero-width spaces (U+200B). The 250-character name is 750 bytes in UTF-8,
  // and the refusal's limit of 83 CJK characters is 83 × 3 = 249 bytes.
  const std::pair<QString, QString> cases[] = {
      {"   .xlsx", blank}, {"   ", blank}, {"　.xls", blank}, {"\u200b\u200b.xlsx", blank},
      {"q\"w.xlsx", "文件名不能含有“\"”，请重新输入文件名！"},
      {QString(250, u'文') + ".xlsx", "文件名太长，除扩展名“.xlsx”外最多250个字母或83个汉字，请重新输入文件名！"},
  };
  // Each case clears the records first, so messageTexts() holds exactly its own refusal.
  for (const auto& [name, refusal] : cases) {
    SCOPED_TRACE(name.toStdString());
    answers.records.clear();
    answers.files.push_back(dir_.file(name));
    EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::BadName);
    EXPECT_EQ(answers.messageTexts(), QStringList{refusal});
    EXPECT_EQ(answers.records.back().icon, prompts::Icon::Exclamation);
  }
  // After all six cases, no file ending in .xls* was written, hidden ones included.
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.xls*"}, QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_TRUE(launcher.opened.isEmpty());
}

#ifdef Q_OS_UNIX
// A workbook never takes the place of the data file or its journal, whatever link its name is.
TEST_F(ExportListTest, AWorkbookNeverReplacesTheDataFile) {
  addGoods(1);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  // Three links lead to the data: 库存.xlsx to data.mdb, 日志.xlsx to its -wal journal, and the folder
  // 数据 back to dir_ itself, so 数据/库存.xlsx reaches data.mdb through a linked directory.
  ASSERT_TRUE(QFile::link(dir_.file("data.mdb"), dir_.file("库存.xlsx")));
  ASSERT_TRUE(QFile::link(dir_.file("data.mdb-wal"), dir_.file("日志.xlsx")));
  ASSERT_TRUE(QFile::link(dir_.path(), dir_.file("数据")));
  const QByteArray before = files::readFile(dir_.file("data.mdb")).value_or(QByteArray());
  for (const QString& name : {QString("库存.xlsx"), QString("日志.xlsx"), QString("数据/库存.xlsx")}) {
    SCOPED_TRACE(name.toStdString());
    answers.records.clear();
    answers.files.push_back(dir_.file(name));
    EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::BadName);
    // The refusal quotes only the last part of the chosen name, for example 库存.xlsx for
    // 数据/库存.xlsx.
    EXPECT_EQ(answers.messageTexts(), QStringList{QString("“%1”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！")
                                                      .arg(QFileInfo(name).fileName())});
    EXPECT_EQ(answers.records.back().icon, prompts::Icon::Exclamation);
  }
  // data.mdb keeps its bytes, and 库存.xlsx is still a link, not a file put in its place.
  EXPECT_EQ(files::readFile(dir_.file("data.mdb")).value_or(QByteArray()), before);
  EXPECT_TRUE(QFileInfo(dir_.file("库存.xlsx")).isSymLink());
  EXPECT_TRUE(launcher.opened.isEmpty());
}
#endif

// A name the file system takes is written, also where its temporary file's would be too long.
TEST_F(ExportListTest, ANameAsLongAsTheFileSystemTakesIsWritten) {
  addGoods(1);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  // 83 CJK characters at 3 bytes each plus the 5 bytes of .xlsx, the most the refusal test allows.
  const QString path = dir_.file(QString(83, u'文') + ".xlsx");  // 254 bytes
  answers.files.push_back(path);
  // On failure, the streamed prompt texts give the reason.
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::Started)
      << answers.messageTexts().join('\n').toStdString();
  EXPECT_EQ(readWorkbook(path).rows.size(), 2);
  EXPECT_EQ(QDir(dir_.path()).entryList({"*" + files::kTemporaryMark + "*"}, QDir::Files | QDir::Hidden), QStringList{});
}

// The export returns with its window busy; the workbook goes in place and is opened once, when
// the writing has ended, from the window thread.
TEST_F(ExportListTest, TheWorkbookIsOpenedOnceWhenItsWritingEnds) {
  addGoods(300);
  lists::PagedQuery q = goodsQuery();
  lists::FillPagedList(list, q, 100, {});
  window.show();
  WorkEndsLater later;
  const QString path = dir_.file("货品.xlsx");
  answers.files.push_back(path);
  // A shared_ptr lets the hook's copy and this frame see one flag; the atomic is read on the
  // worker and set from the test thread.
  auto written = std::make_shared<std::atomic<bool>>(false);
  // The worker waits in the hook until written is set, holding the export in flight while the
  // checks below run.
  ui::Busy::setWorkerHook([written](db::Connection&) { waitOnWorker([&] { return written->load(); }); });
  EXPECT_EQ(lists::ExportListToFile(list, {&window}, q), lists::ExportResult::Started);
  // While the worker is held, the list is busy, nothing has been opened and no file exists yet
  // under the chosen name.
  EXPECT_TRUE(ui::Busy::busy(list));
  EXPECT_TRUE(launcher.opened.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
  *written = true;
  // After waitIdle the launcher must have the path exactly once, and no message may have been
  // shown.
  ASSERT_TRUE(waitIdle());
  ui::Busy::setWorkerHook({});
  EXPECT_EQ(launcher.opened, QStringList{path});
  EXPECT_EQ(readWorkbook(path).rows.size(), 301);
  EXPECT_EQ(answers.messageTexts(), QStringList{});
}

// Closing the window while the workbook is read, written, closed, synced or about to take its
// name stops the export: nothing is left under the chosen name (a file that was there keeps
// what it had), no temporary file stays, nothing is opened and nothing said.
TEST_F(ExportListTest, ClosingTheWindowStopsTheExportAtEveryStep) {
  // 1000 rows give each step work to do. Each of the five steps runs with the file absent and
  // present, each time with its own window, because the close hides it.
  addGoods(1000);
  using Step = lists::ExportStep;
  for (const Step at : {Step::Reading, Step::Writing, Step::Closing, Step::Syncing, Step::Renaming}) {
    for (const bool fileThere : {false, true}) {
      SCOPED_TRACE(QString("step %1, %2").arg(int(at)).arg(fileThere ? "a file there" : "a new name").toStdString());
      // A fresh window and list for each pass, since the previous window was closed.
      QWidget shown;
      auto* rows = new ui::ReportList(&shown);
      lists::LoadListColumns(rows, 3);
      lists::PagedQuery q = goodsQuery();
      lists::FillPagedList(rows, q, 100, {});
      ASSERT_EQ(rows->rowCount(), 100);
      shown.show();
      WorkEndsLater later;
      const QString path = dir_.file("货品.xlsx");
      // Removes what the previous pass left under the name.
      QFile::remove(path);
      if (fileThere) ASSERT_TRUE(files::replaceFile(path, "old"));
      answers.records.clear();
      answers.files.push_back(path);
      auto reached = std::make_shared<std::atomic<bool>>(false);
      // Blocks the worker at step at until a stop is requested, setting reached first so the test
      // knows the export got there.
      lists::setExportStepHook([at, reached](Step s) {
        if (s != at) return;
        *reached = true;
        waitOnWorker([] { return db::WorkStopRequested(); });
      });
      EXPECT_EQ(lists::ExportListToFile(rows, {&shown}, q), lists::ExportResult::Started);
      ASSERT_TRUE(waitUntil([&] { return reached->load(); }));
      // Asks the window to close as a user would; the export must then stop and leave the name as
      // it was.
      queued::closeRequest(&shown);
      ASSERT_TRUE(waitUntil([&] { return !shown.isVisible(); }));
      ASSERT_TRUE(waitIdle());
      lists::setExportStepHook({});
      // An existing file keeps "old", and a new name stays absent.
      EXPECT_EQ(QFile::exists(path), fileThere);
      if (fileThere) EXPECT_EQ(files::readFile(path).value_or(""), "old");
      EXPECT_EQ(QDir(dir_.path()).entryList({"*" + files::kTemporaryMark + "*"}, QDir::Files | QDir::Hidden),
                QStringList{});
      EXPECT_TRUE(launcher.opened.isEmpty());
      EXPECT_EQ(answers.messageTexts(), QStringList{});
    }
  }
}

TEST(WorkbookFileName, EndsInXlsx) {
  const std::pair<QString, QString> cases[] = {
      {"/a/b.xlsx", "/a/b.xlsx"}, {"/a/b.XLSX", "/a/b.XLSX"}, {"/a/b.xls", "/a/b.xlsx"},
      {"/a/b", "/a/b.xlsx"},      {"/a/b.csv", "/a/b.csv.xlsx"},
  };
  // .xlsx in any case stays, .xls becomes .xlsx, no extension gets .xlsx, and any other extension
  // keeps its text with .xlsx added after it, so b.csv becomes b.csv.xlsx.
  for (const auto& [in, out] : cases) EXPECT_EQ(lists::workbookFileName(in), out) << in.toStdString();
}

}  // namespace
}  // namespace sk::test
