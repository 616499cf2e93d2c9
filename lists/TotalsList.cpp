#include "lists/TotalsList.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "ui/ReportList.h"

#include <cmath>

namespace sk::lists {

QString totalsNumberText(double v) {
  if (v == 0) return QStringLiteral("0");  // no "-0"
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15);
}

void FillTotalsList(ui::ReportList* list, const QString& sql, const QVariantList& args) {
  if (!list) return;
  list->setCursor(Qt::WaitCursor);
  listHost().showBusyPicture(ListHost::DetailBusy, list);
  db::Recordset rs = app().DbConnection.guardedQuery(sql, args);
  ui::ReportRows rows = list->newRows();
  double sums[4] = {0, 0, 0, 0};
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
    QStringList texts{QString(), rs.text(0)};
    for (int i = 0; i < 4; ++i) {
      const double v = rs.number(i + 1);  // NULL and a missing field read as 0
      sums[i] += v;
      texts << totalsNumberText(v);
    }
    rows.add(texts);
  }
  rows.add(QStringList{});
  QStringList total{QString(), QStringLiteral("合计：")};
  for (double s : sums) total << totalsNumberText(s);
  rows.add(total);
  list->setRows(std::move(rows));
  AutoSizeColumns(list);
  list->unsetCursor();
  listHost().hideBusyPicture(ListHost::DetailBusy);
}

}  // namespace sk::lists
