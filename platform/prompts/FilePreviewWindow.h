#pragma once
// The preview pane under the open dialog: for the file named in the dialog, its name, size,
// the picture's width and height and the picture (picture mode), or the file's text (text
// mode). A name that is no existing file leaves the pane as it was.
#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace sk::prompts {

class FilePreviewWindow : public QWidget {
  Q_OBJECT
 public:
  enum Mode { Picture = 1, Text = 2 };
  static constexpr int PaneHeight = 182;
  static constexpr int PictureWidth = 200, PictureHeight = 150;

  explicit FilePreviewWindow(int mode, QWidget* parent = nullptr);
  int mode() const { return mode_; }
  void UpdateFilePreview(const QString& file);
  QString shownFile() const { return shown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PreviewPictureFile(const QString& file);
  void PreviewTextFile(const QString& file);
  void FitFilePreview();

  int mode_;
  QString shown_;
  QGroupBox* pictureFrame_ = nullptr;  // 分组框1
  QLabel* pictureBack_ = nullptr;      // 标签AAA
  QLabel* picture_ = nullptr;          // 图片框1
  QLabel* labels_[4] = {};             // 标签1 … 标签4
  QGroupBox* textFrame_ = nullptr;     // 分组框2
  QPlainTextEdit* text_ = nullptr;     // 编辑框1
};

}  // namespace sk::prompts
