#include "ui/ComboChoice.h"

#include "ui/WheelFocus.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

namespace sk::ui {

namespace {

std::optional<double> numberOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// Where a step from shown, a text no item has, goes: -1 for nowhere.
int stepFromUnlisted(const QComboBox* c, const QString& shown, bool down) {
  const int n = c->count();
  if (n == 0) return -1;
  const std::optional<double> value = numberOf(shown);
  QList<double> items;
  for (int i = 0; value && i < n; ++i) {
    const std::optional<double> item = numberOf(c->itemText(i));
    if (!item || (!items.isEmpty() && *item <= items.back())) break;
    items << *item;
  }
  if (!value || items.size() < n) return down ? 0 : n - 1;
  if (down) {
    for (int i = 0; i < n; ++i)
      if (items[i] > *value) return i;
  } else {
    for (int i = n - 1; i >= 0; --i)
      if (items[i] < *value) return i;
  }
  return -1;
}

// Whether a key steps through the list as Qt's combo box takes it (Ctrl leaves the arrows to
// the edit, Alt+Down opens the list); down tells which way.
bool isStepKey(const QKeyEvent* k, bool& down) {
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (k->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: down = false; return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown: down = true; return true;
    default: return false;
  }
}

}  // namespace

ComboChoice::ComboChoice(QComboBox* combo, std::function<QString()> shown)
    : QObject(combo), combo_(combo), shown_(std::move(shown)) {
  // The wheel steps the box only while the operator is in it.
  WheelFocus::ensureInstalled();
  // An editable combo box has the focus and the keys itself and hands them to its line edit
  // past any filter; a line edit sent keys directly passes them up to the combo box: both are
  // watched. So are the pop-up list and its frame.
  combo->installEventFilter(this);
  if (QLineEdit* e = combo->lineEdit()) {
    edit_ = e;
    e->installEventFilter(this);
    // Connected after the combo box's own handling: the edit is finished once Qt has selected
    // what it would.
    connect(e, &QLineEdit::editingFinished, this, [this] { finishing_ = false; });
    // Connected to the edit, not the combo box: a window that sets the text with the box's
    // signals blocked still has the item follow.
    connect(e, &QLineEdit::textChanged, this, &ComboChoice::follow);
  }
  if (QAbstractItemView* v = combo->view()) {
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);
    if (QWidget* frame = v->parentWidget()) frame->installEventFilter(this);
  }
  connect(combo, &QComboBox::activated, this, &ComboChoice::activated);
  // Items added, removed or renamed under a text: the item follows it again.
  if (QAbstractItemModel* m = combo->model()) {
    const auto again = [this] { follow(); };
    connect(m, &QAbstractItemModel::rowsInserted, this, again);
    connect(m, &QAbstractItemModel::rowsRemoved, this, again);
    connect(m, &QAbstractItemModel::modelReset, this, again);
    connect(m, &QAbstractItemModel::dataChanged, this, again);
    connect(m, &QAbstractItemModel::layoutChanged, this, again);
  }
  follow();
}

void ComboChoice::startFinishing() {
  finishing_ = true;
  // Should Qt not finish the edit after all, the next thing the operator does is no finishing.
  QTimer::singleShot(0, this, [this] { finishing_ = false; });
}

void ComboChoice::activated(int index) {
  if (!combo_ || index < 0) return;
  const QString text = combo_->itemText(index);
  if (finishing_ && (!shown_ || shown_() == text)) return;
  emit chosen(index, text);
}

void ComboChoice::follow() {
  if (!combo_ || !edit_ || following_) return;
  const QString shown = edit_->text();
  const int current = combo_->currentIndex();
  if (current >= 0 && combo_->itemText(current) == shown) return;
  const int listed = combo_->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (listed == current) return;
  const QScopedValueRollback<bool> guard(following_, true);
  // The item of the text shown: Qt leaves an edit that shows its text as it is.
  if (listed >= 0) {
    combo_->setCurrentIndex(listed);
    return;
  }
  // No item: Qt empties the edit as it selects none. The edit shows what it showed, with the
  // cursor and the selection where they were, and tells nobody: its text has not changed.
  const int cursor = edit_->cursorPosition();
  const int selectionStart = edit_->selectionStart();
  const int selectionLength = edit_->selectionLength();
  const bool modified = edit_->isModified();
  const QSignalBlocker quiet(edit_.data());
  combo_->setCurrentIndex(-1);
  if (edit_->text() != shown) edit_->setText(shown);
  if (selectionStart < 0) edit_->setCursorPosition(cursor);
  else if (cursor == selectionStart) edit_->setSelection(selectionStart + selectionLength, -selectionLength);
  else edit_->setSelection(selectionStart, selectionLength);
  edit_->setModified(modified);
}

bool ComboChoice::stepFromShown(bool down) {
  if (!combo_ || !edit_ || !combo_->isEnabled() || combo_->view()->isVisible()) return false;
  follow();
  if (combo_->currentIndex() >= 0) return false;  // Qt steps from the item shown
  const int to = stepFromUnlisted(combo_, edit_->text(), down);
  // Where Qt goes from no item itself (down to the first, up nowhere), it goes.
  if (to == (down && combo_->count() > 0 ? 0 : -1)) return false;
  if (to >= 0) {
    combo_->setCurrentIndex(to);
    // Told as Qt tells a step.
    emit combo_->activated(to);
    emit combo_->textActivated(combo_->itemText(to));
  }
  return true;
}

bool ComboChoice::eventFilter(QObject* watched, QEvent* event) {
  const bool box = watched == combo_ || watched == edit_;
  switch (event->type()) {
    case QEvent::FocusOut:
      if (box) startFinishing();
      break;
    case QEvent::KeyPress: {
      const auto* k = static_cast<QKeyEvent*>(event);
      const int key = k->key();
      if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) startFinishing();
      else finishing_ = false;
      bool down = false;
      if (box && isStepKey(k, down) && stepFromShown(down)) return true;
      break;
    }
    case QEvent::Wheel: {
      finishing_ = false;
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      if (!box || delta == 0 || !combo_) break;
      QStyleOptionComboBox option;
      option.initFrom(combo_);
      option.editable = true;
      if (!combo_->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &option, combo_)) break;
      if (stepFromShown(delta < 0)) {
        event->accept();
        return true;
      }
      break;
    }
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Show:
      finishing_ = false;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace sk::ui
