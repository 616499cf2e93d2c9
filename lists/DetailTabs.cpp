/*
 * Builds a three-page tab widget under the window and fills only the page that is current, when
 * asked to. Pages are added in the order of the Page enum, so tab indexes and Page values match
 * and showRecord can dispatch on currentIndex. The tab widget's currentChanged is passed on as
 * pageChanged, so the window can call showRecord again for the page now shown. The widgets are
 * created here and reached through the accessors.
 */
#include "lists/DetailTabs.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/RecordFolderView.h"
#include "lists/ColumnSort.h"
#include "lists/ListColumns.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/PhotoBox.h"
#include "ui/PictureBox.h"
#include "ui/ReportList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace sk::lists {

DetailTabs::DetailTabs(QWidget* window, const QStringList& captions, const QStringList& descriptions,
                       const QList<ToolButtonSpec>& lineButtons, std::function<void(int)> lineButtonClicked)
    : QObject(window) {
  tabs_ = new QTabWidget(window);
  tabs_->setObjectName(QStringLiteral("高级选择夹2"));
  // Missing captions give tabs with empty captions instead of an out-of-range read.
  auto caption = [&](int i) { return i < captions.size() ? captions[i] : QString(); };

  auto* basic = new QWidget;
  auto* basicLayout = new QHBoxLayout(basic);
  basicLayout->setContentsMargins(2, 2, 2, 2);
  basicLayout->setSpacing(4);
  photo_ = new ui::PictureBox(basic);
  photo_->setObjectName(QStringLiteral("照片框"));
  photo_->setFixedSize(58, 76);
  basicLayout->addWidget(photo_, 0, Qt::AlignTop);
  fields_ = new ui::ReportList(basic);
  fields_->setObjectName(QStringLiteral("超级列表框2"));
  // Three columns: a narrow 4-pixel one, the labels in column 1, the values in column 2.
  fields_->addColumn(QString(), 4);
  fields_->addColumn(QString(), 100);
  fields_->addColumn(QString(), 160);
  fields_->header()->hide();
  basicLayout->addWidget(fields_, 1);
  tabs_->addTab(basic, caption(0));

  auto* linesPage = new QWidget;
  auto* linesLayout = new QVBoxLayout(linesPage);
  linesLayout->setContentsMargins(2, 1, 2, 2);
  linesLayout->setSpacing(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  linesBar_ = MakeListToolBar(linesPage, QStringLiteral("工具条3"), lineButtons, std::move(lineButtonClicked), false);
  top->addWidget(linesBar_);
  top->addStretch(1);
  lines_ = new ListPane(linesPage, ListPaneNames::detail(), ListPane::Kind::Detail);
  // The pager keeps the size it has now, so the stretch in the top row does not resize it.
  lines_->pagerPanel()->setFixedSize(lines_->pagerPanel()->size());
  top->addWidget(lines_->pagerPanel());
  linesLayout->addLayout(top);
  linesLayout->addWidget(lines_->list(), 1);
  tabs_->addTab(linesPage, caption(1));

  auto* folderPage = new QWidget;
  auto* folderLayout = new QVBoxLayout(folderPage);
  folderLayout->setContentsMargins(2, 2, 2, 2);
  folder_ = new RecordFolderView(folderPage);
  folder_->setObjectName(QStringLiteral("互联网浏览器1"));
  folderLayout->addWidget(folder_);
  tabs_->addTab(folderPage, caption(2));

  // Only existing tabs get a tooltip; extra descriptions are ignored.
  for (int i = 0; i < descriptions.size() && i < tabs_->count(); ++i) tabs_->setTabToolTip(i, descriptions[i]);
  connect(tabs_, &QTabWidget::currentChanged, this, &DetailTabs::pageChanged);
}

int DetailTabs::currentPage() const { return tabs_->currentIndex(); }

QString DetailTabs::loadFieldRows(int listType) { return LoadDetailRows(fields_, listType); }

void DetailTabs::showFields(const QString& fields, const QString& table, qint64 id, const QStringList& totals) {
  const int rows = fields_->rowCount();
  // The last totals.size() rows hold the totals, and the ones above hold field values. With 10
  // rows and 3 totals, rows 0–6 take the selected fields 0–6 by position, and rows 7–9 take the
  // totals.
  const int valueRows = rows - int(totals.size());
  db::Recordset rs;
  // No record, no field list or an unsafe table name leaves rs empty, so found is false and every
  // value is cleared.
  if (id > 0 && !fields.isEmpty() && db::isSafeIdentifier(table))
    rs = app().DbConnection.guardedQuery("select " + fields + " from " + table + " where ID = ?", {id});
  const bool found = rs.RecordCount() > 0;
  for (int r = 0; r < valueRows; ++r) fields_->setText(r, 2, found ? rs.text(r) : QString());
  for (int i = 0; i < totals.size() && valueRows + i < rows; ++i)
    fields_->setText(valueRows + i, 2, found ? totals[i] : QString());
  AutoSizeColumns(fields_);
}

void DetailTabs::showPhoto(const QByteArray& bytes) {
  // The picture is replaced only when the bytes differ, so the same photo is not loaded again.
  if (photo_->picture() != bytes) photo_->setPicture(bytes);
}

void DetailTabs::showRecord(const Record& record, const std::function<QStringList()>& totals,
                            const std::function<void()>& fillLines) {
  switch (currentPage()) {
    case BasicPage:
      showPhoto(RecordPhotoBytes(record.kindFolder, record.id));
      // totals is only called for a real record; with id 0, showFields clears the total rows
      // anyway.
      showFields(record.fields, record.table, record.id, record.id > 0 ? totals() : QStringList());
      break;
    case LinesPage:
      // The lines' previous query is closed before fillLines reads the record's lines anew.
      lines_->closeQuery();
      fillLines();
      break;
    case FolderPage: ShowRecordFolder(folder_, record.id, record.folderSection, record.kindFolder); break;
    // Any other index, such as -1 for no current tab, shows nothing.
    default: break;
  }
}

}  // namespace sk::lists
