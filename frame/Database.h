#pragma once
// The database file: opening (creating it from the blank database), backup, restore,
// compaction, clearing, and the backup written when the program ends.
#include "platform/db/DbError.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace sk {

// The packed blank database carried by the program.
QByteArray BlankDatabase();

// Opens data.mdb of the program directory, writing the blank database when it is missing.
// A damaged file leads into the restore questions; a folder or file that cannot be written is
// reported as such and nothing is touched. False: the program must end.
bool OpenDatabase(QWidget* parent);

// Told when a data command has ended: whether the data are open. False: they would not open
// again and the staff were told why; the program must end, since no window may work on a
// closed database. Not told when the command's work was stopped (the program ending).
using DataCommandDone = std::function<void(bool dataOpen)>;

// The commands below work on the file beside the window thread: each returns as soon as its work
// has started, its window busy meanwhile, and says its result, opens the data again where it
// closed them and tells done from the window thread once the work has ended. Those that close
// the connection open it again on every path, never making a new database; when it will not
// open again (a data file gone meanwhile included) the staff are told why and what to do, as at
// start-up.
// A backup keeps the data open. A chosen backup file name of blanks only is refused.
void BackupDatabase(QWidget* parent, DataCommandDone done = {});
// A restore keeps the file it replaces as 备份/还原前备份.bf first, and puts it back when the
// restored file cannot be put in place or opened.
// Restore, compaction and clearing replace data.mdb: closeAllWindows first closes every open
// window as the operator would (a ticket or document being built asks whether to save it);
// when it returns false (one stayed open) nothing is done. Their file work holds every window
// under one small window; once begun it is not given up half-way: the data are as they were or
// wholly replaced.
void RestoreDatabase(QWidget* parent, const std::function<bool()>& closeAllWindows = {}, DataCommandDone done = {});
void CompactDataFile(QWidget* parent, const std::function<bool()>& closeAllWindows = {}, DataCommandDone done = {});
void ClearAllData(QWidget* parent, const std::function<bool()>& closeAllWindows, DataCommandDone done = {});
// Writes 备份/自动备份<day of today>.bf; only when the database opened in this run. Backups and
// safety copies hold every committed transaction, also those still in the journal. Written here
// and now: the program is ending and shows nothing else.
void AutoBackupOnExit(const QDate& today = QDate::currentDate());

// Compacts the file at path. 0 done, 2 the engine failed (source untouched), 3 the compacted
// copy could not take the source's place (source untouched); error: why, in Chinese.
// password/passwordOnSource are kept for callers; the shop database has no password.
int JetCompact(const QString& path, const QString& password = {}, bool passwordOnSource = false,
               QString* error = nullptr);

// True when path holds a sound shop database: it opens, passes PRAGMA integrity_check, has
// every table and column of the carried blank database, and was not written by a newer program.
// machineFault: set when it could not be opened or checked for a reason of the disk (full,
// read-only, no right, failing: its journal or the check met it), which says nothing about the file.
bool IsUsableDatabaseFile(const QString& path, db::DbError* machineFault = nullptr);

}  // namespace sk
