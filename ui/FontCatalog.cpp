/*
 * Keeps one process-wide catalogue of font families in two parallel lists, names and records, in
 * the same order, and turns item font descriptions into QFonts and back. BuildFontCatalog fills
 * the lists only while they are empty, so a later filter has no effect until FreeFontCatalog
 * empties them. FindFontRecord and MakeItemFont read the lists.
 */
#include "ui/FontCatalog.h"

#include "platform/text/Gbk.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace sk::ui {

namespace {

QStringList g_names;
QList<FontRecord> g_records;

const QString kChineseFace = QStringLiteral("Noto Sans CJK SC");

}  // namespace

QStringList BuildFontCatalog(const QList<QFontDatabase::WritingSystem>& filter) {
  // When no family passes the filter the lists stay empty, and the next call scans again.
  if (g_names.isEmpty()) {
    QList<FontRecord> records;
    for (const QString& family : QFontDatabase::families()) {
      FontRecord r{family, QFontDatabase::writingSystems(family), QFontDatabase::isFixedPitch(family)};
      const bool wanted = filter.isEmpty() || std::any_of(filter.begin(), filter.end(), [&](auto ws) {
                            return r.writingSystems.contains(ws);
                          });
      if (wanted) records << r;
    }
    std::vector<QByteArray> keys;
    for (const FontRecord& r : records) keys.push_back(text::toGbk(r.faceName));
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so families whose GBK bytes are equal keep the font database's order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    for (int i : order) {
      g_names << records[i].faceName;
      g_records << records[i];
    }
  }
  return g_names;
}

const QStringList& FontNames() { return g_names; }

bool FindFontRecord(int start, const QString& face, FontRecord& record) {
  const int n = int(g_names.size());
  // Enough steps to reach both ends: start 5 of 10 gives reach 5, visiting 6, 5, 7, 4, … 10, 1;
  // start 0 visits 1 to n.
  const int reach = std::max(start, n - start);
  for (int k = 1; k <= reach; ++k) {
    for (int pos : {start + k, start - k + 1}) {
      if (pos >= 1 && pos <= n && g_names[pos - 1] == face) {
        record = g_records[pos - 1];
        return true;
      }
    }
  }
  return false;
}

void FreeFontCatalog() {
  g_names.clear();
  g_records.clear();
}

QFont MakeItemFont(const ItemFontSpec& spec) {
  QFont font = QApplication::font();
  FontRecord record;
  if (FindFontRecord(0, spec.faceName, record)) {
    font.setFamilies({record.faceName});
  } else {
    FontRecord chinese;
    if (FindFontRecord(0, kChineseFace, chinese) || QFontDatabase::hasFamily(kChineseFace))
      font.setFamilies({kChineseFace});
  }
  // MulDiv rounds half away from zero.
  const int pixels = int(std::lround(std::abs(spec.size) * 96.0 / 72.0));
  // The size's magnitude is used, so -9 and 9 both give 12 pixels; 0 pixels leaves the application
  // font's size.
  if (pixels > 0) font.setPixelSize(pixels);
  font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setStrikeOut(spec.strikeOut);
  return font;
}

ItemFontSpec ItemFontSpecOf(const QFont& font) {
  ItemFontSpec s;
  s.bold = font.weight() >= QFont::DemiBold;
  s.italic = font.italic();
  s.strikeOut = font.strikeOut();
  s.underline = font.underline();
  // A pixel-sized font, as MakeItemFont makes, converts back: 12 pixels gives 9 points.
  s.size = font.pointSize() > 0 ? font.pointSize() : int(std::lround(font.pixelSize() * 72.0 / 96.0));
  s.faceName = font.family();
  return s;
}

}  // namespace sk::ui
