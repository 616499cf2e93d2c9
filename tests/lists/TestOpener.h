/*
 * Builds a fixed-size test window whose report list, pager panel, scheme list and three buttons
 * are plain widgets, then answers every SearchOpener query from those members so combined-search
 * code can find and fill them. The constructor's order matters: the columns for the kind are
 * loaded before ownSql is built from them, and the SchemeListBox is made only after all the
 * widgets it takes exist. fillOwnList fills the list from the same query object that searchQuery
 * hands out. column and schemeTitles read back what was shown, and refreshes counts scheme-list
 * refreshes.
 */
#pragma once
// A list window as the combined search sees it: a list of one kind with its pager, its own
// list query, and the scheme list box with its three buttons.
#include "frame/App.h"
#include "lists/ListColumns.h"
#include "lists/PagedList.h"
#include "lists/SchemeListBox.h"
#include "lists/SearchOpener.h"
#include "ui/ReportList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace sk::test {

class TestOpener : public QWidget, public lists::SearchOpener {
 public:
  // kind_ picks both the column set that is loaded and the row icon rule. table_ is the table
  // named by ownSql and by searchTable.
  TestOpener(int kind, QString table) : kind_(kind), table_(std::move(table)) {
    setObjectName("TestOpener");
    resize(700, 500);
    list = new ui::ReportList(this);
    list->setObjectName("超级列表框1");
    list->setGeometry(180, 0, 520, 440);
    auto* panel = new QWidget(this);
    panel->setObjectName("图片框1");
    panel->setGeometry(180, 450, 400, 30);
    pager = {panel, new QPushButton("首页", panel), new QPushButton("上页", panel), new QPushButton("下页", panel),
             new QPushButton("尾页", panel), new QLineEdit(panel)};
    schemes = new QListWidget(this);
    schemes->setObjectName("列表框1");
    schemes->setGeometry(0, 0, 170, 400);
    addButton = new QPushButton("添加", this);
    addButton->setObjectName("添加按钮");
    modifyButton = new QPushButton("修改", this);
    modifyButton->setObjectName("修改按钮");
    deleteButton = new QPushButton("删除", this);
    deleteButton->setObjectName("删除按钮");
    columns = lists::LoadListColumns(list, kind_);
    // This must follow LoadListColumns. For example, table "KHSJ" with columns "ID, XM" gives
    // "select ID, XM from KHSJ".
    ownSql = "select " + columns + " from " + table_;
    // The box is built last, once all four widgets it takes exist. refill fills the scheme list at
    // once, so schemeTitles has entries before a test acts.
    box = new lists::SchemeListBox(this, schemes, addButton, modifyButton, deleteButton, this);
    box->refill();
  }

  // The window's own list, as its tree or refresh would fill it.
  void fillOwnList() {
    // No bound values, with "ID" as the third argument. searchQuery returns this same object, so a
    // search and fillOwnList share it.
    query.reset(ownSql, {}, "ID");
    lists::FillPagedList(list, query, app().PageSize, pager, searchRowIconRule());
  }
  QStringList column(int c) const {
    QStringList out;
    // Reads only the rows the list holds now, that is, the current page.
    for (int r = 0; r < list->rowCount(); ++r) out << list->text(r, c);
    return out;
  }
  QStringList schemeTitles() const {
    QStringList out;
    for (int r = 0; r < schemes->count(); ++r) out << schemes->item(r)->text();
    return out;
  }

  QWidget* searchOpenerWindow() override { return this; }
  int searchListKind() const override { return kind_; }
  ui::ReportList* searchList() override { return list; }
  QString searchColumns() const override { return columns; }
  QString searchTable() const override { return table_; }
  lists::PagedQuery& searchQuery() override { return query; }
  lists::PagerControls searchPager() override { return pager; }
  std::optional<lists::RowIconRule> searchRowIconRule() const override {
    // Only kind 2 has a rule, pairing column 性别 with value 女. Every other kind returns nullopt, so
    // FillPagedList gets no rule.
    if (kind_ == 2) return lists::RowIconRule{"性别", "女"};
    return std::nullopt;
  }
  QListWidget* schemeListBox() override { return schemes; }
  void refreshSchemeList() override {
    // Counted before delegating to the base, so a test can tell how often a search asked for the
    // scheme list again.
    ++refreshes;
    lists::SearchOpener::refreshSchemeList();
  }

  ui::ReportList* list = nullptr;
  lists::PagerControls pager;
  QListWidget* schemes = nullptr;
  QPushButton *addButton = nullptr, *modifyButton = nullptr, *deleteButton = nullptr;
  lists::SchemeListBox* box = nullptr;
  lists::PagedQuery query;
  QString columns, ownSql;
  int refreshes = 0;

 private:
  int kind_;
  QString table_;
};

}  // namespace sk::test
