#pragma once
// Paints the list print table page by page with QPainter: on the preview's printer, a real
// printer or a PDF file.
#include "lists/PrintPaging.h"

#include <QString>

class QPrinter;

namespace sk::lists {

class PrintTable;

// Gives printer the set-up's paper and orientation and lets the painting cover the whole paper.
void preparePrinter(QPrinter* printer, const PrintPageSetup& setup);
// The table with each row as high as its texts need when drawn whole (TextFit): a number that
// does not fit even at the smallest size breaks into lines and its row grows.
PrintTable fitRowsToText(const PrintTable& table);

// Paints every page of table on printer, whose paper and orientation decide the pages.
void PaintPrintTable(const PrintTable& table, const PrintPageSetup& setup, QPrinter* printer);
// Writes the pages into a PDF file; false when it cannot be written.
bool PrintTableToPdf(const PrintTable& table, const PrintPageSetup& setup, const QString& path);

// The installed font family that prints a face of the list (宋体 where a Song face stands in).
QString printFontFamily(const QString& face);

}  // namespace sk::lists
