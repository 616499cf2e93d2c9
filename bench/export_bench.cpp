// Export of the goods list (list type 3, 100,000 rows) to a workbook, beside the least work in
// two halves: libxlsxwriter writing the same cells (read beforehand, written with the same
// options) and sqlite3 reading them.
#include "bench/BareStatement.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "lists/ExportList.h"
#include "lists/ListColumns.h"
#include "platform/files/ProgramDir.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

using namespace sk;

namespace {

struct Shop {
  QTemporaryDir home;
  std::unique_ptr<App> app;
  QString goodsSql;

  Shop() {
    // The program directory is pointed into the temporary home before the App is made, so the App
    // sets itself up there, and those files go when home is removed.
    files::setProgramDir(home.path());
    app = std::make_unique<App>();
    app->DbConnection.open(bench::largeShopDatabase());
    ui::ReportList list;
    // The list's column expression for list type 3 is built from a throwaway report list. Rows are
    // ordered by ID so the export and the bare halves see the same rows in the same order.
    goodsSql = "select " + lists::LoadListColumns(&list, 3) + " from SPSJ order by SPSJ.ID";
  }
  QString out(const QString& name) const { return home.filePath(name); }
};

// Built on the first call and shared by every benchmark here. Each benchmark calls it before its
// timed loop, so setup never falls inside the timing.
Shop& shop() {
  static Shop s;
  return s;
}

// One cell as sqlite gave it.
struct Cell {
  int type;
  double number;
  std::string text;
};

struct Cells {
  std::vector<std::string> header;
  std::vector<std::vector<Cell>> rows;
};

// Read once, on the first call, before the timed loop at 99. The timed writing then excludes all
// sqlite work.
const Cells& cells() {
  static Cells c = [] {
    Cells c;
    sqlite3* db = shop().app->DbConnection.handle();
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = shop().goodsSql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) c.header.emplace_back(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
      // Every cell starts as a NULL with 0 and empty text. A NULL or blob column keeps those
      // values and is later written as a blank cell.
      std::vector<Cell> row(size_t(n), Cell{SQLITE_NULL, 0, {}});
      for (int i = 0; i < n; ++i) {
        Cell& cell = row[size_t(i)];
        cell.type = sqlite3_column_type(st, i);
        // Integers and floats are both kept as double, the form worksheet_write_number takes.
        if (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT) cell.number = sqlite3_column_double(st, i);
        // The text is copied because sqlite's pointer is only good until the next step.
        if (cell.type == SQLITE_TEXT) cell.text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      }
      c.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return c;
  }();
  return c;
}

}  // namespace

static void BM_ExportGoodsList(benchmark::State& state) {
  Shop& s = shop();
  const QString path = s.out("goods.xlsx");
  for (auto _ : state) {
    if (!lists::WriteQueryWorkbook(s.app->DbConnection, s.goodsSql, {}, path, "导出数据"))
      state.SkipWithError("export failed");
  }
  // Read after the loop, so this is the size of the last run's workbook.
  state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_ExportGoodsList)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ExportGoodsList_BareLibxlsxwriter(benchmark::State& state) {
  const Cells& c = cells();
  const QByteArray path = QFile::encodeName(shop().out("bare.xlsx"));
  const QByteArray tmp = QFile::encodeName(QDir::tempPath());
  for (auto _ : state) {
    // In constant-memory mode libxlsxwriter streams rows out in order. The header must therefore
    // go to row 0 first, and data rows must only ever move forward.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The options take a plain char*. The tmp buffer is declared outside the loop, so it outlives
    // every workbook.
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* wb = workbook_new_opt(path.constData(), &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "导出数据");
    for (size_t i = 0; i < c.header.size(); ++i) worksheet_write_string(ws, 0, lxw_col_t(i), c.header[i].c_str(), nullptr);
    lxw_row_t r = 1;
    for (const auto& row : c.rows) {
      for (size_t i = 0; i < row.size(); ++i) {
        const Cell& cell = row[i];
        // Empty texts are skipped like NULLs, leaving the cell blank.
        if (cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT)
          worksheet_write_number(ws, r, lxw_col_t(i), cell.number, nullptr);
        else if (cell.type == SQLITE_TEXT && !cell.text.empty())
          worksheet_write_string(ws, r, lxw_col_t(i), cell.text.c_str(), nullptr);
      }
      ++r;
    }
    // Closing is what writes the file, so a write failure only shows up here.
    if (workbook_close(wb) != LXW_NO_ERROR) state.SkipWithError("write failed");
  }
  state.counters["rows"] = double(c.rows.size());
}
BENCHMARK(BM_ExportGoodsList_BareLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);

// The other half of the least work: the list's statement read with sqlite3 alone, prepared
// once, every column as text.
static void BM_ExportGoodsList_BareRead(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) bench::RunBareStatement(s.app->DbConnection.handle(), s.goodsSql);
}
BENCHMARK(BM_ExportGoodsList_BareRead)->Unit(benchmark::kMillisecond)->Iterations(3);
