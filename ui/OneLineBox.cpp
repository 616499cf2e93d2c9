#include "ui/OneLineBox.h"

#include "platform/text/TypedValues.h"

#include <QLineEdit>
#include <QValidator>

namespace sk::ui {

namespace {

// A line edit shows a line break as a blank but keeps it in its text; the validator cuts the
// text there instead, whether it was typed, pasted or set.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const QString kept = values::OneLineText(input);
    if (kept.size() != input.size()) {
      input = kept;
      pos = std::min(pos, int(kept.size()));
    }
    return Acceptable;
  }
};

}  // namespace

void KeepOneLine(QLineEdit* box) {
  if (box && !box->validator()) box->setValidator(new OneLineValidator(box));
}

}  // namespace sk::ui
