// Window procedures replaced and put back: the chain, restore order, release and copies.
#include "ui/WindowSubclass.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <gtest/gtest.h>

using namespace sk::ui;

namespace {

// A custom event type in the user range, so the logs record only the pings these tests send.
const QEvent::Type kPing = QEvent::Type(QEvent::User + 7);

// Notes the pings that reach the widget itself.
class Target : public QWidget {
 public:
  QStringList& log;
  // Keeps a reference to the caller's list, so the list must outlive the widget; each test
  // declares it first.
  explicit Target(QStringList& l) : log(l) {}

 protected:
  void customEvent(QEvent* e) override {
    if (e->type() == kPing) log << "widget";
  }
};

// sendEvent delivers at once, so the log is complete when ping returns.
void ping(QWidget* w) {
  QEvent e(kPing);
  QCoreApplication::sendEvent(w, &e);
}

// A procedure that notes the ping and passes everything on to what it replaced.
WindowProcedure passing(QStringList& log, const QString& name, WindowSubclass& self) {
  // Captures the subclass object by reference and reads OldProcedure at each event, after Subclass
  // has stored it; that object must outlive the installed procedure.
  return [&log, name, &self](QWidget* w, QEvent* e) {
    if (e->type() == kPing) log << name;
    return WindowSubclass::CallWindowProc(self.OldProcedure(), w, e);
  };
}

TEST(WindowSubclass, AnEmptyObjectRestoresNothing) {
  WindowSubclass s;
  EXPECT_FALSE(s.Restore());
  EXPECT_EQ(s.WindowHandle(), nullptr);
  // With a null widget Subclass returns null and leaves the object empty.
  EXPECT_EQ(s.Subclass(nullptr, [](QWidget*, QEvent*) { return true; }), nullptr);
  EXPECT_EQ(s.WindowHandle(), nullptr);
  EXPECT_FALSE(s.Restore());
}

TEST(WindowSubclass, ProceduresChainAndRestoreTakesLaterOnesWithIt) {
  QStringList log;
  Target w(log);
  WindowSubclass first, second;
  EXPECT_EQ(first.Subclass(&w, passing(log, "first", first)), WindowSubclass::DefaultProcedure());
  const WindowProcedureRef installed = WindowSubclass::CurrentProcedure(&w);
  // The second object's old procedure is the first one's, so a ping runs second, then first, then
  // the widget.
  EXPECT_EQ(second.Subclass(&w, passing(log, "second", second)), installed);
  EXPECT_EQ(second.WindowHandle(), &w);
  ping(&w);
  EXPECT_EQ(log, (QStringList{"second", "first", "widget"}));

  log.clear();
  EXPECT_TRUE(first.Restore());  // puts back the widget's own handling: "second" goes too
  ping(&w);
  EXPECT_EQ(log, QStringList{"widget"});
  // A second Restore on the same object returns false.
  EXPECT_FALSE(first.Restore());
}

TEST(WindowSubclass, ReleasingRestoresAndATakenEventNeverReachesTheWidget) {
  QStringList log;
  Target w(log);
  {
    WindowSubclass swallow;
    // Returning true for the ping ends its handling before the widget; leaving the block restores
    // the widget, so the later ping reaches it.
    swallow.Subclass(&w, [&log](QWidget*, QEvent* e) {
      if (e->type() != kPing) return false;
      log << "taken";
      return true;
    });
    ping(&w);
  }
  ping(&w);
  EXPECT_EQ(log, (QStringList{"taken", "widget"}));
}

TEST(WindowSubclass, ACopyRestoresTheSameProcedureAgain) {
  QStringList log;
  Target w(log);
  WindowSubclass original;
  original.Subclass(&w, [&log](QWidget*, QEvent* e) {
    if (e->type() == kPing) log << "replaced";
    return e->type() == kPing;
  });
  WindowSubclass copy = original;
  EXPECT_EQ(copy.WindowHandle(), &w);
  EXPECT_EQ(copy.OldProcedure(), original.OldProcedure());
  // Both the original and its copy restore successfully, leaving the default procedure; only a
  // third call fails.
  EXPECT_TRUE(original.Restore());
  EXPECT_TRUE(copy.Restore());
  EXPECT_EQ(WindowSubclass::CurrentProcedure(&w), WindowSubclass::DefaultProcedure());
  EXPECT_FALSE(copy.Restore());
  ping(&w);
  EXPECT_EQ(log, QStringList{"widget"});
}

TEST(WindowSubclass, AWidgetGoneBeforeTheRestore) {
  QStringList log;
  WindowSubclass s;
  {
    Target w(log);
    s.Subclass(&w, [](QWidget*, QEvent*) { return false; });
  }
  // Once the widget is destroyed, the object reports no window.
  EXPECT_EQ(s.WindowHandle(), nullptr);
  EXPECT_TRUE(s.Restore());  // it held a replacement; nothing is left to put back
}

}  // namespace
