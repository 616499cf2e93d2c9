#pragma once
// The line of a document that a row of boxes edits, and what the operator is typing into those
// boxes. The document holds it (the till's ticket, a stock document, a stock-take sheet, the
// labels); the boxes only draw it (ui/LineBoxes). Choosing another line drops what was typed for
// the one before; a text refused stays only while the operator is still in its box: leaving the
// box drops it, so it never holds the focus or the line, and never turns into another value.
#include <QMap>
#include <QString>
#include <optional>

namespace sk::ui {

class ChosenLine {
 public:
  // The line chosen, -1 for none.
  int row() const { return row_; }
  bool hasLine() const { return row_ >= 0; }
  // Another line (or none: -1) is chosen: what was typed for the one before goes.
  void choose(int row) {
    row_ = row < 0 ? -1 : row;
    typed_.clear();
  }

  // Texts typed into the boxes (field: the document's own numbering of its boxes), each with why
  // it cannot stand (empty when it can).
  bool isTyped(int field) const { return typed_.contains(field); }
  QString text(int field) const { return typed_.value(field).text; }
  QString refusal(int field) const { return typed_.value(field).refusal; }
  void type(int field, const QString& text, const QString& refusal = {}) { typed_[field] = {text, refusal}; }
  void drop(int field) { typed_.remove(field); }
  void dropAll() { typed_.clear(); }
  bool anyTyped() const { return !typed_.isEmpty(); }
  QList<int> typedFields() const { return typed_.keys(); }

  // The operator left the box of field: a text refused there goes (the box shows the line's value
  // again) and its refusal is returned, to be said at the box; a text that passed stays.
  QString leave(int field) {
    const QString why = refusal(field);
    if (!why.isEmpty()) typed_.remove(field);
    return why;
  }
  // A box whose typing the line takes at once is finished: left (leaving) or Enter pressed in
  // it. Its refusal is returned, to be said at the box; what was typed there is done with (the
  // box shows the line's value again), except a refused text on Enter, kept to be put right.
  QString finish(int field, bool leaving) {
    const QString why = refusal(field);
    if (leaving || why.isEmpty()) typed_.remove(field);
    return why;
  }
  // The first box holding a refused text; nothing when none does.
  std::optional<int> refusedField() const {
    for (auto it = typed_.cbegin(); it != typed_.cend(); ++it)
      if (!it->refusal.isEmpty()) return it.key();
    return std::nullopt;
  }

 private:
  struct Typed {
    QString text, refusal;
  };
  int row_ = -1;
  QMap<int, Typed> typed_;
};

}  // namespace sk::ui
