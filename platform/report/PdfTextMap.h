#pragma once
// Qt's PDF writer builds each font's text map (ToUnicode) by looking its glyphs up in the font's
// character map, lowest code point first. CJK fonts draw a radical and its ideograph with one
// glyph, so 长, 门 and 金 would be copied (and searched, and read back) as the radicals ⻓, ⻔
// and ⾦. This puts the ideographs back, byte for byte in place, so the file stays valid. The
// files the program writes get it through PdfFile.
#include <QByteArray>
#include <QStringList>

namespace sk::report {

// `families`: the font families the report was drawn with, whose glyphs tell which
// ideograph a radical stands for.
QByteArray fixPdfTextMap(const QByteArray& pdf, const QStringList& families);

}  // namespace sk::report
