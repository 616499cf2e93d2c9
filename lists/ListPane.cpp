/*
 * Builds a report list and its pager panel into a window and drives the paged query it shows. The
 * query in shown_ is filled through FillPagedList or, for a detail pane, FillPagedDetailList, and
 * the pager buttons move shown_ and refill. A fill is in progress while pendingRead_ (set by
 * beginRead) or pendingFill_ is set. During that time selection reports are held and afterFill
 * callbacks are queued, and filled() releases both once the fill's done callback comes. An event
 * filter turns keys on the list into delete and activation signals, and handles typing, arrows and
 * focus loss in the page box.
 */
#include "lists/ListPane.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/ListColumns.h"
#include "lists/ListHost.h"
#include "ui/ReportList.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace sk::lists {

namespace {

constexpr int kButtonWidth = 30;
constexpr int kPageBoxWidth = 56;
constexpr int kPanelHeight = 24;

// NoFocus keeps a click on a pager button from taking the focus from the list or the page box; y 1
// and height 22 sit inside the 24-high panel.
QToolButton* pagerButton(QFrame* panel, const QString& name, const QString& caption, const QString& tip, int x) {
  auto* b = new QToolButton(panel);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(x, 1, kButtonWidth, kPanelHeight - 2);
  return b;
}

int digitsOf(int n) { return int(QString::number(n).size()); }

QString pageText(int page, int pageCount) { return QStringLiteral("%1/%2页").arg(page).arg(pageCount); }

}  // namespace

ListPaneNames ListPaneNames::detail(const QString& list) {
  ListPaneNames n;
  n.list = list;
  n.panel = QStringLiteral("图片框2");
  n.first = QStringLiteral("首页按钮1");
  n.previous = QStringLiteral("上页按钮1");
  n.next = QStringLiteral("下页按钮1");
  n.last = QStringLiteral("尾页按钮1");
  n.all = QStringLiteral("全部显示按钮1");
  n.pageBox = QStringLiteral("编辑框2");
  return n;
}

// allRowsText(25) gives "共25条记录"; its leading 共 is how the page box is later recognised as showing
// all rows.
QString allRowsText(int count) { return QStringLiteral("共%1条记录").arg(count); }

ListPane::ListPane(QWidget* window, const ListPaneNames& names, Kind kind)
    : QObject(window), window_(window), kind_(kind) {
  list_ = new ui::ReportList(window);
  list_->setObjectName(names.list);
  list_->setMultiSelect(true);
  list_->installEventFilter(this);

  panel_ = new QFrame(window);
  panel_->setObjectName(names.panel);
  panel_->setFrameShape(QFrame::NoFrame);
  // Traced with the widths above: buttons at 0, 30, 60 and 90, the page box at 122, 全部 at 180, and
  // a panel 210 wide.
  int x = 0;
  first_ = pagerButton(panel_, names.first, QStringLiteral("首页"), QStringLiteral("第一页"), x);
  previous_ = pagerButton(panel_, names.previous, QStringLiteral("上页"), QStringLiteral("上一页"), x += kButtonWidth);
  next_ = pagerButton(panel_, names.next, QStringLiteral("下页"), QStringLiteral("下一页"), x += kButtonWidth);
  last_ = pagerButton(panel_, names.last, QStringLiteral("尾页"), QStringLiteral("最后一页"), x += kButtonWidth);
  pageBox_ = new QLineEdit(panel_);
  pageBox_->setObjectName(names.pageBox);
  pageBox_->setAlignment(Qt::AlignCenter);
  pageBox_->setGeometry(x += kButtonWidth + 2, 1, kPageBoxWidth, kPanelHeight - 2);
  pageBox_->installEventFilter(this);
  all_ = pagerButton(panel_, names.all, QStringLiteral("全部"), QStringLiteral("全部显示"), x += kPageBoxWidth + 2);
  panel_->resize(x + kButtonWidth, kPanelHeight);
  panel_->hide();

  connect(first_, &QToolButton::clicked, this, &ListPane::firstPage);
  connect(previous_, &QToolButton::clicked, this, &ListPane::previousPage);
  connect(next_, &QToolButton::clicked, this, &ListPane::nextPage);
  connect(last_, &QToolButton::clicked, this, &ListPane::lastPage);
  connect(all_, &QToolButton::clicked, this, &ListPane::showAll);

  connect(list_, &ui::ReportList::headerClicked, this, [this](int column) { SortOnColumnClick(list_, column); });
  // Double-click here, Enter in the filter below: activation the same on every platform style.
  connect(list_, &ui::ReportList::rowDoubleClicked, this, [this](int row) {
    // A negative row is no row and activates nothing.
    if (row >= 0) emit rowActivated(row);
  });
  connect(list_, &ui::ReportList::contextMenuRequested, this,
          [this](int, const QPoint& globalPos) { emit contextMenuRequested(globalPos); });
  connect(list_, &ui::ReportList::currentRowChanged, this, &ListPane::noteSelection);
}

// The 全部 button is not among the controls handed to the fill routines.
PagerControls ListPane::pager() const { return {panel_, first_, previous_, next_, last_, pageBox_}; }

QString ListPane::loadColumns(int listType) {
  fields_ = LoadListColumns(list_, listType);
  return fields_;
}

void ListPane::fillQuery(const QString& sql, const QVariantList& args, const QString& orderBy, int pageSize) {
  fillQuery(PagedQuery(sql, args, orderBy), pageSize);
}

void ListPane::fillQuery(const PagedQuery& query, int pageSize) {
  keep(query.sql, query.args, query.orderBy);
  // An open shown_ is left as it is and only the kept query changes; otherwise shown_ takes this
  // query with its countSql, backwardSql and knownCount.
  if (!shown_.isOpen()) {
    shown_.reset(query.sql, query.args, query.orderBy);
    shown_.countSql = query.countSql;
    shown_.backwardSql = query.backwardSql;
    shown_.knownCount = query.knownCount;
  }
  fill(pageSize);
}

quint64 ListPane::beginRead() {
  // The number is also returned; filling() stays true from here until a fill clears pendingRead_.
  pendingRead_ = ++reads_;
  return reads_;
}

// A pending fill counts only while the list still reports it as its last fill.
bool ListPane::filling() const { return pendingRead_ != 0 || (pendingFill_ != 0 && list_->isLastFill(pendingFill_)); }

void ListPane::fill(int pageSize) {
  // One selection report for the whole fill, as its rows go in.
  ++reads_;
  // The read begun by beginRead becomes this fill, and the increment above leaves any number
  // beginRead handed out unequal to reads_.
  pendingRead_ = 0;
  const quint64 fillNo = list_->lastFill() + 1;  // the number FillPagedList gives it
  pendingFill_ = fillNo;
  shown_.keysFirst = farPagesByKeys_;
  // Only the newest fill's callback runs filled(): with fill 5 started and then fill 6, the
  // callback of 5 sees pendingFill_ 6 and does nothing.
  FillDone done = [this, fillNo](bool) {
    if (pendingFill_ == fillNo) filled();
  };
  if (kind_ == Kind::Main) FillPagedList(list_, shown_, pageSize, pager(), rule_, std::move(done));
  else FillPagedDetailList(list_, shown_, pageSize, pager(), rule_, std::move(done));
}

void ListPane::filled() {
  pendingFill_ = 0;
  // -2 is a row currentRow never gives, so the noteSelection below always reports after a fill.
  lastRow_ = -2;
  noteSelection();
  std::vector<std::function<void()>> after;
  // The callbacks are swapped out before running, so a callback that calls afterFill again queues
  // for a later fill instead of adding to the vector being walked.
  after.swap(afterFill_);
  for (const auto& fn : after) fn();
}

void ListPane::afterFill(std::function<void()> fn) {
  if (!fn) return;
  if (filling()) afterFill_.push_back(std::move(fn));
  else fn();
}

void ListPane::showQuery(const QString& sql, const QVariantList& args, const QString& orderBy, bool keepIt) {
  shown_.reset(sql, args, orderBy);
  if (keepIt) keep(sql, args, orderBy);
  fill(app().PageSize);
}

// The page is saved across close() and put back, so the fill that follows asks for the same page
// number.
void ListPane::requery(int pageSize) {
  const int page = shown_.page;
  shown_.close();
  shown_.page = page;
  fill(pageSize);
}

void ListPane::refill(int pageSize) {
  // A fill routine set for the pane replaces the plain fill for every pager move.
  if (fillRoutine_) fillRoutine_(pageSize);
  else fill(pageSize);
}

void ListPane::firstPage() {
  if (firstPageRequeries_) shown_.close();
  shown_.firstPage();
  refill(app().PageSize);
}

void ListPane::previousPage() {
  shown_.previousPage();
  refill(app().PageSize);
}

void ListPane::nextPage() {
  shown_.nextPage();
  refill(app().PageSize);
}

void ListPane::lastPage() {
  shown_.lastPage();
  refill(app().PageSize);
}

void ListPane::goToPage(int page) {
  shown_.setPage(page);
  refill(app().PageSize);
}

void ListPane::showAll() {
  if (showAllRequeries_) shown_.close();
  // A page size of 0 asks for every row; the text and panel wait for afterFill so that the count
  // is of the rows actually filled.
  refill(0);
  afterFill([this] {
    showAllRowsText(list_->rowCount());
    panel_->show();
  });
}

void ListPane::showAllRowsText(int count) {
  pageBox_->setText(allRowsText(count));
  // Read from its beginning where the box is too narrow for the whole text.
  pageBox_->setCursorPosition(0);
}

int ListPane::currentRow() const { return list_->currentRow(); }

qint64 ListPane::currentId() const {
  const int row = currentRow();
  return row >= 0 ? list_->itemData(row) : 0;
}

QList<int> ListPane::selectedRows() const { return list_->selectedRows(); }

QList<qint64> ListPane::selectedIds() const {
  QList<qint64> ids;
  for (int row : selectedRows()) ids.append(list_->itemData(row));
  return ids;
}

bool ListPane::selectId(qint64 id) {
  for (int row = 0; row < list_->rowCount(); ++row) {
    if (list_->itemData(row) == id) {
      list_->selectRow(row);
      return true;
    }
  }
  return false;
}

void ListPane::removeRows(QList<int> rows) {
  // Rows arrive in any order and are sorted ascending before removal.
  std::sort(rows.begin(), rows.end());
  list_->removeRows(std::vector<int>(rows.begin(), rows.end()));
  noteSelection();
}

void ListPane::rowsDeleted(const QList<int>& rows, std::shared_ptr<ui::ReportRows> left, int count) {
  // The scroll stays where it was, as far as the rows left reach.
  const int top = list_->verticalScrollBar()->value();
  // A block of the rows left, when given, replaces the list's rows at once; otherwise the deleted
  // rows are removed by index.
  if (left) list_->setRowBlock(std::move(left));
  else list_->removeRows(std::vector<int>(rows.begin(), rows.end()));
  list_->verticalScrollBar()->setValue(top);
  shown_.recordCount = count;
  // With count 45 and pageSize 20 there are 3 pages; with pageSize 0 (all rows shown) there is 1
  // page, or 0 when nothing is left.
  shown_.pageCount = shown_.pageSize > 0 ? (count + shown_.pageSize - 1) / shown_.pageSize : (count > 0 ? 1 : 0);
  // A page past the new end moves back: page 3, with 40 rows left at 20 a page, becomes page 2,
  // and the page never goes below 1.
  if (shown_.page > std::max(1, shown_.pageCount)) shown_.page = std::max(1, shown_.pageCount);
  if (pageBox_->text().startsWith(QStringLiteral("共"))) showAllRowsText(count);
  if (kind_ == Kind::Main) listHost().setListStatusText(list_, recordCountText(count));
  lastRow_ = -2;
  noteSelection();
}

int ListPane::columnOf(const QString& caption, int fallback) const {
  for (int c = 0; c < list_->columnCount(); ++c)
    if (list_->columnCaption(c) == caption) return c;
  return fallback;
}

void ListPane::noteSelection() {
  // Held while filling; filled() calls it again once the rows are in.
  if (filling()) return;
  const int row = currentRow();
  const qint64 id = row >= 0 ? list_->itemData(row) : 0;
  // Only a change of row or of its id is reported, so selecting the same row again raises nothing.
  if (row == lastRow_ && id == lastId_) return;
  lastRow_ = row;
  lastId_ = id;
  emit selectedRowChanged();
}

bool ListPane::checkPageBox(bool entered) {
  // After 全部显示 the box holds "共n条记录", which is no page to go to.
  if (pageBox_->text().startsWith(QStringLiteral("共"))) return true;
  const int n = CurrentPageNumber(pageBox_);
  // Out of range: with 5 pages, a typed 0 or 7 is refused with a balloon tip.
  if (n <= 0 || n > shown_.pageCount) {
    ShowBalloonTip(pageBox_, QStringLiteral("页码不能为0,也不能大于总页数！"), pageBox_->width() - 30);
    // Left for elsewhere: the focus stays there, and the box shows the page the list shows.
    if (!entered) {
      pageBox_->setText(pageText(shown_.page, shown_.pageCount));
      return false;
    }
    QPointer<QLineEdit> box(pageBox_);
    const int digits = digitsOf(n);
    // Deferred until the key event is done so that the focus and selection stick; the QPointer
    // skips it if the box is gone. The selection covers the typed number's digits, for example two
    // for 12.
    QTimer::singleShot(0, pageBox_, [box, digits] {
      if (!box) return;
      box->setFocus();
      box->setSelection(0, digits);
    });
    return false;
  }
  if (n != shown_.page) goToPage(n);
  return true;
}

bool ListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
          // With deleteOnRelease_ the press is swallowed and the release below signals instead,
          // once per key stroke since auto-repeat releases are skipped; otherwise each press,
          // repeats included, signals.
          if (!deleteOnRelease_) emit deletePressed();
          return true;
        }
        // Enter without a current row falls through to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
          emit rowActivated(currentRow());
          return true;
        }
        break;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && deleteOnRelease_ &&
            !key->isAutoRepeat()) {
          emit deletePressed();
          return true;
        }
        break;
      }
      case QEvent::FocusIn: emit focusEntered(); break;
      case QEvent::FocusOut: emit focusLeft(); break;
      default: break;
    }
    return false;
  }
  if (watched == pageBox_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          if (checkPageBox(true)) list_->setFocus();
          return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
          // Only the text moves, with no bound: "3/10页" with Up shows "4/10页", and Down from 1
          // shows "0/10页", which Enter then refuses.
          const int n = CurrentPageNumber(pageBox_) + (key->key() == Qt::Key_Up ? 1 : -1);
          pageBox_->setText(pageText(n, shown_.pageCount));
          return true;
        }
        break;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          const int n = CurrentPageNumber(pageBox_);
          // Deferred past the click's own handling, then the page number's digits are selected so
          // that typing replaces them.
          QTimer::singleShot(0, pageBox_, [box = QPointer<QLineEdit>(pageBox_), n] {
            if (box) box->setSelection(0, digitsOf(n));
          });
        }
        break;
      case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another program or a menu is no answer yet.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) checkPageBox(false);
        break;
      }
      default: break;
    }
  }
  return false;
}

void ShowGenderPictures(ListPane& pane) {
  // Rows are pictured by their 性别 column, with 女 as the value given to the rule; the image list
  // holds the two icons in the order 男, 女.
  pane.setRowIconRule(RowIconRule{QStringLiteral("性别"), QStringLiteral("女")});
  pane.list()->setImageList({CommandIcon(QStringLiteral("男"), QColor(0x1e, 0x88, 0xe5)),
                             CommandIcon(QStringLiteral("女"), QColor(0xd8, 0x1b, 0x60))});
}

}  // namespace sk::lists
