#pragma once
// Packed data: marker 0D 0F 3E 03, the unpacked length as 4 bytes little-endian, one zlib stream.
#include <QByteArray>
#include <optional>

namespace sk::files {

inline constexpr quint32 kPackedMarker = 0x033E0F0D;

QByteArray PackBytes(const QByteArray& bytes, int level = -1 /* zlib default */);
// Nothing when the data is not packed data: too short, another marker, a damaged stream,
// bytes after the stream, or a stream that inflates to another length than declared.
std::optional<QByteArray> UnpackBytes(const QByteArray& packed);

}  // namespace sk::files
