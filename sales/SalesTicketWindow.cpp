#include "sales/SalesTicketWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/DropDownPick.h"
#include "lists/ListToolBar.h"
#include "lists/Picker.h"
#include "lists/SearchDropDown.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Gbk.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PaymentWindow.h"
#include "sales/RememberedSalesperson.h"
#include "sales/ReceiptReport.h"
#include "sales/TicketLineEditor.h"
#include "sales/TicketLinks.h"
#include "sales/TicketNumbers.h"
#include "sales/TicketSequence.h"
#include "stock/GoodsCommands.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/WindowHotkeys.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <algorithm>


namespace sk::sales {

namespace {

QPointer<SalesTicketWindow> g_window;

const QString kTitle = QStringLiteral("提示信息：");
const QString& kPrefix = TicketNumberPrefix;
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");
constexpr int kBarcodeBytes = 13;
// The longest text of the ticket number box ("NO." and a 64-bit number) and of the time box.
constexpr int kTicketBoxLength = 23;
constexpr int kTimeLength = 19;
constexpr int kDropDownWidth = 260;

// Toolbar buttons at the indexes of the form (separators take the gaps) and their menu items.
struct Command {
  int index;
  const char* key;
  const char* menuText;  // nullptr: no menu item
};
const Command kCommands[] = {
    {1, "新建", "新建"},  {2, "编辑", "编辑"},       {3, "删除", "删除"},       {5, "销售", "销售"},
    {6, "取消", "取消"},  {8, "导出", "导出(F6)"},   {9, "打印", "打印(F7)"},   {10, "条码", nullptr},
    {12, "首张", "首张"}, {13, "前进", "前进"},      {14, "后退", "后退"},      {15, "尾张", "尾张"},
    {17, "退出", "退出(Esc)"}};
// Buttons the form carries without a function: shown, never enabled.
const QStringList kWithoutFunction = {QStringLiteral("编辑"), QStringLiteral("删除"), QStringLiteral("导出"),
                                      QStringLiteral("条码")};
const QStringList kLineCommands = {QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除行")};

std::function<void()>& beepHook() {
  static std::function<void()> hook;
  return hook;
}

void beep() {
  if (beepHook()) beepHook()();
  else QApplication::beep();
}

QComboBox* editCombo(QWidget* parent, const QString& name, int x, int y, int w) {
  auto* c = ui::Placed(new QComboBox(parent), name, x, y, w);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

}  // namespace

void setTicketBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

SalesTicketWindow::SalesTicketWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                  Qt::WindowCloseButtonHint) {
  g_window = this;
  setObjectName(QStringLiteral("SalesTicketWindow"));
  setWindowTitle(SalesTicketCaption);
  setWindowIcon(CommandIcon(SalesTicketCaption));
  resize(880, 600);  // the design size, which the anchors measure from
  buildControls();
  setMinimumSize(820, 560);
  buildCommands();

  ticket_.customer = customerBox_->text();
  ticket_.customerLevel = levelLabel_->text();
  ticket_.time = timeBox_->text();

  // Creation: the check boxes, the ticket bounds, the salespersons, then the last ticket.
  restoreSettings();
  FirstTicketNumber = app().DbConnection.query(QStringLiteral("select min(PH) from XSSJ")).scalar(0).toLongLong();
  LastTicketNumber = app().DbConnection.query(QStringLiteral("select max(PH) from XSSJ")).scalar(0).toLongLong();
  fillSalespersonBox();
  updatePickerButtons();
  connect(&ticketLinks(), &TicketLinks::changed, this, &SalesTicketWindow::updatePickerButtons);
  ShowLastTicket();

  registerHotkeys();
}

SalesTicketWindow::~SalesTicketWindow() {
  keys_.unbind();
  emit windowDestroyed();
  if (const auto& closed = ticketLinks().ticketWindowClosed()) closed();
}

QSize SalesTicketWindow::sizeHint() const { return {880, 600}; }

void SalesTicketWindow::buildControls() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("菜单条"));
  menuBar_->setGeometry(0, 0, width(), 24);
  QList<lists::ToolButtonSpec> buttons;
  for (const Command& c : kCommands) buttons.append({c.index, QString::fromUtf8(c.key), {}});
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"), buttons, [this](int index) { toolButtonClicked(index); });
  toolBar_->setGeometry(0, 24, width(), 34);

  auto* title = new QLabel(SalesTicketCaption, this);
  title->setObjectName(QStringLiteral("标题标签"));
  title->setGeometry(290, 62, 300, 34);
  title->setAlignment(Qt::AlignCenter);
  QFont tf = title->font();
  tf.setPointSizeF(tf.pointSizeF() * 1.8);
  tf.setBold(true);
  tf.setLetterSpacing(QFont::AbsoluteSpacing, 12);
  title->setFont(tf);

  ticketBox_ = ui::Placed(new QLineEdit(this), QStringLiteral("票号框"), 692, 66, 180, 26);
  QFont nf = ticketBox_->font();
  nf.setPointSizeF(nf.pointSizeF() * 1.25);
  nf.setBold(true);
  ticketBox_->setFont(nf);
  ticketBox_->setStyleSheet(QStringLiteral("QLineEdit { color: #c62828; }"));
  ticketBox_->setFocusPolicy(Qt::ClickFocus);  // opening shows "NO." and the number
  ticketBox_->installEventFilter(this);
  connect(ticketBox_, &QLineEdit::returnPressed, this, [this] {
    ShowTypedTicket();
    ticketBoxTextOnFocus_ = ticketBox_->text();
  });

  group_ = ui::Placed(new QGroupBox(this), QStringLiteral("分组框1"), 8, 98, 864, 128);
  ui::PlacedCaption(group_, QStringLiteral("客  户:"), 6, 22, 52);
  customerBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("客户框"), 62, 22, 150);
  customerBox_->setText(QStringLiteral("非会员"));
  customerButton_ = ui::PlacedPickerButton(group_, QStringLiteral("客户按钮"), QStringLiteral("选择会员"), 214, 22);
  levelLabel_ = ui::Placed(new QLabel(QStringLiteral("★[0·0]"), group_), QStringLiteral("标签"), 246, 22, 150);
  levelLabel_->setStyleSheet(QStringLiteral("QLabel { color: #e65100; }"));
  ui::PlacedCaption(group_, QStringLiteral("销售员:"), 458, 22, 56);
  salespersonBox_ = editCombo(group_, QStringLiteral("销售员框"), 516, 22, 110);
  salespersonButton_ = ui::PlacedPickerButton(group_, QStringLiteral("销售员按钮"), QStringLiteral("选择销售员"), 628, 22);
  ui::PlacedCaption(group_, QStringLiteral("时间:"), 658, 22, 40);
  timeBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("时间框"), 702, 22, 152);
  // Every box stops at its column's length (the ticket number and time at their longest text).
  ui::LimitLength(ticketBox_, kTicketBoxLength);
  ui::LimitLength(customerBox_, TicketNameLength);
  ui::LimitLength(salespersonBox_, TicketNameLength);
  ui::LimitLength(timeBox_, kTimeLength);

  ui::PlacedCaption(group_, QStringLiteral("条  码:"), 6, 56, 52);
  barcodeBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("条码框"), 62, 56, 150);
  ui::LimitLength(barcodeBox_, kBarcodeBytes);
  goodsButton_ = ui::PlacedPickerButton(group_, QStringLiteral("商品按钮"), QStringLiteral("选择商品"), 214, 56);
  ui::PlacedCaption(group_, QStringLiteral("单价:"), 246, 56, 40);
  priceBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("单价框"), 290, 56, 72);
  ui::PlacedCaption(group_, QStringLiteral("数量:"), 366, 56, 40);
  quantityBox_ = editCombo(group_, QStringLiteral("数量框"), 410, 56, 70);
  ui::PlacedCaption(group_, QStringLiteral("折扣:"), 484, 56, 40);
  discountBox_ = editCombo(group_, QStringLiteral("折扣框"), 528, 56, 70);
  ui::PlacedCaption(group_, QStringLiteral("金额:"), 602, 56, 40);
  amountBox_ = editCombo(group_, QStringLiteral("金额框"), 646, 56, 92);
  pointsBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("积分框"), 742, 56, 50);
  pointsBox_->hide();

  ui::PlacedCaption(group_, QStringLiteral("付款方式:"), 6, 90, 68);
  cash_ = ui::Placed(new QRadioButton(QStringLiteral("现金"), group_), QStringLiteral("单选框1"), 84, 90, 64);
  card_ = ui::Placed(new QRadioButton(QStringLiteral("刷卡"), group_), QStringLiteral("单选框2"), 150, 90, 64);
  cash_->setChecked(true);
  auto* hint = new QLabel(QStringLiteral("F1 帮助　F2 销售　F3 新建　F4 取消　F5 打印"), group_);
  hint->setGeometry(458, 90, 396, 24);
  hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  hint->setStyleSheet(QStringLiteral("QLabel { color: #757575; }"));

  lines_ = ui::Placed(new ui::ReportList(this), QStringLiteral("超级列表框1"), 8, 234, 864, 318);
  TicketLineEditor::setUpColumns(lines_);
  lines_->installEventFilter(this);

  auto* qCaption = ui::PlacedCaption(this, QStringLiteral("数量合计:"), 8, 562, 70);
  quantityLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), this), QStringLiteral("数量标签"), 82, 562, 70);
  auto* aCaption = ui::PlacedCaption(this, QStringLiteral("金额合计:"), 160, 562, 70);
  amountLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), this), QStringLiteral("金额标签"), 234, 558, 150, 32);
  QFont af = amountLabel_->font();
  af.setPointSizeF(af.pointSizeF() * 1.6);
  af.setBold(true);
  amountLabel_->setFont(af);
  amountLabel_->setStyleSheet(QStringLiteral("QLabel { color: #c62828; }"));
  totalLabel_ = ui::Placed(new QLabel(QStringLiteral("0"), this), QStringLiteral("应收标签"), 390, 562, 60);
  totalLabel_->hide();
  printBox_ = ui::Placed(new QCheckBox(QStringLiteral("保存时打印单据"), this), QStringLiteral("选择框1"), 584, 562, 136);
  newBox_ = ui::Placed(new QCheckBox(QStringLiteral("保存后自动新建"), this), QStringLiteral("选择框2"), 728, 562, 140);
  printBox_->setChecked(true);
  newBox_->setChecked(true);

  // The drop-down floats over the group box and the line list.
  dropDown_ = lists::MakeDropDownList(this, QStringLiteral("超级列表框2"));
  dropDown_->setGeometry(0, 0, kDropDownWidth, 200);

  ui::AnchorControl(menuBar_, true, true, true, false);
  ui::AnchorControl(toolBar_, true, true, true, false);
  ui::AnchorControl(ticketBox_, false, true, true, false);
  ui::AnchorControl(group_, true, true, true, false);
  ui::AnchorControl(lines_, true, true, true, true);
  for (QWidget* w : {static_cast<QWidget*>(qCaption), static_cast<QWidget*>(quantityLabel_),
                     static_cast<QWidget*>(aCaption), static_cast<QWidget*>(amountLabel_)})
    ui::AnchorControl(w, true, false, false, true);
  ui::AnchorControl(printBox_, false, false, true, true);
  ui::AnchorControl(newBox_, false, false, true, true);

  editor_ = new TicketLineEditor(ticket_, {lines_, priceBox_, quantityBox_, discountBox_, amountBox_, pointsBox_,
                                  quantityLabel_, amountLabel_, totalLabel_},
                                 this);

  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::EnterKey, this);
  pick_->addBox(barcodeBox_, QStringLiteral("SPSJ"));
  pick_->addBox(customerBox_, QStringLiteral("KHSJ"));
  pick_->addDownKeyWidget(salespersonBox_);
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this](QLineEdit* box) {
    if (box == customerBox_) ShowTicketCustomerLevel();
  });

  barcodeSearch_ = new QTimer(this);
  barcodeSearch_->setSingleShot(true);
  barcodeSearch_->setInterval(0);
  connect(barcodeSearch_, &QTimer::timeout, this, &SalesTicketWindow::searchBarcode);
  // A row taken into the box needs no search of its own.
  connect(pick_, &lists::DropDownPick::taken, barcodeSearch_, &QTimer::stop);
  connect(barcodeBox_, &QLineEdit::textChanged, this, &SalesTicketWindow::barcodeChanged);
  connect(customerBox_, &QLineEdit::textChanged, this, &SalesTicketWindow::customerChanged);
  salespersonBox_->lineEdit()->installEventFilter(this);
  // What the operator chooses here is the salesperson of the tickets to come.
  connect(salespersonBox_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { salesperson_ = t; });
  // The ticket follows its boxes.
  connect(customerBox_, &QLineEdit::textChanged, this, [this](const QString& t) { ticket_.customer = t; });
  connect(salespersonBox_, &QComboBox::editTextChanged, this, [this](const QString& t) { ticket_.salesperson = t; });
  connect(timeBox_, &QLineEdit::textChanged, this, [this](const QString& t) { ticket_.time = t; });
  connect(card_, &QRadioButton::toggled, this, [this](bool on) { ticket_.payment = on ? CardPayment : CashPayment; });
  customerBox_->installEventFilter(this);
  connect(salespersonBox_, &QComboBox::activated, this, [this] { salesperson_ = salespersonBox_->currentText(); });

  connect(printBox_, &QCheckBox::clicked, this, [this](bool on) {
    app().Settings.write(SalesTicketCaption, printBox_->text(), on ? kTrue : kFalse);
  });
  connect(newBox_, &QCheckBox::clicked, this, [this](bool on) {
    app().Settings.write(SalesTicketCaption, newBox_->text(), on ? kTrue : kFalse);
  });

  connect(goodsButton_, &QPushButton::clicked, this, [this] { openGoodsPicker(); });
  connect(customerButton_, &QPushButton::clicked, this, [this] {
    if (const auto& open = ticketLinks().customerPicker()) open(this);
  });
  connect(salespersonButton_, &QPushButton::clicked, this, [this] {
    if (const auto& open = ticketLinks().staffPicker()) open(this);
  });
}

void SalesTicketWindow::buildCommands() {
  QMenu* functions = menuBar_->addMenu(QStringLiteral("【功能菜单】"));
  functions->setObjectName(QStringLiteral("功能菜单"));
  for (const Command& c : kCommands) {
    const QString key = QString::fromUtf8(c.key);
    commands_[key] << lists::ListToolBarButton(toolBar_, c.index);
    if (!c.menuText) continue;
    if (c.index == 5 || c.index == 8 || c.index == 12 || c.index == 17) functions->addSeparator();
    QAction* item = functions->addAction(QString::fromUtf8(c.menuText));
    item->setObjectName(QStringLiteral("菜单_") + key);
    const int index = c.index;
    connect(item, &QAction::triggered, this, [this, index] { toolButtonClicked(index); });
    commands_[key] << item;
  }
  for (const QString& key : kWithoutFunction) setCommandEnabled(key, false);

  QMenu* lineMenu = menuBar_->addMenu(QStringLiteral("销售信息"));
  lineMenu->setObjectName(QStringLiteral("销售信息"));
  auto lineItem = [this, lineMenu](const QString& text, const QString& key, void (SalesTicketWindow::*f)()) {
    QAction* a = lineMenu->addAction(text);
    a->setObjectName(QStringLiteral("菜单_") + key);
    connect(a, &QAction::triggered, this, f);
    commands_[key] << a;
  };
  lineItem(QStringLiteral("添加"), QStringLiteral("添加"), &SalesTicketWindow::AddTicketLine);
  lineItem(QStringLiteral("修改"), QStringLiteral("修改"), &SalesTicketWindow::StoreTicketLine);
  lineItem(QStringLiteral("删除"), QStringLiteral("删除行"), &SalesTicketWindow::DeleteTicketLine);
  lineMenu->addSeparator();
  lineItem(QStringLiteral("直接打印"), QStringLiteral("直接打印"), &SalesTicketWindow::PrintReceiptDirect);
}

void SalesTicketWindow::setCommandEnabled(const QString& command, bool on) {
  if (kWithoutFunction.contains(command)) on = false;
  for (QAction* a : commands_.value(command)) a->setEnabled(on);
}

bool SalesTicketWindow::isCommandEnabled(const QString& command) const {
  const QList<QAction*> actions = commands_.value(command);
  return !actions.isEmpty() && actions.first()->isEnabled();
}

void SalesTicketWindow::toolButtonClicked(int index) {
  switch (index) {
    case 1: NewTicket(); break;
    case 5: OpenPaymentWindow(); break;
    case 6: CancelTicket(); break;
    case 9: PrintReceipt(); break;
    case 12: ShowFirstTicket(); break;
    case 13: ShowPreviousTicket(); break;
    case 14: ShowNextTicket(); break;
    case 15: ShowLastTicket(); break;
    case 17: SendKeystrokes(QStringLiteral("{Esc}")); break;
    default: break;  // 编辑, 删除, 导出, 条码: no function
  }
}

void SalesTicketWindow::registerHotkeys() {
  using namespace ui::vk;
  const std::pair<int, void (SalesTicketWindow::*)()> keys[] = {
      {F1, &SalesTicketWindow::ShowTicketKeyHelp},  {F2, &SalesTicketWindow::OpenPaymentWindow},
      {F3, &SalesTicketWindow::NewTicket},          {F4, &SalesTicketWindow::CancelTicket},
      {F5, &SalesTicketWindow::PrintReceipt},       {Home, &SalesTicketWindow::ShowFirstTicket},
      {Prior, &SalesTicketWindow::ShowPreviousTicket}, {Next, &SalesTicketWindow::ShowNextTicket},
      {End, &SalesTicketWindow::ShowLastTicket}};
  QList<ui::WindowHotkeys::Key> bound;
  for (const auto& [key, f] : keys) {
    QPointer<SalesTicketWindow> self(this);
    bound.append({key, [self, f = f] {
                    if (self) (self->*f)();
                  }});
  }
  keys_.bind(this, std::move(bound));
}

void SalesTicketWindow::restoreSettings() {
  const files::IniFile& s = app().Settings;
  printBox_->setChecked(s.read(SalesTicketCaption, printBox_->text(), printBox_->isChecked() ? kTrue : kFalse) == kTrue);
  newBox_->setChecked(s.read(SalesTicketCaption, newBox_->text(), newBox_->isChecked() ? kTrue : kFalse) == kTrue);
}

void SalesTicketWindow::fillSalespersonItems() {
  const db::Recordset r = app().DbConnection.query(QStringLiteral("select ID,XM from TSSJ"));
  const QSignalBlocker quiet(salespersonBox_);
  salespersonBox_->clear();
  for (const QVariantList& row : r.rows()) salespersonBox_->addItem(row.value(1).toString(), row.value(0));
}

void SalesTicketWindow::fillSalespersonBox() {
  fillSalespersonItems();
  salesperson_ = RememberedSalesperson();
  salespersonBox_->setEditText(salesperson_);
}

void SalesTicketWindow::updatePickerButtons() {
  customerButton_->setEnabled(bool(ticketLinks().customerPicker()));
  salespersonButton_->setEnabled(bool(ticketLinks().staffPicker()));
}

void SalesTicketWindow::openGoodsPicker() {
  // The pick writes the barcode into the box, which adds the line as a scan does.
  stock::OpenGoodsList(this, {QStringLiteral("销售单"), barcodeBox_, dropDown_});
}

// ---- Showing and stepping through saved tickets -------------------------------------------

bool SalesTicketWindow::TicketExists(qint64 number) {
  return number > 0 &&
         app().DbConnection.query(QStringLiteral("select PH from XSSJ where PH=? limit 1"), {number}).scalar(0).toLongLong() > 0;
}

void SalesTicketWindow::ShowTicket() {
  SetTicketEditMode(false);
  const bool atFirst = CurrentTicketNumber <= FirstTicketNumber;
  const bool atLast = !atFirst && CurrentTicketNumber >= LastTicketNumber;
  setCommandEnabled(QStringLiteral("首张"), !atFirst);
  setCommandEnabled(QStringLiteral("前进"), !atFirst);
  setCommandEnabled(QStringLiteral("后退"), !atLast);
  setCommandEnabled(QStringLiteral("尾张"), !atLast);

  db::Recordset r = app().DbConnection.query(
      QStringLiteral("select XSSJ.ID,XSSJ.SPTM,SPSJ.MC,XSSJ.KHXM,XSSJ.TSXM,XSSJ.XSRQ,XSSJ.DJ,XSSJ.SL,XSSJ.JE,"
                     "SPSJ.YS,SPSJ.CM,XSSJ.ZK from XSSJ,SPSJ where XSSJ.SPTM=SPSJ.TM and PH=? order by XSSJ.ID"),
      {CurrentTicketNumber});
  ticket_.number = CurrentTicketNumber;
  ticket_.clearLines();
  lists::setBoxTag(customerBox_, QString());
  r.MoveFirst();
  if (r.RecordCount() > 0) {
    customerBox_->setText(r.text(3));
    showLevel(r.text(3));
    salespersonBox_->setEditText(r.text(4));
    timeBox_->setText(r.text(5));
  } else {
    customerBox_->clear();
    levelLabel_->setText(PointsLevel{}.text());
    ticket_.customerLevel = levelLabel_->text();
    salespersonBox_->setEditText(QString());
    timeBox_->clear();
  }
  barcodeSearch_->stop();
  pick_->hide();
  int position = 0;
  for (r.MoveFirst(); !r.atEnd(); r.MoveNext()) {
    QStringList cells(TicketColumnCount);
    cells[ColLineNumber] = QString::number(++position);
    cells[ColBarcode] = r.text(1);
    cells[ColName] = r.text(2);
    cells[ColColour] = r.text(9);
    cells[ColSize] = r.text(10);
    cells[ColPrice] = r.text(6);
    cells[ColDiscount] = r.text(11);
    cells[ColQuantity] = r.text(7);
    cells[ColAmount] = r.text(8);
    ticket_.addSavedLine(cells, r.integer(0));
  }
  editor_->showLines();
  ticketBox_->setText(TicketNumberText(CurrentTicketNumber));
}

bool SalesTicketWindow::confirmLeaveTicket() {
  if (!hasUnsavedLines() || !isCommandEnabled(QStringLiteral("销售"))) return true;
  if (!prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle)) return true;
  OpenPaymentWindow();
  // Settled: go on. Payment cancelled or failed: the lines stay where they are.
  return !hasUnsavedLines();
}

void SalesTicketWindow::showTicketNumberDirect(qint64 n) {
  CurrentTicketNumber = n;
  ShowTicket();
}

void SalesTicketWindow::ShowTypedTicket() {
  const qint64 n = TypedTicketNumber(ticketBox_->text());
  if (!confirmLeaveTicket()) {
    ticketBox_->setText(TicketNumberText(CurrentTicketNumber));
    return;
  }
  showTicketNumberDirect(n);
}

void SalesTicketWindow::ShowFirstTicket() {
  if (confirmLeaveTicket()) showTicketNumberDirect(FirstTicketNumber);
}

void SalesTicketWindow::ShowLastTicket() {
  if (confirmLeaveTicket()) showTicketNumberDirect(LastTicketNumber);
}

void SalesTicketWindow::ShowPreviousTicket() {
  if (!confirmLeaveTicket()) return;
  // The nearest lower number that has lines; below the first one stays on the first.
  const QVariant n = app().DbConnection
                         .query(QStringLiteral("select max(PH) from XSSJ where PH<? and PH>? and PH>0"),
                                {CurrentTicketNumber, FirstTicketNumber})
                         .scalar();
  showTicketNumberDirect(n.isNull() ? FirstTicketNumber : n.toLongLong());
}

void SalesTicketWindow::ShowNextTicket() {
  if (!confirmLeaveTicket()) return;
  const QVariant n = app().DbConnection
                         .query(QStringLiteral("select min(PH) from XSSJ where PH>? and PH<? and PH>0"),
                                {CurrentTicketNumber, LastTicketNumber})
                         .scalar();
  showTicketNumberDirect(n.isNull() ? LastTicketNumber : n.toLongLong());
}

void SalesTicketWindow::showTicketNumber(qint64 n) {
  ticketBox_->setText(QString::number(n));
  ShowTypedTicket();
}

// ---- New ticket, modes, cancel ------------------------------------------------------------

void SalesTicketWindow::NewTicket() {
  if (!isCommandEnabled(QStringLiteral("新建"))) return;
  // One above every number used, also one whose ticket has since been deleted.
  CurrentTicketNumber = NewTicketNumber(LastTicketNumber, LargestTicketNumberUsed(app().DbConnection));
  ticket_.number = CurrentTicketNumber;
  ticketBox_->setText(TicketNumberText(CurrentTicketNumber));
  ticket_.clearLines();
  editor_->showLines();
  SetTicketEditMode(true);
  timeBox_->setText(CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  customerBox_->clear();
  lists::setBoxTag(customerBox_, QString());
  // The ticket is sold by the salesperson chosen last, not by whoever sold the ticket viewed;
  // one deleted meanwhile is forgotten.
  if (!salesperson_.isEmpty() && !IsStaffMember(salesperson_)) salesperson_.clear();
  salespersonBox_->setEditText(salesperson_);
  barcodeBox_->clear();
  // The previous ticket's member level must not stay on this one (nor on its receipt).
  showLevel(customerBox_->text());
  UpdateTicketTotals();
  customerBox_->setFocus();
}

void SalesTicketWindow::SetTicketEditMode(bool edit) {
  editMode_ = edit;
  group_->setEnabled(edit);
  for (const QString& c : {QStringLiteral("新建"), QStringLiteral("编辑"), QStringLiteral("删除")}) setCommandEnabled(c, !edit);
  for (const QString& c : {QStringLiteral("销售"), QStringLiteral("取消")}) setCommandEnabled(c, edit);
  for (const QString& c : kLineCommands) setCommandEnabled(c, edit);
  if (!edit) {
    barcodeSearch_->stop();
    pick_->hide();
  }
}

void SalesTicketWindow::CancelTicket() {
  if (!isCommandEnabled(QStringLiteral("取消"))) return;
  SetTicketEditMode(false);
  ShowLastTicket();
}

bool SalesTicketWindow::hasUnsavedLines() const { return editMode_ && lineCount() > 0; }

// ---- Lines --------------------------------------------------------------------------------

void SalesTicketWindow::barcodeChanged(const QString& text) {
  if (text::gbkByteCount(text) == kBarcodeBytes) {
    barcodeSearch_->stop();
    if (CountRows(QStringLiteral("SPSJ"), QStringLiteral("TM=?"), {text}) > 0) AddTicketLine();
    else beep();
    return;
  }
  // Searched once the keys that are already waiting have arrived: a scanner's burst of digits
  // ends in its whole barcode without a search per digit, a typed fragment is searched at once.
  barcodeSearch_->start();
}

void SalesTicketWindow::searchBarcode() {
  if (text::gbkByteCount(barcodeBox_->text()) == kBarcodeBytes) return;
  lists::SearchDropDown(barcodeBox_, dropDown_, QStringLiteral("ID,TM,ZJ"), QStringLiteral("SPSJ"),
                        {{}, kDropDownWidth, dropDownLeft(barcodeBox_), dropDownTop(barcodeBox_)});
}

void SalesTicketWindow::customerChanged() {
  if (!group_->isEnabled() || redirecting_) return;
  lists::SearchDropDown(customerBox_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"),
                        {{}, kDropDownWidth, dropDownLeft(customerBox_), dropDownTop(customerBox_)});
}

int SalesTicketWindow::dropDownLeft(const QLineEdit* box) const { return box->x() + group_->x(); }
int SalesTicketWindow::dropDownTop(const QLineEdit* box) const { return box->y() + group_->y() + box->height() - 1; }

void SalesTicketWindow::AddTicketLine() {
  if (editor_->AddTicketLine(barcodeBox_->text())) barcodeBox_->clear();
  else ShowBalloonTip(barcodeBox_, QStringLiteral("没有此商品，请检查商品信息！"));
}

void SalesTicketWindow::StoreTicketLine() { editor_->StoreTicketLine(); }
void SalesTicketWindow::DeleteTicketLine() {
  if (editMode_) editor_->DeleteTicketLine();
}
void SalesTicketWindow::UpdateTicketTotals() { editor_->UpdateTicketTotals(); }

void SalesTicketWindow::ShowTicketCustomerLevel() {
  pick_->takePending(customerBox_);
  showLevel(customerBox_->text());
}

int SalesTicketWindow::lineCount() const { return editor_->lineCount(); }
QString SalesTicketWindow::cell(int row, int column) const { return editor_->cell(row, column); }

// ---- What other windows do to the ticket --------------------------------------------------

void SalesTicketWindow::scanIntoNewTicket(const QString& barcode) {
  if (!editMode_) NewTicket();
  barcodeBox_->setText(barcode);
  pick_->hide();
}

void SalesTicketWindow::setCustomerForNewTicket(const QString& name) {
  if (!editMode_) NewTicket();
  customerBox_->setText(name);
  customerBox_->setCursorPosition(int(name.size()));
  pick_->hide();
}

void SalesTicketWindow::takeCustomer(qint64 id, const QString& name) {
  customerBox_->setText(name);
  lists::setBoxTag(customerBox_, QString::number(id));
  pick_->hide();
  ShowTicketCustomerLevel();
}

void SalesTicketWindow::takeSalesperson(qint64 id, const QString& name) {
  salesperson_ = name;
  salespersonBox_->setEditText(name);
  lists::setBoxTag(salespersonBox_, QString::number(id));
  pick_->hide();
}

void SalesTicketWindow::setSalespersonText(const QString& name) {
  salesperson_ = name;
  salespersonBox_->setEditText(name);
  pick_->hide();
}

void SalesTicketWindow::staffChanged(const QString& oldName, const QString& newName) {
  const QString shown = salespersonBox_->currentText();
  fillSalespersonItems();
  const bool renamed = !oldName.isEmpty() && oldName != newName;
  if (renamed && salesperson_.compare(oldName, Qt::CaseInsensitive) == 0) salesperson_ = newName;
  if (!salesperson_.isEmpty() && !IsStaffMember(salesperson_)) salesperson_.clear();
  // The box shows the name as it now is: a ticket being built under a renamed salesperson goes
  // on under the new name, a saved ticket's lines were renamed with him.
  if (renamed && shown.compare(oldName, Qt::CaseInsensitive) == 0) salespersonBox_->setEditText(newName);
  else if (editMode_ && !shown.isEmpty() && !IsStaffMember(shown)) salespersonBox_->setEditText(salesperson_);
  else salespersonBox_->setEditText(shown);
}

void SalesTicketWindow::showLevel(const QString& customer) {
  CustomerPointsLevel(customer, levelLabel_);
  ticket_.customerLevel = levelLabel_->text();
}

// ---- Settling ------------------------------------------------------------------------------

void SalesTicketWindow::OpenPaymentWindow() {
  if (!isCommandEnabled(QStringLiteral("销售"))) return;
  // A ticket without lines goes on to the payment window, which says so.
  if (lineCount() > 0 && !checkSettle()) return;
  PaymentWindow payment(this);
  payment.exec();
}

QString SalesTicketWindow::ticketNumberText() const { return ticket_.numberText(); }
QString SalesTicketWindow::customerText() const { return ticket_.customer; }
QString SalesTicketWindow::levelText() const { return ticket_.customerLevel; }
QString SalesTicketWindow::salespersonText() const { return ticket_.salesperson; }
bool SalesTicketWindow::printOnSave() const { return printBox_->isChecked(); }
bool SalesTicketWindow::newAfterSave() const { return newBox_->isChecked(); }

void SalesTicketWindow::fillDefaultNames() {
  if (customerBox_->text().trimmed().isEmpty()) customerBox_->setText(WalkInCustomer);
  if (salespersonBox_->currentText().trimmed().isEmpty()) salespersonBox_->setEditText(DefaultSalesperson);
  pick_->hide();
}

TicketRecord SalesTicketWindow::ticketRecord() const { return ticket_.record(); }

bool SalesTicketWindow::checkSettle() {
  // A box still holding a refused value is named first: it is what the operator typed last.
  if (!editor_->checkBoxes()) return false;
  const std::optional<TicketRefusal> refusal = ticket_.settleRefusal(&IsCustomer, &IsStaffMember);
  if (!refusal) return true;
  switch (refusal->field) {
    case TicketRefusal::Line:
      lines_->selectRow(refusal->row);
      ui::RefuseAtField(refusal->lineField ? editor_->box(*refusal->lineField) : static_cast<QWidget*>(lines_),
                        refusal->message);
      break;
    case TicketRefusal::Customer:
      pick_->hide();
      ui::RefuseAtField(customerBox_, refusal->message);
      break;
    case TicketRefusal::Salesperson:
      pick_->hide();
      ui::RefuseAtField(salespersonBox_, refusal->message);
      break;
  }
  return false;
}

void SalesTicketWindow::ticketSaved(qint64 number) {
  SetTicketEditMode(false);
  const bool moved = number != CurrentTicketNumber;
  CurrentTicketNumber = number;
  ticket_.number = number;
  LastTicketNumber = number;
  ticketBox_->setText(TicketNumberText(number));
  // The number shown was taken meanwhile (a restore, say): the receipt and this say which one
  // the sale went in under.
  if (moved)
    ShowBalloonTip(ticketBox_, QStringLiteral("原票号已被使用，这张销售单已按") + TicketNumberText(number) +
                                   QStringLiteral("保存"));
}

void SalesTicketWindow::PrintReceipt() { sales::PrintReceipt(*this, ReceiptPrint::AskFirst); }
void SalesTicketWindow::PrintReceiptDirect() { sales::PrintReceipt(*this, ReceiptPrint::Direct); }
void SalesTicketWindow::PrintSavedReceipt() { sales::PrintReceipt(*this, ReceiptPrint::Direct, true); }

void SalesTicketWindow::ShowTicketKeyHelp() {
  prompts::inform(this,
                  QStringLiteral("帮助：F1         \r\n新建：F3\r\n销售：F2\r\n取消：F4\r\n打印：F5\r\n首张：Home\r\n"
                                 "前进：PageUp\r\n后退：PageDown\r\n尾张：End\r\n退出：Esc\r\n"),
                  kTitle);
}

// ---- Keys, focus and closing ----------------------------------------------------------------

bool SalesTicketWindow::scanInCustomerBox(const QKeyEvent* key) {
  // The thirteenth digit of a run typed at the end of the box, with the box's text no customer's
  // name: a scanner's barcode, not a name. It goes to the barcode box, which adds its line (or
  // beeps for goods it does not know); the name stays as it was before the digits.
  const QString typed = key->text();
  if (!editMode_ || typed.size() != 1 || !typed[0].isDigit() || typed[0].unicode() > '9' ||
      customerBox_->hasSelectedText() || customerBox_->cursorPosition() != customerBox_->text().size())
    return false;
  const QString text = customerBox_->text() + typed;
  qsizetype digits = 0;
  while (digits < text.size() && text[text.size() - 1 - digits] >= QLatin1Char('0') &&
         text[text.size() - 1 - digits] <= QLatin1Char('9'))
    ++digits;
  if (digits != kBarcodeBytes || IsCustomer(text)) return false;
  const QString name = text.left(text.size() - kBarcodeBytes);
  redirecting_ = true;
  pick_->hide();
  customerBox_->setText(name);
  redirecting_ = false;
  barcodeBox_->setFocus(Qt::OtherFocusReason);
  barcodeBox_->setText(text.right(kBarcodeBytes));
  return true;
}

bool SalesTicketWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == customerBox_ && event->type() == QEvent::KeyPress &&
      scanInCustomerBox(static_cast<QKeyEvent*>(event)))
    return true;
  if (watched == ticketBox_) {
    if (event->type() == QEvent::FocusIn) {
      // The number alone, ready to be typed over.
      if (ticketBox_->text().startsWith(kPrefix)) ticketBox_->setText(ticketBox_->text().mid(kPrefix.size()));
      ticketBoxTextOnFocus_ = ticketBox_->text();
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving shows the typed ticket; leaving untouched keeps the ticket shown (a new one
      // being built included).
      if (ticketBox_->text() != ticketBoxTextOnFocus_) ShowTypedTicket();
      else ticketBox_->setText(TicketNumberText(CurrentTicketNumber));
    }
  } else if (watched == salespersonBox_->lineEdit() && event->type() == QEvent::FocusIn) {
    QMetaObject::invokeMethod(salespersonBox_->lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (watched == lines_ && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    DeleteTicketLine();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SalesTicketWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  // Enter belongs to the boxes (the barcode box, the drop-down); no button is pressed by it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void SalesTicketWindow::closeEvent(QCloseEvent* event) {
  if (hasUnsavedLines() && isCommandEnabled(QStringLiteral("销售")) &&
      prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle)) {
    OpenPaymentWindow();
    // The operator asked to save: a payment cancelled or refused keeps the window and its lines.
    if (hasUnsavedLines()) {
      event->ignore();
      return;
    }
  }
  RememberSalesperson(salesperson_);
  QDialog::closeEvent(event);
}

// ---- Opening ---------------------------------------------------------------------------------

SalesTicketWindow* LoadedSalesTicketWindow() { return g_window.data(); }

SalesTicketWindow* OpenSalesTicketWindow(QWidget* owner) {
  if (SalesTicketWindow* w = g_window.data()) {
    w->showNormal();
    w->raise();
    w->activateWindow();
    return w;
  }
  auto* w = new SalesTicketWindow(owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void RunSalesTicketDialog() {
  if (g_window) {
    OpenSalesTicketWindow(nullptr);
    return;
  }
  auto* w = new SalesTicketWindow(nullptr);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->exec();
}

SalesTicketWindow* OpenTicketNumber(QWidget* owner, qint64 n) {
  SalesTicketWindow* w = OpenSalesTicketWindow(owner);
  w->showTicketNumber(n);
  return w;
}

SalesTicketWindow* OpenNewTicketForGoods(QWidget* owner, const QString& barcode) {
  SalesTicketWindow* w = OpenSalesTicketWindow(owner);
  w->scanIntoNewTicket(barcode);
  return w;
}

SalesTicketWindow* OpenNewTicketForCustomer(QWidget* owner, const QString& name) {
  SalesTicketWindow* w = OpenSalesTicketWindow(owner);
  w->setCustomerForNewTicket(name);
  return w;
}

}  // namespace sk::sales
