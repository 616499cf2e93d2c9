#pragma once
// The editor of a record window, opened to add a record or to change the selected row. One
// editor of a window at a time: asking for another brings the open one to the front and keeps
// what is typed in it.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace sk::lists {

class ListPane;

struct RecordEditorSpec {
  ListPane* list = nullptr;
  // The balloon at the list when 修改 finds no selected row.
  QString noRowText;
  // Asked first (rights, picker mode); false refuses silently (the check has said why).
  std::function<bool()> allowed;
  // Makes the editor in mode "添加" or "修改" (id 0 when adding), wired but not shown.
  std::function<QWidget*(const QString& mode, qint64 id)> make;
};

class RecordEditor {
 public:
  void setSpec(RecordEditorSpec spec) { spec_ = std::move(spec); }

  void add();
  void modify();
  // The open editor (nullptr when none); one closing meanwhile counts as gone.
  QWidget* editor() const;
  template <class Editor>
  Editor* as() const {
    return qobject_cast<Editor*>(editor());
  }
  // Deletes the editor at once (its window is going, and it may still need the window).
  void discard() { delete editor_.data(); }

 private:
  void open(const QString& mode, qint64 id);

  RecordEditorSpec spec_;
  QPointer<QWidget> editor_;
};

}  // namespace sk::lists
