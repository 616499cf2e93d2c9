#pragma once
// The places the management windows' controls take in the form's design, with the edges each
// keeps when the window is resized (AnchorControl). The remembered layout (frame's
// Restore…Layout routines) is laid over them once the window stands in its frame.
//  - LayOutSidePaneWindow: the side pane (tree and searches) on the left of 分隔条1, on the
//    right the list over 分隔条2 and the detail tabs (goods, customers) or one tab control of
//    lists (sales, warehouse); the pagers at the right end of the toolbar's row.
//  - LayOutTreeAndList: the category tree on the left of 分隔条1, the list on the right, both
//    under the toolbar (suppliers, staff).
#include <QList>
#include <QSize>

class QFrame;
class QToolBar;
class QWidget;

namespace sk::lists {

class ListPane;

struct SidePaneDesign {
  QSize client{920, 560};
  int toolBarHeight = 34;
  int top = 37;  // under the toolbar
  int leftWidth = 140;
  int detailHeight = 200;
};

struct SidePaneControls {
  QToolBar* toolBar = nullptr;
  QWidget* left = nullptr;      // the side pane's tabs
  QWidget* splitter = nullptr;  // 分隔条1
  QWidget* right = nullptr;     // the list, or the tab control of the lists
  QList<QFrame*> pagers;        // one shows at a time
  // With a detail pane: right is the list above detailSplitter (分隔条2) and detail.
  QWidget* detailSplitter = nullptr;
  QWidget* detail = nullptr;
};

void LayOutSidePaneWindow(const SidePaneControls& controls, const SidePaneDesign& design = {});

// After a restore: the side pane and its splitter end where the detail tabs end.
void FitSidePaneToDetail(QWidget* left, QWidget* splitter, const QWidget* detail);

// top: under the toolbar, lower when its captions need more room; splitterX: where 分隔条1
// stands.
void LayOutTreeAndList(QToolBar* toolBar, QWidget* tree, QWidget* splitter, ListPane* pane, QSize client, int top,
                       int splitterX);

}  // namespace sk::lists
