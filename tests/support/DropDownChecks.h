#pragma once
// What a shown search drop-down must be: every row it shows whole, as many as it has room for,
// inside its window, and clear of the controls the operator goes on to.
#include "ui/ReportList.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace sk::test {

inline void expectWholeRows(const ui::ReportList* list) {
  const int bottom = list->viewport()->height();
  const int rowHeight = list->sizeHintForRow(0);
  int whole = 0;
  for (int r = 0; r < list->rowCount(); ++r) {
    const QRect row = list->visualRect(list->model()->index(r, 0));
    if (row.top() >= bottom) break;
    EXPECT_LE(row.bottom(), bottom - 1) << "row " << r << " is cut";
    ++whole;
  }
  if (whole < list->rowCount()) EXPECT_GE(bottom, whole * rowHeight);
  else EXPECT_EQ(bottom, whole * rowHeight) << "room for rows it does not have";
}

// The list inside its window, its rows whole, none of `clear` under it.
inline void expectClearOf(const ui::ReportList* list, const QList<QWidget*>& clear) {
  ASSERT_TRUE(list->isVisible());
  const QWidget* window = list->parentWidget();
  EXPECT_TRUE(window->rect().contains(list->geometry())) << "beyond its window's edge";
  expectWholeRows(list);
  for (QWidget* c : clear) {
    ASSERT_NE(c, nullptr);
    const QRect at(c->mapTo(window, QPoint(0, 0)), c->size());
    EXPECT_FALSE(list->geometry().intersects(at)) << "over " << c->objectName().toStdString();
  }
}

}  // namespace sk::test
