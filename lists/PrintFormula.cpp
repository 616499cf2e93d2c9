/*
 * Helpers for computed print columns. One makes test text with references stubbed out. One puts a
 * row's cell numbers into a formula. One evaluates plain arithmetic with muParser after a
 * character check.
 */
#include "lists/PrintFormula.h"

#include "lists/PrintNumbers.h"

#include <muParser.h>

#include <cmath>

namespace sk::lists {

std::optional<QString> MakeFormulaTestText(const QString& formula) {
  QString f = formula;
  while (f.contains(QLatin1Char('['))) {
    const qsizetype a = f.indexOf(QLatin1Char('['));
    const qsizetype b = f.indexOf(QLatin1Char(']'));
    // An indexOf of -1 for "]" also counts as "before", so a "[" with no "]" ends the test.
    if (b < a) return std::nullopt;  // no "]", or one before the "["
    // Every occurrence of this same reference is replaced at once. For example, "[a]*[b]+[a]"
    // becomes " 5* 5+ 5".
    f.replace(f.mid(a, b - a + 1), QStringLiteral(" 5"));
  }
  return f;
}

std::optional<double> EvaluateArithmetic(const QString& expression) {
  // Only arithmetic reaches the parser: no names, so no functions, constants or variables.
  bool any = false;
  for (QChar ch : expression) {
    const char16_t u = ch.unicode();
    const bool allowed = (u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == '*' || u == '/' ||
                         u == '(' || u == ')' || u == ' ' || u == '\t' || u == 'e' || u == 'E';
    if (!allowed) return std::nullopt;
    // The any flag lets a blank-only text be rejected before it reaches the parser.
    if (u != ' ' && u != '\t') any = true;
  }
  if (!any) return std::nullopt;
  try {
    mu::Parser parser;
    parser.SetExpr(expression.toStdString());
    const double v = parser.Eval();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const mu::Parser::exception_type&) {
    return std::nullopt;
  }
}

std::optional<QString> SubstituteColumnValues(const QString& expression, const QStringList& titles,
                                              const QStringList& texts) {
  // One pass from the left: a value put in is never searched for references again.
  QString out;
  qsizetype i = 0;
  while (i < expression.size()) {
    bool replaced = false;
    if (expression[i] == QLatin1Char('[')) {
      // Titles are tried in list order, and the first "[title]" found at this position wins. For
      // example, with titles {"Qty","Price"} and texts {"3","1,200"}, "[Qty]*[Price]" becomes
      // "(3)*(1200)".
      for (qsizetype c = 0; c < titles.size(); ++c) {
        const QString ref = QLatin1Char('[') + titles[c] + QLatin1Char(']');
        if (!QStringView(expression).mid(i).startsWith(ref)) continue;
        // A title with no matching cell counts as empty text, which holds no number.
        const auto v = cellNumber(c < texts.size() ? texts[c] : QString());
        if (!v) return std::nullopt;
        // The brackets keep a negative value as one operand: "10-[x]" with x = -2 gives "10-(-2)".
        // Seventeen significant digits carry the double's full precision.
        out += QLatin1Char('(') + QString::number(*v, 'g', 17) + QLatin1Char(')');
        i += ref.size();
        replaced = true;
        break;
      }
    }
    // A "[" that starts no known reference is copied unchanged.
    if (!replaced) out += expression[i++];
  }
  return out;
}

}  // namespace sk::lists
