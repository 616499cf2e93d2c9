#pragma once
// The folder view of a list window's related-documents page (the role of 互联网浏览器1): the
// files of one record folder in one of five styles. Double-clicking a file opens it with the
// desktop (through the launcher); a subfolder is entered, and Backspace goes back up, never
// above the record's folder. Files dropped on the view are copied into the shown folder.
#include <QFileIconProvider>
#include <QStackedWidget>

class QAbstractItemView;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QTreeView;

namespace sk {

class RecordFolderView : public QStackedWidget {
  Q_OBJECT
 public:
  enum Style { Filmstrip = 1, Tiles = 2, LargeIcons = 3, List = 4, Details = 5 };

  explicit RecordFolderView(QWidget* parent = nullptr);
  ~RecordFolderView() override;

  // Shows folder; it becomes the top the view can go back up to.
  void navigate(const QString& folder);
  // Shows nothing.
  void clear();
  QString folder() const { return folder_; }
  QString rootFolder() const { return root_; }
  void setViewStyle(Style style);
  Style viewStyle() const { return style_; }
  QAbstractItemView* currentView() const;
  QFileSystemModel* model() const { return model_; }
  // A file is opened with the desktop, a folder entered.
  void open(const QModelIndex& index);

 signals:
  // The shown folder's entries are read (the model reads folders in the background).
  void folderLoaded(const QString& folder);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void enter(const QString& folder);
  void ensureModel();

  QWidget* blank_;
  QListView* list_;
  QTreeView* details_;
  QFileSystemModel* model_ = nullptr;
  QFileIconProvider icons_;  // the style's icons where the desktop has no icon theme
  QString root_, folder_;
  Style style_ = LargeIcons;
};

}  // namespace sk
