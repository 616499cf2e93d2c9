#pragma once
// What the operator chose from a combo box's list, and the list's current item kept on what the
// box shows.
//
// Qt's editable combo box also reports an item "activated" whenever its edit is finished (the
// box left, Enter pressed in it, its list opened) while the text matches an item other than the
// current one: a box merely left, or a text the program put there, would then pass for a choice.
// A choice is the list used: an item picked from the pop-up, or stepped to with the arrow keys or
// the wheel. An item Qt selects as the edit is finished counts only when its text differs from
// what the box showed, as its owner says; with no owner's word it never does.
//
// Qt steps from its current item, which a text set by the program or typed leaves where it was.
// Here the current item follows the box's text, whoever set it: the listed item with that text,
// or none. From a text the list does not hold, a step goes to the nearest listed number beyond
// it where the text and the list are numbers in ascending order (75: down 79, up 69; past the
// last nowhere), else down to the first item and up to the last. Following is no one's choice.
//
// Every editable combo box with a list gets one, also where nobody listens for choices.
//
// Usage (a box whose owner's model says what it shows):
//   auto* choice = new ui::ComboChoice(box, [this] { return model.text(); });
//   connect(choice, &ui::ComboChoice::chosen, this, [this](int, const QString& text) { ... });
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

namespace sk::ui {

class ComboChoice : public QObject {
  Q_OBJECT
 public:
  // A child of combo (made editable first, if it is to be). shown: what the box shows by its
  // owner's model; empty: an item selected as the edit is finished is never a choice.
  explicit ComboChoice(QComboBox* combo, std::function<QString()> shown = {});

  // Qt is finishing the box's edit now: what it selects meanwhile is no one's choice.
  bool finishing() const { return finishing_; }
  // The current item is being made to follow the box's text: no one chose it.
  bool following() const { return following_; }

 signals:
  void chosen(int index, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void activated(int index);
  void startFinishing();
  void follow();
  // A step of the wheel or an arrow key from a text the list does not hold, where Qt's own step
  // would go elsewhere: taken here. True when the event is spent.
  bool stepFromShown(bool down);

  QPointer<QComboBox> combo_;
  QPointer<QLineEdit> edit_;
  std::function<QString()> shown_;
  bool finishing_ = false;
  bool following_ = false;
};

}  // namespace sk::ui
