#pragma once
// 选择框1 "添加后关闭窗口" of the windows that add one record after another (the editors, the
// points windows): ticked unless [section] 添加后关闭 of the settings reads "假"; each click
// writes it there.
#include <QString>

class QCheckBox;
class QWidget;

namespace sk::lists {

// section: the window's caption in add mode.
QCheckBox* CloseAfterAddBox(QWidget* parent, const QString& section);

}  // namespace sk::lists
