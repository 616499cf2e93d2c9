#pragma once
// The rule for a file name the staff choose for writing (a backup, an export), or that a text
// they type becomes (a printout's title names its PDF file).
#include <QString>

namespace sk::files {

// Empty when path names a file that can be written; otherwise why not, in Chinese. A name that
// is empty or only blanks before its extension ("   .bf") is no name.
QString FileNameRefusal(const QString& path);

// Empty when name (without folder or extension) can name a file on every system the program
// runs on; otherwise why not, in Chinese, saying that field's text is used as a file name. A
// name of blanks only, or one holding \ / : * ? " < > | or a control character, cannot.
QString FileNamePartRefusal(const QString& field, const QString& name);

}  // namespace sk::files
