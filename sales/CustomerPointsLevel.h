#pragma once
// A member's points and level. Points are never stored as a balance: they are the points
// journal plus the member's purchase amounts (the view V_JFSJ). The level follows from the
// purchases alone, one level per started 100, and shows as up to five symbols.
#include <QString>

class QLabel;

namespace sk::sales {

struct PointsLevel {
  double points = 0;     // journal points plus purchase amounts
  double purchases = 0;  // purchase amounts alone
  long long level = 0;
  QString symbols;       // ● 125, 卍 25, ★ 5, ☆ 1 levels each, largest first, at most five

  // "☆☆☆[3·250]": the symbols, the level and the points.
  QString text() const;
};

// Level of a purchases total: whole hundreds, plus one for any remainder above 0.0000001.
long long PurchasesLevel(double purchases);
// The symbols of a level, cut to the first five as the label has room for.
QString LevelSymbols(long long level);
// Reads the member's points and purchases (by name, as sales lines and journal rows hold it).
PointsLevel ReadPointsLevel(const QString& customerName);

// The routine the till, the points windows and the customer pane call: the member's points;
// when label is given its text becomes PointsLevel::text().
double CustomerPointsLevel(const QString& customerName, QLabel* label = nullptr);

}  // namespace sk::sales
