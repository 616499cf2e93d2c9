#pragma once
// The print dialog of the program: Qt's own, whose "print to file" takes a file name only when
// it passes the one file-name rule (platform/files/FileName). A refused name is said at the
// file box and the dialog stays open; its "…" button asks through the program's save dialog.
#include <QPrintDialog>

class QLineEdit;
class QPrintPreviewDialog;

namespace sk::prompts {

class PrintDialog : public QPrintDialog {
  Q_OBJECT
 public:
  explicit PrintDialog(QPrinter* printer, QWidget* parent = nullptr);
  // The output file's box; null where this Qt has none.
  QLineEdit* fileBox() const;
  // The output file judged; empty when printing on a printer or when the name passes.
  QString fileRefusal() const;

 public slots:
  void accept() override;

 private:
  void browse();
};

// Makes the preview's 打印 ask with a PrintDialog, then print and close as its own one does.
void AskWithPrintDialog(QPrintPreviewDialog* preview);

}  // namespace sk::prompts
