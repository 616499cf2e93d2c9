#pragma once
// Private profile (ini) file: UTF-8, section and key names compared without regard to case,
// every write goes to disk at once (temp file + rename), unknown lines are kept.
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
  bool write(const QString& section, const QString& key, const QString& value);
  bool remove(const QString& section, const QString& key);
  QStringList keys(const QString& section) const;

 private:
  QString path_;
};

}  // namespace sk::files
