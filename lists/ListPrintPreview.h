#pragma once
// The last stage of a list printout: the table built from the list beside the window thread,
// the question about a table wider than the paper, and the print preview window "打印预览".
#include "lists/ListPrintJob.h"
#include "lists/ListPrintPreviewDialog.h"

#include <functional>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

enum class PreviewOutcome {
  Opened,    // the preview window is open
  Declined,  // the operator chose to set a paper the table fits on
};

// Starts building the table of job from list and returns. The list's window is busy while its
// rows are read and the table is built, fitted and paged beside the window thread (the notice
// "正在生成预览，请稍等... ..." shows meanwhile); then a table wider than the paper is shrunk to
// it if the operator agrees, the preview opens, and done runs with what came of it (the preview
// when it opened). Closing the list's window, or ending the program, stops the build: nothing
// opens and done never runs.
void BuildListPrintPreview(const ListPrintJob& job, ui::ReportList* list,
                           std::function<void(PreviewOutcome, ListPrintPreviewDialog*)> done = {});

}  // namespace sk::lists
