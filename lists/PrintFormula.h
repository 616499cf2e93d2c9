#pragma once
// Formulas of the computed print columns: arithmetic over [column title] references.
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::lists {

// The formula with every reference replaced by " 5", for testing it; nothing when its
// brackets do not pair up (a "[" without a "]" after it, or a "]" before the first "[").
std::optional<QString> MakeFormulaTestText(const QString& formula);

// The value of an arithmetic expression: numbers, + - * /, parentheses and blanks only.
// Nothing when it is anything else, malformed, or not finite (a division by zero).
std::optional<double> EvaluateArithmetic(const QString& expression);

// The expression with every "[title]" of the given columns replaced by that column's value
// in one row, as a number; nothing when a referenced cell holds no number. References to
// other titles stay, so the expression then fails to evaluate.
std::optional<QString> SubstituteColumnValues(const QString& expression, const QStringList& titles,
                                              const QStringList& texts);

}  // namespace sk::lists
