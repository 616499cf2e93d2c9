/*
 * Prints plain text as one job through a QTextDocument in the application's font at 11 points. It
 * goes to the default printer unless there is none or tests force PDF output; then the user names
 * a PDF file. The name is checked for refusals and the file for being in use before it is written.
 * False means nothing was printed or written.
 */
#include "sales/TextPrinting.h"

#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/PdfFile.h"

#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace sk::sales {

namespace {

// Set only through setPrintToPdfForTests; while true, PrintPlainText always writes a PDF file.
bool g_pdfForTests = false;

QFont textFont() {
  QFont font = QApplication::font();
  font.setPointSize(11);
  return font;
}

void paintText(const QString& text, QPagedPaintDevice& device) {
  QTextDocument doc;
  doc.setDefaultFont(textFont());
  doc.setPlainText(text);
  // The document lays the text out and splits it into pages on the device.
  doc.print(&device);
}

}  // namespace

void setPrintToPdfForTests(bool on) { g_pdfForTests = on; }

bool PrintPlainText(const QString& text, const QString& documentName, QWidget* parent) {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!g_pdfForTests && !printer.isNull()) {
    QPrinter p(printer, QPrinter::HighResolution);
    p.setDocName(documentName);
    paintText(text, p);
    report::finishPrintedPdf(p, {textFont().family()});  // a printer that writes a file
    return true;
  }
  prompts::FileRequest request;
  request.title = QStringLiteral("打印到PDF文件");
  request.filter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
  request.defaultExtension = QStringLiteral("pdf");
  request.fileName = documentName + QStringLiteral(".pdf");
  const QString path = prompts::prompts().saveFile(parent, request);
  // An empty path means the save dialog was cancelled.
  if (path.isEmpty()) return false;
  QString refusal = files::FileNameRefusal(path);
  // A file in use is checked only once its name has passed.
  if (refusal.isEmpty()) refusal = files::FileInUseRefusal(path);
  if (!refusal.isEmpty()) {
    prompts::inform(parent, refusal, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
    return false;
  }
  const bool written = report::writePdfFile(path, documentName, {textFont().family()}, [&](QPdfWriter& writer) {
    // An A4 page for the PDF; the callback's true means painting went through.
    writer.setPageSize(QPageSize(QPageSize::A4));
    paintText(text, writer);
    return true;
  });
  if (!written) {
    prompts::inform(parent,
                    QStringLiteral("无法写入文件“%1”，请检查文件夹是否存在、是否可写、磁盘是否已满。")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("提示信息："), prompts::Icon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace sk::sales
