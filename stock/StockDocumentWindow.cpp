#include "stock/StockDocumentWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/DropDownPick.h"
#include "lists/ListToolBar.h"
#include "lists/Picker.h"
#include "lists/SearchDropDown.h"
#include "platform/prompts/Prompts.h"
#include "stock/BarcodeLabels.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsRules.h"
#include "stock/DocumentCommandBar.h"
#include "stock/DocumentNumberBox.h"
#include "stock/DocumentNumbers.h"
#include "stock/StockGoodsFields.h"
#include "stock/SupplierPick.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <cmath>

namespace sk::stock {

namespace {

const QString kTitle = QStringLiteral("提示信息：");
constexpr int kWidth = 700;
constexpr int kHeight = 520;
// CKSJ.GYSXM and CKSJ.DJLX.
constexpr int kSupplierNameLength = 50;
constexpr int kDocumentTypeLength = 50;

// The list's columns.
enum Column { ColRow, ColBarcode, ColName, ColColour, ColSize, ColQuantity, ColPrice, ColAmount };

// 工具条1 and 【功能菜单】: button index, caption, menu text.
const QList<DocumentCommand> kCommands = {{1, "新建", "新建"},        {2, "编辑", "编辑"},        {3, "删除", "删除"},
                             {5, "保存", "保存"},        {6, "取消", "取消"},        {8, "导出", "导出(F6)"},
                             {9, "打印", "打印(F7)"},    {10, "条码", "条码"},       {12, "首张", "首张"},
                             {13, "前进", "前进"},       {14, "后退", "后退"},       {15, "尾张", "尾张"},
                             {17, "退出", "退出(Esc)"}};
enum Index { New = 1, Edit = 2, Delete = 3, Save = 5, Cancel = 6, Labels = 10, First = 12, Previous = 13, Next = 14,
             Last = 15, Quit = 17 };

QString amountText(const QString& quantity, const QString& price) {
  return QString::number(GoodsNumber(quantity) * GoodsNumber(price), 'f', 2);
}

QString plainNumber(double v) {
  if (v == 0) return QStringLiteral("0");
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 7);
}

}  // namespace

const QStringList& StockDocumentTypes() {
  static const QStringList types = {QStringLiteral("采购入库"), QStringLiteral("调拨入库"), QStringLiteral("调货入库"),
                                    QStringLiteral("其他入库"), QStringLiteral("盘点调整"), QStringLiteral("退货出库"),
                                    QStringLiteral("调拨出库"), QStringLiteral("调货出库"), QStringLiteral("其他出库")};
  return types;
}

StockDocumentWindow::StockDocumentWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("StockDocumentWindow"));
  setWindowTitle(StockDocumentCaption);
  setWindowIcon(CommandIcon(QStringLiteral("进货单")));
  resize(kWidth, kHeight);  // the design size, which the anchors measure from
  buildControls();
  buildCommands();
  setMinimumSize(kWidth, kHeight);

  lists::FillCategoryCombo(fields_->categoryBox(), QStringLiteral("SPLB"), QString());
  ReadFirstStockDocument();
  ReadLastStockDocument();
  ShowLastStockDocument();
  // The supplier list hands a supplier to this box while a document is edited.
  RegisterSupplierBox({this, supplierBox_, dropDown_, [this] { return isEditing(); }});

  lineKeys_.bind(this, {{ui::vk::F3, [this] { AddStockLine(); }}, {ui::vk::F4, [this] { ModifyStockLine(); }}});
}

StockDocumentWindow::~StockDocumentWindow() {
  lineKeys_.unbind();
  UnregisterSupplierBox(this);
  // Hidden while the document is still whole: the focus leaving its boxes runs their handlers
  // now, not from the base class's destructor.
  hide();
}

QSize StockDocumentWindow::sizeHint() const { return {kWidth, kHeight}; }

void StockDocumentWindow::buildControls() {
  menuBar_ = ui::Placed(new QMenuBar(this), QStringLiteral("菜单条"), 0, 0, kWidth, 26);
  commands_ = new DocumentCommandBar(this, menuBar_, kCommands, [this](int index) { toolButtonClicked(index); });
  commands_->toolBar()->setGeometry(0, 26, 540, 42);

  numberBox_ = new DocumentNumberBox(this);
  numberBox_->setGeometry(548, 33, 144, 28);
  connect(numberBox_, &DocumentNumberBox::left, this, &StockDocumentWindow::ShowTypedStockDocument);

  group_ = ui::Placed(new QGroupBox(this), QStringLiteral("分组框1"), 6, 70, 688, 232);
  ui::PlacedCaption(group_, QStringLiteral("供应商："), 4, 14, 58);
  supplierBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("供应商框"), 64, 14, 150);
  ui::LimitLength(supplierBox_, kSupplierNameLength);
  supplierButton_ = ui::PlacedPickerButton(group_, QStringLiteral("按钮7"), QStringLiteral("选择供应商"), 216, 14);
  ui::PlacedCaption(group_, QStringLiteral("单据类型："), 248, 14, 74);
  typeBox_ = ui::Placed(new QComboBox(group_), QStringLiteral("单据类型框"), 324, 14, 110);
  typeBox_->setEditable(true);
  typeBox_->setInsertPolicy(QComboBox::NoInsert);
  typeBox_->addItems(StockDocumentTypes());
  typeBox_->setCurrentIndex(0);
  ui::LimitLength(typeBox_, kDocumentTypeLength);
  ui::PlacedCaption(group_, QStringLiteral("时间："), 440, 14, 44);
  dateBox_ = ui::Placed(new QDateTimeEdit(QDateTime::currentDateTime(), group_), QStringLiteral("日期框1"), 486, 14, 190);
  dateBox_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  dateBox_->setCalendarPopup(true);

  fields_ = new StockGoodsFields(&draft_, [this](int index) { lineCommand(index); }, group_);
  fields_->setGeometry(6, 44, 676, 148);

  ui::PlacedCaption(group_, QStringLiteral("数量合计："), 6, 200, 74);
  quantityLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), group_), QStringLiteral("数量标签"), 82, 200, 90);
  ui::PlacedCaption(group_, QStringLiteral("金额合计："), 176, 200, 74);
  amountLabel_ = ui::Placed(new QLabel(QStringLiteral("0.00"), group_), QStringLiteral("金额标签"), 252, 198, 160, 28);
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
  lines_->installEventFilter(this);

  // The supplier drop-down floats over the goods group.
  dropDown_ = lists::MakeDropDownList(this, QStringLiteral("超级列表框2"));
  dropDown_->setGeometry(0, 0, 150, 200);
  dropDown_->setColumnWidth(0, 40);  // the ID: the name or barcode beside it gets the room

  ui::AnchorControl(menuBar_, true, true, true, false);
  ui::AnchorControl(numberBox_, false, true, true, false);
  ui::AnchorControl(group_, true, true, true, false);
  ui::AnchorControl(lines_, true, true, true, true);

  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::SpaceKey, this);
  pick_->addBox(supplierBox_, QStringLiteral("GYSSJ"));
  // Installed after the pick rules, so it sees the box being left before they take a row.
  supplierBox_->installEventFilter(this);
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this] {
    if (supplierDropDownShown_) return;
    QMetaObject::invokeMethod(this, &StockDocumentWindow::CheckStockDocumentSupplier, Qt::QueuedConnection);
  });
  connect(supplierBox_, &QLineEdit::textChanged, this, &StockDocumentWindow::searchSupplier);
  connect(supplierButton_, &QPushButton::clicked, this, &StockDocumentWindow::OpenSupplierPicker);

  connect(lines_, &ui::ReportList::currentRowChanged, this, [this] { ShowStockLine(); });
  connect(lines_, &ui::ReportList::rowClicked, this, [this] { ShowStockLine(); });
}

void StockDocumentWindow::buildCommands() {
  QMenu* lineMenu = menuBar_->addMenu(QStringLiteral("商品信息"));
  lineMenu->setObjectName(QStringLiteral("商品信息"));
  const QList<QPair<QString, int>> lineItems = {
      {QStringLiteral("添加"), 1}, {QStringLiteral("修改"), 2}, {QStringLiteral("删除"), 3}};
  for (const auto& [text, index] : lineItems) {
    QAction* a = lineMenu->addAction(text);
    a->setObjectName(QStringLiteral("商品信息_") + text);
    connect(a, &QAction::triggered, this, [this, index = index] { lineCommand(index); });
  }
}

void StockDocumentWindow::setCommandEnabled(int index, bool on) { commands_->setEnabled(index, on); }

bool StockDocumentWindow::isCommandEnabled(const QString& caption) const { return commands_->isEnabled(caption); }

bool StockDocumentWindow::isEditing() const { return isCommandEnabled(QStringLiteral("保存")); }

void StockDocumentWindow::toolButtonClicked(int index) {
  switch (index) {
    case New: NewStockDocument(); break;
    case Edit: EditStockDocument(); break;
    case Delete: DeleteStockDocument(); break;
    case Save: SaveStockDocument(); break;
    case Cancel: CancelStockDocument(); break;
    case Labels: PrintStockDocumentLabels(); break;
    case First: ShowFirstStockDocument(); break;
    case Previous: ShowPreviousStockDocument(); break;
    case Next: ShowNextStockDocument(); break;
    case Last: ShowLastStockDocument(); break;
    case Quit: reject(); break;
    default: break;  // 导出 and 打印 have no function
  }
}

void StockDocumentWindow::lineCommand(int index) {
  switch (index) {
    case 1: AddStockLine(); break;
    case 2: ModifyStockLine(); break;
    case 3: DeleteStockLine(); break;
    default: break;
  }
}

// ---- documents ----

void StockDocumentWindow::SetStockDocumentEditing(bool on) {
  if (!on) {
    // Browsing holds no edit: whatever the document had not saved is gone.
    draft_.discard();
    dropDown_->hide();
  }
  group_->setEnabled(on);
  fields_->setCodeFieldsEnabled(on);
  fields_->lineToolBar()->setEnabled(on);
  for (int index : {New, Edit, Delete}) setCommandEnabled(index, !on);
  for (int index : {Save, Cancel}) setCommandEnabled(index, on);
}

void StockDocumentWindow::setNavigation() {
  commands_->setNavigation(First, CurrentStockDocument, FirstStockDocument, LastStockDocument);
}

void StockDocumentWindow::ShowStockDocument() {
  SetStockDocumentEditing(false);
  setNavigation();
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select CKSJ.ID, CKSJ.TM, SPSJ.MC, SPSJ.YS, SPSJ.CM, CKSJ.SL, CKSJ.CBJ, CKSJ.PH, CKSJ.GYSXM, "
                     "CKSJ.DJLX, CKSJ.RQ from CKSJ, SPSJ where CKSJ.TM = SPSJ.TM and PH = ? order by CKSJ.ID"),
      {CurrentStockDocument});
  lines_->clearRows();
  if (rs.RecordCount() > 0) {
    supplierBox_->setText(rs.text(8));
    dropDown_->hide();
    typeBox_->setCurrentText(rs.text(9));
    dateBox_->setDateTime(db::fromDbDateTime(rs.text(10)));
  }
  ui::ReportRows rows = lines_->newRows();
  rows.reserve(rs.RecordCount());
  int position = 0;
  for (const QVariantList& r : rs.rows()) {
    const QString quantity = r.value(5).toString(), price = r.value(6).toString();
    rows.add({QString::number(++position), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
              r.value(4).toString(), quantity, price, amountText(quantity, price)},
             r.value(0).toLongLong());
  }
  lines_->setRows(std::move(rows));
  numberBox_->showNumber(CurrentStockDocument);
  UpdateStockDocumentTotals();
  ShowStockLine();
}

void StockDocumentWindow::ShowTypedStockDocument() {
  // Leaving the box on the number being edited keeps the edit; another number ends it.
  if (numberBox_->takeTypedNumber(CurrentStockDocument, isEditing())) ShowStockDocument();
}

void StockDocumentWindow::showDocumentNumber(qint64 number) {
  numberBox_->setText(QString::number(number));
  ShowTypedStockDocument();
}

void StockDocumentWindow::UpdateStockDocumentTotals() {
  float quantity = 0;
  double amount = 0;
  for (int row = 0; row < lines_->rowCount(); ++row) {
    quantity += float(GoodsNumber(lines_->text(row, ColQuantity)));
    amount += GoodsNumber(lines_->text(row, ColAmount));
  }
  quantityLabel_->setText(plainNumber(quantity));
  amountLabel_->setText(QString::number(amount, 'f', 2));
}

void StockDocumentWindow::ReadFirstStockDocument() { FirstStockDocument = FirstDocumentNumber(StockDocumentLines); }
void StockDocumentWindow::ReadLastStockDocument() { LastStockDocument = LastDocumentNumber(StockDocumentLines); }

void StockDocumentWindow::ShowFirstStockDocument() {
  CurrentStockDocument = FirstStockDocument;
  ShowStockDocument();
}

void StockDocumentWindow::ShowLastStockDocument() {
  CurrentStockDocument = LastStockDocument;
  ShowStockDocument();
}

void StockDocumentWindow::ShowPreviousStockDocument() {
  CurrentStockDocument = PreviousDocumentNumber(StockDocumentLines, CurrentStockDocument, FirstStockDocument);
  ShowStockDocument();
}

void StockDocumentWindow::ShowNextStockDocument() {
  CurrentStockDocument = NextDocumentNumber(StockDocumentLines, CurrentStockDocument, LastStockDocument);
  ShowStockDocument();
}

void StockDocumentWindow::NewStockDocument() {
  CurrentStockDocument = LastStockDocument + 1;
  numberBox_->showNumber(CurrentStockDocument);
  lines_->clearRows();
  UpdateStockDocumentTotals();
  SetStockDocumentEditing(true);
  fields_->barcodeBox()->clear();
  fields_->ComposeStockLineArticleNumber();
  draft_.start(CurrentStockDocument, true);
  fields_->nameBox()->setFocus();
  dateBox_->setDateTime(QDateTime::currentDateTime());
  fields_->setStockLineAutoCompose(true);
}

void StockDocumentWindow::EditStockDocument() {
  SetStockDocumentEditing(true);
  fields_->setCodeFieldsEnabled(false);  // an existing document's barcodes are not retyped
  fields_->setStockLineAutoCompose(false);
  draft_.start(CurrentStockDocument, false);
}

void StockDocumentWindow::SaveStockDocument() {
  if (!isEditing()) return;
  if (lines_->rowCount() < 1) {
    ShowBalloonTip(lines_, QStringLiteral("没有数据不能保存！"));
    SetStockDocumentEditing(false);
    return;
  }
  QString error;
  const std::optional<StockDocumentDraft::Saved> saved = draft_.save(&error);
  if (!saved) {
    ShowDatabaseError(this);  // still editing: save again or cancel
    return;
  }
  // Lines added now carry their IDs from here on.
  for (int row = 0; row < lines_->rowCount(); ++row) {
    const qint64 key = lines_->itemData(row);
    if (key < 0) lines_->setItemData(row, saved->lineIds.value(key));
  }
  CurrentStockDocument = saved->number;
  numberBox_->showNumber(CurrentStockDocument);
  LastStockDocument = qMax(LastStockDocument, CurrentStockDocument);
  SetStockDocumentEditing(false);
}

void StockDocumentWindow::CancelStockDocument() {
  SetStockDocumentEditing(false);
  ShowLastStockDocument();
}

void StockDocumentWindow::DeleteStockDocument() {
  if (isEditing()) return;
  if (!prompts::askYesNo(this, QStringLiteral("是否真的要删除您所选中的数据，删除后将永远不可恢复！"), kTitle,
                         prompts::Icon::Question, prompts::DefaultButton::Second))
    return;
  if (!app().DbConnection.execute(QStringLiteral("delete from CKSJ where PH = ?"), {CurrentStockDocument})) {
    ShowDatabaseError(this);
    return;
  }
  if (CurrentStockDocument == FirstStockDocument) {
    ReadFirstStockDocument();
    ShowFirstStockDocument();
  } else if (CurrentStockDocument != LastStockDocument) {
    ShowPreviousStockDocument();
  } else {
    ReadLastStockDocument();
    ShowLastStockDocument();
  }
}

void StockDocumentWindow::reject() {
  if (isEditing() && lines_->rowCount() > 0 &&
      prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle, prompts::Icon::Question)) {
    SaveStockDocument();
    if (isEditing()) return;  // not saved: the document stays open for another try
  }
  SetStockDocumentEditing(false);
  QDialog::reject();
}

void StockDocumentWindow::PrintStockDocumentLabels() {
  LabelRun run;
  for (int row = 0; row < lines_->rowCount(); ++row) {
    LabelGoods g;
    g.barcode = lines_->text(row, ColBarcode);
    g.name = lines_->text(row, ColName);
    g.copies = LabelCount(lines_->text(row, ColQuantity));
    if (g.copies > 0) {
      // The goods' sale price now (as this document has it), not the price stored in the line.
      const std::optional<StockGoods> goods = draft_.goods(g.barcode);
      g.salePrice = goods ? goods->salePrice : QString();
    }
    run.goods << g;
  }
  PrintLabelRun(this, run);
}

// ---- lines ----

StockLineHeader StockDocumentWindow::header() const {
  return {supplierBox_->text(), typeBox_->currentText(), dateBox_->dateTime()};
}

void StockDocumentWindow::ShowStockLine() {
  const int row = lines_->currentRow();
  QToolBar* bar = fields_->lineToolBar();
  for (int index : {2, 3})
    if (QAction* a = lists::ListToolBarButton(bar, index)) a->setEnabled(row >= 0);
  if (row < 0) return;
  fields_->barcodeBox()->setText(lines_->text(row, ColBarcode));
  fields_->quantityBox()->setText(lines_->text(row, ColQuantity));
  fields_->LoadStockLineGoods();
}

void StockDocumentWindow::AddStockLine() {
  if (!isEditing()) return;
  QLineEdit* box = fields_->barcodeBox();
  const QString barcode = box->text();
  if (barcode.size() != 13) {
    ui::RefuseAtField(box, QStringLiteral("条码必须为13位数。"));
    return;
  }
  if (fields_->articleBox()->text().isEmpty()) {
    // Filled in for the goods row only: it recomposes no barcode.
    const bool compose = fields_->StockLineAutoCompose();
    fields_->setStockLineAutoCompose(false);
    fields_->articleBox()->setText(barcode.left(6));
    fields_->setStockLineAutoCompose(compose);
  }
  const bool known = draft_.goodsExists(barcode);
  // The fields may still describe the goods shown before (a barcode typed or scanned without
  // leaving the box): the known goods are read first, never overwritten with another's data.
  if (known && !fields_->describes(barcode)) fields_->LoadStockLineGoods();
  fields_->setBarcodeKnown(known);
  // Every field checked before the line is taken; a new item's check digit is asked about last.
  if (!fields_->goodsPass(!known) || !fields_->lineValuesPass()) return;
  if (!known && !BarcodeCheckDigitAccepted(this, box)) return;

  qint64 key = 0;
  if (!draft_.addLine(fields_->goods(), header(), fields_->lineValues(), &key, nullptr)) {
    ShowDatabaseError(this);
    return;
  }
  const StockGoods g = fields_->goods();
  const StockLineValues v = fields_->lineValues();
  const int row = lines_->addRow({QString::number(lines_->rowCount() + 1), barcode, g.name, g.colour, g.size,
                                  v.quantity, v.costPrice, amountText(v.quantity, v.costPrice)},
                                 key);
  lines_->scrollTo(lines_->model()->index(row, 0));
  UpdateStockDocumentTotals();
}

void StockDocumentWindow::ModifyStockLine() {
  if (!isEditing()) return;
  const int row = lines_->currentRow();
  if (row < 0) return;
  const QString barcode = fields_->barcodeBox()->text();
  std::optional<StockGoods> goods;
  if (draft_.goodsExists(barcode)) {
    if (!fields_->describes(barcode)) fields_->LoadStockLineGoods();
    if (!fields_->goodsPass(false)) return;
    goods = fields_->goods();
  }
  if (!fields_->lineValuesPass()) return;
  const StockLineValues v = fields_->lineValues();
  if (!draft_.modifyLine(lines_->itemData(row), goods, header(), v, nullptr)) {
    ShowDatabaseError(this);  // the line stays as it was, the document stays open
    return;
  }
  const StockGoods g = fields_->goods();
  lines_->setText(row, ColName, g.name);
  lines_->setText(row, ColColour, g.colour);
  lines_->setText(row, ColSize, g.size);
  lines_->setText(row, ColQuantity, v.quantity);
  lines_->setText(row, ColPrice, v.costPrice);
  lines_->setText(row, ColAmount, amountText(v.quantity, v.costPrice));
  UpdateStockDocumentTotals();
  if (QAction* a = lists::ListToolBarButton(fields_->lineToolBar(), 2)) a->setEnabled(false);
}

void StockDocumentWindow::DeleteStockLine() {
  if (!isEditing()) return;
  const int row = lines_->currentRow();
  if (row < 0) return;
  if (!draft_.deleteLine(lines_->itemData(row), nullptr)) {
    ShowDatabaseError(this);
    return;
  }
  lines_->removeRow(row);
  UpdateStockDocumentTotals();
}

// ---- supplier ----

void StockDocumentWindow::searchSupplier() {
  if (!isEditing()) return;
  lists::SearchDropDown(supplierBox_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("GYSSJ"),
                        lists::PlaceUnder(supplierBox_, this));
}

void StockDocumentWindow::TakeSupplierSuggestion() { pick_->take(); }

void StockDocumentWindow::CheckStockDocumentSupplier() {
  if (!isVisible()) return;
  if (dropDown_->isVisible()) {
    if (dropDown_->currentRow() < 0) TakeSupplierSuggestion();
    return;
  }
  const QString name = supplierBox_->text();
  if (name.trimmed().isEmpty()) return;
  const QVariant id =
      app().DbConnection.query(QStringLiteral("select ID from GYSSJ where XM = ?"), {name}).scalar();
  lists::setBoxTag(supplierBox_, id.isNull() ? QString() : id.toString());
  if (!isEditing() || id.toLongLong() > 0 || draft_.addsSupplier(name)) return;
  if (!prompts::askYesNo(this, QStringLiteral("此供应商信息还不存在，是否自动添加！（其具体信息以后可去供应商管理里修改）"),
                         kTitle, prompts::Icon::Question))
    return;
  if (!draft_.addSupplier(name, nullptr)) {
    ShowDatabaseError(this);
    return;
  }
  supplierBox_->setFocus();
}

void StockDocumentWindow::OpenSupplierPicker() { OpenSupplierList(this); }

bool StockDocumentWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == supplierBox_) {
    if (event->type() == QEvent::FocusOut) supplierDropDownShown_ = dropDown_->isVisible();
    else if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, supplierBox_, &QLineEdit::selectAll);
  } else if (watched == lines_ && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteStockLine();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace sk::stock
