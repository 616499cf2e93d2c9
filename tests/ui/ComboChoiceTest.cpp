// A box with a list steps from what it shows: whoever set its text (the program, with or without
// the box's signals, or the operator typing), its current item is the listed item with that text,
// or none; the wheel and the arrow keys step from there, and only the step is a choice.
#include "tests/support/QueuedInput.h"
#include "ui/ComboChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

namespace sk::test {
namespace {

class ComboChoiceTest : public ::testing::Test {
 protected:
  ComboChoiceTest() {
    auto* layout = new QVBoxLayout(&window);
    prices = box({"29", "39", "49", "59", "69", "79", "89", "99"});
    // A price typed is the price: nothing completes it.
    prices->setCompleter(nullptr);
    names = box({"张三", "李四", "王五"});
    layout->addWidget(prices);
    layout->addWidget(names);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QComboBox* box(const QStringList& items) {
    auto* c = new QComboBox(&window);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    auto* choice = new ui::ComboChoice(c);
    QObject::connect(choice, &ui::ComboChoice::chosen, c, [this](int, const QString& text) { chosen << text; });
    return c;
  }
  // One notch of the wheel over the box's edit, as the window system hands it over.
  static void wheel(QComboBox* c, bool down) {
    queued::wheel(c->lineEdit(), down);
    QApplication::processEvents();
  }

  QWidget window;
  QComboBox* prices = nullptr;
  QComboBox* names = nullptr;
  QStringList chosen;
};

TEST_F(ComboChoiceTest, TheWheelAndTheKeysStepFromWhatTheBoxShows) {
  enum Set { Program, ProgramQuiet, Typed };
  enum Step { Down, Up, PageUp, WheelDown, WheelUp };
  const struct {
    const char* how;
    bool names;
    Set set;
    const char* text;
    Step step;
    const char* shown;  // after the step
    QStringList chosen;
  } cases[] = {
      {"the program's listed price, Down", false, Program, "79", Down, "89", {"89"}},
      {"the program's listed price set with the box's signals blocked, Up", false, ProgramQuiet, "79", Up, "69", {"69"}},
      {"the program's listed price, the wheel down", false, Program, "79", WheelDown, "89", {"89"}},
      {"the program's listed price, PageUp", false, Program, "79", PageUp, "69", {"69"}},
      {"a listed price typed, Down", false, Typed, "59", Down, "69", {"69"}},
      {"a listed price typed, the wheel up", false, Typed, "59", WheelUp, "49", {"49"}},
      // A price the list lacks: the nearest listed one that way.
      {"a price between two typed, Down", false, Typed, "75", Down, "79", {"79"}},
      {"a price between two typed, Up", false, Typed, "75", Up, "69", {"69"}},
      {"the program's proposed price between two, the wheel down", false, Program, "66.9", WheelDown, "69", {"69"}},
      {"below the list, Up: nowhere", false, Program, "20", Up, "20", {}},
      {"below the list, Down", false, Program, "20", Down, "29", {"29"}},
      {"above the list, Down: nowhere", false, Typed, "899", Down, "899", {}},
      {"above the list, the wheel up", false, Typed, "899", WheelUp, "99", {"99"}},
      // No number: down to the first, up to the last.
      {"emptied, Down", false, Program, "", Down, "29", {"29"}},
      {"emptied, Up", false, Program, "", Up, "99", {"99"}},
      {"a listed name, Down", true, Program, "李四", Down, "王五", {"王五"}},
      {"a listed name, Up", true, ProgramQuiet, "李四", Up, "张三", {"张三"}},
      {"a name emptied, Down", true, Program, "", Down, "张三", {"张三"}},
      {"a name emptied, the wheel up", true, Program, "", WheelUp, "王五", {"王五"}},
      {"a name the list lacks typed, Down", true, Typed, "赵", Down, "张三", {"张三"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QComboBox* combo = c.names ? names : prices;
    // The list stood on another item, chosen earlier.
    combo->setCurrentIndex(combo->count() - 2);
    combo->setFocus();
    chosen.clear();
    const QString text = QString::fromUtf8(c.text);
    switch (c.set) {
      case Program: combo->setEditText(text); break;
      case ProgramQuiet: {
        const QSignalBlocker quiet(combo);
        combo->setEditText(text);
        break;
      }
      case Typed:
        combo->lineEdit()->selectAll();
        if (c.names) combo->lineEdit()->insert(text);
        else QTest::keyClicks(combo->lineEdit(), text);
        break;
    }
    ASSERT_EQ(combo->currentText(), text);
    // The item follows the text: no one chose it.
    EXPECT_EQ(combo->currentIndex(), combo->findText(text));
    EXPECT_TRUE(chosen.isEmpty()) << chosen.join(' ').toStdString();
    switch (c.step) {
      case Down: QTest::keyClick(combo, Qt::Key_Down); break;
      case Up: QTest::keyClick(combo, Qt::Key_Up); break;
      case PageUp: QTest::keyClick(combo, Qt::Key_PageUp); break;
      case WheelDown: wheel(combo, true); break;
      case WheelUp: wheel(combo, false); break;
    }
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(chosen, c.chosen);
  }
}

// Typing a text the list lacks, and back to one it has: the item follows, while the edit keeps its
// text, its cursor and its selection where the operator has them.
TEST_F(ComboChoiceTest, TheItemFollowsTypingWithoutDisturbingTheEdit) {
  QLineEdit* e = prices->lineEdit();
  prices->setFocus();
  prices->setEditText("79");
  ASSERT_EQ(prices->currentIndex(), 5);
  e->setCursorPosition(1);
  QTest::keyClicks(e, "5");
  EXPECT_EQ(e->text(), "759");
  EXPECT_EQ(e->cursorPosition(), 2);
  EXPECT_EQ(prices->currentIndex(), -1);
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->text(), "79");
  EXPECT_EQ(prices->currentIndex(), 5);
  e->end(false);
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, "1");
  EXPECT_EQ(e->text(), "71");
  EXPECT_EQ(prices->currentIndex(), -1);
  EXPECT_TRUE(e->isModified());
  // An item renamed to the text: the item follows.
  prices->setItemText(0, "71");
  EXPECT_EQ(prices->currentIndex(), 0);
  EXPECT_EQ(e->text(), "71");
  // A name the box completes as it is typed: the item follows the completed name, whose rest
  // stays selected to be typed over.
  names->setFocus();
  names->lineEdit()->selectAll();
  QTest::keyClick(names, Qt::Key_Delete);
  QTest::sendKeyEvent(QTest::Click, names, Qt::Key_unknown, QStringLiteral("李"), Qt::NoModifier);
  EXPECT_EQ(names->currentText(), "李四");
  EXPECT_EQ(names->lineEdit()->selectedText(), "四");
  EXPECT_EQ(names->currentIndex(), 1);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join(' ').toStdString();
}

// A box without items, or closed, takes no step; a key Qt gives the edit (Ctrl+Up) stays there.
TEST_F(ComboChoiceTest, NoStepWithoutAListOrOnAClosedBox) {
  names->clear();
  names->setEditText("赵");
  QTest::keyClick(names, Qt::Key_Down);
  QTest::keyClick(names, Qt::Key_Up);
  EXPECT_EQ(names->currentText(), "赵");
  prices->setEditText("75");
  prices->setEnabled(false);
  wheel(prices, true);
  EXPECT_EQ(prices->currentText(), "75");
  prices->setEnabled(true);
  prices->setFocus();
  QTest::keyClick(prices, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(prices->currentText(), "75");
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join(' ').toStdString();
}

}  // namespace
}  // namespace sk::test
