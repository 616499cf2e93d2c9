#pragma once
// Search as you type: under an edit box, the first 15 rows of a table whose chosen fields
// begin with the typed text.
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

constexpr int kSearchDropDownRows = 15;

// Geometry of the drop-down in its parent's coordinates; what is not given defaults to
// height 200, the box's width, the box's left, and the box's bottom − 1.
struct DropDownPlace {
  std::optional<int> height, width, left, top;
};

// The list the rows drop down in: hidden, two columns (ID and the field matched), no header.
ui::ReportList* MakeDropDownList(QWidget* parent, const QString& name);

// Just under a box that sits deeper inside the drop-down's parent (in a group or a strip), as
// wide as the box.
DropDownPlace PlaceUnder(const QLineEdit* box, const QWidget* parent);

// fields: column names separated by ","; table: the table's name. Empty text, no match or a
// name that is no plain identifier hides the list. The typed text is a bound value; its
// "%" and "_" still act as LIKE wildcards.
void SearchDropDown(QLineEdit* box, ui::ReportList* list, const QString& fields, const QString& table,
                    const DropDownPlace& place = {});

}  // namespace sk::lists
