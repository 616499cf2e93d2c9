#pragma once
// Search as you type: under an edit box, the first 15 rows of a table whose chosen fields
// begin with the typed text.
#include <QString>
#include <QVariantList>
#include <optional>

class QLineEdit;
class QWidget;

namespace sk::db {
class Connection;
}

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

constexpr int kSearchDropDownRows = 15;

// Geometry of the drop-down in its parent's coordinates; what is not given defaults to
// height 200, the box's width, the box's left, and the box's bottom − 1. The list is as tall
// as its rows, at most height, and ends above bottom (default: its parent's bottom edge), so
// that every row it shows is whole.
struct DropDownPlace {
  std::optional<int> height, width, left, top, bottom;
};

// The list the rows drop down in: hidden, two columns (ID and the field matched), no header.
ui::ReportList* MakeDropDownList(QWidget* parent, const QString& name);

// Just under a box that sits deeper inside the drop-down's parent (in a group or a strip), as
// wide as the box.
DropDownPlace PlaceUnder(const QLineEdit* box, const QWidget* parent);
// Under the whole of `above` (the group that holds the box and the boxes after it), at the
// box's left: the list covers none of the boxes the operator goes on to.
DropDownPlace PlaceBelow(const QLineEdit* box, const QWidget* above, const QWidget* parent);

// The drop-down's statement for text: the rows of table whose fields (separated by ",") begin
// with it, at most kSearchDropDownRows; its values are appended to args. Empty when a name is no
// plain identifier or no field can begin with the text.
QString SearchDropDownSql(db::Connection& db, const QString& fields, const QString& table, const QString& text,
                          QVariantList& args);

// fields: column names separated by ","; table: the table's name. Empty text, no match or a
// name that is no plain identifier hides the list. The typed text is a bound value, searched
// for as it stands ("%" and "_" are no wildcards).
void SearchDropDown(QLineEdit* box, ui::ReportList* list, const QString& fields, const QString& table,
                    const DropDownPlace& place = {});

}  // namespace sk::lists
