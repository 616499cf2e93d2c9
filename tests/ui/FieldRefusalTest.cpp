// A value refused at its box, as the staff meet it: the balloon says why beside the box, and the
// box can be corrected at once, by a click on it or by typing.
#include "platform/prompts/BalloonTip.h"
#include "ui/FieldRefusal.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using sk::prompts::BalloonTip;

namespace {

// A window of three boxes one under the other, as an editor has them.
class Editor : public QWidget {
 public:
  Editor() {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (auto** box : {&name, &price, &count}) {
      *box = new QLineEdit(this);
      layout->addWidget(*box);
    }
    resize(240, 90);
  }
  QLineEdit* name = nullptr;
  QLineEdit* price = nullptr;
  QLineEdit* count = nullptr;
};

QRect globalRect(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }

class FieldRefusal : public ::testing::Test {
 protected:
  void SetUp() override { BalloonTip::instance().setDisplayTime(60000); }
  void TearDown() override {
    BalloonTip::instance().hide();
    BalloonTip::instance().setDisplayTime(5000);
  }

  // Shows the editor with its top-left corner at `at` on the screen.
  void showAt(const QPoint& at) {
    editor.move(at);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  }

  // Refuses the price; the key or click that led there is over once the events are handled.
  void refusePrice() {
    sk::ui::RefuseAtField(editor.price, "售价必须是数字");
    QApplication::processEvents();
    ASSERT_TRUE(BalloonTip::instance().isVisible());
  }

  Editor editor;
};

// Below the box, or above it where the screen ends: the refused value and the row under it (or
// over it) stay in sight.
TEST_F(FieldRefusal, TheBalloonPointsAtTheBoxWithoutCoveringIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* where;
    QPoint at;
    bool below;
  } cases[] = {
      {"top of the screen", screen.topLeft() + QPoint(40, 40), true},
      {"foot of the screen", QPoint(screen.left() + 40, screen.bottom() - editor.height()), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_NO_FATAL_FAILURE(showAt(c.at));
    ASSERT_NO_FATAL_FAILURE(refusePrice());
    const BalloonTip& tip = BalloonTip::instance();
    const QRect price = globalRect(editor.price);
    EXPECT_FALSE(tip.frameGeometry().intersects(price));
    EXPECT_EQ(tip.stemTip(), c.below ? QPoint(price.left() + 8, price.bottom() + 1) : QPoint(price.left() + 8, price.top() - 1));
    EXPECT_TRUE(screen.contains(tip.frameGeometry()));
    EXPECT_TRUE(tip.text().contains("售价必须是数字"));
    EXPECT_EQ(QApplication::focusWidget(), editor.price);
    BalloonTip::instance().hide();
  }
}

// A click the window system gives the bubble (input does not pass through every window) is
// passed on to the box below it, which takes the focus and the typing after it.
TEST_F(FieldRefusal, AClickOnTheBubbleReachesTheBoxItCovers) {
  ASSERT_NO_FATAL_FAILURE(showAt(QPoint(60, 60)));
  ASSERT_NO_FATAL_FAILURE(refusePrice());
  BalloonTip& tip = BalloonTip::instance();
  const QRect count = globalRect(editor.count);
  const QRect covered = tip.frameGeometry().intersected(count);
  ASSERT_FALSE(covered.isEmpty()) << "the bubble stands over the box below the refused one";
  const QPoint at = covered.center();
  QTest::mouseClick(&tip, Qt::LeftButton, {}, tip.mapFromGlobal(at));
  EXPECT_FALSE(tip.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), editor.count);
  QTest::keyClicks(QApplication::focusWidget(), "9");
  EXPECT_EQ(editor.count->text(), "9");
  EXPECT_EQ(editor.price->text(), "");
}

// The click that means to correct the box lands in the box and hides the balloon; nothing of it
// is lost to the balloon.
TEST_F(FieldRefusal, AClickOnTheBoxReachesItAndHidesTheBalloon) {
  ASSERT_NO_FATAL_FAILURE(showAt(QPoint(60, 60)));
  ASSERT_NO_FATAL_FAILURE(refusePrice());
  editor.name->setFocus();  // the staff went on elsewhere meanwhile
  const QPoint center = editor.price->mapToGlobal(editor.price->rect().center());
  QWidget* hit = QApplication::widgetAt(center);
  ASSERT_EQ(hit, editor.price);
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(center));
  EXPECT_FALSE(BalloonTip::instance().isVisible());
  EXPECT_EQ(QApplication::focusWidget(), editor.price);
  QTest::keyClicks(editor.price, "8");
  EXPECT_TRUE(editor.price->text().endsWith("8"));
}

// The first key typed corrects the box and hides the balloon; the key that led to the refusal
// (Enter in the box) does not hide it.
TEST_F(FieldRefusal, TypingCorrectsTheBoxAndHidesTheBalloon) {
  ASSERT_NO_FATAL_FAILURE(showAt(QPoint(60, 60)));
  editor.price->setText("abc");
  QObject::connect(editor.price, &QLineEdit::returnPressed, &editor,
                   [this] { sk::ui::RefuseAtField(editor.price, "售价必须是数字"); });
  editor.price->setFocus();
  QTest::keyClick(editor.price, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(BalloonTip::instance().isVisible());
  QTest::keyClicks(editor.price, "12");
  EXPECT_FALSE(BalloonTip::instance().isVisible());
  EXPECT_EQ(editor.price->text(), "12");  // the refused text was selected and is replaced
}

}  // namespace
