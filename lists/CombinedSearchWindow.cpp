/*
 * Builds the combined search window, wires its events and keeps the scheme combo, the condition
 * box and the SQL box in step with table ZSX. The field combo's item data picks the page of the
 * stacked editor. InsertSearchCondition reads that page's boxes into a ConditionParts and inserts
 * the composed text at the caret. Saving and testing translate the condition text to SQL through
 * the caption map. chosenIndex_ marks an entry picked from the combo and is reset to −1 once a
 * title is typed. loadedSchemeIndex_ and loadedSchemeId_ mark the scheme last loaded, and
 * SaveSearchScheme uses these to choose between an insert and an update by ID.
 */
#include "lists/CombinedSearchWindow.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/SchemeDeletedSound.h"
#include "lists/SearchOpener.h"
#include "lists/SearchSchemes.h"
#include "platform/db/ColumnInfo.h"
#include "platform/prompts/Prompts.h"
#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace sk::lists {

namespace {

// The one open window. A QPointer reads null once the window is gone, and the window deletes
// itself on close.
QPointer<CombinedSearchWindow> g_open;

// Passed to popupAction as an int; each value only names the text-box operation to run.
enum PopupItem { Undo, Cut, Copy, Paste, Delete, SelectAll };

// A plain push button that is never auto-default, placed at fixed client coordinates like every
// control of the window.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(r);
  b->setAutoDefault(false);
  return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  return l;
}

QComboBox* dropDownList(QWidget* parent, const QString& name, const QStringList& items, const QRect& r) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItems(items);
  c->setGeometry(r);
  return c;
}

// Starts on today's date, with a calendar popup and the yyyy-MM-dd form.
QDateEdit* dateBox(QWidget* parent, const QString& name, const QRect& r) {
  auto* d = new QDateEdit(QDate::currentDate(), parent);
  d->setObjectName(name);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  d->setGeometry(r);
  return d;
}

// A value box: one line, as what it holds goes into a condition and a saved scheme.
QLineEdit* editBox(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  ui::KeepOneLine(e);
  e->setGeometry(r);
  return e;
}

// Plain text only, so pasted formatting stays out. The custom menu policy lets buildControls'
// popup_ replace the standard context menu.
QTextEdit* richTextBox(QWidget* parent, const QString& name, const QRect& r) {
  auto* t = new QTextEdit(parent);
  t->setObjectName(name);
  t->setAcceptRichText(false);
  t->setContextMenuPolicy(Qt::CustomContextMenu);
  t->setGeometry(r);
  return t;
}

// A number of a condition, written into it as typed. The lists' numbers keep 15 significant
// digits, so a longer one is refused rather than compared as another number.
std::optional<QString> conditionNumber(QLineEdit* box, const QString& field) {
  // Returns the number in its typed form, or nullopt after showing the refusal at the box. An
  // empty result from TypedNumberAsTyped is refused like an over-long number. For example,
  // "1234567890123456" has 16 significant digits and is refused.
  constexpr int kDigits = 15;
  const QString typed = values::TypedNumberAsTyped(box->text());
  if (!typed.isEmpty() && values::TypedSignificantDigits(typed) <= kDigits) return typed;
  ui::RefuseAtField(box, values::NumberRuleText(field, {}) + QStringLiteral("，最多") + QString::number(kDigits) +
                             QStringLiteral("位有效数字"));
  return std::nullopt;
}

// One page of 选择夹1 with its operator box.
QWidget* page(QStackedWidget* pages, const QString& name, QComboBox** ops, int kind, const QString& opsName) {
  // The page's index in pages_ is the order of addWidget, and PrepareConditionEditor and
  // InsertSearchCondition treat that index as the condition kind. So buildControls must add the
  // pages in kind order. A null ops pointer gives a page with no operator box.
  auto* p = new QWidget(pages);
  p->setObjectName(name);
  if (ops) *ops = dropDownList(p, opsName, ConditionOperators(kind), QRect(0, 2, 52, 22));
  pages->addWidget(p);
  return p;
}

}  // namespace

// Deleting the previous window first keeps at most one open. Deleting a null pointer does nothing
// when none is open.
CombinedSearchWindow* CombinedSearchWindow::open(SearchOpener* opener, Mode mode) {
  delete g_open.data();
  auto* w = new CombinedSearchWindow(opener, mode);
  g_open = w;
  w->show();
  return w;
}

CombinedSearchWindow* CombinedSearchWindow::current() { return g_open.data(); }

// A null opener gives list kind 0 and no table. openerWindow_ records the opener's window, so that
// opener() can forget the opener once that window is closed.
CombinedSearchWindow::CombinedSearchWindow(SearchOpener* opener, Mode mode)
    : QWidget(nullptr, Qt::Window),
      opener_(opener),
      openerWindow_(opener ? opener->searchOpenerWindow() : nullptr),
      kind_(opener ? opener->searchListKind() : 0),
      table_(opener ? opener->searchTable() : QString()),
      mode_(mode) {
  // Closing deletes the window, which also clears g_open.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("CombinedSearchWindow"));
  buildControls();

  // Creation.
  setFixedSize(kWidth, kCollapsedHeight);
  caption_ = QStringLiteral("组合查找窗口（") + modeText() + QStringLiteral("）");
  setWindowTitle(caption_);
  // captions_ must be set before the field combo fills. Adding the first field emits
  // currentIndexChanged, which already runs PrepareConditionEditor, and that routine looks the
  // caption up in captions_.
  captions_ = CaptionColumnMap::forListKind(kind_);
  FillSchemeCombo(schemeCombo_, kind_, {}, false);
  FillSearchFieldCombo();
  // Run again explicitly, because an empty field list emits no index change.
  PrepareConditionEditor();
}

QString CombinedSearchWindow::modeText() const {
  return mode_ == Mode::Add ? QStringLiteral("添加") : QStringLiteral("修改");
}

// All geometry is in fixed client pixels. Everything above y 288 shows when collapsed, and the SQL
// group at y 289 lies just below that edge.
void CombinedSearchWindow::buildControls() {
  auto* schemeGroup = new QGroupBox(this);
  schemeGroup->setObjectName(QStringLiteral("分组框1"));
  schemeGroup->setGeometry(8, 0, 447, 38);
  label(schemeGroup, QStringLiteral("标签1"), QStringLiteral("方案："), QRect(6, 13, 36, 18));
  schemeCombo_ = new QComboBox(schemeGroup);
  schemeCombo_->setObjectName(QStringLiteral("方案名组合框1"));
  schemeCombo_->setEditable(true);
  schemeCombo_->setInsertPolicy(QComboBox::NoInsert);
  schemeCombo_->setCompleter(nullptr);
  ui::LimitLength(schemeCombo_, 100, QStringLiteral("方案名"));  // ZSX.BT
  schemeCombo_->setGeometry(40, 10, 214, 22);
  saveButton_ = button(schemeGroup, QStringLiteral("保存"), QStringLiteral("保存"), QRect(258, 10, 53, 22));
  saveButton_->setProperty("tag", modeText());
  deleteButton_ = button(schemeGroup, QStringLiteral("删除"), QStringLiteral("删除"), QRect(313, 10, 53, 22));
  closeButton_ = button(schemeGroup, QStringLiteral("关闭"), QStringLiteral("关闭"), QRect(384, 10, 53, 22));

  auto* editorGroup = new QGroupBox(this);
  editorGroup->setObjectName(QStringLiteral("分组框2"));
  editorGroup->setGeometry(8, 39, 447, 66);
  label(editorGroup, QStringLiteral("标签3"), QStringLiteral("内 容"), QRect(77, 13, 50, 18));
  label(editorGroup, QStringLiteral("标签4"), QStringLiteral("比较关系"), QRect(143, 13, 60, 18));
  auto* open = button(editorGroup, QStringLiteral("按钮1"), QStringLiteral("("), QRect(215, 9, 15, 22));
  auto* close = button(editorGroup, QStringLiteral("按钮2"), QStringLiteral(")"), QRect(232, 9, 15, 22));
  auto* insert = button(editorGroup, QStringLiteral("插入按钮"), QStringLiteral("插入条件"), QRect(253, 9, 58, 22));
  auto* clear = button(editorGroup, QStringLiteral("清除按钮"), QStringLiteral("清除条件"), QRect(315, 9, 58, 22));
  auto* test = button(editorGroup, QStringLiteral("测试按钮"), QStringLiteral("测试方案"), QRect(378, 9, 58, 22));
  // Entry 0 is empty and stands for no connector. InsertSearchCondition moves the combo off it
  // after the first insert.
  connectorCombo_ = dropDownList(editorGroup, QStringLiteral("连接组合框"),
                                 {QString(), QStringLiteral("并且"), QStringLiteral("或者")}, QRect(9, 37, 52, 22));
  fieldCombo_ = dropDownList(editorGroup, QStringLiteral("字段名组合框"), {}, QRect(64, 37, 75, 22));

  pages_ = new QStackedWidget(editorGroup);
  pages_->setObjectName(QStringLiteral("选择夹1"));
  pages_->setGeometry(142, 35, 300, 26);
  QWidget* p = page(pages_, QStringLiteral("时间0"), &dateOps_, DateCondition, QStringLiteral("条件组合框_时间"));
  dateFrom_ = dateBox(p, QStringLiteral("日期框3"), QRect(55, 2, 102, 22));
  dateToLabel_ = label(p, QStringLiteral("标签7"), QStringLiteral("至:"), QRect(160, 4, 20, 18));
  dateTo_ = dateBox(p, QStringLiteral("日期框4"), QRect(182, 2, 102, 22));
  p = page(pages_, QStringLiteral("文本1"), &textOps_, TextCondition, QStringLiteral("条件组合框_文本"));
  textValue_ = editBox(p, QStringLiteral("编辑框1"), {}, QRect(55, 2, 229, 22));
  p = page(pages_, QStringLiteral("数值2"), &numberOps_, NumberCondition, QStringLiteral("条件组合框_数值"));
  // The number boxes start as a 1 to 100 range.
  numberFrom_ = editBox(p, QStringLiteral("编辑框4"), QStringLiteral("1"), QRect(55, 2, 102, 22));
  numberToLabel_ = label(p, QStringLiteral("标签6"), QStringLiteral("至:"), QRect(160, 4, 20, 18));
  numberTo_ = editBox(p, QStringLiteral("编辑框5"), QStringLiteral("100"), QRect(182, 2, 102, 22));
  // This page's operator box stays local. InsertSearchCondition reads no value from the tree page,
  // so its parts carry only the kind and the caption.
  QComboBox* treeOps = nullptr;
  p = page(pages_, QStringLiteral("类别树3"), &treeOps, CategoryTreeCondition, QStringLiteral("条件组合框_类别树"));
  editBox(p, QStringLiteral("编辑框类别"), {}, QRect(55, 2, 200, 22));
  button(p, QStringLiteral("按钮类别"), QStringLiteral("…"), QRect(258, 2, 26, 22));
  auto* tree = new QTreeWidget(p);
  tree->setObjectName(QStringLiteral("树型框2"));
  tree->hide();
  p = page(pages_, QStringLiteral("类别框4"), &categoryBoxOps_, CategoryBoxCondition, QStringLiteral("条件组合框_类别框"));
  categoryValues_ = dropDownList(p, QStringLiteral("组合框7"), {}, QRect(55, 2, 229, 22));
  // The sex page has no operator box, and 男 starts checked. InsertSearchCondition reads neither
  // radio button.
  p = page(pages_, QStringLiteral("男女5"), nullptr, SexCondition, {});
  auto* male = new QRadioButton(QStringLiteral("男"), p);
  male->setObjectName(QStringLiteral("单选框1"));
  male->setGeometry(4, 3, 50, 20);
  male->setChecked(true);
  auto* female = new QRadioButton(QStringLiteral("女"), p);
  female->setObjectName(QStringLiteral("单选框2"));
  female->setGeometry(60, 3, 50, 20);

  conditionBox_ = richTextBox(this, QStringLiteral("编辑框SQL"), QRect(8, 111, 447, 167));
  heightButton_ = new QToolButton(this);
  heightButton_->setObjectName(QStringLiteral("图形按钮1"));
  heightButton_->setArrowType(Qt::DownArrow);
  heightButton_->setAutoRaise(true);
  heightButton_->setToolTip(QStringLiteral("显示或隐藏所生成的SQL"));
  heightButton_->setGeometry(203, 278, 57, 9);

  // Placed at y 289, below the collapsed height of 288, so it shows only once expanded.
  sqlGroup_ = new QGroupBox(QStringLiteral("上面条件所生成的SQL，可直接修改（按测试方案按钮会自动生成SQL）："), this);
  sqlGroup_->setObjectName(QStringLiteral("分组框3"));
  sqlGroup_->setGeometry(6, 289, 453, 166);
  sqlBox_ = richTextBox(sqlGroup_, QStringLiteral("编辑框SQL1"), QRect(3, 20, 447, 142));

  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("右键操作"));
  // Each action calls popupAction with its item. WidgetShortcut limits the shortcut to the menu
  // itself, so the keys shown there don't take the same keys away from the text boxes.
  const auto item = [this](const QString& text, const QKeySequence& keys, int which) {
    QAction* a = popup_->addAction(text, this, [this, which] { popupAction(which); });
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setObjectName(text);
  };
  item(QStringLiteral("撤销"), QKeySequence::Undo, Undo);
  popup_->addSeparator();
  item(QStringLiteral("剪切"), QKeySequence::Cut, Cut);
  item(QStringLiteral("复制"), QKeySequence::Copy, Copy);
  item(QStringLiteral("粘贴"), QKeySequence::Paste, Paste);
  // Delete has no key; it removes only the selected text.
  item(QStringLiteral("删除"), {}, Delete);
  popup_->addSeparator();
  item(QStringLiteral("全选"), QKeySequence::SelectAll, SelectAll);

  // Events.
  // Only a scheme chosen from the list loads; the box left with a scheme's name typed or shown
  // loads nothing.
  connect(new ui::ComboChoice(schemeCombo_), &ui::ComboChoice::chosen, this, [this](int index) {
    chosenIndex_ = index;
    LoadSearchScheme();
  });
  // textEdited fires only on typing, not on programmatic changes. The −1 makes SaveSearchScheme
  // treat the text as a new title. In Add mode the window title follows what is typed.
  connect(schemeCombo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    chosenIndex_ = -1;
    if (mode_ == Mode::Add) setWindowTitle(caption_ + QLatin1Char('-') + text);
  });
  connect(fieldCombo_, &QComboBox::currentIndexChanged, this, [this] { PrepareConditionEditor(); });
  // Operator index 0 is the range form, so the second date and its 至 label show only then.
  connect(dateOps_, &QComboBox::currentIndexChanged, this, [this](int i) {
    dateTo_->setVisible(i == 0);
    dateToLabel_->setVisible(i == 0);
  });
  // The same rule holds for numbers. InsertSearchCondition also reads the second number only for
  // index 0.
  connect(numberOps_, &QComboBox::currentIndexChanged, this, [this](int i) {
    numberTo_->setVisible(i == 0);
    numberToLabel_->setVisible(i == 0);
  });
  connect(insert, &QPushButton::clicked, this, &CombinedSearchWindow::InsertSearchCondition);
  connect(clear, &QPushButton::clicked, this, [this] { conditionBox_->clear(); });
  connect(open, &QPushButton::clicked, this, [this] { insertPlain(QStringLiteral("(")); });
  connect(close, &QPushButton::clicked, this, [this] { insertPlain(QStringLiteral(")")); });
  connect(test, &QPushButton::clicked, this, &CombinedSearchWindow::RunCombinedSearch);
  connect(saveButton_, &QAbstractButton::clicked, this, &CombinedSearchWindow::SaveSearchScheme);
  connect(deleteButton_, &QAbstractButton::clicked, this, &CombinedSearchWindow::DeleteSearchScheme);
  connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);
  connect(heightButton_, &QToolButton::clicked, this, &CombinedSearchWindow::toggleHeight);
  // Both text boxes share one popup menu, and showPopup records which box asked for it.
  for (QTextEdit* box : {conditionBox_, sqlBox_})
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) { showPopup(box, at); });
}

// Each item's data is the condition kind, which is also its page index. The first field is
// selected, or none when the list is empty.
void CombinedSearchWindow::FillSearchFieldCombo() {
  fieldCombo_->clear();
  for (const ListColumnSpec& s : ReadListColumnSpecs(kind_)) fieldCombo_->addItem(s.caption, s.conditionKind);
  fieldCombo_->setCurrentIndex(fieldCombo_->count() > 0 ? 0 : -1);
}

// Null once the opener's window has been closed, since the QPointer clears itself then.
SearchOpener* CombinedSearchWindow::opener() const { return openerWindow_ ? opener_ : nullptr; }

bool CombinedSearchWindow::ownsSchemeListBox() const { return kind_ == 2 || kind_ == 3 || kind_ == 4; }

// Only kinds 2, 3 and 4 have a scheme list box in their opener to refresh.
void CombinedSearchWindow::refreshOwnerSchemeList() {
  if (SearchOpener* o = opener(); o && ownsSchemeListBox()) o->refreshSchemeList();
}

// A field with no selection, or with a kind outside the known range, leaves the current page as it
// is.
void CombinedSearchWindow::PrepareConditionEditor() {
  const int kind = fieldCombo_->currentData().toInt();
  if (fieldCombo_->currentIndex() >= 0 && kind >= 0 && kind < kConditionKindCount) pages_->setCurrentIndex(kind);
  // A text value holds no more than the column it is compared with.
  const QString caption = fieldCombo_->currentText();
  const std::optional<QString> column = captions_.expression(caption);
  // A caption that maps to no column gives 0, which means no length limit.
  textLength_ = column ? db::textLengthLimit(app().DbConnection, table_, *column) : 0;
  ui::LimitLength(textValue_, textLength_, caption);
  // Only the category-box page needs its value list refilled. 性别 gets the fixed 男 and 女, kinds 2
  // and 3 get their category tables, and any other kind leaves the list empty.
  if (pages_->currentIndex() != CategoryBoxCondition) return;
  categoryValues_->clear();
  if (fieldCombo_->currentText() == QStringLiteral("性别")) {
    categoryValues_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    categoryValues_->setCurrentIndex(0);
  } else if (kind_ == 2) {
    FillCategoryCombo(categoryValues_, QStringLiteral("KHLB"), {});
  } else if (kind_ == 3) {
    FillCategoryCombo(categoryValues_, QStringLiteral("SPLB"), {});
  }
}

void CombinedSearchWindow::InsertSearchCondition() {
  // A number field compares with numbers: anything else is refused at its box, before the
  // condition (and any scheme saved from it) could quote it.
  const bool range = numberOps_->currentIndex() == 0;
  std::optional<QString> from, to;
  if (pages_->currentIndex() == TextCondition) {
    // A value typed for a field of a longer column.
    const QString refusal = values::CheckText(fieldCombo_->currentText(), textValue_->text(), textLength_, false);
    if (!refusal.isEmpty()) {
      ui::RefuseAtField(textValue_, refusal);
      return;
    }
  }
  if (pages_->currentIndex() == NumberCondition) {
    const QString field = fieldCombo_->currentText();
    // Either refusal stops the insert. With operator index 1, only the first number is read, and
    // `to` stays nullopt, so value2 is empty.
    if (!(from = conditionNumber(numberFrom_, field))) return;
    if (range && !(to = conditionNumber(numberTo_, field))) return;
  }
  QTextCursor cursor = conditionBox_->textCursor();
  // Any selection is replaced by the inserted text, and the connector position is judged from
  // where that selection starts.
  const int start = cursor.selectionStart();
  QString connector;
  // The first condition gets no connector, and the combo moves to 并且 so that the next one does.
  // For example: first insert with a blank combo gives no connector; the second insert uses 并且.
  if (connectorCombo_->currentIndex() <= 0)
    connectorCombo_->setCurrentIndex(1);  // the next condition gets a connector
  else
    connector = connectorCombo_->currentText();
  // lineEnd leaves out the block separator. For a line "abc" starting at 0, length() is 4 and
  // lineEnd is 3, so a caret at 3 is EndOfLine. A caret on an empty line stays Elsewhere.
  CaretPlace place = CaretPlace::Elsewhere;
  if (start == 0) {
    place = CaretPlace::AtStart;
  } else {
    const QTextBlock line = conditionBox_->document()->findBlock(start);
    const int lineStart = line.position(), lineEnd = lineStart + line.length() - 1;
    if (start == lineEnd && start != lineStart) place = CaretPlace::EndOfLine;
  }
  const QString prefix = ConditionPrefix(connector, place);

  // The default branch covers the tree and sex pages, whose parts keep only kind and caption.
  ConditionParts parts;
  parts.kind = pages_->currentIndex();
  parts.caption = fieldCombo_->currentText();
  switch (parts.kind) {
    case DateCondition:
      parts.operatorIndex = dateOps_->currentIndex();
      parts.date1 = dateFrom_->date();
      parts.date2 = dateTo_->date();
      break;
    case TextCondition:
      parts.operatorIndex = textOps_->currentIndex();
      parts.value1 = textValue_->text();
      break;
    case NumberCondition:
      parts.operatorIndex = numberOps_->currentIndex();
      parts.value1 = from.value_or(QString());
      parts.value2 = to.value_or(QString());
      break;
    case CategoryBoxCondition:
      parts.operatorIndex = categoryBoxOps_->currentIndex();
      parts.value1 = categoryValues_->currentText();
      break;
    default: break;
  }
  const QString body = ComposeConditionBody(parts);
  // An empty body inserts nothing, although the connector combo may already have moved to 并且.
  if (body.isEmpty()) return;
  QString text = prefix + body;
  // The box holds LF line breaks; conditionText turns them back into CR LF.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // An empty format keeps the new text from taking on the colour of its neighbour before
  // ColourConditionText recolours the whole box.
  cursor.insertText(text, QTextCharFormat());
  ColourConditionText(conditionBox_);
}

// Inserts at the caret or over the selection. Setting the cursor back leaves the caret after the
// inserted text.
void CombinedSearchWindow::insertPlain(const QString& text) {
  QTextCursor cursor = conditionBox_->textCursor();
  cursor.insertText(text, QTextCharFormat());
  conditionBox_->setTextCursor(cursor);
}

QString CombinedSearchWindow::conditionText() const {
  return conditionBox_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// An index outside the combo is ignored. Otherwise the entry is marked chosen, just as a pick from
// the list would be.
void CombinedSearchWindow::selectScheme(int index) {
  if (index < 0 || index >= schemeCombo_->count()) return;
  schemeCombo_->setCurrentIndex(index);
  chosenIndex_ = index;
  LoadSearchScheme();
}

// Reads NR and ZSX of the scheme by its ID. A missing row leaves both boxes unchanged, and a
// failed query shows the database error. NR is stored with CR LF breaks and shown with LF.
void CombinedSearchWindow::LoadSearchScheme() {
  if (chosenIndex_ < 0 || chosenIndex_ >= schemeCombo_->count()) return;
  loadedSchemeIndex_ = chosenIndex_;
  const qint64 id = schemeCombo_->itemData(chosenIndex_).toLongLong();
  loadedSchemeId_ = id;
  setWindowTitle(caption_ + QLatin1Char('-') + schemeCombo_->currentText());
  const db::Recordset rs = app().DbConnection.query(QStringLiteral("select NR, ZSX from ZSX where ID = ?"), {id});
  if (!rs.isValid()) {
    ShowDatabaseError(this);
    return;
  }
  if (rs.RecordCount() == 0) return;
  QString nr = rs.at(0, 0).toString();
  conditionBox_->setPlainText(nr.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  sqlBox_->setPlainText(rs.at(0, 1).toString());
  ColourConditionText(conditionBox_);
}

// A condition with nothing but whitespace is not saved.
void CombinedSearchWindow::SaveSearchScheme() {
  const QString condition = conditionText();
  if (condition.simplified().remove(QLatin1Char(' ')).isEmpty()) {
    ShowBalloonTip(conditionBox_, QStringLiteral("您还没有写好查询条件呢！"));
    return;
  }
  // A title is saved without the blanks around it; 添加 on a chosen entry keeps the entry's.
  const QString title = schemeCombo_->currentText().trimmed();
  // Add mode on a chosen entry updates that entry, so its title needs no check. In every other
  // case an empty title, or one another scheme already has, is refused at the combo. When renaming
  // the loaded scheme, that scheme is left out of the duplicate search, so saving "A" over "A" is
  // allowed.
  const bool keepsTitle = mode_ == Mode::Add && chosenIndex_ >= 0;
  if (!keepsTitle) {
    const bool renames = mode_ == Mode::Modify && loadedSchemeIndex_ >= 0 && loadedSchemeId_;
    const std::optional<SearchSchemeRow> same =
        FindSchemeTitled(kind_, title, renames ? loadedSchemeId_ : std::nullopt);
    if (title.isEmpty() || same) {
      ui::RefuseAtField(schemeCombo_, title.isEmpty() ? emptySchemeTitleText() : duplicateSchemeTitleText(same->title));
      return;
    }
  }
  // The SQL is regenerated from the condition and shown. trimmedSql drops leading whitespace only;
  // Add-mode saves store it, and Modify-mode saves store the SQL as translated.
  const QString sql = TranslateConditionToSql(condition, captions_);
  sqlBox_->setPlainText(sql);
  QString trimmedSql = sql;
  while (!trimmedSql.isEmpty() && trimmedSql.front().isSpace()) trimmedSql.remove(0, 1);

  auto& db = app().DbConnection;
  // WZ gets the number of combo entries at the time of saving.
  const auto insert = [&](const QString& sqlText) {
    return db.execute(QStringLiteral("insert into ZSX (BT, NR, ZSX, LB, WZ) values (?, ?, ?, ?, ?)"),
                      {title, condition, sqlText, kind_, schemeCombo_->count()});
  };
  // A scheme deleted meanwhile (from the list window) is saved anew rather than lost.
  const auto update = [&](const QString& statement, const QVariantList& args, const QString& sqlText) {
    const bool done = db.execute(statement, args);
    // changes() of 0 means no row had that ID, so the scheme is inserted with the SQL given.
    return done && db.changes() == 0 ? insert(sqlText) : done;
  };
  bool ok;
  if (mode_ == Mode::Add) {
    if (chosenIndex_ < 0)
      ok = insert(trimmedSql);
    else
      ok = update(QStringLiteral("update ZSX set ZSX = ?, NR = ? where ID = ?"),
                  {trimmedSql, condition, schemeCombo_->itemData(chosenIndex_)}, trimmedSql);
  } else if (loadedSchemeIndex_ < 0 || !loadedSchemeId_) {
    // Modify mode with no scheme loaded saves as a new scheme.
    ok = insert(sql);
  } else {
    // The scheme loaded, by its ID: deleting schemes in between moves the entries, not it.
    ok = update(QStringLiteral("update ZSX set BT = ?, ZSX = ?, NR = ? where ID = ?"),
                {title, sql, condition, *loadedSchemeId_}, sql);
  }
  if (!ok) {
    // The error display maps column BT to the 方案名 field at the scheme combo.
    ShowDatabaseError(this, {{QStringLiteral("BT"), QStringLiteral("方案名"), schemeCombo_}});
    return;
  }
  // The combo is refilled with the saved title selected. chosenIndex_ goes back to −1, so the next
  // save counts as a new title until an entry is chosen again.
  FillSchemeCombo(schemeCombo_, kind_, title, true);
  chosenIndex_ = -1;
  refreshOwnerSchemeList();
}

void CombinedSearchWindow::DeleteSearchScheme() {
  // The index is taken before the prompt. With no entry chosen, the delete runs with ID −1.
  const int index = chosenIndex_;
  if (!prompts::askYesNo(this, QStringLiteral("您真的要删除这个查询方案吗？"), QStringLiteral("提示信息：")))
    return;
  const QVariant id = index >= 0 && index < schemeCombo_->count() ? schemeCombo_->itemData(index) : QVariant(-1);
  if (!app().DbConnection.execute(QStringLiteral("delete from ZSX where ID = ?"), {id})) {
    ShowDatabaseError(this);
    return;
  }
  FillSchemeCombo(schemeCombo_, kind_, {}, false);
  chosenIndex_ = -1;
  refreshOwnerSchemeList();
  // The same index is chosen again if it still exists. Deleting entry 2 of 4 leaves 3 entries,
  // with the former entry 3 now chosen at index 2.
  if (index >= 0 && index < schemeCombo_->count()) {
    schemeCombo_->setCurrentIndex(index);
    chosenIndex_ = index;
  }
  PlaySchemeDeletedSound();
}

// The SQL box always shows the fresh translation. An empty one stops here.
void CombinedSearchWindow::RunCombinedSearch() {
  const QString sql = TranslateConditionToSql(conditionText(), captions_);
  sqlBox_->setPlainText(sql);
  if (sql.simplified().remove(QLatin1Char(' ')).isEmpty()) return;
  // The warehouse lists are tried by running the saved scheme in their own window.
  if (!ownsSchemeListBox()) return;
  // Runs only while the opener's window still exists.
  if (SearchOpener* o = opener()) RunConditionOnList(*o, sql, this);
}

// Switches between the two fixed heights; any other height is left alone. The arrow points up
// while the window is expanded.
void CombinedSearchWindow::toggleHeight() {
  if (height() == kCollapsedHeight)
    setFixedSize(kWidth, kExpandedHeight);
  else if (height() == kExpandedHeight)
    setFixedSize(kWidth, kCollapsedHeight);
  heightButton_->setArrowType(height() == kExpandedHeight ? Qt::UpArrow : Qt::DownArrow);
}

void CombinedSearchWindow::showPopup(QTextEdit* box, const QPoint& at) {
  popupTarget_ = box;
  // A QTextEdit reports the menu position in viewport coordinates, hence the mapping from its
  // viewport.
  popup_->popup(box->viewport()->mapToGlobal(at));
}

// popupTarget_ is set by showPopup, and it is null before any popup has been shown.
void CombinedSearchWindow::popupAction(int which) {
  QTextEdit* box = popupTarget_;
  if (!box) return;
  switch (which) {
    case Undo: box->undo(); break;
    case Cut: box->cut(); break;
    case Copy: box->copy(); break;
    case Paste: box->paste(); break;
    case Delete: box->textCursor().removeSelectedText(); break;
    case SelectAll: box->selectAll(); break;
  }
}

}  // namespace sk::lists
