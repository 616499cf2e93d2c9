/*
 * Places the controls of the list windows at their design-time geometry and sets the edges each
 * one keeps. LayOutSidePaneWindow puts the toolbar, side pane, 3-pixel splitter and right part in
 * place. When there is a detail, it also stacks the list, a second splitter and the detail on the
 * right, then puts every pager at the right end of the toolbar row. FitSidePaneToDetail stretches
 * the side pane and its splitter down to the detail's bottom. LayOutTreeAndList does the
 * two-column form with the list pane's one pager.
 */
#include "lists/ListWindowLayout.h"

#include "lists/ListPane.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"

#include <QFrame>
#include <QToolBar>

namespace sk::lists {

void LayOutSidePaneWindow(const SidePaneControls& c, const SidePaneDesign& d) {
  const int W = d.client.width(), H = d.client.height();
  const int right = d.leftWidth + 3;
  // The toolbar stops 4 pixels short of the first pager's width, so pagers must not be empty.
  c.toolBar->setGeometry(0, 0, W - c.pagers.first()->width() - 4, d.toolBarHeight);
  c.left->setGeometry(0, d.top, d.leftWidth, H - d.top - 2);
  c.splitter->setGeometry(d.leftWidth, d.top, 3, H - d.top - 2);
  if (c.detail) {
    // With the default height 560 and detail height 200, the detail spans 358 to 557 and its
    // splitter stands at 355. The list starts at 37 and is 315 tall, ending at 352.
    const int detailTop = H - 2 - d.detailHeight;
    const int split2Top = detailTop - 3;
    c.right->setGeometry(right, d.top, W - right - 2, split2Top - 40);
    c.detailSplitter->setGeometry(right, split2Top, W - right - 2, 3);
    c.detail->setGeometry(right, detailTop, W - right - 2, d.detailHeight);
  } else {
    c.right->setGeometry(right, d.top, W - right - 2, H - d.top - 2);
  }

  ui::AnchorControl(c.toolBar, true, true, true, false);
  ui::AnchorControl(c.left, true, true, false, true);
  ui::AnchorControl(c.splitter, true, true, false, true);
  ui::AnchorControl(c.right, true, true, true, true);
  if (c.detail) {
    ui::AnchorControl(c.detailSplitter, true, false, true, true);
    ui::AnchorControl(c.detail, true, false, true, true);
  }
  for (QFrame* pager : c.pagers) {
    // Centred in the toolbar's height: a 24-high pager with the default 34 sits at y 5.
    pager->move(W - pager->width() - 2, (d.toolBarHeight - pager->height()) / 2);
    pager->raise();
    ui::AnchorControl(pager, false, true, true, false);
  }
}

void FitSidePaneToDetail(QWidget* left, QWidget* splitter, const QWidget* detail) {
  const int bottom = detail->geometry().bottom();
  // geometry().bottom() is inclusive, hence the +1 in the height.
  for (QWidget* w : {left, splitter}) w->resize(w->width(), bottom - w->y() + 1);
}

void LayOutTreeAndList(QToolBar* toolBar, QWidget* tree, QWidget* splitter, ListPane* pane, QSize client, int top,
                       int splitterX) {
  const int W = client.width(), H = client.height();
  QFrame* pager = pane->pagerPanel();
  // Placed before the toolbar, whose width is measured up to the pager's x.
  pager->move(W - pager->width() - 2, (top - pager->height()) / 2);
  pager->raise();
  toolBar->setGeometry(0, 0, pager->x() - 4, top - 2);
  tree->setGeometry(0, top, splitterX, H - top - 2);
  splitter->setGeometry(splitterX, top, 3, H - top - 2);
  pane->list()->setGeometry(splitterX + 3, top, W - splitterX - 5, H - top - 2);
  ui::AnchorControl(toolBar, true, true, true, false);
  ui::AnchorControl(tree, true, true, false, true);
  ui::AnchorControl(splitter, true, true, false, true);
  ui::AnchorControl(pane->list(), true, true, true, true);
  ui::AnchorControl(pager, false, true, true, false);
}

}  // namespace sk::lists
