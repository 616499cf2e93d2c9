#pragma once
// Saved search schemes (ZSX: BT title, NR display form, ZSX SQL form, LB list kind, WZ
// position): the scheme lists, and running a condition or a saved scheme on a list window.
#include "lists/SearchOpener.h"
#include "platform/db/DbError.h"

#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QListWidget;
class QWidget;

namespace sk::lists {

// The text of an untouched scheme combo.
inline const QString kSchemeTitlePreset = QStringLiteral("请在此填写您要保存的方案名");

struct SearchSchemeRow {
  qint64 id = 0;
  QString title;
};
// The schemes of a list kind in WZ order (equal positions in stored order).
std::vector<SearchSchemeRow> ReadSearchSchemes(int listKind);

// A scheme title is one line of the scheme lists: blank, or the same as another title of the
// kind but for blanks around it, runs of blanks inside or letter case, it could not be told
// apart there. The stored scheme that the title would look like (exceptId: the scheme being
// renamed), if any.
std::optional<SearchSchemeRow> FindSchemeTitled(int listKind, const QString& title,
                                                std::optional<qint64> exceptId = std::nullopt);
// The refusals of a title: blank, and the same as the stored title.
QString emptySchemeTitleText();
QString duplicateSchemeTitleText(const QString& storedTitle);

// Clears the box and lists the kind's schemes (text BT, Qt::UserRole ID); none is selected.
void FillSchemeListBox(QListWidget* box, int listKind);
// Clears the combo, lists the kind's schemes (text BT, item data ID) with none chosen, and
// shows title when useTitle, else the preset text.
void FillSchemeCombo(QComboBox* combo, int listKind, const QString& title, bool useTitle);

// Why the database refused a search condition, in the staff's words: a field the list does not
// have (which one), a condition written wrongly, a query stopped for running too long.
QString RefusedConditionText(const db::DbError& error);

// Fills the opener's list, page 1, with the rows that the condition (an SQL form, its
// values still between full-width quotes) selects from its table. The condition runs
// through the query guard as one read-only statement; one the database refuses (or that
// runs too long) is reported in a message and the list keeps what it showed. True when
// the search began (its rows go in as it ends, beside the window thread).
bool RunConditionOnList(SearchOpener& opener, const QString& conditionSql, QWidget* messageParent = nullptr);
// The same with a saved scheme's SQL form; a scheme no longer there does nothing.
bool RunSearchScheme(SearchOpener& opener, qint64 schemeId, QWidget* messageParent = nullptr);

}  // namespace sk::lists
