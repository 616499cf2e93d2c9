#pragma once
// The file the program keeps its data in, a database with its journals beside it: no file the
// staff choose to write (a backup, an export, a PDF) may take its place or a journal's, however
// the name chosen spells it (SameFile): through a link, a hard link, another letter case.
#include <QString>

namespace sk::files {

// The database file from now on; an empty text: none.
void SetFileInUse(const QString& path);
// True when writing path would write over the file in use or one of its journals (-wal, -shm,
// -journal), whether they are there now or not.
bool IsFileInUse(const QString& path);
// Empty when path may be written; otherwise why not, in Chinese.
QString FileInUseRefusal(const QString& path);

}  // namespace sk::files
