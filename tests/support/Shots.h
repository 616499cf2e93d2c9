#pragma once
// Pictures of rendered windows for a person to look at: written only when SK_SHOT_DIR names a
// folder (SK_SHOT_DIR=/tmp/shots ctest …), never otherwise.
#include <QDir>
#include <QImage>
#include <QString>

namespace sk::test {

// A test that only takes pictures checks nothing without them: it skips itself then.
inline bool shotsWanted() { return !qEnvironmentVariableIsEmpty("SK_SHOT_DIR"); }

inline void saveShot(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("SK_SHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  image.save(dir + QLatin1Char('/') + name);
}

}  // namespace sk::test
