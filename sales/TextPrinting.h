#pragma once
// Plain text printed as a print job: on the computer's default printer, or, where it has no
// printer, into a PDF file that the user names.
#include <QString>

class QWidget;

namespace sk::sales {

// False when no job started (no printer and no file chosen, or the file could not be written;
// the latter is reported).
bool PrintPlainText(const QString& text, const QString& documentName, QWidget* parent);

// Tests print into a PDF file whatever printers the machine has.
void setPrintToPdfForTests(bool on);

}  // namespace sk::sales
