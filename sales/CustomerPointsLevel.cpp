/*
 * Computes a member's points, level and level symbols from the sums in V_JFSJ, matched by name.
 * ReadPointsLevel runs the query, derives the level from the purchases total and the symbols from
 * the level. CustomerPointsLevel wraps it for callers that want only the points, optionally
 * writing the formatted text into a label.
 */
#include "sales/CustomerPointsLevel.h"

#include "frame/App.h"
#include "sales/TicketNumbers.h"

#include <QLabel>
#include <cmath>

namespace sk::sales {

namespace {
constexpr int kShownSymbols = 5;  // ten GBK bytes
}

QString PointsLevel::text() const {
  return symbols + QLatin1Char('[') + QString::number(level) + QStringLiteral("·") + PlainNumberText(points) +
         QLatin1Char(']');
}

long long PurchasesLevel(double purchases) {
  if (!std::isfinite(purchases)) return 0;
  // Worked: 250 gives 2 hundreds with remainder 50, so level 3; 300 gives 3 with remainder 0, so
  // level 3; -50 gives 0 and a negative remainder, so level 0.
  const double hundreds = std::trunc(purchases / 100);
  const double remainder = std::fmod(purchases, 100);
  return static_cast<long long>(hundreds) + (remainder > 0.0000001 ? 1 : 0);
}

QString LevelSymbols(long long level) {
  struct Symbol {
    QChar glyph;
    long long worth;
  };
  static const Symbol kSymbols[] = {{QChar(0x25CF), 125}, {QChar(0x534D), 25}, {QChar(0x2605), 5}, {QChar(0x2606), 1}};
  QString s;
  long long rest = level;
  // Greedy from the largest worth down. Level 31 gives one 25, one 5 and one 1, so three symbols;
  // level 3 gives three of the last. Level 0 or below gives an empty text.
  for (const Symbol& sym : kSymbols) {
    if (rest <= 0) break;
    // Counted, never spelled out in full: a level in the millions must not build a long text.
    const long long n = rest / sym.worth;
    rest %= sym.worth;
    for (long long i = 0; i < n && s.size() < kShownSymbols; ++i) s += sym.glyph;
  }
  return s;
}

PointsLevel ReadPointsLevel(const QString& customerName) {
  PointsLevel p;
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select sum(JF),sum(JE) from V_JFSJ where MC=?"), {customerName});
  // When the query returns no row both totals stay 0, giving level 0 and no symbols.
  if (r.RecordCount() > 0) {
    p.points = r.number(0);
    p.purchases = r.number(1);
  }
  p.level = PurchasesLevel(p.purchases);
  p.symbols = LevelSymbols(p.level);
  return p;
}

double CustomerPointsLevel(const QString& customerName, QLabel* label) {
  const PointsLevel p = ReadPointsLevel(customerName);
  if (label) label->setText(p.text());
  return p.points;
}

}  // namespace sk::sales
