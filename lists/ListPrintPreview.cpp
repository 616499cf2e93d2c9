#include "lists/ListPrintPreview.h"

#include "lists/PreviewBuilderWindow.h"
#include "lists/PrintPainter.h"
#include "lists/PrintTableBuilder.h"
#include "platform/files/ProgramDir.h"
#include "platform/prompts/PrintDialog.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace sk::lists {

namespace {

QString pdfFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !docs.isEmpty() && QDir(docs).exists() ? docs : files::programDir();
}

}  // namespace

ListPrintPreviewDialog::ListPrintPreviewDialog(PrintTable table, const PrintPageSetup& setup, const QString& title)
    : QPrintPreviewDialog(static_cast<QWidget*>(nullptr)), table_(std::move(table)), setup_(setup) {
  setObjectName(QStringLiteral("打印预览"));
  setWindowTitle(QStringLiteral("打印预览"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  prompts::AskWithPrintDialog(this);
  QPrinter* p = printer();
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    // Nothing to print on: the print button writes a PDF file.
    p->setOutputFormat(QPrinter::PdfFormat);
    const QString name = title.trimmed().isEmpty() ? QStringLiteral("打印") : title.trimmed();
    p->setOutputFileName(QDir(pdfFolder()).filePath(name + QStringLiteral(".pdf")));
  }
  p->setDocName(title);
  preparePrinter(p, setup_);
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* printer) {
            const ui::Busy painting(this);
            PaintPrintTable(table_, setup_, printer);
          });
  resize(900, 700);
}

PreviewOutcome BuildListPrintPreview(const ListPrintJob& job, const ui::ReportList* list,
                                     ListPrintPreviewDialog** opened) {
  if (opened) *opened = nullptr;
  PreviewBuilderWindow notice;
  notice.showNotice();
  ui::Busy working(const_cast<ui::ReportList*>(list));
  // The list's texts are copied here; the table is built from them beside the window thread.
  const PrintSource source = ReadPrintSource(list, job.chosenColumns);
  BuiltPrintTable built;
  QStringList warnings;
  if (!working.beside([&] { built = BuildPrintTable(job, source, warnings); })) return PreviewOutcome::Declined;
  for (const QString& w : warnings) prompts::inform(&notice, w, PrintWarningTitle());
  const bool tooWide = tableTooWide(job, built.totalWidth);
  if (tooWide) {
    notice.hide();
    const prompts::Answer a = prompts::prompts().message(
        nullptr, QStringLiteral("列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"),
        QStringLiteral("询问"), prompts::Icon::Question, prompts::Buttons::OkCancel);
    if (a != prompts::Answer::Ok) return PreviewOutcome::Declined;
  }
  const PrintPageSetup setup = pageSetupFor(job, built.totalWidth, tooWide);
  notice.hide();
  auto* dialog = new ListPrintPreviewDialog(std::move(built.table), setup, job.title);
  dialog->show();
  if (opened) *opened = dialog;
  return PreviewOutcome::Opened;
}

}  // namespace sk::lists
