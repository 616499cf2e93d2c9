#pragma once
// The saved schemes of a list window's 查询 page: the list box 列表框1 and its buttons
// 添加按钮, 修改按钮 and 删除按钮. Choosing an entry runs the scheme on the window's list;
// 添加 and 修改 open the combined search window; 删除 deletes the chosen scheme. The goods,
// customer, sales and warehouse windows each keep one, built on their SearchOpener.
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QListWidget;

namespace sk::lists {

class SearchOpener;
class SidePane;

class SchemeListBox : public QObject {
  Q_OBJECT
 public:
  // Connects the box and the buttons (any may be null); the opener's window owns them all.
  SchemeListBox(SearchOpener* opener, QListWidget* box, QAbstractButton* add, QAbstractButton* modify,
                QAbstractButton* remove, QObject* parent = nullptr);
  // The scheme list and buttons of a side pane. writeCheck, when given, is asked before 添加,
  // 修改 and 删除 (they are writes: a picker refuses them to non-administrators). The 查询 page
  // shown refills the list and puts the focus into the quick search box.
  static SchemeListBox* OnSidePane(SearchOpener* opener, SidePane* side, QObject* parent,
                                   std::function<bool()> writeCheck = {});

  // FillSchemeListBox for the opener's kind (the 查询 page becoming current).
  void refill();

  // An entry chosen: its scheme fills the opener's list (RestoreApostrophes, the query
  // guard); the window's own list query stays as it was.
  void runChosenScheme();
  // 添加: the combined search window for a new scheme.
  void addScheme();
  // 修改: the combined search window with the chosen scheme loaded (the first when none is
  // chosen; nothing loaded when the box is empty).
  void modifyScheme();
  // 删除: asks, deletes the chosen scheme, takes its entry out and plays the deleted sound.
  void deleteScheme();

 signals:
  // After a chosen scheme filled the list; title is the scheme's (the customer list shows it).
  void schemeRun(const QString& title);

 private:
  SearchOpener* opener_;
  QPointer<QListWidget> box_;
};

}  // namespace sk::lists
