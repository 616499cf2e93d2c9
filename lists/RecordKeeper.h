#pragma once
// The records of a record window's list: added and changed through its editor, one editor of
// the window at a time (asking for another brings the open one to the front and keeps what is
// typed in it), and the selected ones deleted (RecordDelete). The balloons and the question
// name what the window keeps.
#include "lists/RecordDelete.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace sk::lists {

class ListPane;

struct RecordKeeperSpec {
  ListPane* list = nullptr;
  QString noun;        // 商品: "您还没选中您要修改的商品数据！…"
  QString table;       // SPSJ, for deleting
  QString folderKind;  // 商品: the deleted records' folders go too; empty for none
  // Asked first by adding, changing and deleting; false refuses (the check has said why).
  std::function<bool()> allowed;
  // Makes the editor in mode "添加" or "修改" (id 0 when adding), wired but not shown.
  std::function<QWidget*(const QString& mode, qint64 id)> make;
  // Shows the list again after a delete from a result of several pages.
  std::function<void()> refill;
  // May refuse the IDs chosen for deleting, after the question (having said why).
  std::function<bool(const QList<qint64>& ids)> veto;
  // After the editor saved: the list read afresh, the saved record selected, then shown again
  // (a detail pane's totals may have changed; empty: nothing more).
  std::function<void()> reread;
  std::function<void()> showSaved;
};

class RecordKeeper {
 public:
  void setSpec(RecordKeeperSpec spec) { spec_ = std::move(spec); }
  // The usual editor, Editor(window, mode, id), which announces closedAfterSave(id); onAdd
  // prepares the editor of a new record. Given after setSpec; the keeper lives as long as window.
  template <class Editor>
  void setEditor(QWidget* window, std::function<void(Editor*)> onAdd = {}) {
    spec_.make = [this, window, onAdd](const QString& mode, qint64 id) -> QWidget* {
      auto* editor = new Editor(window, mode, id);
      QObject::connect(editor, &Editor::closedAfterSave, window, [this](qint64 saved) { showSaved(saved); });
      if (onAdd && mode == QStringLiteral("添加")) onAdd(editor);
      return editor;
    };
  }

  void add();
  void modify();
  // Deletes the selected records (beside the window thread); deleted runs once they are gone.
  void remove(QWidget* parent, std::function<void()> deleted = {});
  // The open editor (nullptr when none); one closing meanwhile counts as gone.
  QWidget* editor() const;
  template <class Editor>
  Editor* as() const {
    return qobject_cast<Editor*>(editor());
  }
  // Deletes the editor at once (its window is going, and it may still need the window).
  void discard() { delete editor_.data(); }

 private:
  bool allowed() const { return !spec_.allowed || spec_.allowed(); }
  void showSaved(qint64 id);
  void open(const QString& mode, qint64 id);

  RecordKeeperSpec spec_;
  QPointer<QWidget> editor_;
};

}  // namespace sk::lists
