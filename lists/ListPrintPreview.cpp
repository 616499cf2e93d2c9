#include "lists/ListPrintPreview.h"

#include "lists/PreviewBuilderWindow.h"
#include "lists/PrintPainter.h"
#include "lists/PrintTableBuilder.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"
#include "ui/ReportListModel.h"

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

namespace sk::lists {

namespace {

// What the build beside the window thread hands over.
struct Build {
  PrintSource source;
  PrintTable table;  // fitted to its texts
  PrintLayout layout;
  PrintPageSetup setup;
  bool tooWide = false;
  QStringList warnings;
};

// The notice, gone with the continuation that would have hidden it, also when that never runs.
struct Notice {
  Notice() : window(new PreviewBuilderWindow) { window->showNotice(); }
  ~Notice() { delete window.data(); }
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;
  QPointer<PreviewBuilderWindow> window;
};

}  // namespace

void BuildListPrintPreview(const ListPrintJob& job, ui::ReportList* list,
                           std::function<void(PreviewOutcome, ListPrintPreviewDialog*)> done) {
  auto notice = std::make_shared<Notice>();
  auto build = std::make_shared<Build>();
  // Of the list, here: its columns (a few) and its paper; its rows, the table and its pages
  // beside the window thread.
  build->source = ReadPrintColumns(list, job.chosenColumns);
  // The list's block is shared read-only: a fill meanwhile puts a block of its own in its place.
  std::shared_ptr<const ui::ReportRows> rows = list ? list->rowBlock() : nullptr;
  std::optional<std::vector<char>> ticked;
  if (list && list->reportModel()->checkBoxes()) ticked = list->reportModel()->checkStates();
  const QSize paper = paperExtent(job.paper, job.orientation);
  ui::Busy::start(
      list,
      [build, rows, ticked, job, paper] {
        Build& b = *build;
        if (rows) ReadPrintRows(*rows, ticked ? &*ticked : nullptr, b.source);
        BuiltPrintTable built = BuildPrintTable(job, b.source, b.warnings);
        b.source.rows = {};
        b.tooWide = tableTooWide(job, built.totalWidth, paper);
        b.setup = pageSetupFor(job, built.totalWidth, b.tooWide, paper);
        b.table = fitRowsToText(std::move(built.table));
        b.layout = layoutPages(b.table, b.setup, paper);
      },
      [build, notice, title = job.title, done = std::move(done)] {
        Build& b = *build;
        for (const QString& w : b.warnings) prompts::inform(notice->window, w, PrintWarningTitle());
        notice->window->hide();
        if (b.tooWide) {
          const prompts::Answer a = prompts::prompts().message(
              nullptr, QStringLiteral("列宽超过了设定纸张的宽度，确定将进行缩放打印，取消重新设置合适的纸张！"),
              QStringLiteral("询问"), prompts::Icon::Question, prompts::Buttons::OkCancel);
          if (a != prompts::Answer::Ok) {
            if (done) done(PreviewOutcome::Declined, nullptr);
            return;
          }
        }
        auto* dialog = new ListPrintPreviewDialog(std::move(b.table), std::move(b.layout), b.setup, title);
        dialog->show();
        if (done) done(PreviewOutcome::Opened, dialog);
      });
}

}  // namespace sk::lists
