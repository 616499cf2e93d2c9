#pragma once
// A list window's side of the combined search and the saved schemes, for a window built on a
// ListPane: the searches fill the pane's list page by page through its shown query, and never
// touch the query it keeps for export and print.
//
//   opener_ = std::make_unique<PaneSearchOpener>(pane, this, 3, "SPSJ", side->schemeList());
//   schemes_ = new SchemeListBox(opener_.get(), side->schemeList(), add, modify, remove, this);
#include "lists/SearchOpener.h"

#include <QString>

namespace sk::lists {

class ListPane;

class PaneSearchOpener : public SearchOpener {
 public:
  // kind: SearchListKind (the list type); table: what the searches select from.
  PaneSearchOpener(ListPane* pane, QWidget* window, int kind, QString table, QListWidget* schemeBox)
      : pane_(pane), window_(window), kind_(kind), table_(std::move(table)), box_(schemeBox) {}

  QWidget* searchOpenerWindow() override { return window_; }
  int searchListKind() const override { return kind_; }
  ui::ReportList* searchList() override;
  QString searchColumns() const override;
  QString searchTable() const override { return table_; }
  PagedQuery& searchQuery() override;
  PagerControls searchPager() override;
  std::optional<RowIconRule> searchRowIconRule() const override;
  QListWidget* schemeListBox() override { return box_; }

 private:
  ListPane* pane_;
  QWidget* window_;
  int kind_;
  QString table_;
  QListWidget* box_;
};

}  // namespace sk::lists
