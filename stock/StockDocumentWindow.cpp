#include "stock/StockDocumentWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/DropDownPick.h"
#include "lists/Picker.h"
#include "lists/RecordCommands.h"
#include "lists/SearchDropDown.h"
#include "platform/prompts/Prompts.h"
#include "stock/BarcodeLabels.h"
#include "stock/DocumentNumbers.h"
#include "stock/GoodsRules.h"
#include "stock/StockDocumentStore.h"
#include "stock/StockGoodsFields.h"
#include "stock/SupplierPick.h"
#include "ui/AnchorLayout.h"
#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

namespace sk::stock {

namespace {

const QString kTitle = QStringLiteral("提示信息：");
constexpr int kWidth = 700;
constexpr int kHeight = 520;
// CKSJ.GYSXM and CKSJ.DJLX.
constexpr int kSupplierNameLength = 50;
constexpr int kDocumentTypeLength = 50;

using lists::CommandPane;

}  // namespace

StockDocumentWindow::StockDocumentWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("StockDocumentWindow"));
  setWindowTitle(StockDocumentCaption);
  setWindowIcon(CommandIcon(QStringLiteral("进货单")));
  resize(kWidth, kHeight);  // the design size, which the anchors measure from
  buildControls();
  buildCommands();
  connectHeader();
  setMinimumSize(kWidth, kHeight);

  fields_->fillCategories();
  document_.setDate(QDateTime::currentDateTime());  // until a document says otherwise
  ReadFirstStockDocument();
  ReadLastStockDocument();
  ShowLastStockDocument();
  // The supplier list hands a supplier to this document while it is edited.
  RegisterSupplierBox({this, [this] { return isEditing(); }, [this](qint64 id, const QString& name) {
                         document_.takeSupplier(name, QString::number(id));
                         hideSupplierDropDown();
                         showHeader();
                       }});
}

StockDocumentWindow::~StockDocumentWindow() {
  UnregisterSupplierBox(this);
  // Hidden while the document is still whole: the focus leaving its boxes runs their handlers
  // now, not from the base class's destructor.
  hide();
}

QSize StockDocumentWindow::sizeHint() const { return {kWidth, kHeight}; }

void StockDocumentWindow::buildControls() {
  menuBar_ = ui::Placed(new QMenuBar(this), QStringLiteral("菜单条"), 0, 0, kWidth, 26);

  numberBox_ = new DocumentNumberBox(this);
  numberBox_->setGeometry(548, 33, 144, 28);
  connect(numberBox_, &DocumentNumberBox::left, this, &StockDocumentWindow::ShowTypedStockDocument);

  group_ = ui::Placed(new QGroupBox(this), QStringLiteral("分组框1"), 6, 70, 688, 232);
  ui::PlacedCaption(group_, QStringLiteral("供应商："), 4, 14, 58);
  supplierBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("供应商框"), 64, 14, 150);
  ui::LimitLength(supplierBox_, kSupplierNameLength, QStringLiteral("供应商"));
  supplierButton_ = ui::PlacedPickerButton(group_, QStringLiteral("按钮7"), QStringLiteral("选择供应商"), 216, 14);
  ui::PlacedCaption(group_, QStringLiteral("单据类型："), 248, 14, 74);
  typeBox_ = ui::Placed(new QComboBox(group_), QStringLiteral("单据类型框"), 324, 14, 110);
  typeBox_->setEditable(true);
  typeBox_->setInsertPolicy(QComboBox::NoInsert);
  typeBox_->addItems(StockDocumentTypes());
  typeBox_->setCurrentIndex(0);
  new ui::ComboChoice(typeBox_);  // it steps from the type it shows
  ui::LimitLength(typeBox_, kDocumentTypeLength, QStringLiteral("单据类型"));
  ui::PlacedCaption(group_, QStringLiteral("时间："), 440, 14, 44);
  dateBox_ = ui::Placed(new QDateTimeEdit(QDateTime::currentDateTime(), group_), QStringLiteral("日期框1"), 486, 14, 190);
  dateBox_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  dateBox_->setCalendarPopup(true);

  fields_ = new StockGoodsFields(typing_, group_);
  fields_->setGeometry(6, 44, 676, 148);

  ui::PlacedCaption(group_, QStringLiteral("数量合计："), 6, 200, 74);
  quantityLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), group_), QStringLiteral("数量标签"), 82, 200, 90);
  ui::PlacedCaption(group_, QStringLiteral("金额合计："), 176, 200, 74);
  amountLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), group_), QStringLiteral("金额标签"), 252, 198, 160, 28);
  QFont af = amountLabel_->font();
  af.setPointSizeF(af.pointSizeF() * 1.3);
  af.setBold(true);
  amountLabel_->setFont(af);
  amountLabel_->setStyleSheet(QStringLiteral("QLabel { color: #c62828; }"));

  lines_ = ui::Placed(new ui::ReportList(this), QStringLiteral("超级列表框1"), 6, 306, 688, 208);
  numberBox_->setNext(lines_);
  lines_->addColumn(QStringLiteral("行号"), 40);
  lines_->addColumn(QStringLiteral("条码"), 150);
  lines_->addColumn(QStringLiteral("名称"), 130);
  lines_->addColumn(QStringLiteral("颜色"), 60);
  lines_->addColumn(QStringLiteral("尺码"), 60);
  lines_->addColumn(QStringLiteral("数量"), 60, ui::ReportList::Align::Right);
  lines_->addColumn(QStringLiteral("单价"), 70, ui::ReportList::Align::Right);
  lines_->addColumn(QStringLiteral("金额"), 80, ui::ReportList::Align::Right);

  // The supplier drop-down floats over the lines.
  dropDown_ = lists::MakeDropDownList(this, QStringLiteral("超级列表框2"));
  dropDown_->setGeometry(0, 0, 150, 200);
  dropDown_->setColumnWidth(0, 40);  // the ID: the name beside it gets the room

  ui::AnchorControl(menuBar_, true, true, true, false);
  ui::AnchorControl(numberBox_, false, true, true, false);
  ui::AnchorControl(group_, true, true, true, false);
  ui::AnchorControl(lines_, true, true, true, true);

  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::SpaceKey, this);
  pick_->addBox(supplierBox_, QStringLiteral("GYSSJ"));
  // The box selects its text when entered.
  supplierBox_->installEventFilter(this);
  connect(pick_, &lists::DropDownPick::taken, this, [this](QLineEdit*, qint64 id, const QString& name) {
    document_.takeSupplier(name, QString::number(id));
    showHeader();
  });
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this] {
    // Into the list: the operator is choosing there. Otherwise the name the box shows now (a row
    // taken on leaving, or what was typed when a command closed the list) is checked.
    if (dropDown_->isVisible()) return;
    QMetaObject::invokeMethod(this, &StockDocumentWindow::CheckStockDocumentSupplier, Qt::QueuedConnection);
  });
  connect(supplierButton_, &QPushButton::clicked, this, &StockDocumentWindow::OpenSupplierPicker);

  // A line chosen in the list (by the operator: the window draws the list without telling).
  connect(lines_, &ui::ReportList::currentRowChanged, this, &StockDocumentWindow::ShowStockLine);
  connect(lines_, &ui::ReportList::rowClicked, this, &StockDocumentWindow::ShowStockLine);
  // A line let go by what was typed into the fields is no longer shown chosen.
  connect(fields_, &StockGoodsFields::changed, this, [this] {
    if (lines_->currentRow() == document_.form().row()) return;
    {
      const QSignalBlocker quiet(lines_);
      lines_->selectRow(document_.form().row());
    }
    showCommands();
  });
}

void StockDocumentWindow::buildCommands() {
  auto run = [this](void (StockDocumentWindow::*f)()) { return [this, f] { (this->*f)(); }; };
  auto none = [] {};  // 导出 and 打印 have no function
  using Row = lists::RecordCommand;
  commands_ = new lists::RecordCommands(
      this, {Row{.caption = "新建", .button = {1, "新建"}, .run = run(&StockDocumentWindow::NewStockDocument)},
             Row{.caption = "编辑", .button = {2, "编辑"}, .run = run(&StockDocumentWindow::EditStockDocument)},
             Row{.caption = "删除", .button = {3, "删除"}, .run = run(&StockDocumentWindow::DeleteStockDocument)},
             Row{.caption = "保存", .button = {5, "保存"}, .separated = true,
                 .run = run(&StockDocumentWindow::SaveStockDocument)},
             Row{.caption = "取消", .button = {6, "取消"}, .run = run(&StockDocumentWindow::CancelStockDocument)},
             Row{.caption = "导出(F6)", .button = {8, "导出"}, .separated = true, .run = none},
             Row{.caption = "打印(F7)", .button = {9, "打印"}, .run = none},
             Row{.caption = "条码", .button = {10, "条码"}, .run = run(&StockDocumentWindow::PrintStockDocumentLabels)},
             Row{.caption = "首张", .button = {12, "首张"}, .separated = true,
                 .run = run(&StockDocumentWindow::ShowFirstStockDocument)},
             Row{.caption = "前进", .button = {13, "前进"}, .run = run(&StockDocumentWindow::ShowPreviousStockDocument)},
             Row{.caption = "后退", .button = {14, "后退"}, .run = run(&StockDocumentWindow::ShowNextStockDocument)},
             Row{.caption = "尾张", .button = {15, "尾张"}, .run = run(&StockDocumentWindow::ShowLastStockDocument)},
             Row{.caption = "退出(Esc)", .button = {17, "退出"}, .separated = true, .run = [this] { reject(); }},
             // The lines: 工具条2 and 商品信息.
             Row{.caption = "添加", .key = ui::vk::F3, .button = {1, "添加(F3)", "添加商品"}, .pane = CommandPane::Detail,
                 .run = run(&StockDocumentWindow::AddStockLine)},
             Row{.caption = "修改", .key = ui::vk::F4, .button = {2, "修改(F4)", "修改选中的商品"},
                 .pane = CommandPane::Detail, .run = run(&StockDocumentWindow::ModifyStockLine)},
             Row{.caption = "删除", .key = ui::vk::Delete, .button = {3, "删除(Del)", "删除选中的商品"},
                 .pane = CommandPane::Detail, .run = run(&StockDocumentWindow::DeleteStockLine)}});
  QToolBar* bar = commands_->makeToolBar(this, QStringLiteral("工具条1"), CommandPane::List);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setGeometry(0, 26, 540, 42);
  fields_->placeLineToolBar(commands_->makeToolBar(fields_, QStringLiteral("工具条2"), CommandPane::Detail));
  commands_->addMenu(menuBar_, QStringLiteral("【功能菜单】"), QStringLiteral("功能菜单"), CommandPane::List);
  commands_->addMenu(menuBar_, QStringLiteral("商品信息"), QStringLiteral("商品信息"), CommandPane::Detail);
  commands_->bindHotkeys();
  commands_->bindDeleteKey(lines_, CommandPane::Detail);
}

// The header boxes hand what the operator does to the document.
void StockDocumentWindow::connectHeader() {
  connect(supplierBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
    document_.typeSupplier(text);
    showHeader();
    searchSupplier();
  });
  // The window sets these two boxes only with their signals blocked: every change they report
  // is the operator's, also the rest of a type the box completes by itself.
  connect(typeBox_, &QComboBox::editTextChanged, this, [this](const QString& text) {
    document_.setType(text);
    showHeader();
  });
  connect(dateBox_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& when) {
    document_.setDate(when);
    showHeader();
  });
}

void StockDocumentWindow::toolButtonClicked(int slot) { commands_->runButton(slot, CommandPane::List); }

bool StockDocumentWindow::isCommandEnabled(const QString& caption) const { return commands_->isEnabled(caption); }

// ---- the view ----

void StockDocumentWindow::showDocument() {
  numberBox_->showNumber(document_.number());
  showHeader();
  showLines();
  showCommands();
  fields_->draw();
}

void StockDocumentWindow::showHeader() {
  const StockDocumentHeader& h = document_.header();
  if (supplierBox_->text() != h.supplier) supplierBox_->setText(h.supplier);
  lists::setBoxTag(supplierBox_, h.supplierId);
  const QSignalBlocker quietType(typeBox_), quietDate(dateBox_);
  if (typeBox_->currentText() != h.type) typeBox_->setEditText(h.type);
  if (h.date.isValid() && dateBox_->dateTime() != h.date) dateBox_->setDateTime(h.date);
}

void StockDocumentWindow::showLines() {
  const QList<StockDocumentLine>& lines = document_.lines();
  const int scrolled = lines_->verticalScrollBar()->value();
  const QSignalBlocker quiet(lines_);
  ui::ReportRows rows = lines_->newRows();
  rows.reserve(lines.size());
  int position = 0;
  for (const StockDocumentLine& l : lines)
    rows.add({QString::number(++position), l.barcode, l.name, l.colour, l.size, db::realText(l.quantity),
              db::realText(l.costPrice), values::NumberText(StockLineAmount(l))},
             l.key);
  lines_->setRows(std::move(rows));
  lines_->verticalScrollBar()->setValue(scrolled);
  lines_->selectRow(document_.form().row());
  quantityLabel_->setText(document_.quantityTotal().text());
  amountLabel_->setText(document_.amountTotal().text());
}

void StockDocumentWindow::showCommands() {
  const bool editing = document_.isEditing();
  group_->setEnabled(editing);
  // An existing document's barcodes are not retyped.
  fields_->setCodeButtonsEnabled(editing && document_.isNew());
  fields_->lineToolBar()->setEnabled(editing);
  for (const char* c : {"新建", "编辑", "删除"}) commands_->setEnabled(QString::fromUtf8(c), !editing, CommandPane::List);
  for (const char* c : {"保存", "取消"}) commands_->setEnabled(QString::fromUtf8(c), editing, CommandPane::List);
  commands_->setEnabled(QStringLiteral("首张"), navigation_.back);
  commands_->setEnabled(QStringLiteral("前进"), navigation_.back);
  commands_->setEnabled(QStringLiteral("后退"), navigation_.on);
  commands_->setEnabled(QStringLiteral("尾张"), navigation_.on);
  // The line commands: 添加 while editing, 修改 and 删除 for a line chosen.
  const bool line = editing && document_.form().hasLine();
  commands_->setEnabled(QStringLiteral("添加"), editing, CommandPane::Detail);
  commands_->setEnabled(QStringLiteral("修改"), line, CommandPane::Detail);
  commands_->setEnabled(QStringLiteral("删除"), line, CommandPane::Detail);
}

bool StockDocumentWindow::take(StockDocument next, const std::optional<StockGoods>& goods, const QString& supplier) {
  if (!draft_.take(next, goods, supplier, nullptr)) {
    ShowDatabaseError(this);  // the document stays as it was, still edited
    return false;
  }
  document_ = std::move(next);
  return true;
}

// ---- documents ----

void StockDocumentWindow::stopEditing() {
  document_.stopEditing();
  draft_.discard();
  hideSupplierDropDown();
}

void StockDocumentWindow::ShowStockDocument(qint64 number) {
  // Another document shown ends the edit: whatever it had not saved is gone.
  stopEditing();
  StoredStockDocument stored = ReadStockDocument(app().DbConnection, number);
  document_.show(number, stored.header, std::move(stored.lines));
  navigation_ = NavigationAt(number, FirstStockDocument, LastStockDocument);
  typing_.showNothing();
  showDocument();
}

void StockDocumentWindow::ShowTypedStockDocument() {
  // Leaving the box on the number being edited keeps the edit; another number ends it.
  qint64 number = document_.number();
  if (numberBox_->takeTypedNumber(number, isEditing())) ShowStockDocument(number);
}

void StockDocumentWindow::showDocumentNumber(qint64 number) {
  numberBox_->setText(QString::number(number));
  ShowTypedStockDocument();
}

void StockDocumentWindow::ReadFirstStockDocument() { FirstStockDocument = FirstDocumentNumber(StockDocumentLines); }
void StockDocumentWindow::ReadLastStockDocument() { LastStockDocument = LastDocumentNumber(StockDocumentLines); }

void StockDocumentWindow::ShowFirstStockDocument() { ShowStockDocument(FirstStockDocument); }
void StockDocumentWindow::ShowLastStockDocument() { ShowStockDocument(LastStockDocument); }

void StockDocumentWindow::ShowPreviousStockDocument() {
  ShowStockDocument(PreviousDocumentNumber(StockDocumentLines, document_.number(), FirstStockDocument));
}

void StockDocumentWindow::ShowNextStockDocument() {
  ShowStockDocument(NextDocumentNumber(StockDocumentLines, document_.number(), LastStockDocument));
}

void StockDocumentWindow::NewStockDocument() {
  if (isEditing()) return;
  stopEditing();
  draft_.start();
  // The supplier and the type stay as shown.
  document_.startNew(LastStockDocument + 1, QDateTime::currentDateTime());
  // The fields are the form of the first line: the start values, a new article number and the
  // barcode composed from them.
  typing_.showStartValues();
  typing_.setAutoCompose(true);
  typing_.ComposeStockLineArticleNumber();
  showDocument();
  fields_->nameBox()->setFocus();
}

void StockDocumentWindow::EditStockDocument() {
  if (isEditing()) return;
  draft_.start();
  document_.startEdit();
  typing_.setAutoCompose(false);
  showDocument();
}

void StockDocumentWindow::SaveStockDocument() {
  if (!isEditing()) return;
  if (document_.lines().isEmpty()) {
    ShowBalloonTip(lines_, QStringLiteral("没有数据不能保存！"));
    stopEditing();
    typing_.showNothing();
    showDocument();
    return;
  }
  // The type was changed after lines were added: the first line against it is shown to be put right.
  if (const int against = document_.firstLineAgainstType(); against >= 0) {
    typing_.chooseLine(against);
    showLines();
    showCommands();
    fields_->draw();
    const StockDocumentLine& line = document_.lines()[against];
    ui::RefuseAtField(fields_->quantityBox(),
                      CheckQuantityDirection(QStringLiteral("第%1行的数量").arg(against + 1), document_.header().type,
                                             line.quantity));
    return;
  }
  const std::optional<StockDocumentDraft::Saved> saved = draft_.save(document_, nullptr);
  if (!saved) {
    ShowDatabaseError(this);  // still editing: save again or cancel
    return;
  }
  document_.saved(saved->number, saved->lineIds);
  LastStockDocument = qMax(LastStockDocument, saved->number);
  stopEditing();
  // The saved document is shown as any other: no line chosen.
  typing_.showNothing();
  showDocument();
}

void StockDocumentWindow::CancelStockDocument() {
  if (!isEditing()) return;
  stopEditing();
  ShowLastStockDocument();
}

void StockDocumentWindow::DeleteStockDocument() {
  if (isEditing()) return;
  if (!prompts::askYesNo(this, QStringLiteral("是否真的要删除您所选中的数据，删除后将永远不可恢复！"), kTitle,
                         prompts::Icon::Question, prompts::DefaultButton::Second))
    return;
  const qint64 number = document_.number();
  if (!stock::DeleteStockDocument(app().DbConnection, number)) {
    ShowDatabaseError(this);
    return;
  }
  if (number == FirstStockDocument) {
    ReadFirstStockDocument();
    ShowFirstStockDocument();
  } else if (number != LastStockDocument) {
    ShowPreviousStockDocument();
  } else {
    ReadLastStockDocument();
    ShowLastStockDocument();
  }
}

void StockDocumentWindow::reject() {
  if (isEditing() && !document_.lines().isEmpty() &&
      prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle, prompts::Icon::Question)) {
    SaveStockDocument();
    if (isEditing()) return;  // not saved: the document stays open for another try
  }
  stopEditing();
  QDialog::reject();
}

void StockDocumentWindow::PrintStockDocumentLabels() {
  LabelRun run;
  for (const StockDocumentLine& l : document_.lines()) {
    LabelGoods g;
    g.barcode = l.barcode;
    g.name = l.name;
    g.copies = l.quantity;
    if (g.copies >= 1) {
      // The goods' sale price now (as this document has it), not the price stored in the line.
      const std::optional<StockGoods> goods = draft_.goods(l.barcode);
      if (goods) g.salePrice = db::realText(goods->salePrice);
    }
    run.goods << g;
  }
  PrintLabelRun(this, run);
}

// ---- lines ----

void StockDocumentWindow::ShowStockLine(int row) {
  // Chosen by the operator: the fields show that line, what was typed for another goes. While a
  // document is edited a line let go leaves the fields as the form of the next line.
  typing_.chooseLine(row);
  showCommands();
  fields_->draw();
}

bool StockDocumentWindow::quantityAgreesWithType(double quantity) {
  const QString refusal = CheckQuantityDirection(QStringLiteral("数量"), document_.header().type, quantity);
  if (refusal.isEmpty()) return true;
  ui::RefuseAtField(fields_->quantityBox(), refusal);
  return false;
}

void StockDocumentWindow::refuseBarcode(const QString& message) {
  fields_->draw();
  ui::RefuseAtField(fields_->barcodeBox(), message);
}

void StockDocumentWindow::AddStockLine() {
  if (!isEditing()) return;
  // A barcode scanned or typed and added before its box was left.
  typing_.settleBarcode();
  const QString barcode = typing_.boxText(BarcodeField);
  if (barcode.isEmpty() && !document_.isNew()) {
    // A saved document's barcodes are not typed: its goods come from a line chosen.
    refuseBarcode(QStringLiteral("条码不能为空：请先在列表中选中一行商品再添加"));
    return;
  }
  if (barcode.size() != 13) {
    refuseBarcode(QStringLiteral("条码必须为13位数。"));
    return;
  }
  typing_.fillArticleNumber();
  // Known goods, also those an earlier line of this document made new, are read first when the
  // fields do not show them as read (made meanwhile by another window), never overwritten with
  // another's data; otherwise the line takes what the fields say.
  const bool known = draft_.goodsExists(barcode);
  if (known && document_.form().described() != barcode) typing_.LoadStockLineGoods();
  document_.form().setBarcodeKnown(known);
  fields_->draw();
  // Every field checked before the line is taken; a new item's check digit is asked about last.
  const std::optional<StockLineEntry> entry = typing_.entry(!known);
  if (!entry || !quantityAgreesWithType(entry->quantity)) return;
  if (!known && !BarcodeCheckDigitAccepted(this, fields_->barcodeBox(), barcode)) return;

  const StockGoods& g = entry->goods;
  StockDocument next = document_;
  const qint64 key =
      next.addLine({0, barcode, g.name, g.colour, g.size, entry->quantity, g.costPrice, g.salePrice, g.points});
  next.describeGoods(barcode, g.name, g.colour, g.size);
  if (!take(std::move(next), g)) return;
  // The line just added is the one chosen: the fields show it, as the goods now are.
  const int row = document_.indexOf(key);
  typing_.chooseLine(row);
  showLines();
  showCommands();
  fields_->draw();
  lines_->scrollTo(lines_->model()->index(row, 0));
}

void StockDocumentWindow::ModifyStockLine() {
  const int row = document_.form().row();
  if (!isEditing() || row < 0 || row >= document_.lines().size()) return;
  const StockDocumentLine line = document_.lines()[row];
  // A line keeps its goods: another barcode still in 条码 (typed and not left, or a part of one)
  // is refused there, and the line is shown again.
  if (typing_.boxText(BarcodeField) != line.barcode) {
    typing_.showChosenLineAgain();
    refuseBarcode(QStringLiteral("条码必须是所选第%1行的条码%2：要换成另一件商品，请删除这一行再添加")
                      .arg(row + 1)
                      .arg(line.barcode));
    return;
  }
  typing_.settleBarcode();
  const QString barcode = line.barcode;
  std::optional<StockLineEntry> entry;
  std::optional<StockGoods> goods;
  if (draft_.goodsExists(barcode)) {
    if (document_.form().described() != barcode) typing_.LoadStockLineGoods();
    fields_->draw();
    entry = typing_.entry(false);
    if (entry) {
      // The goods carry the prices and points of their last line in the document: mending that
      // line reprices them, mending an older one leaves them as the last line set them.
      goods = entry->goods;
      if (document_.lastLineOf(barcode) != row) {
        const std::optional<StockGoods> stored = draft_.goods(barcode);
        goods->salePrice = stored->salePrice;
        goods->costPrice = stored->costPrice;
        goods->points = stored->points;
      }
    }
  } else {
    entry = typing_.lineValues();
  }
  if (!entry || !quantityAgreesWithType(entry->quantity)) return;
  StockDocument next = document_;
  next.setLineValues(line.key, entry->quantity, entry->goods.costPrice, entry->goods.salePrice, entry->goods.points);
  if (goods) next.describeGoods(goods->barcode, goods->name, goods->colour, goods->size);
  if (!take(std::move(next), goods)) return;  // the line stays as it was, the document stays open
  // The line stays chosen and shows what it now holds.
  typing_.chooseLine(row);
  showLines();
  showCommands();
  fields_->draw();
}

void StockDocumentWindow::DeleteStockLine() {
  const int row = document_.form().row();
  if (!isEditing() || row < 0 || row >= document_.lines().size()) return;
  const qint64 key = document_.lines()[row].key;
  StockDocument next = document_;
  next.removeLine(key);
  // The goods of the line go back to the prices and points of the line of theirs now last.
  const std::optional<StockGoods> goods = draft_.goodsWithout(document_, key, next);
  if (!take(std::move(next), goods)) return;
  // The line that takes its place is chosen and shown, else the one before; none left: nothing.
  const int neighbour = std::min(row, int(document_.lines().size()) - 1);
  if (neighbour >= 0) typing_.chooseLine(neighbour);
  else typing_.showNothing();
  showLines();
  showCommands();
  fields_->draw();
}

// ---- supplier ----

void StockDocumentWindow::searchSupplier() {
  if (!isEditing()) return;
  // Under the whole group, over the lines: the goods boxes the operator fills next stay clear.
  lists::DropDownPlace at = lists::PlaceBelow(supplierBox_, group_, this);
  at.bottom = lines_->geometry().bottom();
  lists::SearchDropDown(supplierBox_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("GYSSJ"), at);
}

void StockDocumentWindow::hideSupplierDropDown() {
  // Closed without a choice: no row is left to be taken when the focus moves.
  dropDown_->clearRows();
  dropDown_->hide();
}

void StockDocumentWindow::CheckStockDocumentSupplier() {
  if (!isVisible()) return;
  // The operator is choosing in the list: its rows are taken by the pick rules only.
  if (dropDown_->isVisible()) return;
  const QString name = document_.header().supplier;
  if (name.trimmed().isEmpty()) return;
  const QString id = SupplierIdOf(app().DbConnection, name);
  document_.setSupplierId(id);
  showHeader();
  if (!isEditing() || id.toLongLong() > 0 || draft_.addsSupplier(name)) return;
  if (!prompts::askYesNo(this, QStringLiteral("此供应商信息还不存在，是否自动添加！（其具体信息以后可去供应商管理里修改）"),
                         kTitle, prompts::Icon::Question))
    return;
  // Added or not, the focus stays where the operator went on leaving the box.
  take(document_, std::nullopt, name);
}

void StockDocumentWindow::OpenSupplierPicker() { OpenSupplierList(this); }

bool StockDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == supplierBox_) {
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, supplierBox_, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace sk::stock
