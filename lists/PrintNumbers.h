#pragma once
// Numbers of the list printout: what a printed cell holds, and how sums and computed values are
// written.
#include <QString>
#include <optional>

namespace sk::lists {

// A cell text read as a number: the whole text, blanks around it and thousands separators
// allowed ("1,234.50"); nothing when it is no number.
std::optional<double> cellNumber(const QString& text);

// value with decimals digits (-3 to 3; a negative count rounds to tens, hundreds or
// thousands and shows no decimals), halves away from zero, with "," between thousands when
// asked.
QString formatPrintNumber(double value, int decimals, bool thousands);

}  // namespace sk::lists
