// The splitter bar: dragged with the mouse it reports where it went, never past the edges.
#include "ui/SplitterBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace sk::ui;

TEST(SplitterBar, ADragReportsTheOldAndNewPositionOnRelease) {
  QWidget parent;
  parent.resize(600, 400);
  auto* vertical = new SplitterBar(Qt::Vertical, &parent);
  vertical->setGeometry(140, 30, 3, 360);
  auto* horizontal = new SplitterBar(Qt::Horizontal, &parent);
  horizontal->setGeometry(143, 200, 450, 3);
  parent.show();
  QSignalSpy moved(vertical, &SplitterBar::moved);

  QTest::mousePress(vertical, Qt::LeftButton, {}, QPoint(1, 100));
  QMouseEvent move(QEvent::MouseMove, QPointF(61, 100), vertical->mapToGlobal(QPointF(61, 100)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vertical, &move);
  EXPECT_EQ(vertical->x(), 200);
  EXPECT_TRUE(moved.isEmpty());  // reported on release
  QTest::mouseRelease(vertical, Qt::LeftButton, {}, QPoint(1, 100));
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0][0].toInt(), 140);
  EXPECT_EQ(moved[0][1].toInt(), 200);

  // Never closer than the minimum distance to an edge; a click without a move reports nothing.
  vertical->dragTo(5);
  EXPECT_EQ(vertical->x(), 40);
  vertical->dragTo(1000);
  EXPECT_EQ(vertical->x(), 600 - 40 - 3);
  QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(1, 5));
  EXPECT_EQ(moved.size(), 3);
  QSignalSpy vmoved(horizontal, &SplitterBar::moved);
  horizontal->dragTo(150);
  EXPECT_EQ(horizontal->y(), 150);
  EXPECT_EQ(horizontal->x(), 143);
  ASSERT_EQ(vmoved.size(), 1);
  EXPECT_EQ(vmoved[0][0].toInt(), 200);
}
