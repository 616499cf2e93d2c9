#include "platform/prompts/PrintDialog.h"

#include "platform/files/FileFault.h"
#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/prompts/Prompts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <cerrno>

namespace sk::prompts {

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
  // Qt's own "…" asks with a dialog that cuts a typed name at a quote.
  if (auto* browser = findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
    QObject::disconnect(browser, &QAbstractButton::clicked, nullptr, nullptr);
    connect(browser, &QAbstractButton::clicked, this, &PrintDialog::browse);
  }
  // Qt's own OK judges a file in words and boxes of its own, before this dialog's rule has
  // seen the name: a file printed to is judged by accept() alone.
  if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
      buttons && QObject::disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr))
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::confirm);
}

QLineEdit* PrintDialog::fileBox() const { return findChild<QLineEdit*>(QStringLiteral("filename")); }

bool PrintDialog::printsToFile() const {
  const QLineEdit* box = fileBox();
  return box && box->isEnabled();
}

namespace {
const QString kPdf = QStringLiteral("pdf");

// Qt's print dialog writes a relative name in the home folder, not the working folder: a name is
// judged there too.
QString typedFolder() { return QDir::homePath(); }
}  // namespace

QString PrintDialog::outputPath() const {
  return files::TypedFilePath(typedFolder(), files::WithDefaultExtension(fileBox()->text(), kPdf));
}

QString PrintDialog::fileRefusal() const {
  if (!printsToFile()) return {};
  const QString typed = fileBox()->text();
  if (const QString refusal = files::TypedFileNameRefusal(typedFolder(), typed, false, kPdf); !refusal.isEmpty())
    return refusal;
  const QFileInfo file(files::TypedFilePath(typedFolder(), typed));
  if (file.isDir())
    return QStringLiteral("“%1”是文件夹，请重新输入文件名！").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
  return files::FileInUseRefusal(outputPath());
}

void PrintDialog::confirm() {
  // A printer keeps Qt's own checks of its options.
  if (printsToFile()) accept();
  else QMetaObject::invokeMethod(this, "_q_checkFields");
}

void PrintDialog::refuseFile(const QString& refusal) {
  QLineEdit* box = fileBox();
  box->setFocus();
  box->selectAll();
  prompts().balloon(box, box->mapToGlobal(QPoint(8, 2)), refusal);
}

void PrintDialog::accept() {
  if (const QString refusal = fileRefusal(); !refusal.isEmpty()) {
    refuseFile(refusal);
    return;
  }
  if (printsToFile()) {
    // From here on one path, the one judged: with the extension the save dialogs add, and
    // absolute, so that Qt writes the printout under it as it stands.
    const QString path = outputPath();
    if (path != fileBox()->text()) fileBox()->setText(path);
    const QFileInfo file(path);
    // A file that cannot be written is said here, not found out by the printout.
    const bool there = file.exists();
    QFile probe(path);
    errno = 0;
    if (!probe.open(there ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::NewOnly)) {
      const int reason = errno;
      refuseFile(QStringLiteral("无法写入文件：%1，请重新输入文件名！").arg(files::FileFaultText(reason, probe.errorString())));
      return;
    }
    probe.close();
    if (!there) probe.remove();
    // Asked as the save dialogs ask; No keeps the file and the dialog.
    if (there && !AskReplaceFile(this, path, windowTitle())) return;
  }
  QPrintDialog::accept();
}

void PrintDialog::browse() {
  QLineEdit* box = fileBox();
  if (!box) return;
  const QFileInfo current(files::TypedFilePath(typedFolder(), box->text()));
  FileRequest r;
  r.title = QStringLiteral("打印到PDF文件");
  r.filter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
  r.defaultExtension = kPdf;
  r.initialFolder = box->text().isEmpty() ? QString() : current.absolutePath();
  r.fileName = current.fileName();
  r.overwritePrompt = false;  // this dialog asks when it is accepted
  if (const QString chosen = prompts().saveFile(this, r); !chosen.isEmpty()) box->setText(chosen);
}

bool AskReplaceFile(QWidget* parent, const QString& path, const QString& title) {
  return prompts().message(parent, QFileInfo(path).fileName() + QStringLiteral(" 已存在。\n您想要替换它吗？"), title,
                           Icon::Exclamation, Buttons::YesNo, DefaultButton::Second) == Answer::Yes;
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
