/*
 * Shows the document number in two forms: "NO." and the number while the box has no focus, the
 * bare number while it has the focus so another can be typed. Focus-in strips the prefix, Enter
 * hands the focus to next_, and focus-out queues left() so that it fires after the focus has
 * settled. takeTypedNumber then reads number() and either makes the typed number current or
 * restores the display.
 */
#include "stock/DocumentNumberBox.h"

#include "platform/text/TypedValues.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <cmath>

namespace sk::stock {

namespace {
const QString kPrefix = QStringLiteral("NO.");
}

DocumentNumberBox::DocumentNumberBox(QWidget* parent, QWidget* next) : QLineEdit(parent), next_(next) {
  setObjectName(QStringLiteral("票号框"));
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 1.25);
  f.setBold(true);
  setFont(f);
  setStyleSheet(QStringLiteral("QLineEdit { color: #c62828; }"));
  setFocusPolicy(Qt::ClickFocus);  // the window opens elsewhere; the box shows "NO." until clicked
}

void DocumentNumberBox::showNumber(qint64 number) { setText(kPrefix + QString::number(number)); }

qint64 DocumentNumberBox::number() const {
  QString t = text().trimmed();
  if (t.startsWith(kPrefix)) t = t.mid(kPrefix.size());
  // "NO.123" gives 123; "12.5", an empty text or one that does not parse give 0. The bound below
  // 1e15 keeps the cast to qint64 in range.
  const std::optional<double> n = values::ParseTypedNumber(t);
  // Only a whole number names a document.
  return n && *n == std::trunc(*n) && std::fabs(*n) < 1e15 ? qint64(*n) : 0;
}

bool DocumentNumberBox::takeTypedNumber(qint64& current, bool editing) {
  const qint64 typed = number();
  // Retyping the number of the document being edited only restores the "NO." display; nothing is
  // reloaded.
  if (editing && typed == current) {
    showNumber(current);
    return false;
  }
  current = typed;
  return true;
}

void DocumentNumberBox::focusInEvent(QFocusEvent* event) {
  if (text().startsWith(kPrefix)) setText(text().mid(kPrefix.size()));
  QLineEdit::focusInEvent(event);
}

void DocumentNumberBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
    QMetaObject::invokeMethod(this, &DocumentNumberBox::left, Qt::QueuedConnection);
}

void DocumentNumberBox::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && next_) {
    next_->setFocus();  // leaving the box shows the number typed
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace sk::stock
