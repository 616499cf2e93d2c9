#pragma once
// One zlib stream made by several threads.
#include <QtGlobal>
#include <functional>

class QIODevice;

namespace sk::files {

using ByteSink = std::function<bool(const char* data, qsizetype size)>;

// Deflates exactly length bytes read from in into one zlib stream (RFC 1950: header, deflate
// data, Adler-32), handed to out piece by piece in order. The input is cut into blocks that are
// compressed in parallel, each primed with the 32 KiB before it and ended on a byte boundary,
// so the pieces join into the one stream plain zlib reads, nearly as small as one thread makes
// it; the bytes do not depend on how many threads made them. A few blocks more than threads are
// in flight, so memory stays bounded whatever length is. threads: how many compress (0: as many
// as DeflateThreads()). False when in gives fewer bytes, out refuses a piece or zlib fails.
bool DeflateStream(QIODevice& in, quint64 length, int level, const ByteSink& out, int threads = 0);

// How many threads DeflateStream compresses on: one per core the process may use, at most 8.
int DeflateThreads();

}  // namespace sk::files
