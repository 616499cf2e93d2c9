#pragma once
// A dialog opened during busy work (a question, a file dialog) is answered with the ordinary
// pointer: the busy pointer is lifted while it is open and comes back after.
#include <QCursor>
#include <QGuiApplication>
#include <vector>

namespace sk::prompts {

class PlainPointer {
 public:
  PlainPointer() {
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
      lifted_.push_back(*c);
      QGuiApplication::restoreOverrideCursor();
    }
  }
  ~PlainPointer() {
    for (auto c = lifted_.rbegin(); c != lifted_.rend(); ++c) QGuiApplication::setOverrideCursor(*c);
  }
  PlainPointer(const PlainPointer&) = delete;
  PlainPointer& operator=(const PlainPointer&) = delete;

 private:
  std::vector<QCursor> lifted_;
};

}  // namespace sk::prompts
