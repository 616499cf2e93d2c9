#pragma once
// Reading a written PDF back with poppler's tools.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace sk::test {

// The number of pages pdfinfo counts; 0 when it reads none.
inline int pdfPages(const QString& path) {
  QProcess p;
  p.start("pdfinfo", {path});
  p.waitForFinished(60000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

}  // namespace sk::test
