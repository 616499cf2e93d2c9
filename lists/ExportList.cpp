#include "lists/ExportList.h"

#include "frame/App.h"
#include "frame/DatabaseErrorText.h"
#include "frame/MainWindow.h"
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "platform/files/FileFault.h"
#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/files/Launcher.h"
#include "platform/files/SafeFile.h"
#include "platform/text/NumberText.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace sk::lists {

namespace {

const QString DefaultSheet = QStringLiteral("导出数据");
const QString MessageTitle = QStringLiteral("提示信息：");

// Excel keeps at most this many characters in a cell.
constexpr size_t MaxCellBytes = 32767;

QString bareSql(const QString& sql) {
  QString s = sql.trimmed();
  while (s.endsWith(';')) s = s.chopped(1).trimmed();
  return s;
}

// A text cut to Excel's cell limit without splitting a UTF-8 sequence.
std::string cellLimited(std::string_view text) {
  size_t n = MaxCellBytes;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text.substr(0, n));
}

// A workbook given up is freed without being written out.
struct WorkbookFree {
  void operator()(lxw_workbook* wb) const {
    if (wb) lxw_workbook_free(wb);
  }
};

// Rows written between two looks at whether the work was asked to stop.
constexpr lxw_row_t RowsBetweenStopChecks = 256;

std::function<void(ExportStep)>& stepHook() {
  static std::function<void(ExportStep)> hook;
  return hook;
}

void step(ExportStep s) {
  if (const auto& hook = stepHook()) hook(s);
}

}  // namespace

prompts::FileRequest exportFileRequest() {
  prompts::FileRequest r;
  r.title = QStringLiteral("导出资料");
  r.filter = QStringLiteral("Excel 工作簿(*.xlsx)|*.xlsx");
  r.defaultExtension = QStringLiteral("xlsx");
  return r;
}

ExportDialog MainWindowExportDialog() {
  ExportDialog d;
  d.parent = hasApp() ? app().mainWindow : nullptr;
  return d;
}

QString workbookFileName(const QString& chosen) {
  const QString suffix = files::FileNameExtension(QFileInfo(chosen).fileName());
  if (suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) return chosen;
  if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0) return chosen + QLatin1Char('x');
  return chosen + QStringLiteral(".xlsx");
}

bool WriteQueryWorkbook(db::Connection& db, const QString& sql, const QVariantList& args, const QString& path,
                        const QString& sheetName, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // The system's reason in the staff's words (its own text only where it has no name for it).
  auto reason = [](int systemError) {
    return files::FileFaultText(systemError, QString::fromLocal8Bit(std::strerror(systemError)));
  };
  const QString target = QFileInfo(path).absoluteFilePath();
  // The engine writes a file of its own name; reserve one beside the target.
  int systemError = 0;
  const QString temp = files::createTemporaryBeside(target, &systemError);
  if (temp.isEmpty())
    return fail(QStringLiteral("无法在“%1”中写入文件：%2。")
                    .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), reason(systemError)));
  struct TempRemover {
    QString path;
    bool keep = false;
    ~TempRemover() {
      if (!keep) QFile::remove(path);
    }
  } remover{temp};

  const QByteArray tempName = QFile::encodeName(temp);
  const QByteArray tmpDir = QFile::encodeName(QDir::tempPath());
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
  options.tmpdir = const_cast<char*>(tmpDir.constData());
  std::unique_ptr<lxw_workbook, WorkbookFree> wb(workbook_new_opt(tempName.constData(), &options));
  if (!wb) return fail(QStringLiteral("无法创建工作簿。"));
  const QByteArray sheet = (sheetName.isEmpty() ? DefaultSheet : sheetName).toUtf8();
  if (const lxw_error e = workbook_validate_sheet_name(wb.get(), sheet.constData()); e != LXW_NO_ERROR)
    return fail(QString::fromUtf8(lxw_strerror(e)));
  lxw_worksheet* ws = workbook_add_worksheet(wb.get(), sheet.constData());
  if (!ws) return fail(QStringLiteral("无法创建工作表。"));

  lxw_error writeError = LXW_NO_ERROR;
  auto check = [&writeError](lxw_error e) {
    if (e != LXW_NO_ERROR && writeError == LXW_NO_ERROR) writeError = e;
    return e == LXW_NO_ERROR;
  };
  // A stop is no failure to tell: whoever asked for it has gone.
  auto stopped = [&] {
    if (error) error->clear();
    return false;
  };
  lxw_row_t row = 0;
  step(ExportStep::Reading);
  const bool read = db.guardedForEach(
      sql, args,
      [&](const QStringList& names) {
        for (int c = 0; c < names.size(); ++c)
          check(worksheet_write_string(ws, 0, lxw_col_t(c), names[c].toUtf8().constData(), nullptr));
        row = 1;
      },
      [&](const db::RowView& r) {
        for (int c = 0; c < r.fieldCount(); ++c) {
          lxw_error e = LXW_NO_ERROR;
          switch (r.kind(c)) {
            case db::RowView::Kind::Integer:
              e = worksheet_write_number(ws, row, lxw_col_t(c), double(r.integer(c)), nullptr);
              break;
            case db::RowView::Kind::Real:
              // The number the list shows, without the binary tail of a computed column.
              e = worksheet_write_number(ws, row, lxw_col_t(c), values::ShownValue(r.real(c)), nullptr);
              break;
            case db::RowView::Kind::Text: {
              const std::string_view t = r.utf8(c);
              if (t.empty()) break;
              // The engine's text ends in a NUL, so it goes in without a copy.
              e = t.size() <= MaxCellBytes ? worksheet_write_string(ws, row, lxw_col_t(c), t.data(), nullptr)
                                           : worksheet_write_string(ws, row, lxw_col_t(c), cellLimited(t).c_str(), nullptr);
              break;
            }
            case db::RowView::Kind::Null:
            case db::RowView::Kind::Blob:
              break;
          }
          if (!check(e)) return false;
        }
        if (row == 1) step(ExportStep::Writing);
        ++row;
        return row % RowsBetweenStopChecks != 0 || !db::WorkStopRequested();
      });
  if (db::WorkStopRequested()) return stopped();
  // A cell the engine refused ends the reading too: that is the failure to tell.
  if (writeError != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(writeError)));
  if (!read) return fail(DatabaseErrorText(db.lastDbError()));  // in the staff's words
  step(ExportStep::Closing);
  if (db::WorkStopRequested()) return stopped();
  const lxw_error closed = workbook_close(wb.release());
  if (closed != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(closed)));
  step(ExportStep::Syncing);
  if (db::WorkStopRequested()) return stopped();
  // A full disk must not pass for a finished file: flush before it takes the target's place.
  errno = 0;
  if (!files::syncFile(temp)) return fail(QStringLiteral("无法写入文件：%1。").arg(reason(errno)));
  step(ExportStep::Renaming);
  bool tried = false;
  const bool renamed = db::CommitUnlessStopped([&] {
    tried = true;
    return files::renameOver(temp, target, &systemError);
  });
  if (!tried) return stopped();
  if (!renamed)
    return fail(QStringLiteral("无法替换文件“%1”，它可能正被其他程序打开（%2）。")
                    .arg(QDir::toNativeSeparators(target), reason(systemError)));
  remover.keep = true;
  return true;
}

void setExportStepHook(std::function<void(ExportStep)> hook) { stepHook() = std::move(hook); }

ExportResult ExportListToFile(ui::ReportList* list, const ExportDialog& dialog, const PagedQuery& query,
                              const QString& sheetName) {
  QWidget* parent = dialog.parent ? dialog.parent : list;
  if (!list || list->rowCount() == 0) {
    prompts::inform(parent, QStringLiteral("没有数据，无法进行导出操作！"), MessageTitle);
    return ExportResult::NoData;
  }
  const QString chosen = prompts::prompts().saveFile(dialog.parent, dialog.request);
  if (chosen.isEmpty()) return ExportResult::Cancelled;
  const QString path = workbookFileName(chosen);
  QString refusal = files::FileNameRefusal(path);
  if (refusal.isEmpty()) refusal = files::FileInUseRefusal(path);
  if (!refusal.isEmpty()) {
    prompts::inform(parent, refusal, MessageTitle, prompts::Icon::Exclamation);
    return ExportResult::BadName;
  }

  QString sql = bareSql(query.sql);
  if (const QString order = query.readOrder(); !order.isEmpty()) sql += QStringLiteral(" order by ") + order;
  // Read and written beside the window thread; stopped (the window closing, the program ending),
  // it leaves no file and its continuation never runs.
  struct Outcome {
    bool written = false;
    QString error;
  };
  auto outcome = std::make_shared<Outcome>();
  ui::Busy::start(
      list, app().DbConnection,
      [outcome, sql, args = query.args, path, sheetName](db::Connection& db) {
        outcome->written = WriteQueryWorkbook(db, sql, args, path, sheetName, &outcome->error);
      },
      [outcome, path, parent = QPointer<QWidget>(parent)] {
        if (!outcome->written) {
          prompts::inform(parent, QStringLiteral("导出失败：%1").arg(outcome->error), MessageTitle,
                          prompts::Icon::Exclamation);
          return;
        }
        files::launcher().open(path);
      });
  return ExportResult::Started;
}

}  // namespace sk::lists
