/*
 * Ties a list box of saved search schemes and its three buttons to a SearchOpener. Choosing an
 * entry runs that scheme, 添加 and 修改 open CombinedSearchWindow, and 删除 deletes the scheme's row in
 * ZSX. Each entry carries the scheme's ID in Qt::UserRole. Every change the code makes to the box
 * blocks its signals, because itemSelectionChanged would otherwise run a scheme.
 */
#include "lists/SchemeListBox.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/CombinedSearchWindow.h"
#include "lists/SchemeDeletedSound.h"
#include "lists/SearchOpener.h"
#include "lists/SearchSchemes.h"
#include "lists/SidePane.h"
#include "platform/prompts/Prompts.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace sk::lists {

SchemeListBox::SchemeListBox(SearchOpener* opener, QListWidget* box, QAbstractButton* add, QAbstractButton* modify,
                             QAbstractButton* remove, QObject* parent)
    : QObject(parent), opener_(opener), box_(box) {
  if (box) {
    // Single selection makes runChosenScheme and deleteScheme act on one entry. A null box leaves
    // the buttons connected, with no entry to read.
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current row: focus alone makes a row current without choosing it.
    connect(box, &QListWidget::itemSelectionChanged, this, &SchemeListBox::runChosenScheme);
  }
  if (add) connect(add, &QAbstractButton::clicked, this, &SchemeListBox::addScheme);
  if (modify) connect(modify, &QAbstractButton::clicked, this, &SchemeListBox::modifyScheme);
  if (remove) connect(remove, &QAbstractButton::clicked, this, &SchemeListBox::deleteScheme);
}

SchemeListBox* SchemeListBox::OnSidePane(SearchOpener* opener, SidePane* side, QObject* parent,
                                         std::function<bool()> writeCheck) {
  // The constructor gets nulls for the buttons; the side pane's buttons are connected below,
  // through writeCheck.
  auto* schemes = new SchemeListBox(opener, side->schemeList(), nullptr, nullptr, nullptr, parent);
  // checked wraps a member command so that writeCheck, when given, runs first; false skips the
  // command.
  const auto checked = [schemes, writeCheck](void (SchemeListBox::*command)()) {
    return [schemes, writeCheck, command] {
      if (!writeCheck || writeCheck()) (schemes->*command)();
    };
  };
  connect(side->addSchemeButton(), &QPushButton::clicked, schemes, checked(&SchemeListBox::addScheme));
  connect(side->modifySchemeButton(), &QPushButton::clicked, schemes, checked(&SchemeListBox::modifyScheme));
  connect(side->deleteSchemeButton(), &QPushButton::clicked, schemes, checked(&SchemeListBox::deleteScheme));
  connect(side, &SidePane::searchPageShown, schemes, [schemes, side] {
    schemes->refill();
    side->quickSearch()->box()->setFocus();
  });
  return schemes;
}

void SchemeListBox::refill() {
  if (!box_ || !opener_) return;
  // Blocked so that refilling, which may change the selection, runs no scheme.
  const QSignalBlocker quiet(box_);
  FillSchemeListBox(box_, opener_->searchListKind());
}

void SchemeListBox::runChosenScheme() {
  if (!box_ || !opener_) return;
  const QList<QListWidgetItem*> chosen = box_->selectedItems();
  if (chosen.isEmpty()) return;
  const QString title = chosen.first()->text();
  // schemeRun is sent only when RunSearchScheme reports success; the title is taken before the
  // run.
  if (RunSearchScheme(*opener_, chosen.first()->data(Qt::UserRole).toLongLong(), box_->window()))
    emit schemeRun(title);
}

void SchemeListBox::addScheme() {
  if (opener_) CombinedSearchWindow::open(opener_, CombinedSearchWindow::Mode::Add);
}

void SchemeListBox::modifyScheme() {
  if (!opener_) return;
  // The window opens even when the box is missing or empty, with no scheme selected in it.
  CombinedSearchWindow* w = CombinedSearchWindow::open(opener_, CombinedSearchWindow::Mode::Modify);
  if (!box_ || box_->count() == 0) return;
  const QList<QListWidgetItem*> chosen = box_->selectedItems();
  int row = 0;
  if (chosen.isEmpty()) {
    // Chosen for the search window only: the list keeps what it shows.
    const QSignalBlocker quiet(box_);
    box_->setCurrentRow(0);
  } else {
    row = box_->row(chosen.first());
  }
  // Loads the chosen entry's row, or row 0 when none was chosen.
  w->selectScheme(row);
}

void SchemeListBox::deleteScheme() {
  if (!box_) return;
  const QList<QListWidgetItem*> chosen = box_->selectedItems();
  if (chosen.isEmpty()) return;
  const int row = box_->row(chosen.first());
  const qint64 id = chosen.first()->data(Qt::UserRole).toLongLong();
  if (!prompts::askYesNo(box_->window(), QStringLiteral("您真的要删除这个方案吗？"), QStringLiteral("提示信息：")))
    return;
  // The entry leaves the box only after its row was deleted; a failed delete shows the database
  // error and keeps the entry.
  if (!app().DbConnection.execute(QStringLiteral("delete from ZSX where ID = ?"), {id})) {
    ShowDatabaseError(box_->window());
    return;
  }
  {
    const QSignalBlocker quiet(box_);
    // takeItem gives the item up and delete frees it. This and clearSelection run with signals
    // blocked, so no scheme runs and the box is left with nothing selected.
    delete box_->takeItem(row);
    box_->clearSelection();
  }
  // The sound plays only after a successful delete.
  PlaySchemeDeletedSound();
}

}  // namespace sk::lists
