#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>

namespace sk::files {

// Writes a file through a temporary file beside it. Every write is checked as it happens (no
// buffer that could fail later, unseen), commit() syncs the data to disk and renames it over
// the target. Until then the target keeps its old content; a writer that is not committed
// removes its temporary file. Written by work beside the window thread that is stopped (its
// window closed, the program ending), the file never takes the target's place: a stop either
// comes before the rename, and the target keeps what it had, or after it.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(QString target);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  bool open();
  bool write(const char* data, qsizetype size);
  bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
  // Syncs what was written to disk, before commit(false) (a step that a caller tells apart).
  bool sync();
  // Without syncToDisk the caller syncs the target (syncFile) before it relies on it: for a file
  // that is itself only a step on the way to its place.
  bool commit(bool syncToDisk = true);
  void discard();
  // What went wrong, in Chinese (FileFaultText); systemError() is the system's reason (errno),
  // 0 when none is known.
  const QString& errorString() const { return error_; }
  int systemError() const { return systemError_; }
  // Whether it failed because its work was stopped.
  bool stopped() const { return stopped_; }

 private:
  bool fail(const QString& what);
  bool failWith(int systemError, const QString& original);
  bool failStopped();

  QString target_;
  QFile file_;
  QString error_;
  int systemError_ = 0;
  bool failed_ = false;
  bool stopped_ = false;
};

// Marks the temporary files of SafeFileWriter and of the database copies, so that a start after
// a crash can find and remove the ones it left.
inline const QString kTemporaryMark = QStringLiteral(".sktmp-");

// Creates a new empty file beside target, marked as temporary, for an engine that writes a file
// of its own name before it is renamed over target. Like every file written this way it gets the
// mode a new file gets (the umask's), not a private temporary one. Empty when it cannot;
// systemError: the system's reason then.
QString createTemporaryBeside(const QString& target, int* systemError = nullptr);
// The path of a file on its way to target, beside it: target's name followed by tail (which holds
// kTemporaryMark), the name shortened where the file system would not take it whole with tail.
QString NameBeside(const QString& target, const QString& tail);

// Writes data to a temporary file beside path, flushes it to disk and renames it over path.
// Either the old file or the complete new one is there afterwards, never a part.
bool replaceFile(const QString& path, const QByteArray& data, QString* error = nullptr);
// Renames an already written file over target (same folder), keeping the replace atomic.
// systemError: the system's reason when it fails.
bool renameOver(const QString& from, const QString& target, int* systemError = nullptr);
// Flushes a file written by someone else (an engine) to disk before it is renamed into place.
bool syncFile(const QString& path);
// Creates every missing folder of path, level by level, and syncs each new folder's entry into
// its parent: a file later put into the folder and synced (replaceFile, renameOver) then
// survives a power cut together with the folders that lead to it. True when path is a folder
// afterwards; systemError: the system's reason when it is not.
bool makeFolders(const QString& path, int* systemError = nullptr);
// Called with every folder synced to disk (for tests); an empty function removes it.
void setFolderSyncObserver(std::function<void(const QString& folder)> observer);
std::optional<QByteArray> readFile(const QString& path);

}  // namespace sk::files
