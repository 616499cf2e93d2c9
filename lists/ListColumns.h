#pragma once
// List columns from [窗口设置]: the columns of a report-style list and the select field list
// of its query, the label rows of a record detail pane, and the fields the combined search
// offers. Every reader of [窗口设置] in the lists goes through ReadListColumnSpecs; the frame,
// which cannot use the lists, reads a refused value's caption from it itself (ListColumnCaption).
#include <QString>
#include <QtGlobal>
#include <vector>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// One row of [窗口设置].
struct ListColumnSpec {
  QString caption;     // 标题
  int width = 80;      // 列宽
  int align = 0;       // 对齐: 0 left, 1 right, 2 centre
  int imageIndex = -1; // 图片索引 (never applied)
  QString field;       // 字段名: a select expression, often with its alias ("KHSJ.XM as[姓名]")
  bool shown = false;  // 显示否: a column of the main list
  int position = 0;    // 位置
  bool detailShown = false;  // 显示否1: a row of the record detail pane
  int detailPosition = 0;    // 位置1
  int conditionKind = 1;     // 选择夹id: the combined search's condition page
  qint64 storedOrder = 0;    // rowid: breaks ties of equal positions

  // The field without its alias: "KHSJ.XM as[姓名]" → "KHSJ.XM".
  QString expression() const;
};

// Every row of listType in 位置 order (rows of equal position in their stored order).
std::vector<ListColumnSpec> ReadListColumnSpecs(int listType);

// Replaces the list's columns by the shown rows of listType (in 位置 order, ties in stored
// order) and returns their 字段名 joined by ","; empty when the type has no shown row. The
// window runs "select " + fields + " from ..." through PagedQuery (the guard checks them).
QString LoadListColumns(ui::ReportList* list, int listType);
// Replaces the pane's rows by the labels of listType's detail rows (column 1, 标题 + "："),
// then the three total rows of types 1, 2 and 3; returns their 字段名 joined by ",".
QString LoadDetailRows(ui::ReportList* detailList, int listType);

}  // namespace sk::lists
