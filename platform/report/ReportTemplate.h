#pragma once
// A report template: paper, bands and their items, read from our JSON template format
// (described in the README). All lengths are millimetres, font sizes points.
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::report {

struct ReportFont {
  QString family;
  double size = 9;
  bool bold = false;
};

struct ReportItem {
  enum class Kind { Text, Line, Barcode };
  Kind kind = Kind::Text;
  QRectF rect;         // within the band; a line runs from the top-left to the bottom-right corner
  QString name;        // text: the box's name, whose text the program may set
  QString text;        // text: shown as written, with {FIELD}, {sum:FIELD} and {count} filled in
  QString field;       // barcode: the record field holding the 13 digits
  ReportFont font;
  Qt::Alignment align = Qt::AlignLeft;
  bool wrap = false;   // text: break into lines (else one line; see TextFit for one too long)
  bool digits = true;  // barcode: print the digits under the bars
  double lineWidth = 0.2;
  bool dashed = false;
};

struct ReportBand {
  double height = 0;
  QList<ReportItem> items;
  bool isEmpty() const { return items.isEmpty() && height <= 0; }
};

// Labels on a sheet: the detail band is one label; records fill the labels row by row.
struct LabelGrid {
  int columns = 1;
  int rows = 1;
  QSizeF size;
  double gapX = 0;
  double gapY = 0;
  int perPage() const { return columns * rows; }
  // Top-left corner of label `slot` (0-based, on its page), from the paper's corner.
  QPointF origin(int slot, const QMarginsF& margins) const;
};

struct ReportTemplate {
  QString title;
  QSizeF paper;  // height 0: roll paper, each print one page as long as its content
  QMarginsF margins;
  ReportBand header;
  ReportBand detail;
  ReportBand footer;
  std::optional<LabelGrid> labels;

  bool rollPaper() const { return paper.height() <= 0; }
  // The font families the template draws with.
  QStringList fontFamilies() const;
  // Names of the text boxes the program may set.
  QStringList boxNames() const;

  // Reads a template from JSON; on failure returns nothing and says why in *error.
  static std::optional<ReportTemplate> parse(const QByteArray& json, QString* error);
  // Reads `relativePath` (such as "BB/XSD.grf") from the program directory when that file
  // exists, else the built-in template of the same name. *error names the file that failed.
  static std::optional<ReportTemplate> load(const QString& relativePath, QString* error);
  // Reads exactly this file.
  static std::optional<ReportTemplate> loadFile(const QString& path, QString* error);
};

}  // namespace sk::report
