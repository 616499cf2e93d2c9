// The preview of a list printout draws only the pages in view, tells how many there are, and
// prints every page; a PDF is written beside the window thread and a close stops it.
#include "lists/ListPrintPreview.h"
#include "lists/PrintPageView.h"
#include "lists/PrintPainter.h"
#include "lists/PrintTableBuilder.h"
#include "platform/db/BesideWork.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/PrintDialog.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempProgramDir.h"
#include "ui/Busy.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <atomic>

namespace sk::test {
namespace {

QString pdfText(const QString& path, int page) {
  QProcess p;
  p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A printout of `rows` goods, perPage rows to a page, with page numbers.
std::unique_ptr<lists::ListPrintPreviewDialog> preview(int rows, int perPage = 50) {
  lists::PrintSource source;
  source.columns = {{"条码", 100, 0}, {"名称", 120, 0}, {"数量", 60, 2}};
  for (int i = 1; i <= rows; ++i)
    source.rows.push_back({QString("69%1").arg(i, 11, 10, QChar('0')), QString("衬衫%1").arg(i), QString::number(i % 7)});
  lists::ListPrintJob job;
  job.title = "商品列表";
  job.chosenColumns = {0, 1, 2};
  job.rowsPerPage = perPage;
  job.paper = 2;
  const lists::BuiltPrintTable built = lists::BuildPrintTable(job, source);
  const lists::PrintPageSetup setup = lists::pageSetupFor(job, built.totalWidth, false);
  lists::PrintTable fitted = lists::fitRowsToText(built.table);
  lists::PrintLayout layout = lists::layoutPages(fitted, setup, lists::paperExtent(2, 0));
  return std::make_unique<lists::ListPrintPreviewDialog>(std::move(fitted), std::move(layout), setup, job.title);
}

class ListPrintPreviewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ui::Busy::setWorkerHook({});
    waitIdle();
  }
  // 打印 with the print dialog's OK, printing to path.
  void printTo(lists::ListPrintPreviewDialog* dialog, const QString& path) {
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(path);
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<prompts::PrintDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialog->printAction()->trigger();
  }
  QStringList temporaryFiles() const {
    return QDir(dir.path()).entryList({"*" + files::kTemporaryMark + "*"}, QDir::Files | QDir::Hidden);
  }

  TempProgramDir dir;
  prompts::ScriptedPrompts answers;
  prompts::ScopedPrompts scoped{&answers};
};

// 1,000 pages: the preview tells them all, draws the one or two in view, and those in view after
// a jump to the last page.
TEST_F(ListPrintPreviewTest, OnlyThePagesInViewAreDrawn) {
  auto dialog = preview(5000, 5);
  lists::PrintPageView* view = dialog->pages();
  EXPECT_EQ(dialog->pageCount(), 1000);
  EXPECT_EQ(dialog->findChild<QLabel*>("页数")->text(), " / 1000 ");
  QSet<int> painted;
  QObject::connect(view, &lists::PrintPageView::pagePainted, [&](int page) { painted << page; });
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  painted.clear();
  view->viewport()->repaint();
  EXPECT_FALSE(painted.isEmpty());
  EXPECT_LE(painted.size(), 2);
  for (int page : painted) EXPECT_LE(page, 1);

  painted.clear();
  dialog->findChild<QLineEdit*>("页号")->setText("1000");
  emit dialog->findChild<QLineEdit*>("页号")->editingFinished();
  view->viewport()->repaint();
  EXPECT_EQ(view->currentPage(), 999);
  EXPECT_TRUE(painted.contains(999));
  EXPECT_LE(painted.size(), 2);
  for (int page : painted) EXPECT_GE(page, 998);

  // Smaller, more pages come into view: still only those.
  painted.clear();
  view->setZoom(lists::PrintPageView::kMinZoom);
  view->viewport()->repaint();
  const int step = view->verticalScrollBar()->maximum() / 1000;
  EXPECT_LE(painted.size(), view->viewport()->height() / std::max(1, step) + 2);
  EXPECT_TRUE(painted.contains(999));
}

// 打印 to a PDF writes every page the preview shows, the heading and page number on each.
TEST_F(ListPrintPreviewTest, PrintingWritesEveryPage) {
  auto dialog = preview(120);
  ASSERT_EQ(dialog->pageCount(), 3);
  QPointer<lists::ListPrintPreviewDialog> shown = dialog.release();
  shown->show();
  const QString path = dir.file("商品列表.pdf");
  printTo(shown, path);
  ASSERT_TRUE(waitIdle());
  ASSERT_EQ(pdfPages(path), 3);
  for (int page = 1; page <= 3; ++page) {
    const QString text = pdfText(path, page);
    EXPECT_TRUE(text.contains("商品列表")) << page;
    EXPECT_TRUE(text.contains(QString("第%1页/共3页").arg(page))) << text.toStdString();
  }
  EXPECT_TRUE(pdfText(path, 1).contains("衬衫1 "));
  EXPECT_TRUE(pdfText(path, 3).contains("衬衫120"));
  EXPECT_TRUE(temporaryFiles().isEmpty());
  EXPECT_TRUE(waitUntil([&] { return shown.isNull(); })) << "the preview closes once printed";
}

// The PDF is written beside the window thread: the preview is busy meanwhile, and closing it
// stops the writing, which then leaves nothing under the name (a file there keeps its bytes).
TEST_F(ListPrintPreviewTest, ClosingThePreviewStopsItsPdf) {
  for (const bool fileThere : {false, true}) {
    SCOPED_TRACE(fileThere ? "a file there" : "a new name");
    const QString path = dir.file("商品列表.pdf");
    QFile::remove(path);
    if (fileThere) ASSERT_TRUE(files::replaceFile(path, "%PDF-1.4 old"));
    answers.records.clear();
    answers.answers = {prompts::Answer::Yes};  // replace it, when asked
    QPointer<lists::ListPrintPreviewDialog> shown = preview(2000).release();
    shown->show();
    WorkEndsLater later;
    auto began = std::make_shared<std::atomic<bool>>(false);
    ui::Busy::setWorkerHook([began](db::Connection&) {
      *began = true;
      waitOnWorker([] { return db::WorkStopRequested(); });
    });
    printTo(shown, path);
    ASSERT_TRUE(waitUntil([&] { return began->load(); }));
    EXPECT_TRUE(ui::Busy::busy(shown));
    queued::closeRequest(shown);
    ASSERT_TRUE(waitUntil([&] { return shown.isNull() || !shown->isVisible(); }));
    ASSERT_TRUE(waitIdle());
    ui::Busy::setWorkerHook({});
    EXPECT_EQ(QFile::exists(path), fileThere);
    if (fileThere) EXPECT_EQ(files::readFile(path).value_or(""), "%PDF-1.4 old");
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_EQ(answers.messageTexts().size(), fileThere ? 1 : 0) << "only the question whether to replace it";
    delete shown.data();
  }
}

}  // namespace
}  // namespace sk::test
