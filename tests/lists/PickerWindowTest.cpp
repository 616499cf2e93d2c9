// A list window opened as a picker stands centred over the window that asked for it, and
// never off the screen.
#include "lists/Picker.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace sk::test {
namespace {

// Each case must leave the picker visible and inside the available area of the primary screen.
TEST(PickerWindow, StandsCentredOverItsRequesterAndOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QRect requester;  // empty: no requester
    QSize picker;
  } cases[] = {
      {"room all round", QRect(area.center() - QPoint(200, 150), QSize(400, 300)), QSize(200, 100)},
      {"requester in the bottom right corner", QRect(area.bottomRight() - QPoint(150, 100), QSize(150, 100)),
       QSize(300, 200)},
      {"requester in the top left corner", QRect(area.topLeft(), QSize(100, 80)), QSize(300, 200)},
      {"no requester", QRect(), QSize(300, 200)},
  };
  for (const Case& c : cases) {
    QWidget requester;
    if (c.requester.isValid()) {
      requester.setGeometry(c.requester);
      requester.show();
    }
    // With a requester the picker is its child window, so the requester, destroyed at the end of
    // its round, takes the picker with it. Without one, the picker has no parent and is deleted
    // explicitly.
    auto* picker = new QWidget(c.requester.isValid() ? &requester : nullptr, Qt::Window);
    picker->resize(c.picker);
    lists::ShowPickerWindow(picker, c.requester.isValid() ? &requester : nullptr);
    const QRect at = picker->geometry();
    EXPECT_TRUE(picker->isVisible()) << c.what;
    EXPECT_TRUE(area.contains(at)) << c.what;
    const QPoint wanted = c.requester.isValid() ? requester.frameGeometry().center() : area.center();
    // The centre is checked, with a 4-pixel Manhattan tolerance, only when the centred rectangle
    // fits the area inset by 24 at the top and 8 at the right and bottom. Pickers over the corner
    // requesters are pushed inward, so only containment is checked for them.
    if (c.requester.isValid() && area.adjusted(0, 24, -8, -8).contains(QRect(QPoint(), c.picker).translated(
                                     wanted - QPoint(c.picker.width() / 2, c.picker.height() / 2)))) {
      EXPECT_LE((at.center() - wanted).manhattanLength(), 4) << c.what;
    }
    if (!c.requester.isValid()) {
      EXPECT_LE((at.center() - wanted).manhattanLength(), 4) << c.what;
      delete picker;
    }
  }
}

}  // namespace
}  // namespace sk::test
