#include "platform/prompts/PrintDialog.h"

#include "platform/files/FileName.h"
#include "platform/prompts/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace sk::prompts {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
  // Qt's own "…" asks with a dialog that cuts a typed name at a quote.
  if (auto* browser = findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
    QObject::disconnect(browser, &QAbstractButton::clicked, nullptr, nullptr);
    connect(browser, &QAbstractButton::clicked, this, &PrintDialog::browse);
  }
}

QLineEdit* PrintDialog::fileBox() const { return findChild<QLineEdit*>(QStringLiteral("filename")); }

QString PrintDialog::fileRefusal() const {
  const QLineEdit* box = fileBox();
  if (!box || !box->isEnabled()) return {};
  return files::TypedFileNameRefusal(QDir::currentPath(), box->text());
}

void PrintDialog::accept() {
  if (const QString refusal = fileRefusal(); !refusal.isEmpty()) {
    QLineEdit* box = fileBox();
    box->setFocus();
    box->selectAll();
    prompts().balloon(box, box->mapToGlobal(QPoint(8, 2)), refusal);
    return;
  }
  QPrintDialog::accept();
}

void PrintDialog::browse() {
  QLineEdit* box = fileBox();
  if (!box) return;
  const QFileInfo current(box->text());
  FileRequest r;
  r.title = QStringLiteral("打印到PDF文件");
  r.filter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
  r.defaultExtension = QStringLiteral("pdf");
  r.initialFolder = box->text().isEmpty() ? QString() : current.absolutePath();
  r.fileName = current.fileName();
  r.overwritePrompt = false;  // this dialog asks when it is accepted
  if (const QString chosen = prompts().saveFile(this, r); !chosen.isEmpty()) box->setText(chosen);
}

void AskWithPrintDialog(QPrintPreviewDialog* preview) {
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : preview->findChildren<QAction*>()) {
    if (action->text() != print) continue;
    QObject::disconnect(action, &QAction::triggered, preview, nullptr);
    QObject::connect(action, &QAction::triggered, preview, [preview] {
      PrintDialog dialog(preview->printer(), preview);
      if (dialog.exec() != QDialog::Accepted) return;
      if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) pages->print();
      preview->accept();
    });
  }
}

}  // namespace sk::prompts
