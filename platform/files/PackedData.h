#pragma once
// Packed data: marker 0D 0F 3E 03, the unpacked length as 4 bytes little-endian, one zlib stream.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace sk::files {

inline constexpr quint32 kPackedMarker = 0x033E0F0D;

// Packed data never holds more than this. Unpacking refuses a larger declared length at once,
// so a damaged or crafted header cannot fill the disk; packing refuses larger files, so every
// packed file the program writes can be unpacked again.
inline constexpr quint64 kMaxPackedLength = quint64(1) << 31;  // 2 GiB

QByteArray PackBytes(const QByteArray& bytes, int level = -1 /* zlib default */);
// Nothing when the data is not packed data: too short, another marker, a damaged stream,
// bytes after the stream, or a stream that inflates to another length than declared.
std::optional<QByteArray> UnpackBytes(const QByteArray& packed);

// Packs the file at source into target, written through a temporary file: the target keeps its
// old content unless the whole new one reached the disk. Reads and compresses block by block
// (in parallel threads), so memory stays bounded whatever the file's size. threads: how many
// compress (0: one per core the process may use, DeflateThreads()). Packed by work beside the
// window thread that is stopped, it gives up between blocks and leaves the target as it was
// (false, with the error "操作已停止").
bool PackFile(const QString& source, const QString& target, QString* error = nullptr, int level = 6, int threads = 0);

// The steps of packing a file: a copy of it made first (PackDatabase, when the journal cannot
// be folded in), a block written, everything written and synced (the file about to take its name).
enum class PackingStep { Copied, Block, Synced };
// Told of each step on the thread that packs (a test holds the packing there); empty: nobody.
void SetPackingObserver(std::function<void(PackingStep)> observer);
void TellPackingStep(PackingStep step);

enum class UnpackResult {
  Done,
  NotPacked,    // unreadable, not packed data, damaged, another length, or not starting as required
  TooLarge,     // the declared length is beyond kMaxPackedLength
  NoRoom,       // the declared length does not fit on the target's disk
  WriteFailed,  // the target could not be written
  Stopped,      // unpacked by work beside the window thread that was stopped: nothing written
};

// Unpacks the packed file at source into target (through a temporary file). The header is read
// first and checked before anything is written; the stream is inflated and written in bounded
// chunks. When requiredPrefix is given, data that does not start with it is refused at its
// first chunk. Whatever the result, only a complete, checked target is left behind. Without
// syncToDisk the caller syncs the target before it relies on it (SafeFileWriter::commit).
// error: for NoRoom and WriteFailed, why the target could not be written, in Chinese.
UnpackResult UnpackFile(const QString& source, const QString& target, const QByteArray& requiredPrefix = {},
                        bool syncToDisk = true, QString* error = nullptr);

}  // namespace sk::files
