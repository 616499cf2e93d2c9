#pragma once
// Sends a test's prints and previews to a PDF instead of a printer (no dialog opens) and keeps
// what the report received. Without a path nothing is written; hasPrinter false acts as a
// machine without a printer. Restores the previous redirect when it goes.
#include <QString>

#include "platform/report/ReportObject.h"

namespace sk::test {

class PrintCapture {
 public:
  explicit PrintCapture(const QString& pdfPath = {}, bool hasPrinter = true) : previous_(report::printRedirect()) {
    redirect_.pdfPath = pdfPath;
    redirect_.hasPrinter = hasPrinter;
    report::setPrintRedirect(&redirect_);
  }
  ~PrintCapture() { report::setPrintRedirect(previous_); }
  PrintCapture(const PrintCapture&) = delete;
  PrintCapture& operator=(const PrintCapture&) = delete;

  int count() const { return redirect_.count; }
  const std::optional<report::PrintMode>& lastMode() const { return redirect_.lastMode; }
  const report::ReportData& lastData() const { return redirect_.lastData; }

 private:
  report::PrintRedirect redirect_;
  report::PrintRedirect* previous_;
};

}  // namespace sk::test
