/*
 * Helpers the window benchmarks share. They open an App on a fresh copy of the large shop and read
 * which fields a window-settings type shows. They also run Qt events with the benchmark timer
 * paused.
 */
#include "bench/BenchShop.h"

#include "bench/LargeShop.h"
#include "platform/files/ProgramDir.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

namespace sk::bench {

std::unique_ptr<App> openLargeShopCopy() {
  const QString home = largeShopProgramDir();
  files::setProgramDir(home);
  auto app = std::make_unique<App>();
  app->DbConnection.open(home + "/data.mdb");
  return app;
}

QString shownFields(db::Connection& db, int type, const char* shownFlag, const char* position) {
  QStringList out;
  // SQLite cannot bind column names, so the flag and position columns are spliced in as text and
  // only the type is bound. Sorting on rowid after the position keeps rows with equal positions in
  // a stable order.
  for (const auto& r : db.query(QStringLiteral("select 字段名 from 窗口设置 where %1 = 1 and 类型 = ? order by %2, rowid")
                                    .arg(QString::fromUtf8(shownFlag), QString::fromUtf8(position)),
                                {type})
                           .rows())
    out << r[0].toString();
  return out.join(',');
}

void settle(benchmark::State& state) {
  state.PauseTiming();
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

void deleteUntimed(benchmark::State& state, QWidget* w) {
  state.PauseTiming();
  delete w;
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

}  // namespace sk::bench
