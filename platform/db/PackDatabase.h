#pragma once
// A database file packed for keeping (backups, safety copies).
#include <QString>

namespace sk::db {

// Packs the database at path into target with every committed transaction, those still in its
// write-ahead journal included. When the journal folds into the file at once, the file itself is
// packed (a restore gives it back byte for byte); when it cannot (another program reads the
// database, or the disk is full), SQLite copies the database beside target first and the copy
// is packed. False with error set when anything fails; target keeps its old content then.
// Work beside the window thread that is stopped gives up between the copy and the packing and
// between blocks, and nothing appears under target.
// threads: how many compress (0: one per core the process may use).
bool PackDatabase(const QString& path, const QString& target, QString* error = nullptr, int threads = 0);

}  // namespace sk::db
