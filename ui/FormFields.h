#pragma once
// The fields of an editor laid out in a grid: a caption standing right in its cell before the
// box it names, and edit boxes named for their role.
#include <QString>

#include <initializer_list>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace sk::ui {

QLabel* FieldLabel(const QString& text, QWidget* parent);
// The box holds one line (ui/OneLineBox), of any length: its window limits it (a goods field by
// its rule).
QLineEdit* FieldBox(const char* name, QWidget* parent);
// maxLength keeps what is typed within its column (characters), refused naming field.
QLineEdit* FieldBox(const char* name, QWidget* parent, int maxLength, const QString& field);

// The heading over an editor's fields (标签2): large and bold.
QLabel* EditorHeading(QWidget* parent, const QString& text = {});
// 确定(F2) or 关闭(Esc) of an editor: Enter does not press it.
QPushButton* EditorButton(const char* name, const QString& caption, QWidget* parent);

// The grid of an editor's captions (columns 0 and 2) and fields (columns 1 and 3, at least
// firstWidth and 150 wide, sharing what is left).
QGridLayout* FieldGrid(int firstWidth = 150);
// An editor's frame: the heading (none: nullptr) over the grid, under it the check box at the
// left and the two buttons at the right; the window keeps the size they need.
void LayOutEditor(QWidget* window, QWidget* heading, QGridLayout* grid, QWidget* check, QWidget* confirm,
                  QWidget* cancel, int spacing = 10);
// Tab moves through the widgets in this order.
void SetTabOrder(std::initializer_list<QWidget*> order);

}  // namespace sk::ui
