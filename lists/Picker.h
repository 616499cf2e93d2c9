#pragma once
// The picker side of a list window. A window that needs a record (the till, the label
// window, points redemption …) opens the list window with its mark as the tag and names the
// box that is to receive the record. Activating a row then fills that box (its "tag"
// property the record's ID, its text the name or barcode), hides the requester's search
// drop-down, and the list window closes. With no tag, or a mark the window does not serve,
// the same activation edits the record.
//
// A list window opened as a picker is open to operators who could not open it from the
// menu; its write commands ask allowWrite() first, which refuses anyone but an
// administrator with the rights message.
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace sk::lists {

// The property holding a box's tag (the ID of the record it names).
inline constexpr const char* kTagProperty = "tag";
void setBoxTag(QWidget* box, const QString& tag);
QString boxTag(const QWidget* box);

struct PickRequest {
  QString tag;                  // the requester's mark
  QPointer<QLineEdit> box;      // receives the chosen record
  QPointer<QWidget> dropDown;   // the requester's search drop-down under the box
};

class PickerContract {
 public:
  // tags: the marks this window serves.
  explicit PickerContract(QStringList tags) : tags_(std::move(tags)) {}

  void setRequest(const PickRequest& request) { request_ = request; }
  const QString& tag() const { return request_.tag; }
  // Opened by another window (any tag).
  bool isPicker() const { return !request_.tag.isEmpty(); }
  // An activation hands the record over (a mark served here, and its box still there).
  bool picks() const { return tags_.contains(request_.tag) && request_.box; }
  // Fills the requester's box and hides its drop-down; false when there is no box to fill.
  bool deliver(qint64 id, const QString& text) const;
  // True when the write may go ahead; refuses (with the message) in picker mode to anyone
  // but an administrator.
  bool allowWrite(QWidget* parent) const;

 private:
  QStringList tags_;
  PickRequest request_;
};

// Shows a list window opened as a picker: centred over its requester's window (the screen
// when there is none), kept within the screen, and brought to the front.
void ShowPickerWindow(QWidget* window, QWidget* requester);

}  // namespace sk::lists
