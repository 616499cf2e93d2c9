// Starts the program as main() does, in STOREKEEPER_HOME, and prints one line the moment the
// login window has been painted; then ends at once. startup_bench times it from outside.
// With --main it goes on as the operator would: waits for the home page (built while the login
// window waits), logs in as the first operator (empty password) and, once the main window with
// its home page has been painted, prints "rss" and the process's resident memory in kB.
#include "bench/ProgramProbe.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void printAndEnd(const QByteArray& line) {
  std::printf("%s\n", line.constData());
  std::fflush(stdout);
  std::_Exit(0);
}

QByteArray residentKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return "0";
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0);
  return "0";
}

}  // namespace

int main(int argc, char** argv) {
  const bool toMain = argc > 1 && std::strcmp(argv[1], "--main") == 0;
  // The login window painted: the end, or (--main) the login and the main window painted.
  sk::bench::ProgramProbe probe([] { printAndEnd("rss " + residentKb()); },
                                toMain ? std::function<void()>() : [] { printAndEnd("painted"); });
  return sk::bench::RunProbedProgram(argc, argv, probe);
}
