#pragma once
// Qt's PDF writer gives each embedded font a text map (ToUnicode) that it builds by looking the
// drawn glyphs up in the font's character map, basic plane only, lowest code point first. So a
// glyph that an ideograph shares with a radical reads back as the radical (长 as ⻓, 一 as ⼀),
// a glyph only a character beyond the basic plane reaches (😀) reads back as nothing, a space as
// a tab, a ligature as one presentation form. This writes every font's map anew: each glyph the
// file draws stands for the character that is drawn with it (the ordinary one where characters
// share a glyph; GlyphText), the box drawn for a character no font has stands for the replacement
// character U+FFFD. The glyphs Qt's map leaves out (characters beyond the basic plane, letters
// the font's substitutions replaced) are found in the installed font by their outlines in the
// embedded copy. The files the program writes get it through PdfFile.
#include <QByteArray>
#include <QStringList>

namespace sk::report {

// `families`: the font families the file was drawn with, looked at first for the faces it
// names. A file that is not laid out as Qt writes it is returned unchanged.
QByteArray fixPdfTextMap(const QByteArray& pdf, const QStringList& families);

}  // namespace sk::report
