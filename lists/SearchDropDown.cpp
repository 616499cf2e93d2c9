/*
 * Search as you type. MakeDropDownList makes the hidden two-column list once, and PlaceUnder or
 * PlaceBelow turn a box's position into a DropDownPlace. On each text, SearchDropDown first gives
 * the list the whole room it may take, then gets a statement and its bound values from
 * SearchDropDownSql and fills the list with the rows. Finally it shrinks the list with
 * FittedHeight so that only whole rows show. An empty text, a refused name or no match leaves the
 * list hidden.
 */
#include "lists/SearchDropDown.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/PrefixMatch.h"
#include "ui/ReportList.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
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
  // The fields are height, width, left, top and bottom, in that order. QRect::bottom() is top +
  // height − 1, so the + 1 is the first pixel under the box.
  return {std::nullopt, at.width(), at.left(), at.bottom() + 1, std::nullopt};
}

DropDownPlace PlaceBelow(const QLineEdit* box, const QWidget* above, const QWidget* parent) {
  const int left = box->mapTo(parent, QPoint(0, 0)).x();
  // This is the y of the bottom edge of `above` in the parent's coordinates, with a 2-pixel gap.
  const int top = above->mapTo(parent, QPoint(0, above->height())).y() + 2;
  return {std::nullopt, box->width(), left, top, std::nullopt};
}

namespace {

// As tall as the rows (a header and a horizontal scroll bar included), at most `most`: whole
// rows only.
int FittedHeight(ui::ReportList* list, int most) {
  const int edges = 2 * list->frameWidth();
  const int around = edges + (list->isHeaderHidden() ? 0 : list->header()->sizeHint().height());
  // The row height is at least 1, so the divisions below never divide by zero or by a negative
  // hint.
  const int rowHeight = qMax(1, list->sizeHintForRow(0));
  const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  const int rows = list->rowCount();
  const int contents = list->header()->length();
  // Always at least one row, even when `most` is smaller than the frame and header. Example: most
  // 200, around 2 and row height 20 give min(rows, 9).
  int shown = qMin(rows, qMax(1, (most - around) / rowHeight));
  // When not all rows fit, a vertical bar takes its width from the room the columns have.
  bool across = contents > list->width() - edges - (shown < rows ? bar : 0);
  if (across) {
    // The horizontal bar is needed, so the rows are fitted again without its height. `across` is
    // then tested again, because fewer rows can bring in the vertical bar. With bar 17: (200 − 2 −
    // 17) / 20 = 9 rows, height 2 + 180 + 17 = 199.
    shown = qMin(rows, qMax(1, (most - around - bar) / rowHeight));
    across = contents > list->width() - edges - (shown < rows ? bar : 0);
  }
  return around + shown * rowHeight + (across ? bar : 0);
}

}  // namespace

QString SearchDropDownSql(db::Connection& db, const QString& fields, const QString& table, const QString& text,
                          QVariantList& args) {
  // Table and field names go into the statement text itself, so any name that is not a plain
  // identifier gives no statement.
  if (!db::isSafeIdentifier(table)) return {};
  // Each field's "begins with" is shaped to its index (see PrefixMatch); the text is always a
  // bound value.
  QStringList terms;
  for (const QString& f : fields.split(',', Qt::SkipEmptyParts)) {
    const QString name = f.trimmed();
    if (!db::isSafeIdentifier(name)) return {};
    const QString term = beginsWithCondition(name, columnKind(db, table, name), text, args);
    // A field whose kind cannot begin with the text adds no term.
    if (!term.isEmpty()) terms << term;
  }
  if (terms.isEmpty()) return {};
  // The limit's value is bound last, after every term's values, which matches the order of the
  // placeholders.
  args << kSearchDropDownRows;
  return "select * from " + table + " where " + terms.join(" or ") + " limit ?";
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
  const int top = place.top.value_or(r.y() + r.height() - 1);
  const int bottom = place.bottom.value_or(list->parentWidget() ? list->parentWidget()->height() : top + 200);
  // Example: top 300 in a parent 420 high gives min(200, 120) = 120.
  const int most = qMin(place.height.value_or(200), bottom - top);
  // The list gets its full width and greatest height before filling, so column sizing and row
  // hints are measured at the size it keeps.
  list->setGeometry(place.left.value_or(r.x()), top, place.width.value_or(r.width()), most);
  list->raise();

  auto& db = app().DbConnection;
  QVariantList args;
  const QString sql = SearchDropDownSql(db, fields, table, text, args);
  db::Recordset rs;
  if (!sql.isEmpty()) rs = db.query(sql, args);
  // With no statement or no rows, the old rows are cleared as well as hidden.
  if (rs.RecordCount() < 1) {
    list->clearRows();
    list->hide();
    return;
  }
  // The table the rows came from is kept on the list as its "tag" property.
  list->setProperty("tag", table);
  list->ensureColumns(2);
  ui::ReportRows rows = list->newRows();
  // Each row takes the first two columns of the table's "select *" result.
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) rows.add({rs.text(0), rs.text(1)});
  list->setRows(std::move(rows));
  list->show();
  AutoSizeColumns(list);
  // FittedHeight runs after show and column sizing, because it reads the header's length and the
  // row height.
  list->resize(list->width(), FittedHeight(list, most));
  // Its scroll bars as the rows now need them, before anything is drawn or clicked.
  list->doItemsLayout();
}

}  // namespace sk::lists
