#include "lists/DropDownPick.h"

#include "lists/Picker.h"

#include "ui/ReportList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace sk::lists {

namespace {
// Focus lost because another window came to the front is no leaving of the box.
bool leftForReal(const QEvent* event) {
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace

DropDownPick::DropDownPick(ui::ReportList* list, int pickKeys, QObject* parent)
    : QObject(parent), list_(list), pickKeys_(pickKeys) {
  if (!list_) return;
  list_->installEventFilter(this);
  // A row chosen in the list: it goes into the box, which has the focus back.
  connect(list_, &ui::ReportList::rowActivated, this, [this] { takeRow(true); });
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

bool DropDownPick::eventFilter(QObject* watched, QEvent* event) {
  // A list being destroyed is no ReportList any more (its own part is gone): left alone.
  const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
  if (auto* list = qobject_cast<ui::ReportList*>(watched); list && list == list_) {
    if (escape) {
      // Back to the box, nothing taken: the rows are spent. The box has the focus before the
      // list goes, so the typing goes on where it stood.
      QLineEdit* box = target();
      list_->clearRows();
      if (box) box->setFocus(Qt::OtherFocusReason);
      list_->hide();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
      if (((pickKeys_ & EnterKey) && enter) || ((pickKeys_ & SpaceKey) && key == Qt::Key_Space)) {
        take();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && leftForReal(event)) {
      take();
    }
    return false;
  }
  // An open drop-down takes Esc before its window does.
  if (escape && list_ && list_->isVisible() && showsFor(qobject_cast<QWidget*>(watched))) {
    // Closed without a choice: no row is left to be taken when the focus moves.
    list_->clearRows();
    list_->hide();
    return true;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier && list_ && list_->isVisible()) {
    auto* w = qobject_cast<QWidget*>(watched);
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
      // Into the list itself (a click on a row) is no leaving: the click chooses the row.
      if (QApplication::focusWidget() != list_) takePending(b.box);
      emit boxLeft(b.box);
      break;
    }
  }
  return false;
}

}  // namespace sk::lists
