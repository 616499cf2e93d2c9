#pragma once
// The installed font families, as the icon combo box makes its item fonts from them: built
// once (sorted by the bytes of their GBK names, so upper-case Latin comes before lower-case),
// kept while an icon combo box exists, freed with the last one.
#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QStringList>

namespace sk::ui {

// A font as the forms describe one. Equal when all seven fields are.
struct ItemFontSpec {
  int angle = 0;  // escapement in tenths of a degree (kept; drawn text is not turned)
  bool bold = false;
  bool italic = false;
  bool strikeOut = false;
  bool underline = false;
  int size = 0;  // points; 0 = the default size
  QString faceName;
  friend bool operator==(const ItemFontSpec&, const ItemFontSpec&) = default;
};

// One installed family.
struct FontRecord {
  QString faceName;
  QList<QFontDatabase::WritingSystem> writingSystems;
  bool fixedPitch = false;
};

// Fills the catalogue when it is empty (families supporting one of the writing systems of the
// filter; every family for an empty filter) and returns a copy of its names.
QStringList BuildFontCatalog(const QList<QFontDatabase::WritingSystem>& filter = {});
const QStringList& FontNames();
// Searches outward from the 1-based position start (0: from the first name on); fills record
// and returns true when face is in the catalogue, else leaves record alone.
bool FindFontRecord(int start, const QString& face, FontRecord& record);
void FreeFontCatalog();

// A font for a spec: the face when it is in the catalogue, else the Chinese face the program
// uses (Noto Sans CJK SC, when installed); pixel height = size × 96 / 72 (size 9 → 12 pixels,
// 0 → the default size); bold 700 or normal 400; italic, underline and strike-out as given.
QFont MakeItemFont(const ItemFontSpec& spec);
// The description of a widget's font, for comparing item fonts with it.
ItemFontSpec ItemFontSpecOf(const QFont& font);

}  // namespace sk::ui
