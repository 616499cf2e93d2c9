/*
 * Builds the SQL condition of a list window's quick search and the group box that supplies its
 * text and mode. QuickSearchCondition makes one term per column whose name passes
 * db::isSafeIdentifier and appends that term's value to args, so values stay in the order of the
 * "?"s; the terms are joined with "or". QuickSearchBar keeps the columns and the trimmed choice,
 * and condition() reads the box and the 精确 button each time it is called. The button and Enter in
 * the box both emit searchRequested, which the owner answers by calling condition().
 */
#include "lists/QuickSearch.h"

#include "platform/db/Connection.h"
#include "platform/db/LikeText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sk::lists {

QString QuickSearchCondition(const QStringList& columns, const QString& text, bool exact, QVariantList& args,
                             bool trimmed) {
  // The blank test always trims, even when trimmed is false; a blank text leaves args untouched.
  if (text.trimmed().isEmpty()) return {};
  // Untrimmed, the outer blanks are searched for: " ab" in 模糊 gives the value "% ab%".
  const QString t = trimmed ? text.trimmed() : text;
  // "%" and "_" typed are searched for as they stand, not as wildcards.
  const QString literal = db::LikeLiteral(t);
  const QString like = QStringLiteral(" like ?") + db::LikeEscapeClause();
  QStringList terms;
  for (int i = 0; i < columns.size(); ++i) {
    const QString& c = columns[i];
    // A rejected column gets neither a term nor a value, so terms and args stay paired; if every
    // column is rejected the result is empty, the same as for blank text.
    if (!db::isSafeIdentifier(c)) continue;
    if (!exact) {
      terms << c + like;
      args << QStringLiteral("%") + literal + QStringLiteral("%");
    } else if (i == 0) {
      // The ID compared as its text.
      terms << c + like;
      // Without wildcards, LIKE matches the whole ID text only.
      args << literal;
    } else {
      // Letters compare without regard to case, as 模糊 (LIKE) does and the shop's old
      // database did: a mnemonic typed in lower case is found.
      terms << c + QStringLiteral(" = ? collate nocase");
      // The plain text, not the escaped literal: "=" has no wildcards to escape.
      args << t;
    }
  }
  // For columns ID and MC, 模糊 and the text "ab": "ID like ? … or MC like ? …", with "%ab%"
  // appended twice.
  return terms.join(QStringLiteral(" or "));
}

QuickSearchBar::QuickSearchBar(QWidget* parent, QStringList columns, bool trimmed, const QuickSearchNames& names)
    : QObject(parent), columns_(std::move(columns)), trimmed_(trimmed) {
  group_ = new QGroupBox(QStringLiteral("简单查询"), parent);
  group_->setObjectName(names.group);
  box_ = new QLineEdit(group_);
  box_->setObjectName(names.box);
  // The filter sees Enter before the line edit does.
  box_->installEventFilter(this);
  exact_ = new QRadioButton(QStringLiteral("精确"), group_);
  exact_->setObjectName(names.exact);
  fuzzy_ = new QRadioButton(QStringLiteral("模糊"), group_);
  fuzzy_->setObjectName(names.fuzzy);
  fuzzy_->setChecked(true);
  button_ = new QPushButton(QStringLiteral("查询"), group_);
  button_->setObjectName(names.button);
  auto* grid = new QGridLayout(group_);
  grid->setContentsMargins(5, 4, 5, 5);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  grid->addWidget(box_, 0, 0, 1, 2);
  grid->addWidget(exact_, 1, 0);
  grid->addWidget(fuzzy_, 1, 1);
  grid->addWidget(button_, 2, 0, 1, 2, Qt::AlignRight);
  connect(button_, &QPushButton::clicked, this, &QuickSearchBar::searchRequested);
}

bool QuickSearchBar::isExact() const { return exact_->isChecked(); }

QString QuickSearchBar::condition(QVariantList& args) const {
  return QuickSearchCondition(columns_, box_->text(), isExact(), args, trimmed_);
}

bool QuickSearchBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit searchRequested();
      box_->setFocus();
      // Swallowed, so the line edit never handles this Enter; every other key goes on to it.
      return true;
    }
  }
  return false;
}

}  // namespace sk::lists
