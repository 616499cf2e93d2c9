#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace sk::files {

// Writes data to a temporary file beside path, flushes it to disk and renames it over path.
// Either the old file or the complete new one is there afterwards, never a part.
bool replaceFile(const QString& path, const QByteArray& data);
// Renames an already written file over target (same folder), keeping the replace atomic.
bool renameOver(const QString& from, const QString& target);
// Flushes a file written by someone else (an engine) to disk before it is renamed into place.
bool syncFile(const QString& path);
std::optional<QByteArray> readFile(const QString& path);

}  // namespace sk::files
