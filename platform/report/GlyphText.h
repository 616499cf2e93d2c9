#pragma once
// What each glyph of an installed font face stands for, for putting a PDF's text map right
// (PdfTextMap): the character the face's character map gives it (an ordinary one where several
// share the glyph: 长 rather than the radical ⻓ drawn alike, a space rather than a tab), else
// the characters the face's substitutions make it from (a ligature, a form of a letter chosen by
// its neighbours). And which of the face's glyphs an embedded copy of a glyph was made from,
// told by its outline.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::report {

class GlyphText {
 public:
  // The installed face with this PostScript name: looked for first by the names in `nameTable`
  // (an embedded copy's 'name' table), then among the families given, then among all. Null
  // when none has it. Faces are kept for the program's life.
  static GlyphText* face(const QByteArray& postscriptName, const QByteArray& nameTable, const QStringList& families);

  explicit GlyphText(const QRawFont& font);

  quint32 glyph(char32_t c) const;  // 0 when the face has none for it
  QString text(quint32 glyph);      // empty when nothing is known
  // The face's glyph that glyph `code` of `copy` was made from, among those no character of the
  // basic plane reaches (the ones a PDF's text map from Qt leaves out); 0 when none matches.
  quint32 glyphLike(const QRawFont& copy, quint32 code);

 private:
  QString text(quint32 glyph, int depth);
  void lookBeyond();

  QRawFont font_;                                       // measured at 1000 pixels
  QHash<quint32, char32_t> basic_;                      // glyph → basic-plane character
  std::optional<QHash<quint32, char32_t>> beyond_;      // glyph → character beyond it, looked at when needed
  QHash<quint32, QList<quint32>> madeFrom_;             // glyph → the glyphs substitutions make it from
  QList<quint32> candidates_;                           // glyphs beyond or substituted, none of basic_
  QHash<quint32, qreal> advances_;                      // of the candidates
  QHash<quint32, qreal> lefts_, tops_;                  // their left and top edges, as the font's metrics give them
  QHash<quint32, QList<QRectF>> outlines_;              // of the candidates, the boxes of their lines, when first needed
};

}  // namespace sk::report
