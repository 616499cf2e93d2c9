// The tip window's countdown in its caption.
#include "frame/TipWindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sk;

namespace {

TEST(TipWindow, CountsDownInTheCaptionAndClosesAtZero) {
  // ShowOperationTip indents the text by four spaces and starts the caption at 10; each tick
  // lowers it by one.
  QPointer<TipWindow> tip = ShowOperationTip("您还没有创建类别");
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->findChild<QPlainTextEdit*>("内容框")->toPlainText(), "    您还没有创建类别");
  EXPECT_EQ(tip->windowTitle(), "操作小提示：10");
  EXPECT_EQ(tip->size(), QSize(300, 208));
  EXPECT_TRUE(tip->countdownTimer()->isActive());
  EXPECT_EQ(tip->countdownTimer()->interval(), 1000);
  for (int left = 9; left >= 1; --left) {
    tip->tick();
    EXPECT_EQ(tip->windowTitle(), QString("操作小提示：%1").arg(left));
  }
  // The tick that reaches 0 schedules the window's deletion, and sendPostedEvents carries it out
  // so the QPointer goes null.
  tip->tick();
  EXPECT_EQ(tip->windowTitle(), "操作小提示：0");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(tip);
}

TEST(TipWindow, FocusInTheTextHoldsTheCountdown) {
  QPointer<TipWindow> tip = ShowOperationTip("x");
  tip->tick();
  tip->tick();
  auto* text = tip->findChild<QPlainTextEdit*>("内容框");
  QFocusEvent in(QEvent::FocusIn);
  // Focus in the text box stops the timer but keeps the count (8 after two ticks); focus out
  // restarts it from that same count.
  QApplication::sendEvent(text, &in);
  EXPECT_FALSE(tip->countdownTimer()->isActive());
  EXPECT_EQ(tip->TipCountdown(), 8);
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(text, &out);
  EXPECT_TRUE(tip->countdownTimer()->isActive());
  EXPECT_EQ(tip->TipCountdown(), 8);

  // A second tip while it is open: new text, counting from 10 again, still one window.
  EXPECT_EQ(ShowOperationTip("y"), tip.data());
  EXPECT_EQ(tip->windowTitle(), "操作小提示：10");
  QTest::mouseClick(tip->findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(tip);
}

}  // namespace
