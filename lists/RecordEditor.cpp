/*
 * Opens the record editor through spec_.make after the optional allowed check: adding passes id 0,
 * changing passes the selected row's ID or shows the balloon when no row is selected. An editor
 * that is still open and visible is raised instead, and a deleted one counts as none through the
 * QPointer.
 */
#include "lists/RecordEditor.h"

#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "ui/ReportList.h"

namespace sk::lists {

QWidget* RecordEditor::editor() const { return editor_ && editor_->isVisible() ? editor_.data() : nullptr; }

void RecordEditor::add() {
  if (spec_.allowed && !spec_.allowed()) return;
  open(QStringLiteral("添加"), 0);
}

void RecordEditor::modify() {
  if (spec_.allowed && !spec_.allowed()) return;
  if (spec_.list->currentRow() < 0) {
    ShowBalloonTip(spec_.list->list(), spec_.noRowText);
    return;
  }
  open(QStringLiteral("修改"), spec_.list->currentId());
}

void RecordEditor::open(const QString& mode, qint64 id) {
  if (QWidget* open = editor()) {
    open->raise();
    open->activateWindow();
    return;
  }
  QWidget* made = spec_.make(mode, id);
  if (!made) return;
  editor_ = made;
  made->show();
  made->activateWindow();
}

}  // namespace sk::lists
