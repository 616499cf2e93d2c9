#pragma once
// "column begins with text" written so that an index on the column can serve it, with exactly
// the rows SQLite's LIKE gives for text followed by "%": ASCII letters match either case, "%"
// and "_" in the text match only themselves, an integer column is compared as its decimal text.
#include <QString>
#include <QVariantList>

namespace sk::db {
class Connection;
}

namespace sk::lists {

enum class ColumnKind {
  Other,       // plain LIKE
  Integer,     // holds integers only: digit texts become ranges of numbers
  BinaryText,  // text, binary collation: ranges of the texts' case variants
  NocaseText,  // text, NOCASE: SQLite's own LIKE uses the index
};

ColumnKind columnKind(db::Connection& db, const QString& table, const QString& column);

// The condition (in brackets) for column beginning with text; its values are appended to args.
// Empty when no value of the column can begin with text (letters for an integer column): a
// constant false term would keep the other fields of an OR from using their indexes.
// column must be a plain identifier.
QString beginsWithCondition(const QString& column, ColumnKind kind, const QString& text, QVariantList& args);

}  // namespace sk::lists
