#pragma once
// Every PDF file the program writes goes through here (lists, receipts, labels, the diary), so
// each keeps a true text layer: Qt's writer gives some characters wrongly (a radical for an
// ideograph drawn alike: 一, 长, 门) or not at all (😀, beyond the basic plane), and the file's
// text maps are put right (PdfTextMap) before anyone reads it.
#include <QString>
#include <QStringList>
#include <functional>

class QPdfWriter;
class QPrinter;

namespace sk::report {

// Writes the PDF that paint draws on a PDF writer (paint sets its page and resolution first):
// the text map put right, the file replaced only when complete. False when paint fails or the
// file cannot be written (the program's data file never is: FileInUse). Beside the window
// thread, a stop asked before the file takes its name leaves the file as it was.
bool writePdfFile(const QString& path, const QString& title, const QStringList& families,
                  const std::function<bool(QPdfWriter&)>& paint);

// After painting on printer: when that wrote a PDF file (printing to a file, or a PDF printer
// where none is installed), puts its text map right in place. A preview or a real printer wrote
// no file and is left alone. False when the file could not be rewritten.
bool finishPrintedPdf(const QPrinter& printer, const QStringList& families);

}  // namespace sk::report
