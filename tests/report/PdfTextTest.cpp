// The text layer of every PDF file the program writes: each character printed reads back as
// printed, whatever the font drew it with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include "platform/report/PdfFile.h"
#include "platform/report/PdfTextMap.h"
#include "tests/report/ReportFixture.h"

using sk::test::TempProgramDir;

namespace {

struct Reading {
  QString text, complaints;
};

// pdftotext's text and what it says about the file's structure on its error output.
Reading readBack(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return {QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QString::fromUtf8(p.readAllStandardError())};
}

// Every entry of the file's cross-reference table points at its object, and startxref at the table.
bool tableRight(const QByteArray& pdf) {
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  bool ok = false;
  const qint64 xref = pdf.mid(startxref + 9).trimmed().split('\n').value(0).toLongLong(&ok);
  if (!ok || !pdf.mid(xref).startsWith("xref")) return false;
  const QList<QByteArray> lines = pdf.mid(xref, startxref - xref).split('\n');
  const int count = lines.value(1).split(' ').value(1).toInt();
  for (int i = 0; i < count; ++i) {
    const QList<QByteArray> entry = lines.value(2 + i).trimmed().split(' ');
    if (entry.value(2) == "n" && !pdf.mid(entry[0].toLongLong()).startsWith(QByteArray::number(i) + " 0 obj"))
      return false;
  }
  return count > 0;
}

TEST(PdfText, EveryCharacterPrintedReadsBackAsPrinted) {
  TempProgramDir dir;
  const QString sans = QApplication::font().family();
  const QString serif = QStringLiteral("Noto Serif CJK SC");  // what the report templates' 宋体 prints with
  const struct {
    QString family;
    const char* printed;
    const char* read;  // nullptr: as printed
  } cases[] = {
      {sans, "今天进了一箱长袖衬衫，金士来送货", nullptr},  // ideographs drawn like radicals
      // Beyond the basic plane; 𠀀 is in no installed font: its box reads back as the replacement
      // character; ⺀ is a radical of its own.
      {sans, "一长门金士 龘 𠀀 ⺀ 😀 门金", "一长门金士 龘 \uFFFD ⺀ 😀 门金"},
      {sans, "一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹", nullptr},  // a run of ten and more consecutive glyphs
      {sans, "coffee office 😀😁😂", nullptr},                      // ligatures; glyphs alike beyond the basic plane
      {serif, "XL1 牛仔裤2条 金", nullptr},                            // digits the font draws otherwise among letters
      {serif, "𠮷野家 𩸽", nullptr},                                   // a CJK font's own characters beyond the basic plane
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString printed = QString::fromUtf8(c.printed);
    const QString path = dir.file(QStringLiteral("text%1.pdf").arg(++n));
    ASSERT_TRUE(sk::report::writePdfFile(path, QStringLiteral("文字"), {c.family}, [&](QPdfWriter& writer) {
      QPainter painter(&writer);
      QFont font(c.family);
      font.setPointSize(12);
      painter.setFont(font);
      painter.drawText(QPointF(300, 600), printed);
      return true;
    })) << c.printed;
    const Reading reading = readBack(path);
    EXPECT_EQ(reading.text, c.read ? QString::fromUtf8(c.read) : printed) << c.printed;
    EXPECT_EQ(reading.complaints, QString()) << c.printed;
    const QByteArray written = sk::test::readAll(path);
    EXPECT_TRUE(tableRight(written)) << c.printed;
    EXPECT_EQ(sk::report::fixPdfTextMap(written, {c.family}), written) << c.printed;  // put right once for all
  }
}

}  // namespace
