#pragma once
// Selects rows of a report list as ctrl-clicks would, without moving the current row.
// For the test programs that link the ui.
#include "ui/ReportList.h"

#include <QItemSelectionModel>
#include <QList>

namespace sk::test {

// Exactly `rows` selected afterwards.
inline void selectRows(ui::ReportList* list, const QList<int>& rows) {
  list->clearSelection();
  for (int r : rows)
    list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace sk::test
