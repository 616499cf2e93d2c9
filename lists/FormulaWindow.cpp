/*
 * A dialog that asks for a computed print column's name and formula, either a new one or the one
 * selected in the PrintSettingsWindow that is its parent. The constructor builds the fields and
 * fills the column picker with the settings' ticked print column titles. In Edit mode it also
 * loads the selected computed column. Picking a column appends its title in brackets to the
 * formula. confirm checks the name, then checks the formula by evaluating a test text made from
 * it, then checks that the name is not taken, and only then hands the column to the settings and
 * accepts.
 */
#include "lists/FormulaWindow.h"

#include "lists/PrintFormula.h"
#include "lists/PrintSettingsWindow.h"
#include "platform/prompts/Prompts.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::lists {

namespace {
// A computed column's name is a printed column title, one line like the list's own.
constexpr int kNameLength = 50;
}  // namespace

FormulaWindow::FormulaWindow(Mode mode, PrintSettingsWindow* settings)
    : QDialog(settings), mode_(mode), settings_(settings) {
  setObjectName(mode == Mode::Add ? QStringLiteral("FormulaAddWindow") : QStringLiteral("FormulaEditWindow"));
  setWindowTitle(mode == Mode::Add ? QStringLiteral("公式设置") : QStringLiteral("修改公式设置"));
  setFixedSize(413, 175);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("新列名编辑框"));
  ui::LimitLength(name_, kNameLength, QStringLiteral("新增列名"));
  columns_ = new QComboBox(this);
  columns_->setObjectName(QStringLiteral("列内容"));
  formula_ = new QLineEdit(this);
  formula_->setObjectName(QStringLiteral("公式编辑框"));
  // One line, as the formula is evaluated; it is kept only while the settings are open, so it
  // has no stored length.
  ui::KeepOneLine(formula_);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("确定"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("取消"));
  connect(ok, &QPushButton::clicked, this, &FormulaWindow::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // activated fires only on a user's choice, so the setCurrentIndex below puts nothing into the
  // formula, and choosing the same title twice appends it twice.
  connect(columns_, &QComboBox::activated, this, &FormulaWindow::pickColumn);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("新增列名:"), this), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("相关计算列:"), this), 0, 2);
  grid->addWidget(columns_, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("公式:"), this), 1, 0);
  grid->addWidget(formula_, 1, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(new QLabel(QStringLiteral("运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。"), this));
  layout->addWidget(new QLabel(QStringLiteral("公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"), this));
  layout->addLayout(buttons);

  columns_->addItems(settings_->tickedPrintColumnTitles());
  // With no current item, even the first title is a new choice that fires activated.
  columns_->setCurrentIndex(-1);
  if (mode_ == Mode::Edit) {
    const int row = settings_->selectedComputedColumn();
    // A selection out of range leaves both fields and editedName_ empty, so confirm treats any
    // name as new and checks it for duplicates.
    if (row >= 0 && row < settings_->FormulaColumns().size()) {
      const CustomColumn& c = settings_->FormulaColumns()[row];
      name_->setText(c.name);
      formula_->setText(c.formula);
      editedName_ = c.name;
    }
  }
  name_->setFocus();
}

void FormulaWindow::pickColumn(int index) {
  if (index < 0) return;
  // Always appended at the end, whatever the cursor: "12*" with 数量 picked becomes "12*[数量]".
  formula_->setText(formula_->text() + QLatin1Char('[') + columns_->itemText(index) + QLatin1Char(']'));
  formula_->setFocus();
  formula_->setCursorPosition(int(formula_->text().size()));
}

void FormulaWindow::confirm() {
  const QString name = name_->text(), formula = formula_->text();
  const QString hint = QStringLiteral("提示");
  // A name that shows nothing would print a column without a title.
  if (values::IsBlank(name) || formula.isEmpty()) {
    prompts::inform(this, QStringLiteral("自定义列标题或者公式填写错误！"), hint, prompts::Icon::Stop);
    return;
  }
  const auto test = MakeFormulaTestText(formula);
  if (!test || !EvaluateArithmetic(*test)) {
    prompts::inform(this, QStringLiteral("公式设置有误！"), hint);
    formula_->setFocus();
    return;
  }
  // Editing a column and keeping its name skips the check, which would otherwise find the column's
  // own name and refuse it.
  const bool renamed = mode_ == Mode::Add || name != editedName_;
  if (renamed && settings_->PrintColumnNameExists(name)) {
    prompts::inform(this, QStringLiteral("存在同名列！"), QStringLiteral("错误"), prompts::Icon::Stop);
    return;
  }
  if (mode_ == Mode::Add) settings_->addComputedColumn({name, formula});
  else settings_->changeSelectedComputedColumn({name, formula});
  accept();
}

}  // namespace sk::lists
