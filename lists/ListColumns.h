#pragma once
// List columns from [窗口设置]: the columns of a report-style list and the select field list
// of its query, and the label rows of a record detail pane.
#include <QString>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// Replaces the list's columns by the shown rows of listType (in 位置 order, ties in stored
// order) and returns their 字段名 joined by ","; empty when the type has no shown row. The
// window runs "select " + fields + " from ..." through PagedQuery (the guard checks them).
QString LoadListColumns(ui::ReportList* list, int listType);
// Replaces the pane's rows by the labels of listType's detail rows (column 1, 标题 + "："),
// then the three total rows of types 1, 2 and 3; returns their 字段名 joined by ",".
QString LoadDetailRows(ui::ReportList* detailList, int listType);

}  // namespace sk::lists
