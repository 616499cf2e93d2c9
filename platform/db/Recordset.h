#pragma once
// Rows of one query, read fully into memory: no statement stays live, so closing the
// connection never trips over a forgotten cursor. NULL reads as "" or 0.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace sk::db {

class Recordset {
 public:
  Recordset() = default;
  Recordset(QStringList fields, std::vector<QVariantList> rows);

  // False when the query failed (the connection's lastError() says why).
  bool isValid() const { return valid_; }
  void setValid(bool v) { valid_ = v; }

  int RecordCount() const { return int(rows_.size()); }
  int fieldCount() const { return int(fields_.size()); }
  const QStringList& fieldNames() const& { return fields_; }
  QStringList fieldNames() && { return std::move(fields_); }
  int fieldIndex(const QString& name) const;  // -1 when missing; case-insensitive

  // Cursor.
  bool atEnd() const { return pos_ >= RecordCount(); }
  void MoveFirst() { pos_ = 0; }
  void MoveNext() { if (pos_ < RecordCount()) ++pos_; }
  void Move(int row) { pos_ = row < 0 ? 0 : (row > RecordCount() ? RecordCount() : row); }
  int position() const { return pos_; }

  // Paging as the lists use it: PageCount from PageSize; AbsolutePage moves to the first row
  // of that page (1-based).
  int PageSize() const { return pageSize_; }
  void setPageSize(int n) { pageSize_ = n > 0 ? n : 1; }
  int PageCount() const;
  int AbsolutePage() const;
  void setAbsolutePage(int page);

  // Fields of the current row.
  QVariant value(int field) const;
  QVariant value(const QString& field) const;
  QString text(int field) const;
  QString text(const QString& field) const;
  double number(int field) const;
  double number(const QString& field) const;
  long long integer(int field) const;
  long long integer(const QString& field) const;

  // Direct access.
  // By value on a temporary, so `for (auto& r : db.query(...).rows())` stays valid.
  const std::vector<QVariantList>& rows() const& { return rows_; }
  std::vector<QVariantList> rows() && { return std::move(rows_); }
  QVariant at(int row, int field) const;
  // A field as text() gives it, of any row.
  QString textAt(int row, int field) const;

  // First field of the first row (for count(*), max(...)); NULL or no row → fallback.
  QVariant scalar(const QVariant& fallback = {}) const;

 private:
  QStringList fields_;
  std::vector<QVariantList> rows_;
  int pos_ = 0;
  int pageSize_ = 10;
  bool valid_ = false;
};

// A REAL as the lists show it: whole numbers without ".0", others to 15 digits.
QString realText(double d);

}  // namespace sk::db
