#pragma once
// The detail pane under a list (the tab control 高级选择夹2 of the goods and customer
// windows), showing the record selected in the list:
//  - page 0 (基本信息): the photo 照片框 and the field list 超级列表框2 (labels from the list
//    type's detail rows, then three total rows; values in column 2);
//  - page 1 (销售记录): the toolbar 工具条3 over the record's lines, a detail ListPane
//    (超级列表框3 with its pager 图片框2);
//  - page 2 (相关文档): 互联网浏览器1, the record's folder (RecordFolderView, ShowRecordFolder).
// The window fills the page that is shown when its selected row or the page changes.
#include "lists/ListToolBar.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QTabWidget;
class QToolBar;
class QWidget;

namespace sk {
class RecordFolderView;
}

namespace sk::ui {
class PictureBox;
class ReportList;
}

namespace sk::lists {

class ListPane;

class DetailTabs : public QObject {
  Q_OBJECT
 public:
  enum Page { BasicPage = 0, LinesPage = 1, FolderPage = 2 };

  // captions: the three pages' captions; descriptions: their tooltips (may be empty).
  DetailTabs(QWidget* window, const QStringList& captions, const QStringList& descriptions,
             const QList<ToolButtonSpec>& lineButtons, std::function<void(int)> lineButtonClicked);

  QTabWidget* tabs() const { return tabs_; }
  ui::PictureBox* photo() const { return photo_; }
  ui::ReportList* fields() const { return fields_; }
  ListPane* lines() const { return lines_; }
  QToolBar* linesToolBar() const { return linesBar_; }
  RecordFolderView* folderView() const { return folder_; }
  int currentPage() const;

  // The labels of listType's detail rows; returns the field list to select for them.
  QString loadFieldRows(int listType);
  // Column 2 of the field rows: the record's fields (ID = id in table), then the totals into
  // the last totals.size() rows. An id of 0 (no record) empties the values.
  void showFields(const QString& fields, const QString& table, qint64 id, const QStringList& totals);
  // The record's photo in 照片框 (RecordPhotoBytes: its file, else the default picture).
  void showPhoto(const QByteArray& bytes);

  // The record shown on the page that is current.
  struct Record {
    qint64 id = 0;          // 0: none
    QString kindFolder;     // its photo and folder (商品, 客户 …)
    QString table;          // the table of its fields
    QString fields;         // the field list loadFieldRows gave
    QString folderSection;  // the settings section of the folder view's style (the window's tag)
  };
  // 基本信息: the photo, the fields and the totals (asked for a record only); 销售记录: the lines
  // read anew by fillLines; 相关文档: the record's folder.
  void showRecord(const Record& record, const std::function<QStringList()>& totals,
                  const std::function<void()>& fillLines);

 signals:
  void pageChanged(int page);

 private:
  QTabWidget* tabs_ = nullptr;
  ui::PictureBox* photo_ = nullptr;
  ui::ReportList* fields_ = nullptr;
  ListPane* lines_ = nullptr;
  QToolBar* linesBar_ = nullptr;
  RecordFolderView* folder_ = nullptr;
};

}  // namespace sk::lists
