/*
 * Forwards the search accessors to the ListPane: its list, its fields as the search columns, its
 * shown query, its pager and its row icon rule.
 */
#include "lists/PaneSearchOpener.h"

#include "lists/ListPane.h"

namespace sk::lists {

ui::ReportList* PaneSearchOpener::searchList() { return pane_->list(); }
QString PaneSearchOpener::searchColumns() const { return pane_->fields(); }
PagedQuery& PaneSearchOpener::searchQuery() { return pane_->shown(); }
PagerControls PaneSearchOpener::searchPager() { return pane_->pager(); }
std::optional<RowIconRule> PaneSearchOpener::searchRowIconRule() const { return pane_->rowIconRule(); }

}  // namespace sk::lists
