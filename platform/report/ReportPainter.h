#pragma once
// Lays a filled template out on pages and paints them on a printer or PDF writer.
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

class QPagedPaintDevice;

namespace sk::report {

struct BandPlacement {
  const ReportBand* band = nullptr;
  int record = -1;  // the detail record it shows; -1 for the header and footer
  QPointF origin;   // millimetres from the paper's top-left corner
};

struct ReportPages {
  QSizeF paper;  // millimetres; roll paper gets the length of its content
  QList<QList<BandPlacement>> pages;
};

// Header on the first page, one detail band per posted record (a new page when one is full),
// footer after the last; on a label sheet one label per record, blank records skipping theirs,
// pages up to the last label that shows something.
ReportPages layOutReport(const ReportTemplate& report, const ReportData& data);

// Why the data cannot be printed with this template (a barcode that is no valid EAN-13), or empty.
QString contentProblem(const ReportTemplate& report, const ReportData& data);

// Sets the device's page to the paper, without margins (the template has its own).
void preparePage(QPagedPaintDevice& device, const QSizeF& paperMm);

// Paints every page; false when painting could not start on the device.
bool paintReport(QPagedPaintDevice& device, const ReportData& data, const ReportPages& pages);

// {FIELD}, {sum:FIELD} and {count} of a template text, for `record` (-1: outside the detail).
QString expandText(const QString& text, const ReportData& data, int record);

}  // namespace sk::report
