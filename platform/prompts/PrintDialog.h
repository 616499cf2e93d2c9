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
  // Printing to a file: a refused name is said at the file box; a file that is there is
  // replaced only when the operator says so (AskReplaceFile). Either keeps the dialog open. A
  // relative name is in the home folder, where Qt writes it; the box then holds the whole path.
  void accept() override;

 private:
  bool printsToFile() const;
  // The file the name in the file box is written to.
  QString outputPath() const;
  // OK pressed.
  void confirm();
  void refuseFile(const QString& refusal);
  void browse();
};

// The question the save dialogs ask before a file is replaced ("x.pdf 已存在。…", Yes/No, No
// the default); true for Yes.
bool AskReplaceFile(QWidget* parent, const QString& path, const QString& title);

// Makes the preview's 打印 ask with a PrintDialog, then print and close as its own one does.
void AskWithPrintDialog(QPrintPreviewDialog* preview);

}  // namespace sk::prompts
