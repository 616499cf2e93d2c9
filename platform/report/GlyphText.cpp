#include "platform/report/GlyphText.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <memory>

namespace sk::report {

namespace {

constexpr qreal kEm = 1000;                 // the size glyphs are measured at
constexpr char32_t kLastScanned = 0x3FFFF;  // the planes with characters fonts draw

// ---- Characters

// QString::fromUcs4 drops U+FEFF as a byte order mark.
QString textOf(char32_t c) {
  if (!QChar::requiresSurrogates(c)) return QString(QChar(char16_t(c)));
  const QChar pair[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
  return QString(pair, 2);
}

// Characters never chosen over an ordinary one drawn with the same glyph: controls, private and
// unassigned code points, the radicals (drawn like their ideographs) and characters that are by
// definition another one (compatibility ideographs, the ohm sign).
bool isStandIn(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
      return true;
    default:
      break;
  }
  if (c >= 0x2E80 && c <= 0x2FDF) return true;  // CJK radicals supplement, Kangxi radicals
  if (QChar::decompositionTag(c) != QChar::Canonical) return false;
  const QString to = QChar::decomposition(c);
  return to.size() == 1 || (to.size() == 2 && to[0].isHighSurrogate());
}

// The characters in [first, last], once as text and once as code points.
struct Characters {
  QString text;
  QList<char32_t> codes;
  Characters(char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) {
      if (c == 0xD800) c = 0xE000;
      codes.append(c);
      text += textOf(c);
    }
  }
};

// For each glyph these characters reach that `taken` does not hold, the character it stands
// for: the first ordinary one, else the first.
QHash<quint32, char32_t> charactersOf(const QRawFont& font, const Characters& characters,
                                      const QHash<quint32, char32_t>& taken) {
  QList<quint32> glyphs = font.glyphIndexesForString(characters.text);
  if (glyphs.size() != characters.codes.size()) {  // one at a time, to keep each glyph with its character
    glyphs.clear();
    for (const char32_t c : characters.codes) glyphs.append(font.glyphIndexesForString(textOf(c)).value(0));
  }
  QHash<quint32, char32_t> found;
  QSet<quint32> standIns;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    const quint32 g = glyphs[i];
    if (g == 0 || taken.contains(g)) continue;
    const char32_t c = characters.codes[i];
    const bool standIn = isStandIn(c);
    if (found.contains(g) && (standIn || !standIns.contains(g))) continue;
    found.insert(g, c);
    if (standIn) standIns.insert(g);
    else standIns.remove(g);
  }
  return found;
}

// ---- Font tables

// Big-endian reads that give 0 outside the table.
struct Table {
  const QByteArray& data;
  quint16 u16(qint64 at) const {
    return at >= 0 && at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
  }
  quint32 u32(qint64 at) const {
    return at >= 0 && at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
  }
};

// The glyphs of an OpenType coverage table, in coverage order.
QList<quint32> coverage(const Table& t, qint64 at) {
  QList<quint32> glyphs;
  const int count = t.u16(at + 2);
  if (t.u16(at) == 1) {
    for (int i = 0; i < count; ++i) glyphs.append(t.u16(at + 4 + 2 * i));
  } else if (t.u16(at) == 2) {
    for (int r = 0; r < count; ++r) {
      const quint32 first = t.u16(at + 4 + 6 * r), last = t.u16(at + 6 + 6 * r);
      for (quint32 g = first; g <= last && glyphs.size() < 0x10000; ++g) glyphs.append(g);
    }
  }
  return glyphs;
}

// For each glyph the substitutions of a GSUB table put in, the glyphs it stands in for: one for
// a single or alternate substitution or the first of several, the components of a ligature.
// Substitutions only a feature asked for brings (vertical forms, alternates) are left out.
QHash<quint32, QList<quint32>> substitutions(const QByteArray& gsub) {
  QHash<quint32, QList<quint32>> madeFrom;
  const Table t{gsub};
  auto add = [&](quint32 glyph, const QList<quint32>& from) {
    if (glyph == 0 || from.isEmpty() || (from.size() == 1 && from[0] == glyph)) return;
    const auto known = madeFrom.constFind(glyph);
    if (known == madeFrom.constEnd() || (known->size() > 1 && from.size() == 1)) madeFrom.insert(glyph, from);
  };
  std::function<void(int, qint64)> subtable = [&](int type, qint64 at) {
    const int format = t.u16(at);
    if (type == 7) {  // extension: the subtable lies further off
      if (format == 1 && t.u16(at + 2) != 7) subtable(t.u16(at + 2), at + t.u32(at + 4));
      return;
    }
    if (type < 1 || type > 4) return;  // contextual substitutions apply lookups that are read on their own
    const QList<quint32> covered = coverage(t, at + t.u16(at + 2));
    const int count = t.u16(at + 4);
    switch (type) {
      case 1:  // single
        if (format == 1) {
          const auto delta = qint16(t.u16(at + 4));
          for (const quint32 g : covered) add(quint16(g + delta), {g});
        } else if (format == 2) {
          for (int i = 0; i < count && i < covered.size(); ++i) add(t.u16(at + 6 + 2 * i), {covered[i]});
        }
        break;
      case 2:  // multiple
      case 3:  // alternate
        for (int i = 0; i < count && i < covered.size(); ++i) {
          const qint64 set = at + t.u16(at + 6 + 2 * i);
          const int n = type == 2 ? qMin<int>(1, t.u16(set)) : t.u16(set);
          for (int k = 0; k < n; ++k) add(t.u16(set + 2 + 2 * k), {covered[i]});
        }
        break;
      case 4:  // ligature
        for (int i = 0; i < count && i < covered.size(); ++i) {
          const qint64 set = at + t.u16(at + 6 + 2 * i);
          for (int k = 0; k < t.u16(set); ++k) {
            const qint64 ligature = set + t.u16(set + 2 + 2 * k);
            QList<quint32> from{covered[i]};
            for (int c = 1; c < t.u16(ligature + 2); ++c) from.append(t.u16(ligature + 2 + 2 * c));
            add(t.u16(ligature), from);
          }
        }
        break;
    }
  };
  // The lookups of the features shaping applies to horizontal text by itself, and those no feature
  // names (applied from within other lookups); not those only a feature asked for names.
  static const QSet<QByteArray> applied{"ccmp", "locl", "rlig", "liga", "clig", "calt", "rclt", "init", "medi",
                                        "fina", "isol", "med2", "fin2", "fin3", "akhn", "rphf", "rkrf", "pref",
                                        "blwf", "abvf", "half", "pstf", "vatu", "cjct", "pres", "abvs", "blws",
                                        "psts", "haln", "nukt", "ljmo", "vjmo", "tjmo", "stch"};
  QSet<int> wanted, named;
  const qint64 features = t.u16(6);
  for (int i = 0; features != 0 && i < t.u16(features); ++i) {
    const qint64 record = features + 2 + 6 * i;
    const qint64 feature = features + t.u16(record + 4);
    const bool on = applied.contains(gsub.mid(record, 4));
    for (int k = 0; k < t.u16(feature + 2); ++k) {
      const int index = t.u16(feature + 4 + 2 * k);
      named.insert(index);
      if (on) wanted.insert(index);
    }
  }
  const qint64 list = t.u16(8);
  if (list == 0) return madeFrom;
  for (int i = 0; i < t.u16(list); ++i) {
    if (named.contains(i) && !wanted.contains(i)) continue;
    const qint64 lookup = list + t.u16(list + 2 + 2 * i);
    for (int s = 0; s < t.u16(lookup + 4); ++s) subtable(t.u16(lookup), lookup + t.u16(lookup + 6 + 2 * s));
  }
  return madeFrom;
}

// Each glyph's advance and where its outline starts on the left and ends at the top, in ems, as
// the font's horizontal and vertical metrics give them (NaN where they do not).
struct Edges {
  QList<qreal> advance, left, top;
};

Edges edgesOf(const QRawFont& font) {
  Edges edges;
  const QByteArray head = font.fontTable("head"), maxp = font.fontTable("maxp");
  const int unitsPerEm = Table{head}.u16(18), glyphs = Table{maxp}.u16(4);
  if (unitsPerEm == 0) return edges;
  // hmtx and vmtx: a pair (advance, bearing) for the first glyphs, a bearing alone for the rest.
  auto bearings = [&](const char* header, const char* metrics, QList<qreal>* advances) {
    const QByteArray h = font.fontTable(header), m = font.fontTable(metrics);
    const int pairs = Table{h}.u16(34);
    QList<qreal> out(glyphs, qQNaN());
    if (advances) *advances = out;
    if (pairs == 0 || m.size() < 4 * pairs + 2 * (glyphs - pairs)) return out;
    for (int g = 0; g < glyphs; ++g) {
      out[g] = qreal(qint16(Table{m}.u16(g < pairs ? 4 * g + 2 : 4 * pairs + 2 * (g - pairs)))) / unitsPerEm;
      if (advances) (*advances)[g] = qreal(Table{m}.u16(4 * qMin(g, pairs - 1))) / unitsPerEm;
    }
    return out;
  };
  edges.left = bearings("hhea", "hmtx", &edges.advance);
  edges.top = bearings("vhea", "vmtx", nullptr);
  // The top is the vertical origin less the top bearing; the origin from VORG, where the font has one.
  const QByteArray vorg = font.fontTable("VORG");
  const Table v{vorg};
  if (vorg.size() < 8) {
    edges.top.fill(qQNaN());
    return edges;
  }
  QList<qreal> origin(glyphs, qreal(qint16(v.u16(4))) / unitsPerEm);
  for (int i = 0; i < v.u16(6); ++i)
    if (const int g = v.u16(8 + 4 * i); g < glyphs) origin[g] = qreal(qint16(v.u16(10 + 4 * i))) / unitsPerEm;
  for (int g = 0; g < glyphs; ++g) edges.top[g] = origin[g] - edges.top[g];
  return edges;
}

struct Names {
  QString postscript, family, style;
};

Names namesIn(const QByteArray& table) {
  const Table t{table};
  QHash<int, QString> found;
  const int count = t.u16(2), strings = t.u16(4);
  for (int i = 0; i < count; ++i) {
    const qint64 r = 6 + 12 * i;
    const int platform = t.u16(r), language = t.u16(r + 4), id = t.u16(r + 6);
    if (id != 1 && id != 2 && id != 6 && id != 16 && id != 17) continue;
    const QByteArray raw = table.mid(strings + t.u16(r + 10), t.u16(r + 8));
    QString text;
    if (platform == 0 || (platform == 3 && language == 0x409)) {
      for (qsizetype k = 0; k + 1 < raw.size(); k += 2) text += QChar(char16_t((uchar(raw[k]) << 8) | uchar(raw[k + 1])));
    } else if (platform == 1 && language == 0) {
      text = QString::fromLatin1(raw);
    }
    if (!text.isEmpty() && (!found.contains(id) || platform == 3)) found.insert(id, text);
  }
  return {found.value(6), found.value(16, found.value(1)), found.value(17, found.value(2))};
}

// A PostScript name as written by Qt or the font, without a subset tag ("ABCDEF+") or blanks.
QString comparable(QString postscript) {
  if (postscript.size() > 7 && postscript[6] == '+') postscript.remove(0, 7);
  return postscript.remove(' ').remove('_');
}

// ---- Outlines

// The box of each closed line of an outline, in order: the same glyph drawn again (the copy's
// curves are redrawn and rounded) keeps its lines, in order, and each line's box.
QList<QRectF> contours(const QPainterPath& path) {
  QList<QRectF> boxes;
  QPainterPath contour;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (!contour.isEmpty()) boxes.append(contour.boundingRect());
      contour = QPainterPath(e);
    } else if (e.isLineTo()) {
      contour.lineTo(e);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      contour.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    }
  }
  if (!contour.isEmpty()) boxes.append(contour.boundingRect());
  return boxes;
}

// How far apart the lines of two outlines lie: the largest distance between the edges of their
// boxes; infinite when they have not the same number of lines.
qreal contourDistance(const QList<QRectF>& a, const QList<QRectF>& b) {
  if (a.size() != b.size()) return qInf();
  qreal far = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    far = std::max({far, qAbs(a[i].left() - b[i].left()), qAbs(a[i].top() - b[i].top()),
                    qAbs(a[i].right() - b[i].right()), qAbs(a[i].bottom() - b[i].bottom())});
  return far;
}

}  // namespace

GlyphText* GlyphText::face(const QByteArray& postscriptName, const QByteArray& nameTable, const QStringList& families) {
  static QHash<QString, QRawFont> seen;  // PostScript name → face
  static QHash<QString, std::shared_ptr<GlyphText>> faces;
  static bool allSeen = false;
  const QString wanted = comparable(QString::fromLatin1(postscriptName));
  if (wanted.isEmpty()) return nullptr;
  if (const auto known = faces.constFind(wanted); known != faces.constEnd()) return known->get();
  auto look = [&](const QRawFont& font) {
    if (!font.isValid()) return false;
    const QString name = comparable(namesIn(font.fontTable("name")).postscript);
    if (!name.isEmpty() && !seen.contains(name)) seen.insert(name, font);
    return name == wanted;
  };
  if (const Names own = namesIn(nameTable); !seen.contains(wanted) && !own.family.isEmpty()) {
    QFont font(own.family);
    if (!own.style.isEmpty()) font.setStyleName(own.style);
    look(QRawFont::fromFont(font));
  }
  for (qsizetype i = 0; i < families.size() && !seen.contains(wanted); ++i)
    for (const auto system : {QFontDatabase::Any, QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                              QFontDatabase::Japanese, QFontDatabase::Korean, QFontDatabase::Symbol})
      if (look(QRawFont::fromFont(QFont(families[i]), system))) break;
  if (!seen.contains(wanted) && !allSeen) {
    allSeen = true;
    for (const QString& family : QFontDatabase::families())
      for (const QString& style : QFontDatabase::styles(family)) {
        QFont font(family);
        font.setStyleName(style);
        look(QRawFont::fromFont(font));
      }
  }
  const auto font = seen.constFind(wanted);
  if (font == seen.constEnd()) return nullptr;
  return faces.insert(wanted, std::make_shared<GlyphText>(*font)).value().get();
}

GlyphText::GlyphText(const QRawFont& font) : font_(font) {
  static const Characters basic(0x20, 0xFFFF);
  font_.setPixelSize(kEm);
  basic_ = charactersOf(font_, basic, {});
  madeFrom_ = substitutions(font_.fontTable("GSUB"));
}

quint32 GlyphText::glyph(char32_t c) const {
  const QList<quint32> g = font_.glyphIndexesForString(textOf(c));
  return g.size() == 1 ? g[0] : 0;
}

QString GlyphText::text(quint32 glyph) { return text(glyph, 0); }

QString GlyphText::text(quint32 glyph, int depth) {
  if (glyph == 0 || depth > 4) return {};
  if (const char32_t c = basic_.value(glyph)) {
    // A ligature the character map names stands for the letters it joins.
    return c >= 0xFB00 && c <= 0xFB06 ? textOf(c).normalized(QString::NormalizationForm_KC) : textOf(c);
  }
  lookBeyond();
  if (const char32_t c = beyond_->value(glyph)) return textOf(c);
  QString joined;
  for (const quint32 from : madeFrom_.value(glyph)) {
    const QString part = text(from, depth + 1);
    if (part.isEmpty()) return {};
    joined += part;
  }
  return joined;
}

void GlyphText::lookBeyond() {
  if (beyond_) return;
  static const Characters planes(0x10000, kLastScanned);
  beyond_ = charactersOf(font_, planes, basic_);
  QSet<quint32> candidates;
  for (auto it = beyond_->cbegin(); it != beyond_->cend(); ++it) candidates.insert(it.key());
  for (auto it = madeFrom_.cbegin(); it != madeFrom_.cend(); ++it)
    if (!basic_.contains(it.key())) candidates.insert(it.key());
  candidates_ = candidates.values();
  std::sort(candidates_.begin(), candidates_.end());
  const Edges edges = edgesOf(font_);
  QList<quint32> unmeasured;
  for (const quint32 g : std::as_const(candidates_)) {
    if (g < quint32(edges.advance.size()) && !qIsNaN(edges.advance[g])) advances_.insert(g, edges.advance[g] * kEm);
    else unmeasured.append(g);
    if (g < quint32(edges.left.size()) && !qIsNaN(edges.left[g])) lefts_.insert(g, edges.left[g] * kEm);
    if (g < quint32(edges.top.size()) && !qIsNaN(edges.top[g])) tops_.insert(g, -edges.top[g] * kEm);
  }
  const QList<QPointF> widths = font_.advancesForGlyphIndexes(unmeasured);
  for (qsizetype i = 0; i < unmeasured.size() && i < widths.size(); ++i) advances_.insert(unmeasured[i], widths[i].x());
}

quint32 GlyphText::glyphLike(const QRawFont& copy, quint32 code) {
  QRawFont measured = copy;
  measured.setPixelSize(kEm);
  const QList<qreal> advances = edgesOf(copy).advance;
  if (code >= quint32(advances.size()) || qIsNaN(advances[code])) return 0;
  const qreal advance = advances[code] * kEm;
  const QPainterPath outline = measured.pathForGlyph(code);
  const QRectF box = outline.boundingRect();
  const QList<QRectF> lines = contours(outline);
  lookBeyond();
  // Measures of the same outline drawn again (its curves redrawn, rounded) stay this close.
  constexpr qreal kNear = kEm / 200;
  quint32 best = 0;
  qreal bestDistance = 2 * kNear;
  for (const quint32 g : std::as_const(candidates_)) {
    if (const auto width = advances_.constFind(g); width == advances_.constEnd() || qAbs(*width - advance) > kNear)
      continue;
    if (const auto left = lefts_.constFind(g); left != lefts_.constEnd() && qAbs(*left - box.left()) > kNear) continue;
    if (const auto top = tops_.constFind(g); top != tops_.constEnd() && qAbs(*top - box.top()) > kNear) continue;
    auto other = outlines_.constFind(g);
    if (other == outlines_.constEnd()) other = outlines_.insert(g, contours(font_.pathForGlyph(g)));
    const qreal distance = contourDistance(lines, *other);
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = g;
    }
  }
  return best;
}

}  // namespace sk::report
