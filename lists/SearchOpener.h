#pragma once
// What a list window gives the combined search and the saved-scheme routines: the list a
// search fills, the query behind it, and its scheme list box. The goods, customer, sales and
// warehouse windows implement it; SchemeListBox and CombinedSearchWindow use it.
//
// The list's PagedQuery is the list's paging state (its "recordset"): a search resets it to
// "select " + searchColumns() + " FROM " + searchTable() + " where (" + condition + ")" and
// shows page 1, so the pager then pages through the search result. A search never becomes
// the window's own list query: a window keeps the text of its list query (for export, print
// and refresh) apart from this PagedQuery and leaves it unchanged when a search runs.
#include "lists/PagedList.h"
#include "lists/PagedQuery.h"

#include <QString>
#include <optional>

class QListWidget;
class QWidget;

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

class SearchOpener {
 public:
  virtual ~SearchOpener() = default;

  // The list window itself: an open search window forgets an opener that has been closed.
  virtual QWidget* searchOpenerWindow() = 0;
  // SearchListKind, equal to the list's ListType and to ZSX.LB: 2 customers, 3 goods,
  // 4 sales lines, 11, 12, 13 the warehouse window's current tab (read when the search
  // window opens and whenever the window's scheme list is filled).
  virtual int searchListKind() const = 0;

  // The list a search fills (超级列表框1) and what fills it.
  virtual ui::ReportList* searchList() = 0;
  virtual QString searchColumns() const = 0;  // the list's select field list (LoadListColumns)
  virtual QString searchTable() const = 0;    // KHSJ, SPSJ, XSSJ, V_KCSJ_XX, CKSJ or PDSJ
  virtual PagedQuery& searchQuery() = 0;
  virtual PagerControls searchPager() = 0;
  // The row icon rule of the list (customers: 性别 = 女), none by default.
  virtual std::optional<RowIconRule> searchRowIconRule() const { return std::nullopt; }

  // The scheme list box (列表框1): one entry per scheme, text ZSX.BT, Qt::UserRole ZSX.ID.
  virtual QListWidget* schemeListBox() = 0;
  // Called after the search window saved or deleted a scheme of the customer, goods or
  // sales list; the default refills schemeListBox() with FillSchemeListBox.
  virtual void refreshSchemeList();
};

}  // namespace sk::lists
