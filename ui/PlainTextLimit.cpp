#include "ui/PlainTextLimit.h"

#include "platform/text/TypedValues.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace sk::ui {

namespace {

class PlainTextLimiter : public QObject {
 public:
  PlainTextLimiter(QPlainTextEdit* box, int maxChars, const QString& field)
      : QObject(box), box_(box), maxChars_(maxChars), field_(field), accepted_(box->toPlainText()) {
    connect(box, &QPlainTextEdit::textChanged, this, &PlainTextLimiter::changed);
  }
  void set(int maxChars, const QString& field) {
    maxChars_ = maxChars;
    field_ = field;
  }

 private:
  void changed() {
    if (restoring_) return;
    const QString text = box_->toPlainText();
    // A text the program sets (setPlainText) leaves nothing to undo; the operator's edits do.
    // Such a text is kept whole, for the save's check to refuse; an edit may shorten it.
    const bool operatorEdit = box_->document()->isUndoAvailable();
    const int count = values::CharacterCount(text);
    if (!operatorEdit || maxChars_ <= 0 || count <= maxChars_ || count <= values::CharacterCount(accepted_)) {
      accepted_ = text;
      return;
    }
    // The edit ended where the cursor stands; it began as far before as it added.
    const int at = box_->textCursor().position() - int(text.size() - accepted_.size());
    restoring_ = true;
    box_->setPlainText(accepted_);
    restoring_ = false;
    QTextCursor cursor = box_->textCursor();
    cursor.setPosition(std::clamp(at, 0, int(accepted_.size())));
    box_->setTextCursor(cursor);
    ShowAtField(box_, LengthRefusalText(field_, maxChars_));
  }

  QPlainTextEdit* box_;
  int maxChars_;
  QString field_;
  QString accepted_;
  bool restoring_ = false;
};

}  // namespace

void LimitPlainText(QPlainTextEdit* box, int maxChars, const QString& field) {
  if (!box) return;
  for (QObject* child : box->children())
    if (auto* limiter = dynamic_cast<PlainTextLimiter*>(child)) {
      limiter->set(maxChars, field);
      return;
    }
  new PlainTextLimiter(box, maxChars, field);
}

}  // namespace sk::ui
