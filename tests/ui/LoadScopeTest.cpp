// A load that lets messages run: what the operator clicks or types meanwhile is dropped, both
// the input the window system queues (held back while the load runs) and input handed straight
// to a widget; nothing of it arrives after the load. What is no input still runs during it.
#include "tests/support/QueuedInput.h"
#include "ui/LoadScope.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using sk::ui::LoadScope;
namespace queued = sk::test::queued;

namespace {

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Writes down the input that reaches a widget, as "kind:widget".
class InputLog : public QObject {
 public:
  std::string text() const { return seen.join(' ').toStdString(); }
  QStringList seen;
  bool eventFilter(QObject* o, QEvent* e) override {
    static const QMap<QEvent::Type, QString> kinds{
        {QEvent::MouseButtonPress, "press"},  {QEvent::MouseButtonRelease, "release"},
        {QEvent::MouseButtonDblClick, "double"}, {QEvent::KeyPress, "key"},
        {QEvent::KeyRelease, "keyup"},        {QEvent::Wheel, "wheel"},
        {QEvent::ContextMenu, "menu"}};
    if (kinds.contains(e->type())) seen << kinds[e->type()] + ":" + o->objectName();
    return false;
  }
};

// A window with a button, a box that has the focus and a Ctrl+S command.
struct Window {
  std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
  QPushButton* button = new QPushButton("保存", top.get());
  QLineEdit* edit = new QLineEdit(top.get());
  InputLog log;
  int clicked = 0, saved = 0;

  Window() {
    queued::tick(1000);  // no double-click with a click on the window before
    top->resize(300, 120);
    button->setObjectName("button");
    button->setGeometry(10, 10, 100, 30);
    edit->setObjectName("edit");
    edit->setGeometry(10, 60, 200, 30);
    for (QWidget* w : std::initializer_list<QWidget*>{button, edit}) w->installEventFilter(&log);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicked; });
    auto* save = new QAction(top.get());
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    top->addAction(save);
    QObject::connect(save, &QAction::triggered, [this] { ++saved; });
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top.get());
    edit->setFocus();
    settle();
  }
};

// A load that lets messages run three times; `during` runs in the first of them.
void load(QObject* context, const std::function<void()>& during) {
  const LoadScope scope;
  bool ran = false;
  QTimer::singleShot(0, context, [&] {
    ran = true;
    during();
  });
  for (int i = 0; i < 3; ++i) LoadScope::passMessages();
  EXPECT_TRUE(ran) << "the messages ran during the load";
}

TEST(LoadScope, InputMadeDuringALoadIsNeitherTakenThenNorAfterwards) {
  const struct {
    const char* what;
    std::function<void(Window&)> input;
  } cases[] = {
      {"a click, queued", [](Window& w) { queued::click(w.button); }},
      {"a click, handed to the button", [](Window& w) { QTest::mouseClick(w.button, Qt::LeftButton); }},
      {"a double-click", [](Window& w) { queued::click(w.button, Qt::LeftButton, true); }},
      {"a right click", [](Window& w) { queued::click(w.edit, Qt::RightButton); }},
      {"typing, queued", [](Window& w) { queued::keys(w.edit, "12"); }},
      {"typing, handed to the box", [](Window& w) { QTest::keyClicks(w.edit, "12"); }},
      {"a command's key, queued",
       [](Window& w) {
         queued::key(w.edit, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
         queued::key(w.edit, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
       }},
      {"a command's key, handed to the box",
       [](Window& w) { QTest::keyClick(w.edit, Qt::Key_S, Qt::ControlModifier); }},
      {"the wheel", [](Window& w) { queued::wheel(w.edit); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    load(w.top.get(), [&] { c.input(w); });
    settle();
    EXPECT_EQ(w.log.text(), "");
    EXPECT_EQ(w.clicked, 0);
    EXPECT_EQ(w.saved, 0);
    EXPECT_EQ(w.edit->text(), "");

    // Input made after the load is taken as ever; a click at once after a dropped one is a
    // click, no double-click.
    w.log.seen.clear();
    w.edit->setFocus();  // a click handed straight to a widget gives it the focus even when dropped
    queued::keys(w.edit, "3");
    queued::click(w.button, Qt::LeftButton, false, true);
    settle();
    EXPECT_EQ(w.log.text(), "key:edit keyup:edit press:button release:button");
    EXPECT_EQ(w.clicked, 1);
    EXPECT_EQ(w.edit->text(), "3");
  }
}

// A close request from the window system and a question asked meanwhile still work during a
// load; a click begun before it ends as it began, and a key pressed during it stays dropped
// until it is released.
TEST(LoadScope, WhatIsNoInputToTheLoadStillRuns) {
  Window w;
  QWidget other;
  other.show();
  settle();
  bool closedDuring = false;
  int answer = -1;
  load(w.top.get(), [&] {
    queued::closeRequest(&other);
    QDialog question(w.top.get());
    auto* yes = new QPushButton("是", &question);
    QObject::connect(yes, &QPushButton::clicked, &question, &QDialog::accept);
    QTimer::singleShot(0, &question, [&] { QTest::mouseClick(yes, Qt::LeftButton); });
    QTimer::singleShot(5000, &question, &QDialog::reject);  // should the click not be taken
    answer = question.exec();
    closedDuring = !other.isVisible();
  });
  EXPECT_TRUE(closedDuring);
  EXPECT_EQ(answer, QDialog::Accepted);

  queued::mouse(w.button, QEvent::MouseButtonPress, Qt::LeftButton, 1000);  // taken before the load ...
  settle();
  w.log.seen.clear();
  load(w.top.get(), [&] {
    queued::mouse(w.button, QEvent::MouseButtonRelease);  // ... let go during it
    queued::key(w.edit, QEvent::KeyPress, Qt::Key_A, {}, "a");
  });
  // The key is let go after the load, then typed again.
  w.edit->setFocus();
  queued::key(w.edit, QEvent::KeyRelease, Qt::Key_A, {}, "a");
  queued::keys(w.edit, "b");
  queued::click(w.edit);
  settle();
  EXPECT_EQ(w.log.text(), "release:button key:edit keyup:edit press:edit release:edit");
  EXPECT_EQ(w.clicked, 1);
  EXPECT_EQ(w.edit->text(), "b");
}

}  // namespace
