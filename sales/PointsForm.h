#pragma once
// What the points windows share of their forms: controls placed at their form positions, the
// member picker, the owned-points boxes the program fills, and the 添加后关闭窗口 check box with
// its setting.
#include "lists/Picker.h"
#include "sales/PointsEntry.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sk::ui {
class ReportList;
}

namespace sk::sales {

QLabel* FormLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w = 78);
// The characters a form's box holds.
inline constexpr int FormBoxLength = 50;
// An edit box of one line and at most FormBoxLength characters, a refusal naming field (its
// caption); readOnly ones are filled by the program.
QLineEdit* FormBox(QWidget* parent, const QString& name, const QString& field, int x, int y, int w,
                   bool readOnly = false);
QPushButton* PickerButton(QWidget* parent, const QString& name, const QString& toolTip, int x, int y);
// 确定(F2) or 关闭(Esc) at the bottom of a dialog: not taking Enter of its own.
QPushButton* FormButton(QWidget* parent, const QString& name, const QString& caption, int x, int y);
// The search drop-down of the member and goods boxes: hidden, two columns, no header.
ui::ReportList* DropDownList(QWidget* parent, const QString& name);
// 选择框1 "添加后关闭窗口": ticked unless [section] 添加后关闭 reads "假"; each click writes it.
QCheckBox* CloseAfterAddBox(QWidget* parent, const QString& section, int x, int y);

// A points entry's save as its window shows it: a database error in its message box, a refusal
// as a balloon at refusedBox (focused, its text selected). True when the entry was saved.
bool PointsEntrySaved(QWidget* window, const PointsResult& result, QWidget* refusedBox);

// The customer list as the member picker of requester (its mark and box in request).
void OpenCustomerPicker(QWidget* requester, const lists::PickRequest& request);

}  // namespace sk::sales
