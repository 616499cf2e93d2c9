#pragma once
// The pick rules of a search drop-down shared by one or more edit boxes (the till, points
// redemption, transfer and the points list, the stock document's supplier, the labels' barcode).
// SearchDropDown fills the list and leaves the searched table in its "tag"; the box registered
// for that table receives the picked row.
//
// - Down in a box whose drop-down is shown selects the first row and moves into the list.
// - The pick keys (Enter, Space or both) in the list take the selected row.
// - A click on a row takes that row; the rest of the click, and the second click of a
//   double-click, go nowhere (nothing under the list gets them). A click never moves the focus
//   into the list, and Tab never enters it.
// - Tab in the list takes the selected row and goes on as Tab from the box.
// - The list losing the focus takes its selected row, or the first one when none is.
// - A box losing the focus while its drop-down shows with no row selected takes the first row.
// - A press on a command button (a push button such as 确定, a toolbar's button), anywhere in
//   the window the list is in, takes nothing: the list closes before the press goes on, so the
//   command judges what the box shows. So does leaving the box or the list for a push button.
//   (A window inside the main window gives the focus away on such a press.)
// - Esc in a box whose drop-down shows, or in the list, hides the list and goes no further.
// - A function key, or any key a window's command takes, closes the list without taking a row
//   and goes on to its command.
// Taking a row writes column 1 into the box's text and column 0 (the record's ID) into its
// "tag" and hides the list. A row picked in the list (a pick key, a click) and Esc there give
// the box the focus back; a row taken because the box or the list was left leaves the focus
// where the operator put it (a click, Tab), so what is typed next lands there. Nothing else
// takes a row: no window takes one for the operator, so there is no way to take one from outside.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "ui/ReportList.h"

class QLineEdit;
class QMouseEvent;
class QWidget;

namespace sk::lists {

class DropDownPick : public QObject {
  Q_OBJECT
 public:
  enum PickKey { EnterKey = 1, SpaceKey = 2 };

  DropDownPick(ui::ReportList* list, int pickKeys, QObject* parent = nullptr);

  // box receives rows of table; other widgets (a combo box) may only hand Down to the list.
  void addBox(QLineEdit* box, const QString& table);
  void addDownKeyWidget(QWidget* w);

  ui::ReportList* list() const { return list_; }
  // The box the shown rows belong to (by the list's tag), nullptr when none.
  QLineEdit* target() const;
  // Closes the list without taking a row; the box keeps what it shows (and the focus, when the
  // list had it).
  void close();
  void hide();

 signals:
  // After a row went into box: the record's ID and the text written.
  void taken(QLineEdit* box, qint64 id, const QString& text);
  // After box lost the focus (and any pending row was taken).
  void boxLeft(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void enterList();
  // Takes the selected (or first) row into the box the rows belong to; false when there was
  // nothing to take. The focus stays where it is, unless in the list, which goes: then the box
  // has it.
  bool take();
  bool takeRow(bool focusBox);
  // A box being left: takes the first row when its drop-down shows and no row is selected.
  void takePending(QLineEdit* box);
  bool showsFor(const QWidget* box) const;
  bool listEvent(QEvent* event);
  bool mouseOnList(QMouseEvent* event);
  // After a click took a row: the rest of it, and a double-click's second click, are dropped.
  bool swallowClick(QObject* watched, QEvent* event);

  QPointer<ui::ReportList> list_;
  int pickKeys_;
  struct Box {
    QPointer<QLineEdit> box;
    QString table;
  };
  std::vector<Box> boxes_;
  std::vector<QPointer<QWidget>> downKeyWidgets_;
  bool taking_ = false;
  // The click that took a row: when and where it was pressed, and how far the swallowing got.
  struct Click {
    ulong time = 0;
    QPointF at;
    int presses = 1;
    bool down = true;
  };
  std::optional<Click> click_;
};

}  // namespace sk::lists
