#pragma once
// The left pane of a list window: the tab control 高级选择夹1 with the pages 分类 (the tree,
// with a grouping combo 组合框1 above it where the window has one) and 查询 (the quick search
// 分组框1 and the saved schemes 分组框2 "高级查询": the list box 列表框1 and, in 外形框4, the
// buttons 添加按钮, 修改按钮 and 删除按钮). Inside the pages the controls fill the page's width.
#include "lists/QuickSearch.h"

#include <QObject>

class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace sk::lists {

class SidePane : public QObject {
  Q_OBJECT
 public:
  // tree (and grouping, when given) move onto page 分类; the quick search searches columns.
  // groupingLabel, when given, stands left of the grouping combo ("分类：").
  SidePane(QWidget* window, QWidget* tree, QStringList searchColumns, bool trimmedSearch = false,
           QComboBox* grouping = nullptr, const QuickSearchNames& names = {}, const QString& groupingLabel = {});

  QTabWidget* tabs() const { return tabs_; }
  QuickSearchBar* quickSearch() const { return quick_; }
  QGroupBox* schemeGroup() const { return schemeGroup_; }
  QListWidget* schemeList() const { return schemeList_; }
  QPushButton* addSchemeButton() const { return add_; }
  QPushButton* modifySchemeButton() const { return modify_; }
  QPushButton* deleteSchemeButton() const { return delete_; }

 signals:
  // The pane switched to 查询 (the window fills its scheme list then).
  void searchPageShown();

 private:
  QTabWidget* tabs_ = nullptr;
  QuickSearchBar* quick_ = nullptr;
  QGroupBox* schemeGroup_ = nullptr;
  QListWidget* schemeList_ = nullptr;
  QFrame* buttons_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* modify_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace sk::lists
