#pragma once
// The boxes that edit the chosen line of a document (ui/ChosenLine): the one way every window
// with such a row of boxes treats them. The boxes draw what the document says; what the operator
// types goes to the document at once, for the box it was typed into; a text put there by the
// program is no typing. Leaving a box (a click elsewhere, Tab) or Enter in it finishes it: a
// refusal is said at the box as a balloon, and the focus stays where the operator puts it
// (leaving drops the refused text, Enter keeps it there to be put right).
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QWidget;

namespace sk::ui {

// What the boxes edit; the document behind it holds the chosen line and the typing.
class LineBoxesModel {
 public:
  virtual ~LineBoxesModel() = default;
  // What the box of field shows: the text typed into it, else the chosen line's value.
  virtual QString boxText(int field) const = 0;
  // Whether the box of field takes typing now.
  virtual bool boxOpen(int field) const = 0;
  // The operator typed (or chose from the box's list) text in the box of field.
  virtual void typeIntoBox(int field, const QString& text) = 0;
  // The operator finished the box of field: left it (leaving) or pressed Enter in it. Why its
  // text cannot stand, empty when it can; a refused text goes on leaving and stays on Enter.
  virtual QString finishBox(int field, bool leaving) = 0;
};

class LineBoxes : public QObject {
  Q_OBJECT
 public:
  LineBoxes(LineBoxesModel& model, QObject* parent);

  // box (a line edit or an editable combo box) edits field.
  void add(QWidget* box, int field);
  QWidget* box(int field) const;
  // The field a box (or a combo box's line edit) edits, -1 for none of these boxes.
  int fieldOf(const QObject* object) const;
  // Every box drawn from the document.
  void draw();

 signals:
  // The document changed through a box: the window draws what else shows it (list, totals).
  void changed(int field);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void typed(int field, const QString& text);
  // Returns true when a refusal was said.
  bool finish(int field, bool leaving);

  LineBoxesModel& model_;
  QList<QPair<QWidget*, int>> boxes_;
  // The boxes and their line edits, with their fields.
  QList<QPair<QObject*, int>> watched_;
};

}  // namespace sk::ui
