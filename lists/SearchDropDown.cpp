#include "lists/SearchDropDown.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/PrefixMatch.h"
#include "ui/ReportList.h"

#include <QLineEdit>
#include <QStringList>

namespace sk::lists {

ui::ReportList* MakeDropDownList(QWidget* parent, const QString& name) {
  auto* list = new ui::ReportList(parent);
  list->setObjectName(name);
  list->ensureColumns(2);
  list->setHeaderHidden(true);
  list->hide();
  return list;
}

DropDownPlace PlaceUnder(const QLineEdit* box, const QWidget* parent) {
  const QRect at(box->mapTo(parent, QPoint(0, 0)), box->size());
  return {std::nullopt, at.width(), at.left(), at.bottom() + 1};
}

void SearchDropDown(QLineEdit* box, ui::ReportList* list, const QString& fields, const QString& table,
                    const DropDownPlace& place) {
  if (!box || !list) return;
  const QString text = box->text();
  if (text.isEmpty()) {
    list->hide();
    return;
  }
  const QRect r = box->geometry();
  list->setGeometry(place.left.value_or(r.x()), place.top.value_or(r.y() + r.height() - 1),
                    place.width.value_or(r.width()), place.height.value_or(200));
  list->raise();

  // Each field's "begins with" is shaped to its index (see PrefixMatch), with the rows of
  // field LIKE text% exactly; the text is always a bound value.
  auto& db = app().DbConnection;
  QStringList terms;
  QVariantList args;
  bool safe = db::isSafeIdentifier(table);
  for (const QString& f : fields.split(',', Qt::SkipEmptyParts)) {
    const QString name = f.trimmed();
    safe = safe && db::isSafeIdentifier(name);
    if (!safe) break;
    const QString term = beginsWithCondition(name, columnKind(db, table, name), text, args);
    if (!term.isEmpty()) terms << term;
  }
  db::Recordset rs;
  if (safe && !terms.isEmpty()) {
    args << kSearchDropDownRows;
    rs = db.query("select * from " + table + " where " + terms.join(" or ") + " limit ?", args);
  }
  if (rs.RecordCount() < 1) {
    list->clearRows();
    list->hide();
    return;
  }
  list->setProperty("tag", table);
  list->ensureColumns(2);
  ui::ReportRows rows = list->newRows();
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) rows.add({rs.text(0), rs.text(1)});
  list->setRows(std::move(rows));
  list->show();
  AutoSizeColumns(list);
}

}  // namespace sk::lists
