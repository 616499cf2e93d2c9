/*
 * A diary editor over the RJSJ table. The left tabs hold a year/month/day tree of entries and a
 * search page; the right frame holds title, date, weather, a toolbar and the text. Choosing a tree
 * node, a search result or a date loads one entry by ID, and tag_ keeps that ID (empty for an
 * unsaved entry). Saving inserts or updates by tag_ and then rebuilds or patches the tree.
 * filling_ stops node changes from loading entries, and closing_ stops the focus-out autosave once
 * the window goes.
 */
#include "sales/DiaryWindow.h"

#include "frame/App.h"
#include "frame/BuiltInPictures.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/BusyPictureShown.h"
#include "lists/CategoryTree.h"
#include "lists/ListHost.h"
#include "lists/ListToolBar.h"
#include "lists/TreeItems.h"
#include "platform/db/BesideWork.h"
#include "platform/db/LikeText.h"
#include "platform/prompts/Prompts.h"
#include "sales/Clock.h"
#include "sales/TextPrinting.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/ImageList.h"
#include "ui/Busy.h"
#include "ui/SplitterBar.h"
#include "ui/WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace sk::sales {

namespace {

// The form is 700 × 520 with its frame; this is its client area.
constexpr int kClientWidth = 692;
constexpr int kClientHeight = 486;
// The left pane's width and the splitter's x; the editor frame starts 3 pixels further, past the
// splitter bar.
constexpr int kSplitter = 180;
constexpr int kEntryLevel = 3;  // root, year, month, entry
// A role of its own holding an entry node's day, so new nodes can be ordered by day without
// parsing their text.
constexpr int kDayRole = lists::TreeItemDataRole + 0x10;

const QString kCaption = QStringLiteral("业务日记");
// The index in this list is both the TQ value stored and the tree image of an entry.
const QStringList kWeather = {QStringLiteral("睛"), QStringLiteral("云"), QStringLiteral("阴"), QStringLiteral("雨"),
                              QStringLiteral("雪")};

// Worked: TQ 2 uses image 2, while TQ 7 or -1 falls back to image 0.
int weatherImage(qint64 tq) { return tq >= 0 && tq < kWeather.size() ? int(tq) : 0; }

// Only nodes at this depth carry an entry ID in their item data.
bool isEntry(const QTreeWidgetItem* item) { return item && lists::treeLevel(item) == kEntryLevel; }

// Focus that leaves for another program, a pop-up menu or a message box is not the user
// moving on inside the window.
bool leavesWithinWindow(const QEvent* event) {
  const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
  return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// Returns an empty list when the images fail to load, so callers check an index against the count.
QList<QIcon> diaryIcons() {
  ui::ImageList images;
  QList<QIcon> icons;
  if (images.LoadBytes(DiaryTreeImages()))
    for (int i = 0; i < images.Count(); ++i) icons << images.Icon(i);
  return icons;
}

// Children of parent whose number (the leading digits of their text, or their day) is below n
// come before the new node: the index to insert at.
int insertPosition(QTreeWidgetItem* parent, const std::function<bool(QTreeWidgetItem*)>& before) {
  // Scans from the front and stops at the first child that is not before; the children are
  // expected to be in order already.
  int i = 0;
  while (i < parent->childCount() && before(parent->child(i))) ++i;
  return i;
}

// Worked: "2024年" gives 2024 and "3月" gives 3; text that starts with a non-digit gives 0.
int leadingNumber(const QString& text) {
  int n = 0;
  for (QChar c : text) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

}  // namespace

QString DiaryNodeText(const QDate& date, const QString& title) {
  // Worked: day 5 gives "5日(" + weekday + ")" followed directly by the title.
  return QString::number(date.day()) + QStringLiteral("日(") + WeekdayName(date) + QStringLiteral(")") + title;
}

DiaryWindow::DiaryWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setObjectName(QStringLiteral("DiaryWindow"));
  setWindowTitle(kCaption);
  buildLeftPane();
  buildEditor();
  buildMenus();

  // The bar spans the full client height at x 180, between the tabs and the editor frame.
  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));
  splitter_->setMinimumDistance(20);
  splitter_->setGeometry(kSplitter, 0, 3, kClientHeight);
  connect(splitter_, &ui::SplitterBar::moved, this, &DiaryWindow::moveSplitter);

  // The left pane and splitter keep their width and stretch in height, the editor frame and text
  // grow both ways, the title and toolbar grow sideways, and the date frame stays at the top
  // right.
  ui::AnchorControl(tabs_, true, true, false, true);
  ui::AnchorControl(splitter_, true, true, false, true);
  ui::AnchorControl(editorFrame_, true, true, true, true);
  ui::AnchorControl(text_, true, true, true, true);
  ui::AnchorControl(title_, true, true, true, false);
  ui::AnchorControl(toolBar_, true, true, true, false);
  ui::AnchorControl(dateFrame_, false, true, true, false);

  QList<int> images{0, 1, 2, 3, 4, 5};
  QList<ui::ItemFontSpec> fonts;
  // The weather combo shows the same pictures as the tree, one per weather index.
  app().DiaryWeatherCombo.Attach(weather_, DiaryTreeImages(), images, fonts);
  weather_->setCurrentIndex(0);

  // The toolbar's and menu's exit send Esc, so every exit takes this path and reaches closeEvent's
  // save.
  ui::CloseOnEscape(this);
}

DiaryWindow::~DiaryWindow() {
  // Set first so that focus leaving the text or search box while children are torn down neither
  // saves nor searches.
  closing_ = true;
  text_->removeEventFilter(this);
  searchBox_->removeEventFilter(this);
}

void DiaryWindow::buildLeftPane() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("高级选择夹1"));
  tabs_->setGeometry(0, 0, kSplitter, kClientHeight);

  auto* treePage = new QWidget;
  auto* treeLayout = new QVBoxLayout(treePage);
  treeLayout->setContentsMargins(1, 1, 1, 1);
  tree_ = new QTreeWidget(treePage);
  tree_->setObjectName(QStringLiteral("树型框1"));
  tree_->setHeaderHidden(true);
  // Four levels in a narrow pane: a small indent, and no branch mark before the root (which
  // stays open), leave the day and its title room.
  tree_->setIndentation(14);
  tree_->setRootIsDecorated(false);
  // Long titles scroll sideways instead of being cut.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // Right-click shows treeMenu_; Delete on the tree is caught by the event filter.
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->installEventFilter(this);
  lists::setTreeImageList(tree_, diaryIcons());
  treeLayout->addWidget(tree_);
  tabs_->addTab(treePage, QStringLiteral("分类"));
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // While the tree is refilled or nodes are added, selection changes must not replace the
    // editor's contents.
    if (filling_ || !isEntry(item)) return;
    LoadDiaryEntry(QString::number(lists::treeItemData(item)));
  });
  // The node still current while the editor holds a new entry shows its entry again when clicked.
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // Comparing with tag_ skips reloading the entry already in the editor, which would overwrite
    // its unsaved text.
    if (isEntry(item) && QString::number(lists::treeItemData(item)) != tag_)
      LoadDiaryEntry(QString::number(lists::treeItemData(item)));
  });
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { treeMenu_->popup(tree_->viewport()->mapToGlobal(pos)); });

  auto* searchPage = new QWidget;
  auto* pageLayout = new QVBoxLayout(searchPage);
  pageLayout->setContentsMargins(2, 4, 2, 2);
  auto* simple = new QGroupBox(QStringLiteral("简单查询"), searchPage);
  simple->setObjectName(QStringLiteral("分组框1"));
  auto* grid = new QGridLayout(simple);
  grid->addWidget(new QLabel(QStringLiteral("查询条件：")), 0, 0, 1, 2);
  searchBox_ = new QLineEdit;
  searchBox_->setObjectName(QStringLiteral("查询框1"));
  searchBox_->installEventFilter(this);
  grid->addWidget(searchBox_, 1, 0, 1, 2);
  exact_ = new QRadioButton(QStringLiteral("精确查询"));
  exact_->setObjectName(QStringLiteral("单选框1"));
  fuzzy_ = new QRadioButton(QStringLiteral("模糊查询"));
  fuzzy_->setObjectName(QStringLiteral("单选框2"));
  fuzzy_->setChecked(true);
  grid->addWidget(exact_, 2, 0);
  grid->addWidget(fuzzy_, 2, 1);
  auto* find = new QPushButton(QStringLiteral("查询"));
  find->setObjectName(QStringLiteral("查询按钮1"));
  grid->addWidget(find, 3, 0, 1, 2);
  pageLayout->addWidget(simple);
  auto* found = new QGroupBox(QStringLiteral("查询结果"), searchPage);
  found->setObjectName(QStringLiteral("分组框2"));
  auto* foundLayout = new QVBoxLayout(found);
  results_ = new QListWidget;
  results_->setObjectName(QStringLiteral("列表框1"));
  foundLayout->addWidget(results_);
  pageLayout->addWidget(found, 1);
  tabs_->addTab(searchPage, QStringLiteral("查询"));
  // Enter searches even when the text is unchanged, and the box keeps the focus so typing can go
  // on.
  connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
    lastSearch_.clear();
    SearchDiary();
    searchBox_->setFocus();
  });
  // Both signals are needed: a click on the row that is already current changes no row but should
  // still show its entry.
  connect(results_, &QListWidget::currentRowChanged, this, &DiaryWindow::searchResultChosen);
  connect(results_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { searchResultChosen(results_->row(item)); });
}

void DiaryWindow::buildEditor() {
  // 692 - 180 - 3 - 1 = 508 pixels for the editor frame, which starts at x 183.
  const int w = kClientWidth - kSplitter - 3 - 1;
  editorFrame_ = new QFrame(this);
  editorFrame_->setObjectName(QStringLiteral("外形框1"));
  editorFrame_->setGeometry(kSplitter + 3, 0, w, kClientHeight);

  auto* titleLabel = new QLabel(QStringLiteral("标题："), editorFrame_);
  titleLabel->setGeometry(4, 4, 40, 24);
  title_ = new QLineEdit(editorFrame_);
  title_->setObjectName(QStringLiteral("编辑框1"));
  ui::LimitLength(title_, 255, QStringLiteral("标题"));  // RJSJ.BT
  title_->setGeometry(44, 4, w - 48, 24);

  dateFrame_ = new QFrame(editorFrame_);
  dateFrame_->setObjectName(QStringLiteral("外形框2"));
  const int dateFrameWidth = 216;
  // Right-aligned in the frame: x = 508 - 216 - 3 = 289.
  dateFrame_->setGeometry(w - dateFrameWidth - 3, 31, dateFrameWidth, 28);
  date_ = new QDateEdit(CurrentDateTime().date(), dateFrame_);
  date_->setObjectName(QStringLiteral("日期框1"));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  date_->setGeometry(2, 2, 120, 24);
  weather_ = new QComboBox(dateFrame_);
  weather_->setObjectName(QStringLiteral("组合框2"));
  weather_->addItems(kWeather);
  weather_->setGeometry(126, 2, 88, 24);
  // A date picked by the user shows that day's first entry or empties the editor; dates set from
  // code go through setDateQuietly so this does not fire.
  connect(date_, &QDateEdit::dateChanged, this, [this](const QDate& d) { showEntryOfDate(d); });

  const QList<lists::ToolButtonSpec> buttons = {
      {1, QStringLiteral("今天"), QStringLiteral("今天(Ctrl+N)")},   {2, QStringLiteral("保存"), QStringLiteral("保存(Ctrl+S)")},
      {3, QStringLiteral("删除"), QStringLiteral("删除(Ctrl+D)")},   {5, QStringLiteral("剪切"), QStringLiteral("剪切(Ctrl+X)")},
      {6, QStringLiteral("复制"), QStringLiteral("复制(Ctrl+C)")},   {7, QStringLiteral("粘贴"), QStringLiteral("粘贴(Ctrl+V)")},
      {8, QStringLiteral("撤销"), QStringLiteral("撤销(Ctrl+Z)")},   {10, QStringLiteral("全选"), QStringLiteral("全选(Ctrl+A)")},
      {11, QStringLiteral("打印"), QStringLiteral("打印(Ctrl+P)")},  {13, QStringLiteral("退出"), QStringLiteral("退出")}};
  // The callback gets the number given in each spec, not the button's position.
  toolBar_ = lists::MakeListToolBar(editorFrame_, QStringLiteral("工具条2"), buttons, [this](int index) {
    switch (index) {
      case 1: ShowTodayDiaryEntry(); break;
      case 2: SaveDiaryEntry(); break;
      case 3: DeleteDiaryEntry(); break;
      case 5: text_->cut(); break;
      case 6: text_->copy(); break;
      case 7: text_->paste(); break;
      case 8: text_->undo(); break;
      case 10: text_->selectAll(); break;
      case 11: PrintDiaryEntry(); break;
      case 13: SendKeystrokes(QStringLiteral("{Esc}")); break;
      default: break;
    }
  }, false);
  // Width 508 - 216 - 8 = 284, filling the row to the left of the date frame.
  toolBar_->setGeometry(2, 32, w - dateFrameWidth - 8, 26);

  text_ = new QPlainTextEdit(editorFrame_);
  text_->setObjectName(QStringLiteral("超级编辑框1"));
  // Below the toolbar row, taking the rest of the height: 486 - 64 = 422.
  text_->setGeometry(2, 62, w - 4, kClientHeight - 64);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  text_->installEventFilter(this);
  connect(text_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { textMenu_->popup(text_->viewport()->mapToGlobal(pos)); });
}

void DiaryWindow::buildMenus() {
  treeMenu_ = new QMenu(QStringLiteral("【日记操作】"), this);
  treeMenu_->setObjectName(QStringLiteral("日记操作"));
  treeMenu_->addAction(QStringLiteral("新建日记(F2)"), this, &DiaryWindow::ShowTodayDiaryEntry);
  treeMenu_->addAction(QStringLiteral("保存日记(F3)"), this, &DiaryWindow::SaveDiaryEntry);
  treeMenu_->addAction(QStringLiteral("删除日记(Del)"), this, &DiaryWindow::DeleteDiaryEntry);
  treeMenu_->addAction(QStringLiteral("刷新日记(F5)"), this, [this] { FillDiaryTree(); });

  textMenu_ = new QMenu(QStringLiteral("右键菜单"), this);
  textMenu_->setObjectName(QStringLiteral("右键菜单"));
  auto add = [this](const QString& caption, const QKeySequence& keys, auto slot) {
    QAction* a = textMenu_->addAction(caption);
    a->setObjectName(caption);
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Limited to this window and its children, so the same keys in another MDI child do not
      // reach this diary.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);  // the keys work anywhere in the window
    }
    connect(a, &QAction::triggered, this, slot);
  };
  add(QStringLiteral("今天"), QKeySequence(QStringLiteral("Ctrl+N")), [this] { ShowTodayDiaryEntry(); });
  add(QStringLiteral("保存"), QKeySequence(QStringLiteral("Ctrl+S")), [this] { SaveDiaryEntry(); });
  add(QStringLiteral("删除"), QKeySequence(QStringLiteral("Ctrl+D")), [this] { DeleteDiaryEntry(); });
  textMenu_->addSeparator();
  add(QStringLiteral("剪切"), QKeySequence(QStringLiteral("Ctrl+X")), [this] { text_->cut(); });
  add(QStringLiteral("复制"), QKeySequence(QStringLiteral("Ctrl+C")), [this] { text_->copy(); });
  add(QStringLiteral("粘贴"), QKeySequence(QStringLiteral("Ctrl+V")), [this] { text_->paste(); });
  add(QStringLiteral("撤销"), QKeySequence(QStringLiteral("Ctrl+Z")), [this] { text_->undo(); });
  textMenu_->addSeparator();
  add(QStringLiteral("全选"), QKeySequence(QStringLiteral("Ctrl+A")), [this] { text_->selectAll(); });
  add(QStringLiteral("打印"), QKeySequence(QStringLiteral("Ctrl+P")), [this] { PrintDiaryEntry(); });
  textMenu_->addSeparator();
  // Exit gets no key: Esc itself already closes the window.
  add(QStringLiteral("退出"), QKeySequence(), [] { SendKeystrokes(QStringLiteral("{Esc}")); });
}

void DiaryWindow::FillDiaryTree(std::function<void()> then) {
  // The entries are read and their tree built beside the window thread, in one pass in date
  // order that builds years, months and days alike; the tree goes in at once.
  struct Built {
    // Filled by the worker and read by the finishing step; the last year, month and entry are kept
    // so the newest entry can be opened and selected.
    std::unique_ptr<QTreeWidgetItem> root;
    QTreeWidgetItem *lastYear = nullptr, *lastMonth = nullptr, *lastEntry = nullptr;
  };
  auto built = std::make_shared<Built>();
  // The busy picture is shared with the finishing step, which hides it whether or not the tree was
  // built.
  auto picture = std::make_shared<lists::BusyPictureShown>(lists::ListHost::ListBusy, tree_);
  // Image and selected-image pairs: 5/6 for the root, year and month nodes, and each weather index
  // paired with itself for entries.
  QList<QPair<int, int>> pairs{{5, 6}};
  for (int w = 0; w < kWeather.size(); ++w) pairs.append({w, w});
  const lists::TreeIcons icons(tree_, pairs);
  ui::Busy::start(
      tree_, app().DbConnection,
      [built, icons](db::Connection& db) {
        // Ordered by date then ID so one pass meets each year and month in turn; entries of one
        // day stay in insertion order.
        db::Recordset rs = db.query(QStringLiteral("select ID,RQ,BT,TQ from RJSJ where RQ is not null order by RQ,ID"));
        auto root = std::unique_ptr<QTreeWidgetItem>(lists::makeTreeItem(icons, QStringLiteral("我的日记"), 5, 6, 0));
        QTreeWidgetItem *lastYear = nullptr, *lastMonth = nullptr, *lastEntry = nullptr;
        int year = 0, month = 0;
        for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
          // A stop leaves built empty: the finishing step sees no root and keeps the old tree.
          if (db::WorkStopRequested()) return;
          const QDate d = db::fromDbDateTime(rs.text(1)).date();
          if (!d.isValid()) continue;
          // lastMonth is reset with each new year; otherwise January 2024 after January 2023 would
          // match month 1 and be added under 2023.
          if (!lastYear || d.year() != year) {
            year = d.year();
            lastYear = lists::makeTreeItem(icons, QString::number(year) + QStringLiteral("年"), 5, 6, 0);
            root->addChild(lastYear);
            lastMonth = nullptr;
          }
          if (!lastMonth || d.month() != month) {
            month = d.month();
            lastMonth = lists::makeTreeItem(icons, QString::number(month) + QStringLiteral("月"), 5, 6, 0);
            lastYear->addChild(lastMonth);
          }
          const int image = weatherImage(rs.integer(3));
          lastEntry = lists::makeTreeItem(icons, DiaryNodeText(d, rs.text(2)), image, image, rs.integer(0));
          lastEntry->setData(0, kDayRole, d.day());
          lastMonth->addChild(lastEntry);
        }
        *built = {std::move(root), lastYear, lastMonth, lastEntry};
      },
      [this, built, picture, then = std::move(then)] {
        picture->hide();
        // Only reached without a root when the work stopped; the picture is already hidden.
        if (!built->root) return;
        // filling_ is on while the items go in, then off before the current item is set, so the
        // newest entry (if any) loads into the editor.
        filling_ = true;
        QTreeWidgetItem* root = built->root.release();
        lists::putTreeItems(tree_, root);
        root->setExpanded(true);
        if (built->lastYear) built->lastYear->setExpanded(true);
        if (built->lastMonth) built->lastMonth->setExpanded(true);
        filling_ = false;
        tree_->setCurrentItem(built->lastEntry ? built->lastEntry : root);
        if (built->lastEntry) tree_->scrollToItem(built->lastEntry);
        // then runs after that load; writeEntry uses it to select and load the entry just saved in
        // place of the newest.
        if (then) then();
      });
}

// An unknown ID leaves the editor untouched.
void DiaryWindow::LoadDiaryEntry(const QString& id) {
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select RQ,BT,NR,TQ from RJSJ where ID=?"), {id.toLongLong()});
  if (r.RecordCount() == 0) return;
  // Set quietly so dateChanged does not load the day's first entry, which may be a different one.
  setDateQuietly(db::fromDbDateTime(r.text(0)).date());
  title_->setText(r.text(1));
  tag_ = id;
  text_->setPlainText(r.text(2));
  // Cleared after loading so the loaded text does not count as an edit for the autosave.
  text_->document()->setModified(false);
  weather_->setCurrentIndex(weatherImage(r.integer(3)));
}

bool DiaryWindow::writeEntry(bool rebuildTree) {
  // Tag "0" counts as no entry, so the save inserts.
  if (tag_ == QStringLiteral("0")) tag_.clear();
  const QDate d = date_->date();
  // An empty weather box (index -1) is stored as 0.
  const int w = qMax(0, weather_->currentIndex());
  const QString title = title_->text();
  auto& db = app().DbConnection;
  if (tag_.isEmpty()) {
    if (!db.execute(QStringLiteral("insert into RJSJ (RQ,BT,NR,TQ) values(?,?,?,?)"),
                    {db::toDbDate(d), title, text_->toPlainText(), w})) {
      // On failure the text stays marked modified, so a later focus-out or close tries to save
      // again.
      ShowDatabaseError(this, {{QStringLiteral("BT"), QStringLiteral("标题"), title_}});
      return false;
    }
    const qint64 id = db.lastInsertId();
    text_->document()->setModified(false);
    tag_ = QString::number(id);
    // A rebuild puts the new node in date order and selects it; the autosave path only adds the
    // node and leaves the selection alone.
    if (rebuildTree) FillDiaryTree([this, id] { showEntry(id); });
    else insertEntryNode(id, d, title, w);
    return true;
  }
  if (!db.execute(QStringLiteral("update RJSJ set RQ=?,BT=?,NR=?,TQ=? where ID=?"),
                  {db::toDbDate(d), title, text_->toPlainText(), w, tag_.toLongLong()})) {
    ShowDatabaseError(this, {{QStringLiteral("BT"), QStringLiteral("标题"), title_}});
    return false;
  }
  text_->document()->setModified(false);
  // The update patches the existing node; a changed date does not move it until the tree is
  // rebuilt.
  updateEntryNode(tag_.toLongLong(), d, title, w);
  return true;
}

// The explicit save always takes the rebuild path for a new entry.
void DiaryWindow::SaveDiaryEntry() { writeEntry(true); }

void DiaryWindow::saveModifiedText() {
  // At the program's end the file is closed before the windows go: nothing can be written.
  if (text_->document()->isModified() && app().DbConnection.isOpen()) writeEntry(false);
}

void DiaryWindow::updateEntryNode(qint64 id, const QDate& date, const QString& title, int weather) {
  // The entry's own node, which need not be the current one: a text saved by itself puts its
  // new node in without selecting it.
  QTreeWidgetItem* node = nullptr;
  // Searches the whole tree by ID, since the entry need not be the current node.
  for (QTreeWidgetItemIterator it(tree_); *it && !node; ++it)
    if (isEntry(*it) && lists::treeItemData(*it) == id) node = *it;
  if (!node) return;
  // The node stays where it is, also when the date moved to another month, until the tree is
  // rebuilt.
  node->setText(0, DiaryNodeText(date, title));
  node->setData(0, lists::TreeImageRole, weather);
  node->setData(0, lists::TreeSelectedImageRole, weather);
  // The icons are read again each call, and the weather index is checked against how many loaded.
  const QList<QIcon> icons = diaryIcons();
  if (weather < icons.size()) node->setIcon(0, icons[weather]);
}

QTreeWidgetItem* DiaryWindow::insertEntryNode(qint64 id, const QDate& date, const QString& title, int weather) {
  QTreeWidgetItem* root = tree_->topLevelItemCount() > 0 ? tree_->topLevelItem(0) : nullptr;
  // Without a root (tree never filled) there is nowhere to put the node and nullptr is returned.
  if (!root) return nullptr;
  const bool was = filling_;
  filling_ = true;  // adding nodes must not load another entry
  auto child = [this](QTreeWidgetItem* parent, int number, const QString& suffix) {
    for (int i = 0; i < parent->childCount(); ++i)
      if (leadingNumber(parent->child(i)->text(0)) == number) return parent->child(i);
    const int at = insertPosition(parent, [number](QTreeWidgetItem* c) { return leadingNumber(c->text(0)) < number; });
    // The helper appends, so the node is taken out again and reinserted at its ordered place.
    QTreeWidgetItem* node = lists::addTreeItem(tree_, parent, QString::number(number) + suffix, 5, 6, 0);
    parent->takeChild(parent->indexOfChild(node));
    parent->insertChild(at, node);
    return node;
  };
  QTreeWidgetItem* year = child(root, date.year(), QStringLiteral("年"));
  QTreeWidgetItem* month = child(year, date.month(), QStringLiteral("月"));
  QTreeWidgetItem* node = lists::addTreeItem(tree_, month, DiaryNodeText(date, title), weather, weather, id);
  node->setData(0, kDayRole, date.day());
  month->takeChild(month->indexOfChild(node));
  // Worked: months 1 and 3 exist and the date is in February, so the position stops at "3月" and
  // the new month goes between. For entries "<=" places a new entry after those of the same day,
  // matching the ID order of a rebuild.
  month->insertChild(insertPosition(month, [&date](QTreeWidgetItem* c) { return c->data(0, kDayRole).toInt() <= date.day(); }),
                     node);
  root->setExpanded(true);
  year->setExpanded(true);
  month->setExpanded(true);
  // The previous value is restored rather than cleared, in case this runs while a fill is already
  // in progress.
  filling_ = was;
  return node;
}

void DiaryWindow::DeleteDiaryEntry() {
  if (!prompts::askYesNo(this, QStringLiteral("是否真的要删除您所选中的日记数据，删除后将永远不可恢复！"),
                         QStringLiteral("提示信息："), prompts::Icon::Question, prompts::DefaultButton::Second))
    return;
  // Checked after the question: with nothing loaded the answer has no effect.
  if (tag_.isEmpty() || tag_ == QStringLiteral("0")) return;
  // A failed delete leaves tag_ and the tree unchanged.
  if (!app().DbConnection.execute(QStringLiteral("delete from RJSJ where ID=?"), {tag_.toLongLong()})) return;
  // The editor keeps the deleted entry's values; saved again they make a new entry.
  tag_.clear();
  QTreeWidgetItem* node = tree_->currentItem();
  if (!isEntry(node)) return;
  // Removing the node moves the current item; filling_ keeps that from loading another entry over
  // the editor.
  filling_ = true;
  delete node;
  filling_ = false;
}

void DiaryWindow::ShowTodayDiaryEntry() {
  // Saved first because the editor's contents are about to be replaced.
  saveModifiedText();
  const QDate today = CurrentDateTime().date();
  setDateQuietly(today);
  // Called directly because a date that is already today would not fire dateChanged.
  showEntryOfDate(today);
}

void DiaryWindow::showEntryOfDate(const QDate& date) {
  // The half-open range [date, next day) catches entries stored with a time of day; the lowest ID
  // wins.
  const db::Recordset r = app().DbConnection.query(
      QStringLiteral("select ID from RJSJ where RQ>=? and RQ<? order by ID limit 1"),
      {db::toDbDate(date), db::toDbDate(date.addDays(1))});
  const qint64 id = r.RecordCount() > 0 ? r.integer(0) : 0;
  // With no entry that day the editor is emptied and the date is kept, so a save creates that
  // day's entry.
  if (id != 0) showEntry(id);
  else emptyEditor();
}

void DiaryWindow::showEntry(qint64 id) {
  lists::SelectTreeNodeByData(tree_, id, true);
  // Its node may have been current already, or be missing: the editor shows it either way.
  if (tag_ != QString::number(id)) LoadDiaryEntry(QString::number(id));
}

void DiaryWindow::emptyEditor() {
  title_->clear();
  text_->clear();
  text_->document()->setModified(false);
  // An empty tag makes the next save an insert.
  tag_.clear();
  weather_->setCurrentIndex(0);
}

void DiaryWindow::setDateQuietly(const QDate& date) {
  // Blocks dateChanged so that setting the date from code does not trigger showEntryOfDate.
  const QSignalBlocker quiet(date_);
  date_->setDate(date);
}

void DiaryWindow::SearchDiary() {
  const QString s = searchBox_->text();
  if (s.isEmpty()) return;
  const bool fuzzy = fuzzy_->isChecked();
  // The mode prefix plus the text let the focus-out handler skip a search identical to the last
  // one.
  lastSearch_ = (fuzzy ? QStringLiteral("~") : QStringLiteral("=")) + s;
  // Every entry is searched beside the window thread, where the results' lines are made too;
  // the list takes them in one go.
  struct Found {
    QStringList lines;
    QList<qint64> ids;
  };
  auto found = std::make_shared<Found>();
  ui::Busy::start(
      this, app().DbConnection,
      [found, s, fuzzy](db::Connection& db) {
        db::Recordset rs;
        if (fuzzy) {
          // The text as typed: its "%" and "_" are no wildcards.
          const QString like = QLatin1Char('%') + db::LikeLiteral(s) + QLatin1Char('%');
          const QString escape = db::LikeEscapeClause();
          // Fuzzy matches the text anywhere in the title or body; exact needs the whole title or
          // the whole body to equal it.
          rs = db.query("select ID,BT,RQ from RJSJ where BT like ?" + escape + " or NR like ?" + escape + " order by ID",
                        {like, like});
        } else {
          rs = db.query(QStringLiteral("select ID,BT,RQ from RJSJ where BT=? or NR=? order by ID"), {s, s});
        }
        for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
          const QDate d = db::fromDbDateTime(rs.text(2)).date();
          // Results are numbered from 1 in ID order as "n.yyyy-MM-dd title".
          found->lines << QString::number(rs.position() + 1) + QLatin1Char('.') +
                              d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + rs.text(1);
          found->ids << rs.integer(0);
        }
      },
      [this, found] {
        // Blocked so clearing the list does not fire currentRowChanged against the old resultIds_.
        const QSignalBlocker quiet(results_);
        results_->clear();
        // resultIds_ runs parallel to the list rows; searchResultChosen relies on both coming from
        // the same pass.
        resultIds_ = std::move(found->ids);
        results_->addItems(found->lines);
      });
}

void DiaryWindow::searchResultChosen(int row) {
  // Row -1 from an emptied list, and any row beyond the IDs, is ignored.
  if (row >= 0 && row < resultIds_.size()) showEntry(resultIds_[row]);
}

void DiaryWindow::PrintDiaryEntry() { PrintPlainText(text_->toPlainText(), kCaption, this); }

void DiaryWindow::moveSplitter(int oldPosition, int newPosition) {
  // Worked: moving from 180 to 220 gives d = 40; the splitter moves to 220, the editor frame to
  // 223, the tabs grow by 40 and the editor frame shrinks by 40.
  const int d = newPosition - oldPosition;
  splitter_->move(newPosition, splitter_->y());
  editorFrame_->move(newPosition + 3, editorFrame_->y());
  tabs_->resize(tabs_->width() + d, tabs_->height());
  editorFrame_->resize(editorFrame_->width() - d, editorFrame_->height());
  // The new position is written to the window's settings section.
  app().Settings.write(layout::SettingsSection(this, kCaption), QStringLiteral("分隔位置"), QString::number(newPosition));
}

bool DiaryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_) {
    if (event->type() == QEvent::FocusIn) {
      // Entering the text puts the cursor at its end.
      text_->moveCursor(QTextCursor::End);
    } else if (event->type() == QEvent::FocusOut && !closing_ && leavesWithinWindow(event)) {
      saveModifiedText();
    }
  } else if (watched == searchBox_) {
    if (event->type() == QEvent::FocusOut && !closing_ && leavesWithinWindow(event)) {
      // Leaving the box searches; the same search again would only rebuild the list under
      // the click that took the focus. A click on a result chooses from the results shown: no
      // search runs under it.
      const QString now = (fuzzy_->isChecked() ? QStringLiteral("~") : QStringLiteral("=")) + searchBox_->text();
      const bool intoResults = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                               QApplication::focusWidget() == results_;
      if (now != lastSearch_ && !intoResults) SearchDiary();
    }
  } else if (watched == tree_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only a plain Delete deletes; it is consumed so the tree does not act on it too.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      DeleteDiaryEntry();
      return true;
    }
  }
  return ui::FormWidget::eventFilter(watched, event);
}

void DiaryWindow::closeEvent(QCloseEvent* event) {
  // A text typed and not yet saved is kept.
  if (!closing_) saveModifiedText();
  // Set after the save so that focus-outs during teardown neither save nor search again.
  closing_ = true;
  ui::FormWidget::closeEvent(event);
}

}  // namespace sk::sales
