// The boxes that edit a chosen line: typing goes to the document for the box typed in, a text
// the program puts in is no typing, a refusal is said at its box and never keeps the focus: a
// click or Tab goes where it goes, leaving drops the refused text, Enter keeps it to be put right.
#include "platform/prompts/ScriptedPrompts.h"
#include "ui/ChosenLine.h"
#include "ui/LineBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

namespace sk::test {
namespace {

enum Field { Count = 0, Price = 1 };

// A document of whole-number lines, one value per field; the boxes edit the chosen line.
class Lines : public ui::LineBoxesModel {
 public:
  QList<QList<int>> lines{{1, 10}, {2, 20}};
  ui::ChosenLine chosen;
  // Every typing the boxes handed over: "field:text".
  QStringList typings;

  QString boxText(int field) const override {
    if (chosen.isTyped(field)) return chosen.text(field);
    return chosen.hasLine() ? QString::number(lines[chosen.row()][field]) : QString();
  }
  bool boxOpen(int) const override { return chosen.hasLine(); }
  void typeIntoBox(int field, const QString& text) override {
    typings << QStringLiteral("%1:%2").arg(field).arg(text);
    bool ok = false;
    const int value = text.toInt(&ok);
    chosen.type(field, text, ok ? QString() : QStringLiteral("必须是整数"));
    if (ok) lines[chosen.row()][field] = value;
  }
  QString finishBox(int field, bool leaving) override { return chosen.finish(field, leaving); }
};

class LineBoxesTest : public ::testing::Test {
 protected:
  LineBoxesTest() : installed(&scripted) {
    auto* layout = new QVBoxLayout(&window);
    count = new QComboBox(&window);
    count->setEditable(true);
    price = new QLineEdit(&window);
    other = new QLineEdit(&window);
    for (QWidget* w : {static_cast<QWidget*>(count), static_cast<QWidget*>(price), static_cast<QWidget*>(other)})
      layout->addWidget(w);
    boxes = new ui::LineBoxes(doc, &window);
    boxes->add(count, Count);
    boxes->add(price, Price);
    doc.chosen.choose(0);
    boxes->draw();
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
  }
  void typeOver(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClicks(e, text);
  }

  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed;
  QWidget window;
  QComboBox* count = nullptr;
  QLineEdit* price = nullptr;
  QLineEdit* other = nullptr;
  Lines doc;
  ui::LineBoxes* boxes = nullptr;
};

TEST_F(LineBoxesTest, TypingGoesToTheChosenLineAndTheProgramsTextIsNone) {
  click(count->lineEdit());
  typeOver(count->lineEdit(), "7");
  EXPECT_EQ(doc.lines[0][Count], 7);
  EXPECT_EQ(doc.typings, QStringList{"0:7"});
  doc.typings.clear();
  // Another line chosen: the boxes draw it, which types nothing.
  doc.chosen.choose(1);
  boxes->draw();
  EXPECT_EQ(count->currentText(), "2");
  EXPECT_EQ(price->text(), "20");
  EXPECT_EQ(doc.lines, (QList<QList<int>>{{7, 10}, {2, 20}}));
  EXPECT_TRUE(doc.typings.isEmpty()) << doc.typings.join(' ').toStdString();
  // No line: the boxes are empty and closed.
  doc.chosen.choose(-1);
  boxes->draw();
  EXPECT_TRUE(price->text().isEmpty());
  EXPECT_FALSE(price->isEnabled());
  EXPECT_TRUE(doc.typings.isEmpty()) << doc.typings.join(' ').toStdString();
}

// A box with a list showing the line's value, one its list holds: left or Entered, nothing typed,
// it types nothing (Qt reports the item as activated then); an item chosen from its list, by key
// or from the pop-up, is typed, and a key steps from the item the box shows.
TEST_F(LineBoxesTest, ABoxWithAListTypesOnlyWhatIsChosenFromIt) {
  count->addItems({"1", "2", "3", "4"});
  count->setCurrentIndex(0);
  const struct {
    const char* how;
    std::function<void()> run;
    QStringList typings;
  } cases[] = {
      {"clicked into and left with Tab", [&] {
         click(count->lineEdit());
         QTest::keyClick(count, Qt::Key_Tab);
       },
       {}},
      {"clicked into and left by a click into the next box", [&] {
         click(count->lineEdit());
         click(price);
       },
       {}},
      {"Enter", [&] {
         count->setFocus();
         QTest::keyClick(count, Qt::Key_Return);
       },
       {}},
      {"its list opened and closed with Esc", [&] {
         count->setFocus();
         count->showPopup();
         QApplication::processEvents();
         QTest::keyClick(count->view(), Qt::Key_Escape);
       },
       {}},
      {"Down", [&] {
         count->setFocus();
         QTest::keyClick(count, Qt::Key_Down);
       },
       {"0:4"}},
      {"Up", [&] {
         count->setFocus();
         QTest::keyClick(count, Qt::Key_Up);
       },
       {"0:2"}},
      {"picked from the pop-up", [&] {
         count->setFocus();
         count->showPopup();
         QApplication::processEvents();
         count->view()->setCurrentIndex(count->model()->index(0, 0));
         QTest::keyClick(count->view(), Qt::Key_Return);
       },
       {"0:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Line 2 chosen: the box shows its 3; its list stood on the first item.
    other->setFocus();
    QApplication::processEvents();
    doc.chosen.choose(1);
    doc.lines[1][Count] = 3;
    count->setCurrentIndex(0);
    boxes->draw();
    ASSERT_EQ(count->currentText(), "3");
    doc.typings.clear();
    c.run();
    QApplication::processEvents();
    EXPECT_EQ(doc.typings, c.typings);
  }
}

TEST_F(LineBoxesTest, ARefusalIsSaidAndTheFocusGoesWhereTheOperatorPutsIt) {
  struct Leave {
    const char* how;
    std::function<void()> run;
  };
  const Leave ways[] = {
      {"a click into the next box", [&] { click(price); }},
      {"Tab", [&] { QTest::keyClick(count->lineEdit(), Qt::Key_Tab); }},
  };
  for (const Leave& way : ways) {
    SCOPED_TRACE(way.how);
    scripted.records.clear();
    click(count->lineEdit());
    typeOver(count->lineEdit(), "abc");
    EXPECT_EQ(doc.lines[0][Count], 1) << "a refused text changes nothing";
    way.run();
    EXPECT_EQ(scripted.balloonTexts(), QStringList{"必须是整数"});
    EXPECT_EQ(QApplication::focusWidget(), price) << "the focus stays where it went";
    EXPECT_EQ(count->currentText(), "1") << "the box shows its line again";
    // What is typed next goes to the box that has the focus, and only there.
    typeOver(price, "30");
    EXPECT_EQ(doc.lines[0], (QList<int>{1, 30}));
    price->setText("10");
    doc.lines[0][Price] = 10;
  }
}

TEST_F(LineBoxesTest, EnterSaysTheRefusalAndKeepsTheTextToBePutRight) {
  click(price);
  typeOver(price, "x");
  QTest::keyClick(price, Qt::Key_Return);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"必须是整数"});
  EXPECT_EQ(QApplication::focusWidget(), price);
  EXPECT_EQ(price->selectedText(), "x");
  QTest::keyClicks(price, "12");
  EXPECT_EQ(doc.lines[0][Price], 12);
  EXPECT_FALSE(doc.chosen.refusedField());
}

}  // namespace
}  // namespace sk::test
