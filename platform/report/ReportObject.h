#pragma once
// ReportObject: the report engine of receipts and labels. One object is shared by the program;
// each print loads its template and binds its window's fill handler first, then prints.
//
//   report.loadTemplate("BB/XSD.grf");            // BB/XSD.grf beside the program, else built-in
//   report.bindFill(this, [this](sk::report::ReportData& d) {
//     d.setBoxText("MemoBox2", ticketNumber);      // a named text box
//     for (const Line& line : lines) {             // one detail record per line
//       d.append();
//       d.setField("TM", line.barcode);
//       d.setField("MC", line.name);
//       d.post();
//     }
//   });
//   const auto result = report.print(sk::report::PrintMode::AskFirst, this);
//   if (result.failed()) /* tell the user result.error; the caller's data stays saved */;
//
// The fill handler runs once per print, preview or PDF: after a printer was found, before the
// print dialog and before anything is painted; every value is text. Templates are our JSON
// format (see the README).
// A template that is missing or wrong, a printer that is missing and a barcode that is no
// valid EAN-13 all end in a failed result with a sentence for the user; nothing is printed then.
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

class QWidget;

namespace sk::report {

enum class PrintMode {
  AskFirst,  // the print dialog first (printer, copies); cancelling prints nothing
  Direct,    // straight to the default printer
};

struct ReportResult {
  enum class Status { Done, Cancelled, Failed };
  Status status = Status::Done;
  QString error;  // when failed: what went wrong, for a message box
  bool ok() const { return status == Status::Done; }
  bool failed() const { return status == Status::Failed; }
};

class ReportObject {
 public:
  ReportObject() = default;
  ReportObject(const ReportObject&) = delete;
  ReportObject& operator=(const ReportObject&) = delete;

  // Loads `relativePath` (such as "BB/TM.grf") from the program directory when that file
  // exists, else the built-in template of the same name. False when it is missing or wrong:
  // errorText() says why, and every print until the next load fails with that text.
  bool loadTemplate(const QString& relativePath);
  bool isLoaded() const { return template_.has_value(); }
  const QString& errorText() const { return error_; }
  const ReportTemplate* reportTemplate() const { return template_ ? &*template_ : nullptr; }

  // The handler that fills each print; replaces the previous one. Ends by itself when
  // `context` is destroyed (the report then prints with no data).
  void bindFill(QObject* context, std::function<void(ReportData&)> fill);

  ReportResult print(PrintMode mode, QWidget* parent = nullptr);
  ReportResult preview(QWidget* parent = nullptr);  // QPrintPreviewDialog, printing from there
  ReportResult writePdf(const QString& path);       // replaces the file only when complete

 private:
  enum class Output { Ask, Direct, Preview, Pdf };
  ReportResult run(Output output, QWidget* parent, const QString& pdfPath = {});
  std::optional<ReportData> fill(QString* problem) const;

  std::optional<ReportTemplate> template_;
  QString error_ = QStringLiteral("没有载入报表模板。");
  QPointer<QObject> context_;
  std::function<void(ReportData&)> fill_;
};

// Tests install a redirect so that no print reaches a real printer and no dialog opens.
struct PrintRedirect {
  bool hasPrinter = false;  // false: print() fails as on a machine without a printer
  QString pdfPath;          // when set, each print and preview is written to this PDF
  // What the redirected prints received, the last one kept:
  int count = 0;
  std::optional<PrintMode> lastMode;  // nothing for a preview
  ReportData lastData;
};
void setPrintRedirect(PrintRedirect* redirect);  // not owned; nullptr: the real printers
PrintRedirect* printRedirect();

}  // namespace sk::report
