#pragma once
// The last stage of a list printout: the table built from the list, the question about a
// table wider than the paper, and the print preview window "打印预览".
#include "lists/ListPrintJob.h"
#include "lists/PrintPaging.h"
#include "lists/PrintTable.h"

#include <QPrintPreviewDialog>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// The preview: not modal, without owner; it holds its table and goes when it is closed. Where
// no printer is installed, printing writes a PDF file.
class ListPrintPreviewDialog : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  ListPrintPreviewDialog(PrintTable table, const PrintPageSetup& setup, const QString& title);
  const PrintTable& table() const { return table_; }
  const PrintPageSetup& setup() const { return setup_; }

 private:
  PrintTable table_;
  PrintPageSetup setup_;
};

enum class PreviewOutcome {
  Opened,    // the preview window is open
  Declined,  // the operator chose to set a paper the table fits on
};

// Builds the table of job from list and opens its preview (the window is returned through
// *opened when given). A table wider than the paper is shrunk to it if the operator agrees.
PreviewOutcome BuildListPrintPreview(const ListPrintJob& job, const ui::ReportList* list,
                                     ListPrintPreviewDialog** opened = nullptr);

}  // namespace sk::lists
