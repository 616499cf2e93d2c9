// A printed text in a box too small for it: numbers smaller, then in lines; never cut.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/report/TextFit.h"

using sk::report::fitText;
using sk::report::FittedText;

namespace {

QFont pixelFont(int size) {
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPixelSize(size);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double fontSize(const FittedText& f) { return f.font.pixelSize(); }

// What the fitted text takes when drawn as fitted.
QSizeF drawn(const FittedText& f, double width) {
  return QFontMetricsF(f.font).boundingRect(QRectF(0, 0, width, 1e6), f.flags, f.text).size();
}

TEST(TextFit, NumbersShrinkThenBreakAndOnlyTextsWithoutDigitsAreShortened) {
  const QSizeF row(84, 45);  // a cell of 100 less its padding, 1.5 × the font size high
  const struct {
    const char* name;
    QString text;
    int font;
    bool wrap;
    bool smaller;  // drawn below its font size
    bool lines;    // broken into more than one line
    bool shortened;
  } cases[] = {
      {"a number that fits", "25.00", 30, false, false, false, false},
      {"a number too wide", "1250.00", 30, false, true, false, false},
      {"a number too wide at the smallest size", "1234567890123.00", 30, false, true, true, false},
      {"a font below the minimum keeps its size", "1234567890123.00", 15, false, false, true, false},
      {"a text with a number in it", "合计 1250.00", 30, false, true, true, false},
      {"a short text without digits", "数量单位", 30, false, true, false, false},
      {"a long text without digits", "男士休闲长袖衬衫", 30, false, false, false, true},
      {"a box that wraps grows rather than cut", "备注：本表仅供店内核对使用，请勿外传", 30, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedText fit = fitText(c.text, pixelFont(c.font), row, Qt::AlignHCenter | Qt::AlignVCenter, c.wrap, 20);
    EXPECT_EQ(c.shortened, fit.text != c.text) << fit.text.toStdString();
    if (c.shortened) {
      EXPECT_TRUE(fit.text.endsWith(QChar(0x2026))) << fit.text.toStdString();
      EXPECT_EQ(fontSize(fit), c.font);
    }
    EXPECT_EQ(c.smaller, fontSize(fit) < c.font) << fontSize(fit);
    EXPECT_GE(fontSize(fit), std::min(20, c.font));
    const QSizeF size = drawn(fit, row.width());
    EXPECT_LE(size.width(), row.width() + 0.01);
    EXPECT_NEAR(size.height(), fit.size.height(), 0.01);
    // One line is about 1.45 × the font size high.
    EXPECT_EQ(c.lines, size.height() > 1.8 * fontSize(fit)) << size.height();
  }
}

TEST(TextFit, PointSizedFontsShrinkInPointsToTheMinimum) {
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  f.setPointSizeF(9);
  const FittedText fit = fitText("19753086.42", f, QSizeF(40, 20), Qt::AlignRight, false, 6);
  EXPECT_EQ(fit.text, "19753086.42");
  EXPECT_LT(fit.font.pointSizeF(), 9);
  EXPECT_GE(fit.font.pointSizeF(), 6);
  EXPECT_LE(fit.size.width(), 40.01);
}

}  // namespace
