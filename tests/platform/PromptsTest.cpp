/*
 * Tests the prompts layer. ScriptedPrompts answers from queued lists and records every prompt, and
 * ScopedPrompts makes it what prompts() returns while the scope lasts. QtPrompts shows real
 * dialogs, which the tests drive with zero-delay timers that fire once the dialog's modal loop has
 * started. BalloonTip is one shared tip widget, so each test puts back the display time it
 * changes.
 */
#include "platform/prompts/BalloonTip.h"
#include "platform/prompts/QtPrompts.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/text/ChineseUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sk::prompts;
using sk::text::InstallChineseTranslation;
using sk::text::qtTranslationsFolder;

TEST(ScriptedPrompts, AnswersInOrderThenRefuses) {
  ScriptedPrompts scripted;
  ScopedPrompts scope(&scripted);
  // Answers are used in order; once the two queued ones are spent, later yes/no and OK/cancel
  // questions come back refused.
  scripted.answers = {Answer::Yes, Answer::Cancel};
  scripted.inputs = {QString("5")};
  scripted.files = {"/tmp/a.bf"};

  EXPECT_TRUE(askYesNo(nullptr, "删除吗？", "提示信息："));
  EXPECT_EQ(prompts().message(nullptr, "继续？", "t", Icon::Question, Buttons::OkCancel), Answer::Cancel);
  EXPECT_FALSE(askYesNo(nullptr, "再删？", "提示信息："));
  EXPECT_EQ(prompts().message(nullptr, "a", "t", Icon::Question, Buttons::OkCancel), Answer::Cancel);
  inform(nullptr, "完成", "提示信息：");
  EXPECT_EQ(prompts().input(nullptr, "数量", "输入"), std::optional<QString>("5"));
  EXPECT_EQ(prompts().input(nullptr, "数量", "输入"), std::nullopt);
  EXPECT_EQ(prompts().saveFile(nullptr, {"备份", "备份文件|*.bf", "bf", "/tmp", ""}), "/tmp/a.bf");
  EXPECT_EQ(prompts().openFile(nullptr, {"恢复", "备份文件|*.bf", "bf", "/tmp", ""}), "");
  prompts().balloon(nullptr, {10, 10}, "密码不正确请纠正！");

  EXPECT_EQ(scripted.messageTexts(), (QStringList{"删除吗？", "继续？", "再删？", "a", "完成"}));
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
  // Ten records: five messages, two inputs, one save, one open and one balloon; index 4 is inform
  // and index 7 is saveFile.
  ASSERT_EQ(scripted.records.size(), 10u);
  EXPECT_EQ(scripted.records[0].title, "提示信息：");
  EXPECT_EQ(scripted.records[0].buttons, Buttons::YesNo);
  EXPECT_EQ(scripted.records[4].icon, Icon::Information);
  EXPECT_EQ(scripted.records[7].kind, PromptRecord::Kind::SaveFile);
  EXPECT_EQ(scripted.records[7].request.filter, "备份文件|*.bf");
}

TEST(QtPrompts, ConvertsTheFilterToQtForm) {
  // Each "description|patterns" pair becomes "description (patterns)" joined by ";;", and
  // semicolons between patterns become spaces.
  EXPECT_EQ(qtFileFilter("描述|*.bf|描述2|*.x"), "描述 (*.bf);;描述2 (*.x)");
  EXPECT_EQ(qtFileFilter("图片|*.bmp;*.jpg"), "图片 (*.bmp *.jpg)");
  EXPECT_EQ(qtFileFilter(""), "");
}


TEST(QtPrompts, EnterTakesTheDefaultButtonAndEscapeRefuses) {
  // The translation has to be installed before the box is built, or its buttons carry English
  // texts.
  ASSERT_TRUE(InstallChineseTranslation()) << qPrintable(qtTranslationsFolder());
  QtPrompts qt;
  struct Case {
    Buttons buttons;
    DefaultButton defaultButton;
    int key;
    Answer expected;
  };
  const Case cases[] = {
      {Buttons::YesNo, DefaultButton::First, Qt::Key_Return, Answer::Yes},
      {Buttons::YesNo, DefaultButton::Second, Qt::Key_Return, Answer::No},
      {Buttons::YesNo, DefaultButton::First, Qt::Key_Escape, Answer::No},
      {Buttons::OkCancel, DefaultButton::Second, Qt::Key_Enter, Answer::Cancel},
      {Buttons::OkCancel, DefaultButton::First, Qt::Key_Return, Answer::Ok},
      {Buttons::Ok, DefaultButton::First, Qt::Key_Return, Answer::Ok},
  };
  for (const Case& c : cases) {
    QStringList seen;
    // Fires only once message has opened its modal box, so the box is the active modal widget; the
    // key click ends its loop, and an ASSERT here only leaves the lambda.
    QTimer::singleShot(0, [&seen, &c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) seen << b->text();
      QTest::keyClick(box, Qt::Key(c.key));
    });
    EXPECT_EQ(qt.message(nullptr, "是否真的要删除？", "提示信息：", Icon::Question, c.buttons, c.defaultButton), c.expected);
    // Qt's own button texts are Chinese (是(&Y), 否(&N), 确定, 取消).
    for (const QString& t : seen) EXPECT_TRUE(t.contains(QRegularExpression("^[\\x{4e00}-\\x{9fff}]"))) << qPrintable(t);
  }
}

// The input box holds one line, as every one-line box does: a note pasted from elsewhere with a
// second line is answered as the line the box shows.
TEST(QtPrompts, TheInputBoxKeepsThePastedFirstLine) {
  QtPrompts qt;
  QString shown;
  QTimer::singleShot(0, [&shown] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* box = dialog->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // The clipboard holds two lines with a CRLF break; selectAll makes the paste replace the
    // default "已完成".
    QGuiApplication::clipboard()->setText("已打电话\r\n明天再打");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    shown = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(qt.input(nullptr, "请在下面输入框里输入您处理方法：", QString(), "已完成"), std::optional<QString>("已打电话"));
  EXPECT_EQ(shown, "已打电话");
}

TEST(ChineseTranslation, QtsStandardTextsReadInChinese) {
  ASSERT_TRUE(InstallChineseTranslation());
  // Installing the translation also sets the default locale to zh_CN.
  EXPECT_EQ(QLocale().name(), "zh_CN");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "是(&Y)");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "保存");
  // Only checked to differ from the English source, not against a fixed translation.
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), "File &name:");
}

TEST(BalloonTip, ANewTipReplacesTheTextAndGetsItsFullTime) {
  BalloonTip& tip = BalloonTip::instance();
  tip.setDisplayTime(5000);
  tip.showAt(nullptr, {200, 150}, "密码不正确请纠正！");
  EXPECT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.stemTip(), QPoint(200, 150));
  QTest::qWait(250);
  // After a 250 ms wait at most 4750 ms of the 5000 can remain.
  const int left = tip.expiryTimer()->remainingTime();
  EXPECT_LE(left, 4750);
  tip.showAt(nullptr, {220, 160}, "原密码不正确请纠正！");
  // The second showAt restarts the timer, so more time remains than before.
  EXPECT_GT(tip.expiryTimer()->remainingTime(), left);
  EXPECT_TRUE(tip.text().contains("原密码不正确请纠正！"));
  EXPECT_EQ(tip.stemTip(), QPoint(220, 160));

  // A 50 ms tip must hide by itself within 5 s; the 5000 ms time is restored for later tests on
  // the same tip.
  tip.setDisplayTime(50);
  tip.showAt(nullptr, {200, 150}, "此处不能为空");
  QTRY_VERIFY_WITH_TIMEOUT(!tip.isVisible(), 5000);
  tip.setDisplayTime(5000);
}

TEST(BalloonTip, ALineBreakInTheTextBreaksTheLine) {
  BalloonTip& tip = BalloonTip::instance();
  tip.showAt(nullptr, {200, 150}, "a<b>\r\nc\nd");
  // The text is escaped as HTML, and both CRLF and LF become a single <br>.
  EXPECT_EQ(tip.text(), "a&lt;b&gt;<br>c<br>d");
  tip.hide();
}

TEST(BalloonTip, GoesWithTheControlItPointsAt) {
  auto* box = new QWidget;
  BalloonTip::instance().showAt(box, {100, 100}, "此处不能为空");
  EXPECT_TRUE(BalloonTip::instance().isVisible());
  delete box;
  // Deleting the widget the tip points at hides the tip.
  EXPECT_FALSE(BalloonTip::instance().isVisible());
}
