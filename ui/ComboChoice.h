#pragma once
// What the operator chose from a combo box's list. Qt's editable combo box also reports an item
// "activated" whenever its edit is finished (the box left, Enter pressed in it, its list opened)
// while the text matches an item other than the current one: a box merely left, or a text the
// program put there, would then pass for a choice. A choice is the list used: an item picked
// from the pop-up, or stepped to with the arrow keys or the wheel. An item Qt selects as the edit
// is finished counts only when its text differs from what the box showed, as its owner says;
// with no owner's word it never does.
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

 signals:
  void chosen(int index, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void activated(int index);
  void startFinishing();

  QPointer<QComboBox> combo_;
  QPointer<QLineEdit> edit_;
  std::function<QString()> shown_;
  bool finishing_ = false;
};

}  // namespace sk::ui
