#include "ui/ComboChoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace sk::ui {

ComboChoice::ComboChoice(QComboBox* combo, std::function<QString()> shown)
    : QObject(combo), combo_(combo), shown_(std::move(shown)) {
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
  }
  if (QAbstractItemView* v = combo->view()) {
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);
    if (QWidget* frame = v->parentWidget()) frame->installEventFilter(this);
  }
  connect(combo, &QComboBox::activated, this, &ComboChoice::activated);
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

bool ComboChoice::eventFilter(QObject* watched, QEvent* event) {
  const bool box = watched == combo_ || watched == edit_;
  switch (event->type()) {
    case QEvent::FocusOut:
      if (box) startFinishing();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) startFinishing();
      else finishing_ = false;
      break;
    }
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Show:
      finishing_ = false;
      break;
    default:
      break;
  }
  return false;
}

}  // namespace sk::ui
