/*
 * Runs one report output (a print with or without a dialog, a preview, or a PDF) for the loaded
 * template. run checks the template and the printer, calls the bound fill handler into a fresh
 * ReportData, checks it with contentProblem and lays out the pages. The result then goes either to
 * an installed PrintRedirect or to a QPrinter or PDF writer. A process-wide redirect slot stands
 * in for every printer and preview path but never for an explicit writePdf. Every outcome is a
 * ReportResult: Done, Cancelled when the print dialog is dismissed, or Failed with a sentence for
 * the user.
 */
#include "platform/report/ReportObject.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/prompts/PrintDialog.h"
#include "platform/report/PdfFile.h"
#include "platform/report/ReportPainter.h"

namespace sk::report {

namespace {

// A function-local static, so the slot starts as nullptr and every ReportObject shares it.
PrintRedirect*& redirectSlot() {
  static PrintRedirect* redirect = nullptr;
  return redirect;
}

ReportResult failure(const QString& error) { return {ReportResult::Status::Failed, error}; }

const QString& noPrinterText() {
  static const QString text = QStringLiteral("没有找到可用的打印机，无法打印。请先安装打印机并设为默认打印机。");
  return text;
}

// The default printer, else the first one there is.
QPrinterInfo systemPrinter() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull()) return info;
  const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
  return all.isEmpty() ? QPrinterInfo() : all.first();
}

// The families a report's text is drawn with (text they lack falls back to the application's
// font, which the PDF's text map takes in as well).
QStringList textFamilies(const ReportTemplate& t) { return t.fontFamilies(); }

// The callback sets 600 dpi and the paper before painting, and hands paintReport's result back to
// writePdfFile.
bool writeReportPdf(const QString& path, const ReportTemplate& t, const ReportData& data, const ReportPages& pages) {
  return report::writePdfFile(path, t.title, textFamilies(t), [&](QPdfWriter& writer) {
    writer.setResolution(600);
    preparePage(writer, pages.paper);
    return paintReport(writer, data, pages);
  });
}

QString cannotWrite(const QString& path) {
  return QStringLiteral("无法写入文件“%1”，请检查文件夹是否存在、是否可写、磁盘是否已满。").arg(QDir::toNativeSeparators(path));
}

// Shared by direct and dialog printing: a paint failure or a printer left in the Error state
// becomes a failure naming the printer, and only after that does finishPrintedPdf run.
ReportResult printOn(QPrinter& printer, const ReportTemplate& t, const ReportData& data, const ReportPages& pages) {
  preparePage(printer, pages.paper);  // again: the print dialog may have put another paper in place
  if (!paintReport(printer, data, pages) || printer.printerState() == QPrinter::Error)
    return failure(QStringLiteral("打印机“%1”无法打印，请检查打印机。").arg(printer.printerName()));
  // Printed to a file: its text layer as readable as the one writePdf makes.
  if (!finishPrintedPdf(printer, textFamilies(t))) return failure(cannotWrite(printer.outputFileName()));
  return {};
}

}  // namespace

void setPrintRedirect(PrintRedirect* redirect) { redirectSlot() = redirect; }

PrintRedirect* printRedirect() { return redirectSlot(); }

bool ReportObject::loadTemplate(const QString& relativePath) {
  error_.clear();
  template_ = ReportTemplate::load(relativePath, &error_);
  return template_.has_value();
}

void ReportObject::bindFill(QObject* context, std::function<void(ReportData&)> fill) {
  context_ = context;
  // A handler is kept only with an owner; context_ is a QPointer, so it reads null once the owner
  // is destroyed, and fill() then skips the handler.
  fill_ = context ? std::move(fill) : nullptr;
}

// Called only from run after template_ was checked, so the dereference holds; problem is always
// written, and it is empty when the data can be printed.
std::optional<ReportData> ReportObject::fill(QString* problem) const {
  ReportData data(template_->boxNames());
  if (context_ && fill_) fill_(data);
  *problem = contentProblem(*template_, data);
  if (!problem->isEmpty()) return std::nullopt;
  return data;
}

ReportResult ReportObject::print(PrintMode mode, QWidget* parent) {
  return run(mode == PrintMode::AskFirst ? Output::Ask : Output::Direct, parent);
}

ReportResult ReportObject::preview(QWidget* parent) { return run(Output::Preview, parent); }

ReportResult ReportObject::writePdf(const QString& path) { return run(Output::Pdf, nullptr, path); }

ReportResult ReportObject::run(Output output, QWidget* parent, const QString& pdfPath) {
  if (!template_) return failure(error_);
  // PDF output ignores the redirect, so writePdf always writes the requested file; a preview is
  // redirected but needs no printer.
  PrintRedirect* redirect = output == Output::Pdf ? nullptr : printRedirect();
  const bool printing = output == Output::Ask || output == Output::Direct;
  QPrinterInfo printer;
  if (printing) {
    // The printer is checked before fill, so the handler does not run when nothing could be
    // printed. With a redirect, hasPrinter decides; otherwise systemPrinter is looked up and kept
    // in printer for the QPrinter below.
    if (redirect ? !redirect->hasPrinter : (printer = systemPrinter()).isNull()) return failure(noPrinterText());
  }

  QString problem;
  const std::optional<ReportData> data = fill(&problem);
  if (!data) return failure(problem);
  const ReportPages pages = layOutReport(*template_, *data);
  // An empty page list, such as a label sheet whose records are all blank, fails instead of
  // printing an empty sheet.
  if (pages.pages.isEmpty()) return failure(QStringLiteral("没有要打印的内容。"));

  // A redirected run records the mode and the data, may write the PDF, and opens no dialog and no
  // printer; count grows even when that PDF write fails.
  if (redirect) {
    ++redirect->count;
    redirect->lastMode = output == Output::Preview ? std::nullopt
                                                   : std::optional(output == Output::Ask ? PrintMode::AskFirst
                                                                                        : PrintMode::Direct);
    redirect->lastData = *data;
    if (!redirect->pdfPath.isEmpty() && !writeReportPdf(redirect->pdfPath, *template_, *data, pages))
      return failure(cannotWrite(redirect->pdfPath));
    return {};
  }

  switch (output) {
    case Output::Pdf:
      if (!writeReportPdf(pdfPath, *template_, *data, pages)) return failure(cannotWrite(pdfPath));
      return {};
    case Output::Direct: {
      QPrinter qprinter(printer, QPrinter::HighResolution);
      qprinter.setFullPage(true);
      qprinter.setDocName(template_->title);
      return printOn(qprinter, *template_, *data, pages);
    }
    case Output::Ask: {
      QPrinter qprinter(printer, QPrinter::HighResolution);
      qprinter.setFullPage(true);
      qprinter.setDocName(template_->title);
      // The page is set before the dialog so that the dialog shows the template's paper.
      preparePage(qprinter, pages.paper);
      prompts::PrintDialog dialog(&qprinter, parent);
      dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
      if (dialog.exec() != QDialog::Accepted) return {ReportResult::Status::Cancelled, {}};
      return printOn(qprinter, *template_, *data, pages);
    }
    case Output::Preview: {
      QPrinter qprinter(QPrinter::HighResolution);
      qprinter.setFullPage(true);
      qprinter.setDocName(template_->title);
      preparePage(qprinter, pages.paper);
      QPrintPreviewDialog dialog(&qprinter, parent);
      prompts::AskWithPrintDialog(&dialog);
      dialog.resize(960, 720);
      dialog.setWindowTitle(template_->title.isEmpty() ? QStringLiteral("打印预览")
                                                       : template_->title + QStringLiteral(" - 打印预览"));
      // The preview may ask for painting more than once, so each request repeats the page setup.
      // data and pages are captured by reference, which holds because exec() blocks until the
      // dialog closes.
      QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        target->setFullPage(true);
        preparePage(*target, pages.paper);
        paintReport(*target, *data, pages);
        finishPrintedPdf(*target, textFamilies(*template_));
      });
      dialog.exec();
      return {};
    }
  }
  return {};
}

}  // namespace sk::report
