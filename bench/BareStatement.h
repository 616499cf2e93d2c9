#pragma once
// The bare SQLite side of a benchmark: one statement as the program's database layer would run
// it (bound, stepped to the end, every column of every row read as text), without the layer
// itself. A statement is prepared once, on its first run, and kept for the runs after, as the
// program keeps its read statements: the bare side is the least work the step needs.
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace sk::bench {

// Texts are bound as texts, doubles as doubles, everything else as whole numbers. Returns the
// first column of the first row as a whole number, -1 when there is no row.
qint64 RunBareStatement(sqlite3* db, const QString& sql, const QVariantList& args = {});

}  // namespace sk::bench
