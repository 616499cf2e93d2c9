#pragma once
// Each test works in its own temporary program directory, removed afterwards.
#include <QString>
#include <QTemporaryDir>

namespace sk::test {

class TempProgramDir {
 public:
  TempProgramDir();   // creates the folder and makes it the program directory
  ~TempProgramDir();  // restores the previous program directory
  QString path() const { return dir_.path(); }
  QString file(const QString& relative) const;  // path inside it

 private:
  QTemporaryDir dir_;
  QString previous_;
};

}  // namespace sk::test
