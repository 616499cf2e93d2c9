#pragma once
// Reads reports back the way a person or a scanner would: pdftotext and pdfinfo (poppler-utils),
// pdftoppm for pictures, zbarimg (zbar-tools) for barcodes.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QXmlStreamReader>

#include "platform/report/ReportData.h"
#include "tests/support/TempProgramDir.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace sk::test {

// The tool's standard output; an empty text when it did not run.
inline QString runTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(30000) || !p.waitForFinished(60000)) {
    ADD_FAILURE() << program.toStdString() << " did not run (scripts/setup installs it)";
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QString& pdf, int page = 0) {
  QStringList args{QStringLiteral("-layout")};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return runTool(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

struct PdfInfo {
  int pages = 0;
  QSizeF pageMm;
};

inline PdfInfo pdfInfo(const QString& pdf) {
  const QString out = runTool(QStringLiteral("pdfinfo"), {pdf});
  PdfInfo info;
  const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(out);
  if (size.hasMatch()) info.pageMm = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * 25.4 / 72;
  return info;
}

// One page of the PDF as a picture.
inline QImage renderPage(const QString& pdf, int page, int dpi, const QString& outBase) {
  runTool(QStringLiteral("pdftoppm"), {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                                       QString::number(page), "-singlefile", pdf, outBase});
  return QImage(outBase + ".png");
}

// What zbarimg reads in each picture, in the order given ("" where it finds nothing).
inline QStringList decodeBarcodes(const QStringList& pictures) {
  const QString xml = runTool(QStringLiteral("zbarimg"), QStringList{"--xml", "-q"} + pictures);
  QStringList found(pictures.size());
  QXmlStreamReader reader(xml);
  qsizetype index = -1;
  while (!reader.atEnd()) {
    reader.readNext();
    if (!reader.isStartElement()) continue;
    if (reader.name() == QLatin1String("source")) index = pictures.indexOf(reader.attributes().value("href").toString());
    else if (reader.name() == QLatin1String("data") && index >= 0 && index < found.size())
      found[index] += (found[index].isEmpty() ? "" : ",") + reader.readElementText();
  }
  return found;
}

// Pixels darker than light grey in a part of a picture.
inline int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 200) ++ink;
  return ink;
}

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// One posted record with the given fields.
inline void addRecord(report::ReportData& d, std::initializer_list<std::pair<const char*, QString>> fields) {
  d.append();
  for (const auto& [name, text] : fields) d.setField(QString::fromUtf8(name), text);
  d.post();
}

}  // namespace sk::test
