/*
 * Holds a query's rows in memory behind a cursor that Move keeps within 0..RecordCount; paging and
 * every typed getter go through at(), which returns an empty QVariant outside the rows or fields.
 */
#include "platform/db/Recordset.h"

#include "platform/text/NumberText.h"

namespace sk::db {

Recordset::Recordset(QStringList fields, std::vector<QVariantList> rows)
    : fields_(std::move(fields)), rows_(std::move(rows)), valid_(true) {}

int Recordset::fieldIndex(const QString& name) const {
  // A linear scan where the first match wins, so duplicate column names resolve to the earliest.
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Ceiling division: 25 rows at 10 per page give 3 pages, and no rows give 0.
int Recordset::PageCount() const { return (RecordCount() + pageSize_ - 1) / pageSize_; }

// Position 25 with page size 10 is page 3; an empty set reports page 0.
int Recordset::AbsolutePage() const { return RecordCount() == 0 ? 0 : pos_ / pageSize_ + 1; }

void Recordset::setAbsolutePage(int page) {
  if (page < 1) page = 1;
  // Move clamps, so a page past the end leaves the cursor at RecordCount, where atEnd is true.
  Move((page - 1) * pageSize_);
}

QVariant Recordset::at(int row, int field) const {
  if (row < 0 || row >= RecordCount() || field < 0 || field >= fieldCount()) return {};
  return rows_[size_t(row)][field];
}

QVariant Recordset::value(int field) const { return at(pos_, field); }
QVariant Recordset::value(const QString& field) const { return at(pos_, fieldIndex(field)); }

QString realText(double d) { return values::NumberText(d); }

static QString asText(const QVariant& v) {
  if (v.isNull()) return {};
  // Doubles take realText's list form; other types use QVariant's own text.
  if (v.typeId() == QMetaType::Double) return realText(v.toDouble());
  return v.toString();
}

QString Recordset::text(int field) const { return asText(value(field)); }
QString Recordset::textAt(int row, int field) const { return asText(at(row, field)); }
QString Recordset::text(const QString& field) const { return asText(value(field)); }
double Recordset::number(int field) const { return value(field).toDouble(); }
double Recordset::number(const QString& field) const { return value(field).toDouble(); }
long long Recordset::integer(int field) const { return value(field).toLongLong(); }
long long Recordset::integer(const QString& field) const { return value(field).toLongLong(); }

QVariant Recordset::scalar(const QVariant& fallback) const {
  const QVariant v = at(0, 0);
  return v.isNull() ? fallback : v;
}

}  // namespace sk::db
