#pragma once
// The one rule for a file name the staff choose (a backup, a restore, an export, a PDF, a
// photo), or that a text they type becomes (a printout's title names its PDF file): it names
// something visible and holds none of the characters some system the program runs on keeps
// for itself, so the file is written under the name shown and nowhere else.
#include <QString>

namespace sk::files {

// The longest name (one path component) file systems commonly take (NAME_MAX), as FileNameLength
// counts it.
inline constexpr int kUsualFileNameLimit = 255;
// The length of a name as the file system counts it: bytes of its encoding where names are bytes
// (a Chinese character is 3), UTF-16 units on Windows.
int FileNameLength(const QString& name);

// The extension of a file name (without its folder): what follows its last dot. A dot that
// begins the name starts none, so ".hidden" is a name without one and ".hidden.pdf" has "pdf".
// Empty for a name without one.
QString FileNameExtension(const QString& name);
// path with extension added when its name has none (FileNameExtension), as a save dialog adds
// its default extension.
QString WithDefaultExtension(const QString& path, const QString& extension);

// Empty when path names a file that can be written; otherwise why not, in Chinese. A name that
// shows nothing before its extension ("   .bf", a zero-width space) is no name; \ : * ? " < > |
// and control characters are refused, naming the character; so is a name longer than the file
// system of its folder takes (usually 255 bytes: 85 Chinese characters), said as the room left
// beside its extension (with ".pdf": 251 letters or 83 Chinese characters).
QString FileNameRefusal(const QString& path);

// Empty when name (without folder or extension) can name a file on every system the program
// runs on; otherwise why not, in Chinese, saying that field's text is used as a file name. A
// name that shows nothing, or one holding \ / : * ? " < > | or a control character, cannot.
QString FileNamePartRefusal(const QString& field, const QString& name);

// What the name box of a file dialog holds, judged before the dialog closes: empty when the
// dialog may go on with it. A folder that exists (to go into) passes; otherwise the text is a
// name, or a path whose folder must exist, and its name must pass FileNameRefusal. A double
// quote is refused (a dialog would cut the name at it), except around each of several names
// ("a.jpg" "b.jpg") where severalNames allows them. folder is the dialog's current folder; a
// name without extension (FileNameExtension) is judged with defaultExtension, which the dialog
// adds to it.
QString TypedFileNameRefusal(const QString& folder, const QString& typed, bool severalNames = false,
                             const QString& defaultExtension = {});

// The path a name typed in such a box names: "~" and "~/…" in the home folder, another relative
// name in folder, as it is spelt (not cleaned, so that it names what the system opens by it).
QString TypedFilePath(const QString& folder, const QString& typed);

}  // namespace sk::files
