#pragma once
// What the busy-work tests of ui share: a small window whose input they watch.
#include "platform/db/Connection.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/TempProgramDir.h"
#include "ui/Busy.h"

#include <gtest/gtest.h>
#include <QFile>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>

namespace sk::test {

inline void settleBusy() {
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

// A window with a button, a box that has the focus and a Ctrl+S command. Its clicks are counted
// where a worker may read them.
struct BusyWindow {
  std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
  QPushButton* button = new QPushButton("保存", top.get());
  QLineEdit* edit = new QLineEdit(top.get());
  InputLog log;
  std::atomic<int> clicked = 0;
  int saved = 0;

  explicit BusyWindow(int x = 0) {
    queued::tick(1000);  // no double-click with a click on the window before
    top->setGeometry(x, 0, 300, 120);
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
    activate();
    settleBusy();
  }
  void activate() {
    top->activateWindow();
    QApplication::setActiveWindow(top.get());
    edit->setFocus();
  }
};

// A database of one small table T (ID, MC: 甲, 乙) in a program directory of the test's own, for
// work beside the window thread that ends later, from the event loop.
class BusyDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile f(home.file("data.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(db.open(home.file("data.mdb")));
    ASSERT_TRUE(db.execute("create table T (ID integer primary key, MC text)"));
    ASSERT_TRUE(db.execute("insert into T (MC) values ('甲'), ('乙')"));
  }
  void TearDown() override {
    ui::Busy::setWorkerHook({});
    ui::Busy::setObserver({});
    waitIdle();
    db.close();
  }
  TempProgramDir home;
  db::Connection db;
  WorkEndsLater later;
};

}  // namespace sk::test
