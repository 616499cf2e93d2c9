/*
 * Builds the side pane of a list window as a tab widget with two pages. 分类 holds an optional
 * grouping combo, labelled when a label is given, above an optional tree. 查询 holds the quick
 * search bar, then the 高级查询 group: the scheme list and a row of 添加, 修改 and 删除 buttons. The pane is
 * a QObject child of the window and emits searchPageShown each time the 查询 tab becomes current.
 */
#include "lists/SidePane.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sk::lists {

SidePane::SidePane(QWidget* window, QWidget* tree, QStringList searchColumns, bool trimmedSearch,
                   QComboBox* grouping, const QuickSearchNames& names, const QString& groupingLabel)
    : QObject(window) {
  tabs_ = new QTabWidget(window);
  tabs_->setObjectName(QStringLiteral("高级选择夹1"));

  auto* classes = new QWidget;
  classes->setObjectName(QStringLiteral("分类"));
  auto* classLayout = new QVBoxLayout(classes);
  classLayout->setContentsMargins(0, 0, 0, 0);
  classLayout->setSpacing(2);
  // The label is added only when both a combo and a label text are given. A combo alone is added
  // straight into the page, across its width.
  if (grouping && !groupingLabel.isEmpty()) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 0, 0);
    row->setSpacing(2);
    row->addWidget(new QLabel(groupingLabel, classes));
    row->addWidget(grouping, 1);
    classLayout->addLayout(row);
  } else if (grouping) {
    classLayout->addWidget(grouping);
  }
  // Stretch 1 lets the tree take the height left under the grouping row.
  if (tree) classLayout->addWidget(tree, 1);
  tabs_->addTab(classes, QStringLiteral("分类"));

  auto* search = new QWidget;
  search->setObjectName(QStringLiteral("查询"));
  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->setContentsMargins(2, 2, 2, 2);
  searchLayout->setSpacing(4);
  quick_ = new QuickSearchBar(search, std::move(searchColumns), trimmedSearch, names);
  searchLayout->addWidget(quick_->group());

  schemeGroup_ = new QGroupBox(QStringLiteral("高级查询"), search);
  schemeGroup_->setObjectName(QStringLiteral("分组框2"));
  auto* schemeLayout = new QVBoxLayout(schemeGroup_);
  schemeLayout->setContentsMargins(3, 4, 3, 3);
  schemeLayout->setSpacing(3);
  schemeList_ = new QListWidget(schemeGroup_);
  schemeList_->setObjectName(QStringLiteral("列表框1"));
  schemeLayout->addWidget(schemeList_, 1);
  buttons_ = new QFrame(schemeGroup_);
  buttons_->setObjectName(QStringLiteral("外形框4"));
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  // A minimum width of 20 lets the three buttons shrink together in a narrow pane.
  auto button = [this, row](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, buttons_);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(20);
    row->addWidget(b);
    return b;
  };
  add_ = button("添加按钮", QStringLiteral("添加"));
  modify_ = button("修改按钮", QStringLiteral("修改"));
  delete_ = button("删除按钮", QStringLiteral("删除"));
  schemeLayout->addWidget(buttons_);
  // Stretch 1 gives the scheme group the spare height of the page, and the scheme list inside it
  // stretches with it.
  searchLayout->addWidget(schemeGroup_, 1);
  tabs_->addTab(search, QStringLiteral("查询"));

  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    // Index 1 is the 查询 page because it was added second. Returning to 分类 emits nothing.
    if (index == 1) emit searchPageShown();
  });
}

}  // namespace sk::lists
