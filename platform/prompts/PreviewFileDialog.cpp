#include "platform/prompts/PreviewFileDialog.h"

#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/prompts/FileDialogSetup.h"
#include "platform/prompts/FileListTexts.h"
#include "platform/prompts/FilePreviewWindow.h"
#include "platform/prompts/QtPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace sk::prompts {

PreviewFileDialog::PreviewFileDialog(QWidget* parent, const FileRequest& request, bool save)
    : QFileDialog(parent, request.title), save_(save), defaultExtension_(request.defaultExtension) {
  setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions carry their patterns already, as the shop's filters are written.
  setOption(QFileDialog::HideNameFilterDetails);
  setProxyModel(new FileListTexts(this));
  // Room for a whole "yyyy-MM-dd HH:mm" in the detail view.
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
    details->header()->resizeSection(FileListTexts::Modified,
                                     details->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 16);
  setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save) setFileMode(QFileDialog::AnyFile);
  else if (request.severalFiles) setFileMode(QFileDialog::ExistingFiles);
  else setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.overwritePrompt) setOption(QFileDialog::DontConfirmOverwrite);

  const QString filter = qtFileFilter(request.filter);
  if (!filter.isEmpty()) {
    const QStringList filters = filter.split(QStringLiteral(";;"));
    setNameFilters(filters);
    selectNameFilter(filters.value(request.filterIndex, filters.first()));
  }
  if (!request.initialFolder.isEmpty()) setDirectory(request.initialFolder);
  if (!request.defaultExtension.isEmpty()) setDefaultSuffix(request.defaultExtension);
  const QStringList names = request.fileName.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (names.size() == 1) selectFile(names.first());
  else if (names.size() > 1) selectFile(QLatin1Char('"') + names.join(QStringLiteral("\" \"")) + QLatin1Char('"'));

  if (!save && (request.preview == FilePreviewWindow::Picture || request.preview == FilePreviewWindow::Text)) {
    const QSize before = sizeHint();
    preview_ = new FilePreviewWindow(request.preview, this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      grid->addWidget(preview_, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The dialog grows by the pane, keeping its width, within the screen.
    int height = before.height() + FilePreviewWindow::PaneHeight;
    if (const QScreen* s = screen()) height = qMin(height, s->availableGeometry().height() * 9 / 10);
    resize(qMax(before.width(), preview_->minimumWidth() + 24), height);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
      if (QFileInfo(path).isFile()) preview_->UpdateFilePreview(path);
    });
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      connect(nameBox, &QLineEdit::textChanged, this, &PreviewFileDialog::previewName);
  }
}

void PreviewFileDialog::previewName(const QString& nameBoxText) {
  const QString file = ResolvePreviewFile(directory().absolutePath(), nameBoxText);
  if (!file.isEmpty()) preview_->UpdateFilePreview(file);
}

QString PreviewFileDialog::nameRefusal() const {
  const QStringList chosen = selectedFiles();
  const bool intoFolder = !chosen.isEmpty() && std::all_of(chosen.cbegin(), chosen.cend(), [](const QString& path) {
    return QFileInfo(path).isDir();
  });
  const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (intoFolder || !nameBox) return {};
  const QString refusal = files::TypedFileNameRefusal(directory().absolutePath(), nameBox->text(),
                                                      fileMode() == QFileDialog::ExistingFiles,
                                                      save_ ? defaultExtension_ : QString());
  // A file saved never takes the place of the program's data file, whatever its name.
  if (!refusal.isEmpty() || !save_ || chosen.size() != 1) return refusal;
  return files::FileInUseRefusal(files::WithDefaultExtension(chosen.first(), defaultExtension_));
}

void PreviewFileDialog::accept() {
  if (const QString refusal = nameRefusal(); !refusal.isEmpty()) {
    // Qt's dialog would cut the name at a quote and write elsewhere: said at the box instead.
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    nameBox->setFocus();
    nameBox->selectAll();
    prompts().balloon(nameBox, nameBox->mapToGlobal(QPoint(8, 2)), refusal);
    return;
  }
  // Qt adds the default extension only to a name without any dot, so ".hidden" would be taken
  // (and asked about) as it stands: the box gets the name that is written.
  if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); nameBox && save_) {
    const QStringList chosen = selectedFiles();
    if (chosen.size() == 1 && !QFileInfo(chosen.first()).isDir())
      nameBox->setText(files::WithDefaultExtension(nameBox->text(), defaultExtension_));
  }
  QFileDialog::accept();
}

QString PreviewFileDialog::chosenPath() const {
  QStringList chosen = selectedFiles();
  for (QString& path : chosen) {
    // A save dialog whose name has no extension takes the default one.
    if (save_) path = files::WithDefaultExtension(path, defaultExtension_);
    path = QDir::toNativeSeparators(path);
  }
  return chosen.join(QLatin1Char(';'));
}

}  // namespace sk::prompts
