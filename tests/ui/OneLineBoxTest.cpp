// The one-line box and its length, as the operator meets them: typed key by key, pasted, or
// committed by an input method; and a plain text box with a length.
#include "platform/prompts/ScriptedPrompts.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"
#include "ui/PlainTextLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace sk;

namespace {

const QString kRare = QStringLiteral("\U00020000");  // 𠀀: one character, two UTF-16 units

QString rare(int n) { return kRare.repeated(n); }

void settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class OneLineBoxTest : public ::testing::Test {
 protected:
  OneLineBoxTest() : installed(&scripted) {}
  void SetUp() override {
    box = std::make_unique<QLineEdit>();
    box->setObjectName("名称框");
    box->show();
    box->setFocus();
  }
  void paste(QWidget* target, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    settle();
  }
  void commit(QWidget* target, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(target, &e);
    settle();
  }

  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed;
  std::unique_ptr<QLineEdit> box;
};

// Each way in, from an empty box of 50 characters named 名称: what the box holds afterwards, and
// whether it said "名称最多50个字".
TEST_F(OneLineBoxTest, AFiftyCharacterBoxTakesWholeCharactersAndRefusesWhatDoesNotFit) {
  ui::LimitLength(box.get(), 50, QStringLiteral("名称"));
  enum How { Paste, Commit };
  const struct {
    const char* what;
    How how;
    QString text;
    QString kept;
    bool refused;
  } cases[] = {
      {"a and 30 rare characters: 61 units, 31 characters", Paste, "a" + rare(30), "a" + rare(30), false},
      {"50 rare characters: 100 units", Paste, rare(50), rare(50), false},
      {"51 rare characters", Paste, rare(51), "", true},
      {"a and 50 rare characters", Commit, "a" + rare(50), "", true},
      {"51 plain characters", Paste, QString(51, QChar(u'衣')), "", true},
      {"the line before a break", Paste, rare(50) + "\r\n第二行", rare(50), false},
      {"a first line too long", Paste, rare(51) + "\n短", "", true},
      {"from an input method", Commit, QStringLiteral("衬衫") + kRare, QStringLiteral("衬衫") + kRare, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box->clear();
    scripted.records.clear();
    if (c.how == Paste) paste(box.get(), c.text);
    else commit(box.get(), c.text);
    EXPECT_EQ(box->text(), c.kept);
    EXPECT_EQ(sk::values::CharacterCount(box->text()), sk::values::CharacterCount(c.kept));
    if (c.refused) {
      ASSERT_EQ(scripted.balloonTexts(), QStringList{"名称最多50个字"});
      EXPECT_EQ(scripted.records[0].anchor, box.get());
    } else {
      EXPECT_TRUE(scripted.records.empty());
    }
  }
}

// At the limit a typed key does nothing, wherever the cursor stands; the text before stays as
// it was, never cut at its end.
TEST_F(OneLineBoxTest, AKeyTypedAtTheLimitIsRefusedAndTheTextStays) {
  ui::LimitLength(box.get(), 5, QStringLiteral("货号"));
  QTest::keyClicks(box.get(), "abcd");
  commit(box.get(), kRare);
  EXPECT_EQ(box->text(), "abcd" + kRare);
  box->setCursorPosition(2);
  QTest::keyClicks(box.get(), "x");
  settle();
  EXPECT_EQ(box->text(), "abcd" + kRare);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"货号最多5个字"});
  // A character out makes room for one, of either plane.
  QTest::keyClick(box.get(), Qt::Key_Backspace);
  commit(box.get(), kRare);
  EXPECT_EQ(box->text(), "a" + kRare + "cd" + kRare);
  EXPECT_EQ(scripted.balloonTexts().size(), 1);
}

// A box given no field's name (every window names it) still says what it holds, at itself.
TEST_F(OneLineBoxTest, ABoxWithoutAFieldNameSaysHere) {
  ui::LimitLength(box.get(), 13, QString());
  paste(box.get(), "69012345678920");
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"此处最多13个字"});
  EXPECT_EQ(ui::LengthLimit(box.get()), 13);
  EXPECT_EQ(ui::LengthRefusalText(QStringLiteral("原因"), 50), "原因最多50个字");
}

// A text the program puts in stays whole, however long (the save's check refuses it), and is
// not refused at the box; editing it is allowed, shortening it makes it whole again.
TEST_F(OneLineBoxTest, ATextSetByTheProgramIsKeptWholeAndEditable) {
  ui::LimitLength(box.get(), 3, QStringLiteral("名称"));
  box->setText(rare(5));
  settle();
  EXPECT_EQ(box->text(), rare(5));
  EXPECT_FALSE(box->hasAcceptableInput());
  box->end(false);
  QTest::keyClick(box.get(), Qt::Key_Backspace);
  QTest::keyClick(box.get(), Qt::Key_Backspace);
  settle();
  EXPECT_EQ(box->text(), rare(3));
  EXPECT_TRUE(box->hasAcceptableInput());
  EXPECT_TRUE(scripted.records.empty());
  // A line break the program puts in is cut as a pasted one is.
  box->setText("ab\ncd");
  EXPECT_EQ(box->text(), "ab");
}

// A combo box's edit line is such a box too; a second call changes the limit and the field.
TEST_F(OneLineBoxTest, AnEditableComboBoxAndASecondCall) {
  QComboBox combo;
  combo.setEditable(true);
  combo.show();
  ui::LimitLength(&combo, 50, QStringLiteral("原因"));
  paste(combo.lineEdit(), QStringLiteral("介绍\r\n客户"));
  EXPECT_EQ(combo.currentText(), "介绍");
  ui::LimitLength(&combo, 3, QStringLiteral("理由"));
  combo.lineEdit()->clear();
  paste(combo.lineEdit(), rare(4));
  EXPECT_EQ(combo.currentText(), "");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"理由最多3个字"});
  // A box without a limit only keeps one line.
  QLineEdit free;
  free.show();
  ui::KeepOneLine(&free);
  paste(&free, QString(40000, QChar(u'长')) + "\n二");
  EXPECT_EQ(free.text().size(), 40000);
}

// A plain text box keeps its lines and stops at its characters: an edit that does not fit is
// undone whole, the rest of the text as it was and the cursor where the edit began; a text the
// program puts in is kept whole, as a one-line box keeps it.
TEST_F(OneLineBoxTest, APlainTextBoxCountsCharactersAndUndoesAnEditThatDoesNotFit) {
  QPlainTextEdit remark;
  remark.show();
  ui::LimitLength(&remark, 10, QStringLiteral("备注"));
  remark.setFocus();
  remark.insertPlainText("a\n" + rare(7));
  EXPECT_EQ(remark.toPlainText(), "a\n" + rare(7));
  QTextCursor at = remark.textCursor();
  at.setPosition(1);
  remark.setTextCursor(at);
  paste(&remark, rare(2));
  EXPECT_EQ(remark.toPlainText(), "a\n" + rare(7));
  EXPECT_EQ(remark.textCursor().position(), 1);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"备注最多10个字"});
  commit(&remark, kRare);
  EXPECT_EQ(remark.toPlainText(), "a" + kRare + "\n" + rare(7));
  EXPECT_EQ(scripted.balloonTexts().size(), 1);

  // A text the program puts in stays whole and is not refused; a key that makes it longer is,
  // one that shortens it is taken.
  scripted.records.clear();
  remark.setPlainText("a\n" + rare(12));
  settle();
  EXPECT_EQ(remark.toPlainText(), "a\n" + rare(12));
  EXPECT_TRUE(scripted.records.empty());
  remark.moveCursor(QTextCursor::End);
  QTest::keyClicks(&remark, "x");
  settle();
  EXPECT_EQ(remark.toPlainText(), "a\n" + rare(12));
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"备注最多10个字"});
  QTest::keyClick(&remark, Qt::Key_Backspace);
  EXPECT_EQ(remark.toPlainText(), "a\n" + rare(11));
  EXPECT_EQ(scripted.balloonTexts().size(), 1);
}

}  // namespace
