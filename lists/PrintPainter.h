#pragma once
// Paints the list print table page by page with QPainter: on a page of the preview, a real
// printer or a PDF file.
#include "lists/PrintPaging.h"

#include <QString>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace sk::lists {

class PrintTable;

// Gives printer the set-up's paper and orientation and lets the painting cover the whole paper.
void preparePrinter(QPrinter* printer, const PrintPageSetup& setup);
// The table with each row as high as its texts need when drawn whole (TextFit): a number that
// does not fit even at the smallest size breaks into lines and its row grows. Beside the window
// thread it gives up when asked to stop (the table is then not fitted whole).
PrintTable fitRowsToText(PrintTable table);

// The paper of a device in tenths of a millimetre, as it is printed.
QSize paperOf(const QPagedPaintDevice& device);
// Paints page `index` (from 0) of layout on p, whose unit is a tenth of a millimetre from the
// paper's corner: the page number, the heading rows and the page's rows of a fitted table.
void PaintPrintPage(QPainter& p, const PrintTable& fitted, const PrintLayout& layout, const PrintPageSetup& setup,
                    int index);

// Paints every page of a fitted table on device (a printer, a PDF writer), whose paper decides
// the pages. Beside the window thread it gives up between pages when asked to stop. False when
// stopped or when the device cannot be painted on.
bool PaintFittedTable(const PrintTable& fitted, const PrintPageSetup& setup, QPagedPaintDevice* device);
// Fits the table's rows to their texts and paints every page on printer; a PDF file it writes
// gets its text put right.
void PaintPrintTable(const PrintTable& table, const PrintPageSetup& setup, QPrinter* printer);
// Writes every page of a fitted table on the paper of `paper` into a PDF file at path, whole or
// not at all: beside the window thread a stop asked before the file takes its name leaves
// nothing under it (a file that was there keeps what it had). False when stopped or when it
// cannot be written.
bool WriteFittedTablePdf(const PrintTable& fitted, const PrintPageSetup& setup, const QPageLayout& paper,
                         const QString& path, const QString& title);
// Fits the table and writes its pages into a PDF file on the set-up's paper; false when it
// cannot be written.
bool PrintTableToPdf(const PrintTable& table, const PrintPageSetup& setup, const QString& path);

// The installed font family that prints a face of the list (宋体 where a Song face stands in).
// Any thread.
QString printFontFamily(const QString& face);
// The families the table's text is drawn with.
QStringList printTextFamilies(const PrintTable& table);

}  // namespace sk::lists
