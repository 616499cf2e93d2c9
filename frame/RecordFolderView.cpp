/*
 * Shows one folder in a stacked widget with a blank page, a QListView serving four styles and a
 * QTreeView for Details; both views share one QFileSystemModel made on first use. navigate fixes
 * root_ and enters it. enter sets folder_, roots both views at it and reapplies the style, which
 * picks the visible page. open enters only folders inside root_, and Backspace climbs only while
 * folder_ is below it. clear empties both fields so that the blank page stays.
 */
#include "frame/RecordFolderView.h"

#include "platform/files/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QTreeView>

namespace sk {

namespace {
// Text comparison of cleaned paths: "/r/a" is inside "/r", but "/rb" is not.
bool inside(const QString& folder, const QString& root) {
  return folder == root || folder.startsWith(root + QLatin1Char('/'));
}
}  // namespace

RecordFolderView::RecordFolderView(QWidget* parent) : QStackedWidget(parent) {
  blank_ = new QWidget(this);
  blank_->setAutoFillBackground(true);
  blank_->setBackgroundRole(QPalette::Base);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("文件夹视图"));
  details_ = new QTreeView(this);
  details_->setObjectName(QStringLiteral("文件夹详细视图"));
  details_->setRootIsDecorated(false);
  details_->setItemsExpandable(false);
  details_->setUniformRowHeights(true);
  details_->setSortingEnabled(true);
  // Both views forbid renaming, allow multi-select, accept drops only (copied rather than moved)
  // and send activation to open.
  for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(details_)}) {
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setDragDropMode(QAbstractItemView::DropOnly);
    v->setDefaultDropAction(Qt::CopyAction);
    v->setAcceptDrops(true);
    connect(v, &QAbstractItemView::activated, this, &RecordFolderView::open);
  }
  addWidget(blank_);
  addWidget(list_);
  addWidget(details_);
  setCurrentWidget(blank_);
}

// The model's reader thread uses the icon provider: the model goes first.
RecordFolderView::~RecordFolderView() { delete model_; }

void RecordFolderView::ensureModel() {
  if (model_) return;
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
  model_->setReadOnly(false);  // files dropped on the view are copied in
  model_->setIconProvider(&icons_);
  // The model reads folders in the background and reports each one it loads; only the shown folder
  // raises folderLoaded.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
    if (QDir::cleanPath(path) == folder_) emit folderLoaded(folder_);
  });
  list_->setModel(model_);
  details_->setModel(model_);
  details_->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void RecordFolderView::navigate(const QString& folder) {
  root_ = QDir::cleanPath(folder);
  enter(root_);
}

void RecordFolderView::enter(const QString& folder) {
  ensureModel();
  folder_ = QDir::cleanPath(folder);
  // setRootPath starts loading folder_ and returns its index, which becomes the root of both
  // views.
  const QModelIndex index = model_->setRootPath(folder_);
  list_->setRootIndex(index);
  details_->setRootIndex(index);
  // Reapplied so that entering a folder after clear leaves the blank page for the style's page.
  setViewStyle(style_);
}

void RecordFolderView::clear() {
  root_.clear();
  folder_.clear();
  setCurrentWidget(blank_);
}

void RecordFolderView::setViewStyle(Style style) {
  style_ = style;
  // With no folder the style is only remembered, and the blank page stays.
  if (folder_.isEmpty()) return;
  if (style == Details) {
    details_->setColumnWidth(0, 220);
    setCurrentWidget(details_);
    return;
  }
  // Reset on every switch because only the List case turns uniform item sizes on; without this the
  // other styles would keep that setting.
  list_->setUniformItemSizes(false);
  list_->setWordWrap(true);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  switch (style) {
    case Filmstrip:
      list_->setViewMode(QListView::IconMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setWrapping(false);
      list_->setIconSize(QSize(96, 96));
      list_->setGridSize(QSize(128, 132));
      break;
    case Tiles:
      list_->setViewMode(QListView::ListMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setWrapping(true);
      list_->setIconSize(QSize(48, 48));
      list_->setGridSize(QSize(230, 58));
      break;
    case List:
      list_->setViewMode(QListView::ListMode);
      list_->setFlow(QListView::TopToBottom);
      list_->setWrapping(true);
      list_->setIconSize(QSize(16, 16));
      list_->setGridSize(QSize());
      list_->setUniformItemSizes(true);
      break;
    // LargeIcons, and any value outside the named styles, lands here.
    default:  // large icons
      list_->setViewMode(QListView::IconMode);
      list_->setFlow(QListView::LeftToRight);
      list_->setWrapping(true);
      list_->setIconSize(QSize(48, 48));
      list_->setGridSize(QSize(100, 88));
      break;
  }
  setCurrentWidget(list_);
}

QAbstractItemView* RecordFolderView::currentView() const {
  // Null while the blank page shows.
  return qobject_cast<QAbstractItemView*>(currentWidget());
}

void RecordFolderView::open(const QModelIndex& index) {
  if (!model_ || !index.isValid()) return;
  const QString path = model_->filePath(index);
  // A folder outside root_ is neither entered nor opened.
  if (model_->isDir(index)) {
    if (inside(QDir::cleanPath(path), root_)) enter(path);
    return;
  }
  files::launcher().open(QDir::toNativeSeparators(path));
}

void RecordFolderView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace && !folder_.isEmpty() && folder_ != root_) {
    // path() of "/r/a/b" is "/r/a", one level up.
    enter(QFileInfo(folder_).path());
    return;
  }
  QStackedWidget::keyPressEvent(event);
}

}  // namespace sk
