#include "ui/OneLineBox.h"

#include "platform/text/TypedValues.h"
#include "ui/FieldRefusal.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace sk::ui {

namespace {

// A line edit shows a line break as a blank but keeps it in its text; the validator cuts the
// text there instead, whether it was typed, pasted or set. An edit past the length is Invalid,
// which the line edit undoes; a text set past it stays (Invalid does not undo a setText).
class OneLineValidator : public QValidator {
 public:
  explicit OneLineValidator(QLineEdit* box) : QValidator(box) {
    // The line edit says "rejected" before it knows whether it undoes the edit. An edit undone
    // leaves the text as it was, without a change; a text set too long, or an edit of such a
    // text, changes it and is no refusal.
    connect(box, &QLineEdit::textChanged, this, [this] { ++changes_; });
    connect(box, &QLineEdit::inputRejected, this, [this, box] {
      QTimer::singleShot(0, this, [this, target = QPointer<QLineEdit>(box), at = changes_] {
        if (target && maxChars > 0 && changes_ == at) ShowAtField(target, LengthRefusalText(field, maxChars));
      });
    });
  }

  State validate(QString& input, int& pos) const override {
    const QString kept = values::OneLineText(input);
    if (kept.size() != input.size()) {
      input = kept;
      pos = std::min(pos, int(kept.size()));
    }
    if (maxChars > 0 && values::CharacterCount(input) > maxChars) return Invalid;
    return Acceptable;
  }

  int maxChars = 0;
  QString field;

 private:
  quint64 changes_ = 0;
};

}  // namespace

void KeepOneLine(QLineEdit* box, int maxChars, const QString& field) {
  if (!box) return;
  auto* v = dynamic_cast<OneLineValidator*>(const_cast<QValidator*>(box->validator()));
  if (!v) {
    // A box with a validator of its own (a number) keeps that one.
    if (box->validator()) return;
    v = new OneLineValidator(box);
    box->setValidator(v);
  }
  v->maxChars = std::max(0, maxChars);
  v->field = field;
  // The line edit's own limit counts UTF-16 units (32767 unless set) and would cut a character
  // in half; the validator counts characters.
  box->setMaxLength(std::numeric_limits<int>::max());
}

void KeepOneLine(QLineEdit* box) { KeepOneLine(box, 0, QString()); }

int LengthLimit(const QLineEdit* box) {
  const auto* v = box ? dynamic_cast<const OneLineValidator*>(box->validator()) : nullptr;
  return v ? v->maxChars : 0;
}

QString LengthRefusalText(const QString& field, int maxChars) {
  return values::TooLongText(field.isEmpty() ? QStringLiteral("此处") : field, maxChars);
}

}  // namespace sk::ui
