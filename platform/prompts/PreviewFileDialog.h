#pragma once
// The open and save dialog the Qt prompts show: Qt's own (non-native) file dialog, so it looks
// and behaves the same everywhere, with the request's filters, start folder, names and flags,
// and in open mode, when asked, the preview pane under it. The name typed or chosen passes the
// one file-name rule (platform/files/FileName) before the dialog closes: a refused one is said
// at the name box and the dialog stays open.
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
  // The name box's text judged; going into a folder always passes.
  QString nameRefusal() const;

 public slots:
  void accept() override;

 private:
  void previewName(const QString& nameBoxText);

  bool save_;
  QString defaultExtension_;
  FilePreviewWindow* preview_ = nullptr;
};

}  // namespace sk::prompts
