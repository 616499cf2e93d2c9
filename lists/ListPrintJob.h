#pragma once
// The option set of one list printout, as the settings window hands it to the build.
#include <QList>
#include <QString>
#include <QStringList>

namespace sk::lists {

// Colour choice of a printout. Colours are Windows colour values; those a mode does not use are 0.
struct PrintColourScheme {
  int mode = 0;     // 0 none, 1 the built-in pair, 2 rows, 3 columns
  int colour1 = 0;  // the column-title row (and the totals row)
  int colour2 = 0;  // data rows (mode 1), odd rows (2) or odd columns (3)
  int colour3 = 0;  // even rows (2) or even columns (3)
  bool operator==(const PrintColourScheme&) const = default;
};

// A computed print column: its title and its formula over [column title] references.
struct CustomColumn {
  QString name;
  QString formula;
  bool operator==(const CustomColumn&) const = default;
};

struct TitleFont {
  QString face = QStringLiteral("宋体");
  int colour = 0;
  bool bold = true;
  double size = 15 * 3.3;  // table length unit
};

enum class TotalsMode { None, Count, Statistics };  // "零", "一", "二"

struct ListPrintJob {
  QString title;
  TitleFont titleFont;
  QStringList headerParts;  // 0 to 3
  QStringList footerParts;  // 0 to 3
  QList<int> chosenColumns;  // 0-based list columns, in list order
  bool rowNumbers = false;
  int rowsPerPage = 0;  // 0: automatic
  int lineStyle = 1;    // 1 to 4, 0 none
  int paper = 0;        // 0 to 8
  int orientation = 0;  // 0 portrait, 1 landscape
  int bodyFontSize = 30;
  TotalsMode totals = TotalsMode::None;
  QStringList statisticsColumns;  // titles, for TotalsMode::Statistics
  int statisticsDecimals = 2;
  bool statisticsThousands = false;
  int computedDecimals = 2;
  bool computedThousands = false;
  int pageNumberPosition = 6;  // 0 none, 1-3 top left/centre/right, 4-6 bottom
  PrintColourScheme colours;
  QString remark;
  QList<CustomColumn> computedColumns;
  bool centre = true;
};

}  // namespace sk::lists
