/*
 * Adds, changes and deletes a list's records through spec_. Each command first asks allowed.
 * Editors come from make, and only one visible editor is kept. A delete goes to
 * DeleteSelectedRecords with its question and tip built from the noun.
 */
#include "lists/RecordKeeper.h"

#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "ui/ReportList.h"

namespace sk::lists {

QWidget* RecordKeeper::editor() const { return editor_ && editor_->isVisible() ? editor_.data() : nullptr; }

void RecordKeeper::add() {
  if (allowed()) open(QStringLiteral("添加"), 0);
}

void RecordKeeper::modify() {
  if (!allowed()) return;
  if (spec_.list->currentRow() < 0) {
    ShowBalloonTip(spec_.list->list(), QStringLiteral("您还没选中您要修改的%1数据！请先选中再按修改按钮！（你可以直接按F4键操作）")
                                           .arg(spec_.noun));
    return;
  }
  open(QStringLiteral("修改"), spec_.list->currentId());
}

void RecordKeeper::remove(QWidget* parent, std::function<void()> deleted) {
  if (!allowed()) return;
  const DeleteSpec spec{spec_.table, QStringLiteral("是否真的要删除您所选中的%1数据，删除后将永远不可恢复！").arg(spec_.noun),
                        QStringLiteral("您还没选中您要删除的%1数据！请先选中再按删除键！（你可以直接按Del键操作）").arg(spec_.noun),
                        spec_.folderKind};
  DeleteSelectedRecords(*spec_.list, spec, spec_.refill, parent, spec_.veto, std::move(deleted));
}

void RecordKeeper::showSaved(qint64 id) {
  // After a save the list is read again when reread is set; selecting the saved ID waits for
  // afterFill, so that the row is looked for among the rows read afresh.
  if (spec_.reread) spec_.reread();
  // Once the rows read afresh are in.
  spec_.list->afterFill([list = QPointer<ListPane>(spec_.list), id, show = spec_.showSaved] {
    if (!list) return;
    list->selectId(id);
    if (show) show();
  });
}

void RecordKeeper::open(const QString& mode, qint64 id) {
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
