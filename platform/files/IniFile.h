#pragma once
// Private profile (ini) file: UTF-8 for new files; a file that is not valid UTF-8 was written by an
// earlier installation in GBK and stays GBK. Section and key names compared without regard to
// case; every write goes to disk at once (temp file + rename) and changes only the line written:
// the other lines stay byte for byte.
#include <QString>
#include <QStringList>

namespace sk::files {

class IniFile {
 public:
  explicit IniFile(QString path = {});
  const QString& path() const { return path_; }
  void setPath(const QString& path) { path_ = path; }

  QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;
  int readInt(const QString& section, const QString& key, int defaultValue) const;
  // False when the file could not be written; it keeps its old content then.
  bool write(const QString& section, const QString& key, const QString& value);
  bool remove(const QString& section, const QString& key);
  QStringList keys(const QString& section) const;

 private:
  QString path_;
};

}  // namespace sk::files
