#include "lists/DropDownPick.h"

#include "lists/Picker.h"

#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QStyleHints>
#include <QWindow>

namespace sk::lists {

namespace {
// Focus lost because another window came to the front is no leaving of the box.
bool leftForReal(const QEvent* event) {
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool isFunctionKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// A push button is a command, no place to go on typing: what the box shows is what it judges.
bool goesToCommand() { return qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr; }

// A button that runs a command when clicked (a push button, a toolbar's button), w or the one w
// is part of; a check box or a switch is a choice, no command.
bool isCommandButton(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) return true;
    if (w->isWindow()) break;
  }
  return false;
}

bool isMouse(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return true;
    default:
      return false;
  }
}
}  // namespace

DropDownPick::DropDownPick(ui::ReportList* list, int pickKeys, QObject* parent)
    : QObject(parent), list_(list), pickKeys_(pickKeys) {
  if (!list_) return;
  // Tab never enters the list, and a click on a row leaves the focus in the box (the click is
  // taken before the focus would move); only a click on its scroll bar gives it the focus.
  list_->setFocusPolicy(Qt::ClickFocus);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  // Enter on a row in a list whose pick key is Space: it goes into the box, which has the focus.
  connect(list_, &ui::ReportList::rowActivated, this, [this] { takeRow(true); });
  // A window's key command closes the list before it runs: the list's row goes nowhere.
  connect(&ui::HotkeyRegistry::instance(), &ui::HotkeyRegistry::keyTaken, this, [this] {
    if (list_ && list_->isVisible() && QApplication::activeWindow() == list_->window()) close();
  });
}

void DropDownPick::addBox(QLineEdit* box, const QString& table) {
  if (!box) return;
  boxes_.push_back({box, table});
  box->installEventFilter(this);
}

void DropDownPick::addDownKeyWidget(QWidget* w) {
  if (!w) return;
  downKeyWidgets_.push_back(w);
  w->installEventFilter(this);
}

QLineEdit* DropDownPick::target() const {
  if (!list_) return nullptr;
  const QString table = boxTag(list_);
  for (const Box& b : boxes_)
    if (b.box && b.table.compare(table, Qt::CaseInsensitive) == 0) return b.box;
  return nullptr;
}

bool DropDownPick::showsFor(const QWidget* box) const { return list_ && list_->isVisible() && target() == box; }

void DropDownPick::hide() {
  if (list_) list_->hide();
}

void DropDownPick::close() {
  if (!list_) return;
  QLineEdit* box = target();
  const bool inList = list_->hasFocus();
  // Closed without a choice: no row is left to be taken when the focus moves.
  list_->clearRows();
  if (inList && box) box->setFocus(Qt::OtherFocusReason);
  list_->hide();
}

void DropDownPick::enterList() {
  if (!list_ || list_->rowCount() < 1) return;
  list_->selectRow(0);
  list_->setFocus(Qt::OtherFocusReason);
}

bool DropDownPick::take() { return takeRow(list_ && list_->hasFocus()); }

bool DropDownPick::takeRow(bool focusBox) {
  if (taking_ || !list_ || list_->rowCount() < 1) return false;
  QLineEdit* box = target();
  if (!box) return false;
  int row = list_->currentRow();
  if (row < 0) row = 0;
  const QString id = list_->text(row, 0);
  const QString text = list_->text(row, 1);
  taking_ = true;
  // The rows are spent: a later focus change must not hand the same row over again.
  list_->clearRows();
  box->setText(text);  // the box's own handlers run (a whole barcode adds its line)
  setBoxTag(box, id);
  // Taken on leaving, the focus is where the operator clicked or tabbed, and stays there.
  if (focusBox) box->setFocus(Qt::OtherFocusReason);
  list_->hide();
  taking_ = false;
  emit taken(box, id.toLongLong(), text);
  return true;
}

void DropDownPick::takePending(QLineEdit* box) {
  if (showsFor(box) && list_->currentRow() < 0) take();
}

bool DropDownPick::mouseOnList(QMouseEvent* event) {
  // Only the left button picks; any other click on a row goes nowhere either.
  const QPoint at = list_->viewport()->mapFrom(list_->window(), event->position().toPoint());
  const QModelIndex index = list_->indexAt(at);
  if (event->button() != Qt::LeftButton || !index.isValid()) return true;
  click_ = Click{event->timestamp(), event->globalPosition()};
  list_->selectRow(index.row());
  takeRow(true);
  return true;
}

bool DropDownPick::swallowClick(QObject* watched, QEvent* event) {
  if (!click_) return false;
  if (event->type() == QEvent::KeyPress) {
    click_.reset();
    return false;
  }
  if (!isMouse(event) || (!watched->isWidgetType() && !watched->isWindowType())) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  Click& c = *click_;
  switch (event->type()) {
    case QEvent::MouseMove:
      // Dragged on with the button down: no text is selected under the list that went.
      return mouse->buttons() != Qt::NoButton;
    case QEvent::MouseButtonRelease:
      if (!c.down) break;
      c.down = false;
      if (c.presses == 2) click_.reset();
      return true;
    case QEvent::MouseButtonDblClick:
      if (c.presses == 2) return true;
      break;
    default: {  // a press: the second click of a double-click is the first one's
      const qreal distance = (mouse->globalPosition() - c.at).manhattanLength();
      const QStyleHints* hints = QGuiApplication::styleHints();
      if (c.presses == 1 && !c.down && mouse->timestamp() - c.time <= ulong(hints->mouseDoubleClickInterval()) &&
          distance <= hints->mouseDoubleClickDistance()) {
        c.presses = 2;
        c.down = true;
        return true;
      }
      break;
    }
  }
  click_.reset();
  return false;
}

bool DropDownPick::listEvent(QEvent* event) {
  if (event->type() == QEvent::Show) {
    // Clicks are taken where the window system hands them to the window, before Qt moves the
    // focus by them.
    if (QWindow* w = list_->window()->windowHandle()) w->installEventFilter(this);
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* box = target();
    if (key->key() == Qt::Key_Escape) {
      // Back to the box, nothing taken. The box has the focus before the list goes, so the
      // typing goes on where it stood.
      close();
      return true;
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // The row chosen, then Tab as from the box: the focus goes on to the box after it.
      takeRow(true);
      if (box) {
        QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(box, &tab);
      }
      return true;
    }
    if (isFunctionKey(event)) {
      close();
      return false;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (((pickKeys_ & EnterKey) && enter) || ((pickKeys_ & SpaceKey) && key->key() == Qt::Key_Space)) {
      take();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && leftForReal(event)) {
    if (goesToCommand()) close();
    else take();
  }
  return false;
}

bool DropDownPick::eventFilter(QObject* watched, QEvent* event) {
  if (!list_) return false;
  // The window the list is in, as the window system hands it its input.
  if (watched->isWindowType()) {
    if (swallowClick(watched, event)) return true;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || !list_->isVisible() || watched != list_->window()->windowHandle()) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QWidget* under = list_->window()->childAt(at);
    // A command clicked: the list closes before the press moves any focus; the click goes on.
    if (isCommandButton(under)) {
      close();
      return false;
    }
    if (under != list_->viewport() && !list_->viewport()->isAncestorOf(under)) return false;
    return mouseOnList(static_cast<QMouseEvent*>(event));
  }
  // Clicks handed straight to the list's rows (not through its window).
  if (watched == list_->viewport()) {
    if (swallowClick(watched, event)) return true;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      QMouseEvent inWindow(event->type(), list_->viewport()->mapTo(list_->window(), mouse->position().toPoint()),
                           mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
      inWindow.setTimestamp(mouse->timestamp());
      return mouseOnList(&inWindow);
    }
    return event->type() == QEvent::MouseButtonRelease && !list_->isVisible();
  }
  // A list being destroyed is no ReportList any more (its own part is gone): left alone.
  if (auto* list = qobject_cast<ui::ReportList*>(watched); list && list == list_) return listEvent(event);
  if (event->type() == QEvent::KeyPress) click_.reset();
  auto* w = qobject_cast<QWidget*>(watched);
  const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  // An open drop-down takes Esc before its window does.
  if (escape && showsFor(w)) {
    close();
    return true;
  }
  if (isFunctionKey(event) && showsFor(w)) {
    close();
    return false;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && list_->isVisible()) {
    bool ours = false;
    for (const auto& d : downKeyWidgets_) ours = ours || d == w;
    if (ours || showsFor(w)) {
      enterList();
      return true;
    }
  }
  // A box being destroyed (its window closing with the focus in it) is no QLineEdit any more:
  // its window is going too, so nothing is taken and nobody is told.
  if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) && leftForReal(event)) {
    for (const Box& b : boxes_) {
      if (b.box != watched) continue;
      // Into the list itself (its scroll bar) is no leaving: the list takes over.
      if (QApplication::focusWidget() != list_) {
        if (!goesToCommand()) takePending(b.box);
        else if (showsFor(b.box)) close();
      }
      emit boxLeft(b.box);
      break;
    }
  }
  return false;
}

}  // namespace sk::lists
