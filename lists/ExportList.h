#pragma once
// Export of a list's whole query (every row, not only the page shown) to an Excel workbook,
// opened afterwards with the desktop's handler.
#include "lists/PagedQuery.h"
#include "platform/prompts/Prompts.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace sk::db {
class Connection;
}
namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// The save dialog of the exports ("导出资料", .xlsx).
prompts::FileRequest exportFileRequest();

// The dialog an export asks with: a list window's own 通用对话框1, or the main window's
// 通用对话框2 that the warehouse and cash-drawer windows borrow.
struct ExportDialog {
  QWidget* parent = nullptr;
  prompts::FileRequest request = exportFileRequest();
};
ExportDialog MainWindowExportDialog();

// What ExportListToFile did before it returned.
enum class ExportResult {
  Started,    // the workbook is being written beside the window thread
  NoData,     // the list shows no rows: said, nothing asked
  Cancelled,  // the file dialog was cancelled
  BadName,    // the name was refused: said
};

// Asks for a file and starts writing query's every row into it (sheet "导出数据" unless named),
// and returns: the list's window is busy until the workbook is in place and opened, or its
// failure said. A list showing no rows is refused with a message, even when the query has rows,
// and so is a file name of blanks only. A failure is reported and nothing is opened. Closing the
// window, or ending the program, stops the writing: nothing is then left under the chosen name,
// and a file that was there keeps what it had.
ExportResult ExportListToFile(ui::ReportList* list, const ExportDialog& dialog, const PagedQuery& query,
                              const QString& sheetName = {});

// The file name the dialog gave, made to end in .xlsx (a typed ".xls" becomes ".xlsx").
QString workbookFileName(const QString& chosen);

// Writes every row of sql into a new workbook at path with one sheet: the column names (the
// aliases) as the first row, numbers as numbers, texts as stored. The workbook is written
// beside path and renamed over it once complete, so an existing file is replaced only by a
// whole new one. Beside the window thread it gives up when asked to stop (between rows and
// between its steps), and the rename happens only if no stop came first. False with *error set
// on failure (empty when stopped); path is then untouched.
bool WriteQueryWorkbook(db::Connection& db, const QString& sql, const QVariantList& args, const QString& path,
                        const QString& sheetName, QString* error = nullptr);

// The steps of writing a workbook, for a test that holds the writing at one of them.
enum class ExportStep { Reading, Writing, Closing, Syncing, Renaming };
// Called on the writing thread as each step begins (Writing: once the first row is written);
// empty: nothing.
void setExportStepHook(std::function<void(ExportStep)> hook);

}  // namespace sk::lists
