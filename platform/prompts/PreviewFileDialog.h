#pragma once
// The open and save dialog the Qt prompts show: Qt's own (non-native) file dialog, so it looks
// and behaves the same everywhere, with the request's filters, start folder, names and flags,
// and in open mode, when asked, the preview pane under it.
#include "platform/prompts/Prompts.h"

#include <QFileDialog>

namespace sk::prompts {

class FilePreviewWindow;

class PreviewFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  PreviewFileDialog(QWidget* parent, const FileRequest& request, bool save);
  FilePreviewWindow* preview() const { return preview_; }
  // After an accepted dialog: the chosen path, several joined by ";".
  QString chosenPath() const;

 private:
  void previewName(const QString& nameBoxText);

  bool save_;
  QString defaultExtension_;
  FilePreviewWindow* preview_ = nullptr;
};

}  // namespace sk::prompts
