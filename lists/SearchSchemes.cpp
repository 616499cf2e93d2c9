#include "lists/SearchSchemes.h"

#include "frame/App.h"
#include "frame/DatabaseErrorText.h"
#include "frame/SharedRoutines.h"
#include "lists/SearchCondition.h"
#include "platform/prompts/Prompts.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

namespace sk::lists {

namespace {

void reportRefusedCondition(QWidget* parent, const db::DbError& error) {
  prompts::inform(parent, RefusedConditionText(error), QStringLiteral("提示信息："), prompts::Icon::Exclamation);
}

}  // namespace

QString RefusedConditionText(const db::DbError& e) {
  const QString lead = QStringLiteral("这个查询条件无法执行：");
  switch (e.kind) {
    case db::ErrorKind::UnknownName:
      if (e.unknownWhat == QLatin1String("function"))
        return lead + QStringLiteral("没有“") + e.unknownName + QStringLiteral("”这个函数，请检查后再试。");
      return lead + QStringLiteral("这个列表没有“") + e.unknownName + QStringLiteral("”这个字段，请检查字段名后再试。");
    case db::ErrorKind::SyntaxError:
      return lead + QStringLiteral("条件写得不对，请检查括号和引号是否成对、“并且”“或者”前后的条件是否完整。");
    case db::ErrorKind::Explained:
      return lead + e.message;
    // Faults of the machine, not of the condition: said as every other failure says them.
    case db::ErrorKind::DiskFull:
    case db::ErrorKind::ReadOnly:
    case db::ErrorKind::NoPermission:
    case db::ErrorKind::IoError:
    case db::ErrorKind::Damaged:
    case db::ErrorKind::Busy:
      return lead + DatabaseErrorText(e);
    default:
      break;
  }
  // The program's own reasons are in Chinese already; the engine's follow a Chinese sentence.
  if (!e.fromEngine && !e.message.isEmpty()) return lead + e.message;
  return lead + QStringLiteral("请检查后再试。（") + e.message + QStringLiteral("）");
}

void SearchOpener::refreshSchemeList() { FillSchemeListBox(schemeListBox(), searchListKind()); }

std::vector<SearchSchemeRow> ReadSearchSchemes(int listKind) {
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select ID, BT from ZSX where LB = ? order by WZ, ID"), {listKind});
  std::vector<SearchSchemeRow> rows;
  rows.reserve(rs.RecordCount());
  for (const QVariantList& r : rs.rows()) rows.push_back({r[0].toLongLong(), r[1].toString()});
  return rows;
}

std::optional<SearchSchemeRow> FindSchemeTitled(int listKind, const QString& title, std::optional<qint64> exceptId) {
  const auto key = [](const QString& t) { return t.simplified().toCaseFolded(); };
  const QString wanted = key(title);
  for (const SearchSchemeRow& s : ReadSearchSchemes(listKind))
    if (s.id != exceptId && key(s.title) == wanted) return s;
  return std::nullopt;
}

QString emptySchemeTitleText() { return QStringLiteral("方案名不能为空，请填写您要保存的方案名！"); }

QString duplicateSchemeTitleText(const QString& storedTitle) {
  return QStringLiteral("【") + storedTitle + QStringLiteral("】这个方案名已经存在，方案名不能相同，请换一个方案名！");
}

void FillSchemeListBox(QListWidget* box, int listKind) {
  if (!box) return;
  box->clear();
  for (const SearchSchemeRow& s : ReadSearchSchemes(listKind)) {
    auto* item = new QListWidgetItem(s.title, box);
    item->setData(Qt::UserRole, s.id);
  }
}

void FillSchemeCombo(QComboBox* combo, int listKind, const QString& title, bool useTitle) {
  if (!combo) return;
  combo->clear();
  for (const SearchSchemeRow& s : ReadSearchSchemes(listKind)) combo->addItem(s.title, s.id);
  combo->setCurrentIndex(-1);
  combo->setEditText(useTitle ? title : kSchemeTitlePreset);
}

bool RunConditionOnList(SearchOpener& opener, const QString& conditionSql, QWidget* messageParent) {
  ui::ReportList* list = opener.searchList();
  const QString table = opener.searchTable();
  const QString columns = opener.searchColumns();
  if (!list || columns.trimmed().isEmpty() || !db::isSafeIdentifier(table)) return false;
  auto& db = app().DbConnection;
  // The condition stands in brackets on lines of its own, so that nothing in it reaches
  // past it (a trailing comment cannot swallow the paging).
  const QString sql = QStringLiteral("select ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" where (\n") +
                      RestoreApostrophes(conditionSql) + QStringLiteral("\n)");
  // Compiled (and checked by the guard) before the list is touched.
  if (!db.guardedQuery(QStringLiteral("select * from (") + sql + QStringLiteral(") limit 0")).isValid()) {
    reportRefusedCondition(messageParent, db.lastDbError());
    return false;
  }
  PagedQuery& query = opener.searchQuery();
  const PagedQuery before = query;
  query.reset(sql);
  query.operatorCondition = true;
  db.setLastError({});
  // The rows are read beside the window thread; a query that fails while it runs (too long, an
  // error in a function) is reported as the rows would go in, and the list and its query stay
  // as they were.
  FillPagedList(list, query, app().PageSize, opener.searchPager(), opener.searchRowIconRule(),
                [&query, before, parent = QPointer<QWidget>(messageParent)](bool read) {
                  if (read) return;
                  const db::DbError error = app().DbConnection.lastDbError();
                  query = before;
                  reportRefusedCondition(parent, error);
                });
  return true;
}

bool RunSearchScheme(SearchOpener& opener, qint64 schemeId, QWidget* messageParent) {
  const db::Recordset rs = app().DbConnection.query(QStringLiteral("select ZSX from ZSX where ID = ?"), {schemeId});
  if (!rs.isValid()) {
    ShowDatabaseError(messageParent);
    return false;
  }
  if (rs.RecordCount() == 0) return false;  // deleted meanwhile
  return RunConditionOnList(opener, rs.at(0, 0).toString(), messageParent);
}

}  // namespace sk::lists
