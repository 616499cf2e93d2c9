// A list window's function keys: in the shortcut table while the window is in front, gone
// when another window is; Esc that no control used closes the window.
#include "ui/ShortcutRegistry.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace sk::ui;

namespace {

void activate(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

QStringList names() {
  QStringList out;
  for (const ShortcutEntry& e : ShortcutRegistry::instance().entries()) out << e.name;
  return out;
}

TEST(WindowShortcuts, KeysBelongToTheWindowInFront) {
  RemoveShortcut({}, 0);
  ShortcutRegistry::instance().releaseAllKeys();
  auto* window = new QWidget;
  auto* edit = new QLineEdit(window);
  QStringList calls;
  BindWindowShortcuts(window, {vk::F3, vk::F8, vk::F12},
                      [&](const QString& name, int state) { calls << QStringLiteral("%1:%2").arg(name).arg(state); });
  activate(window);
  EXPECT_EQ(names(), (QStringList{"F3", "F8", "F12"}));
  edit->setFocus();
  StartShortcutTimer(0);
  QTest::keyPress(edit, Qt::Key_F3);
  ShortcutRegistry::instance().PollShortcuts();
  QTest::keyRelease(edit, Qt::Key_F3);
  ShortcutRegistry::instance().PollShortcuts();
  StopShortcutTimer();
  EXPECT_EQ(calls, (QStringList{"F3:1", "F3:0"}));

  QWidget other;
  activate(&other);
  EXPECT_TRUE(names().isEmpty());
  activate(window);
  EXPECT_EQ(names().size(), 3);

  // Esc closes the window unless a control takes it.
  CloseOnEscape(window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> guard(window);
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  RemoveShortcut({}, 0);
}

}  // namespace
