#include "platform/report/PdfFile.h"

#include "platform/db/BesideWork.h"
#include "platform/files/FileInUse.h"
#include "platform/files/SafeFile.h"
#include "platform/report/PdfTextMap.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>

namespace sk::report {

namespace {

// The families drawn with and the application's, which text a face lacks falls back to.
QStringList withFallback(QStringList families) {
  const QString application = QGuiApplication::font().family();
  if (!families.contains(application)) families << application;
  return families;
}

}  // namespace

bool writePdfFile(const QString& path, const QString& title, const QStringList& families,
                  const std::function<bool(QPdfWriter&)>& paint) {
  // Whoever chose the name, the program's data file is never written over.
  if (files::IsFileInUse(path)) return false;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("storekeeper"));
    if (!paint(writer)) return false;
  }  // the writer completes the file as it goes
  if (db::WorkStopRequested()) return false;
  files::SafeFileWriter file(path);
  if (!file.open() || !file.write(fixPdfTextMap(buffer.data(), withFallback(families)))) return false;
  // Written beside the window thread and stopped meanwhile: the file does not take its name
  // (the writer's commit asks).
  return file.commit();
}

bool finishPrintedPdf(const QPrinter& printer, const QStringList& families) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return true;
  // A preview paints on an engine of its own and writes nothing.
  const QPaintEngine* engine = printer.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Pdf) return true;
  QFile in(printer.outputFileName());
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray pdf = in.readAll();
  in.close();
  const QByteArray fixed = fixPdfTextMap(pdf, withFallback(families));
  return fixed == pdf || files::replaceFile(printer.outputFileName(), fixed);
}

}  // namespace sk::report
