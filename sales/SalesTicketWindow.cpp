#include "sales/SalesTicketWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/DropDownPick.h"
#include "lists/Picker.h"
#include "lists/RecordCommands.h"
#include "lists/SearchDropDown.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Gbk.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/ReceiptReport.h"
#include "sales/RememberedSalesperson.h"
#include "sales/TicketLineEditor.h"
#include "sales/TicketLinks.h"
#include "sales/TicketSave.h"
#include "sales/TicketSequence.h"
#include "sales/TicketStore.h"
#include "stock/DocumentNumbers.h"
#include "stock/GoodsCommands.h"
#include "ui/AnchorLayout.h"
#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace sk::sales {

namespace {

QPointer<SalesTicketWindow> g_window;

const QString kTitle = QStringLiteral("提示信息：");
const QString& kPrefix = TicketNumberPrefix;
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");
constexpr int kBarcodeBytes = 13;
// A scanner types its digits closer together than this (milliseconds); a person does not.
constexpr qint64 kScanKeyGap = 100;
// The longest text of the ticket number box ("NO." and a 64-bit number).
constexpr int kTicketBoxLength = 23;
constexpr int kDropDownWidth = 260;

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

void showText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

}  // namespace

void setTicketBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

SalesTicketWindow::SalesTicketWindow(QWidget* owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                  Qt::WindowCloseButtonHint) {
  g_window = this;
  keyClock_.start();
  setObjectName(QStringLiteral("SalesTicketWindow"));
  setWindowTitle(SalesTicketCaption);
  setWindowIcon(CommandIcon(SalesTicketCaption));
  resize(880, 600);  // the design size, which the anchors measure from
  buildCommands();
  buildControls();
  connectEdits();
  setMinimumSize(820, 560);

  // Creation: the check boxes, the ticket bounds, the salespersons, then the last ticket.
  restoreSettings();
  const TicketBounds bounds = ReadTicketBounds();
  FirstTicketNumber = bounds.first;
  LastTicketNumber = bounds.last;
  fillSalespersonItems();
  salesperson_ = RememberedSalesperson();
  updatePickerButtons();
  connect(&ticketLinks(), &TicketLinks::changed, this, &SalesTicketWindow::updatePickerButtons);
  ShowLastTicket();

  commands_->bindHotkeys();
  commands_->bindDeleteKey(lines_, lists::CommandPane::Detail);
}

SalesTicketWindow::~SalesTicketWindow() {
  emit windowDestroyed();
  if (const auto& closed = ticketLinks().ticketWindowClosed()) closed();
}

QSize SalesTicketWindow::sizeHint() const { return {880, 600}; }

void SalesTicketWindow::buildCommands() {
  using lists::CommandPane;
  namespace vk = ui::vk;
  auto run = [this](void (SalesTicketWindow::*f)()) { return [this, f] { (this->*f)(); }; };
  // 编辑, 删除, 导出 and 条码 stand on the toolbar without a function: shown, never enabled.
  commands_ = new lists::RecordCommands(
      this,
      {{.caption = QStringLiteral("新建"), .key = vk::F3, .button = {1, QStringLiteral("新建"), {}},
        .run = run(&SalesTicketWindow::NewTicket)},
       {.caption = QStringLiteral("编辑"), .button = {2, QStringLiteral("编辑"), {}}},
       {.caption = QStringLiteral("删除"), .button = {3, QStringLiteral("删除"), {}}},
       {.caption = QStringLiteral("销售"), .key = vk::F2, .button = {5, QStringLiteral("销售"), {}}, .separated = true,
        .run = run(&SalesTicketWindow::OpenPaymentWindow)},
       {.caption = QStringLiteral("取消"), .key = vk::F4, .button = {6, QStringLiteral("取消"), {}},
        .run = run(&SalesTicketWindow::CancelTicket)},
       {.caption = QStringLiteral("导出(F6)"), .button = {8, QStringLiteral("导出"), {}}, .separated = true},
       {.caption = QStringLiteral("打印(F7)"), .key = vk::F5, .button = {9, QStringLiteral("打印"), {}},
        .run = run(&SalesTicketWindow::PrintReceipt)},
       {.button = {10, QStringLiteral("条码"), {}}},
       {.caption = QStringLiteral("首张"), .key = vk::Home, .button = {12, QStringLiteral("首张"), {}}, .separated = true,
        .run = run(&SalesTicketWindow::ShowFirstTicket)},
       {.caption = QStringLiteral("前进"), .key = vk::Prior, .button = {13, QStringLiteral("前进"), {}},
        .run = run(&SalesTicketWindow::ShowPreviousTicket)},
       {.caption = QStringLiteral("后退"), .key = vk::Next, .button = {14, QStringLiteral("后退"), {}},
        .run = run(&SalesTicketWindow::ShowNextTicket)},
       {.caption = QStringLiteral("尾张"), .key = vk::End, .button = {15, QStringLiteral("尾张"), {}},
        .run = run(&SalesTicketWindow::ShowLastTicket)},
       {.caption = QStringLiteral("退出(Esc)"), .button = {17, QStringLiteral("退出"), {}}, .separated = true,
        .run = [] { SendKeystrokes(QStringLiteral("{Esc}")); }},
       {.key = vk::F1, .run = run(&SalesTicketWindow::ShowTicketKeyHelp)},
       // 销售信息: the lines.
       {.caption = QStringLiteral("添加"), .pane = CommandPane::Detail, .run = run(&SalesTicketWindow::AddTicketLine)},
       {.caption = QStringLiteral("修改"), .pane = CommandPane::Detail, .run = run(&SalesTicketWindow::StoreTicketLine)},
       {.caption = QStringLiteral("删除"), .key = vk::Delete, .pane = CommandPane::Detail,
        .run = run(&SalesTicketWindow::DeleteTicketLine)},
       {.caption = QStringLiteral("直接打印"), .pane = CommandPane::Detail, .separated = true,
        .run = run(&SalesTicketWindow::PrintReceiptDirect)}});

  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("菜单条"));
  menuBar_->setGeometry(0, 0, width(), 24);
  commands_->addMenu(menuBar_, QStringLiteral("【功能菜单】"), QStringLiteral("功能菜单"), CommandPane::List);
  commands_->addMenu(menuBar_, QStringLiteral("销售信息"), QStringLiteral("销售信息"), CommandPane::Detail);
  commands_->makeToolBar(this)->setGeometry(0, 24, width(), 34);
}

void SalesTicketWindow::buildControls() {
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
  connect(ticketBox_, &QLineEdit::textEdited, this, [this] { ticketNumberTyped_ = true; });
  connect(ticketBox_, &QLineEdit::returnPressed, this, [this] { openTypedTicket(); });

  group_ = ui::Placed(new QGroupBox(this), QStringLiteral("分组框1"), 8, 98, 864, 128);
  ui::PlacedCaption(group_, QStringLiteral("客  户:"), 6, 22, 52);
  customerBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("客户框"), 62, 22, 150);
  customerButton_ = ui::PlacedPickerButton(group_, QStringLiteral("客户按钮"), QStringLiteral("选择会员"), 214, 22);
  levelLabel_ = ui::Placed(new QLabel(QStringLiteral("★[0·0]"), group_), QStringLiteral("标签"), 246, 22, 150);
  levelLabel_->setStyleSheet(QStringLiteral("QLabel { color: #e65100; }"));
  ui::PlacedCaption(group_, QStringLiteral("销售员:"), 458, 22, 56);
  salespersonBox_ = editCombo(group_, QStringLiteral("销售员框"), 516, 22, 110);
  salespersonButton_ = ui::PlacedPickerButton(group_, QStringLiteral("销售员按钮"), QStringLiteral("选择销售员"), 628, 22);
  ui::PlacedCaption(group_, QStringLiteral("时间:"), 658, 22, 40);
  timeBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("时间框"), 702, 22, 152);
  // The time a ticket is saved and printed with is the save's own: the box shows it, nobody types it.
  timeBox_->setReadOnly(true);
  timeBox_->setFocusPolicy(Qt::NoFocus);
  // Every box stops at its column's length (the ticket number at its longest text).
  ui::LimitLength(ticketBox_, kTicketBoxLength, QStringLiteral("票号"));
  ui::LimitLength(customerBox_, TicketNameLength, QStringLiteral("客户"));
  ui::LimitLength(salespersonBox_, TicketNameLength, QStringLiteral("销售员"));

  ui::PlacedCaption(group_, QStringLiteral("条  码:"), 6, 56, 52);
  barcodeBox_ = ui::Placed(new QLineEdit(group_), QStringLiteral("条码框"), 62, 56, 150);
  ui::LimitLength(barcodeBox_, kBarcodeBytes, QStringLiteral("条码"));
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

  // The drop-down floats over the line list.
  dropDown_ = lists::MakeDropDownList(this, QStringLiteral("超级列表框2"));
  dropDown_->setGeometry(0, 0, kDropDownWidth, 200);

  ui::AnchorControl(menuBar_, true, true, true, false);
  ui::AnchorControl(commands_->toolBar(), true, true, true, false);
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
  barcodeSearch_ = new QTimer(this);
  barcodeSearch_->setSingleShot(true);
  barcodeSearch_->setInterval(0);
}

void SalesTicketWindow::connectEdits() {
  // What the operator does to a box goes into the ticket through its operations; the boxes are
  // then drawn from the ticket.
  connect(customerBox_, &QLineEdit::textEdited, this, &SalesTicketWindow::customerTyped);
  connect(salespersonBox_->lineEdit(), &QLineEdit::textEdited, this, &SalesTicketWindow::salespersonChosen);
  // A name the box merely shows (the ticket's) is no choice when the box is left.
  auto* salespersonChoice = new ui::ComboChoice(salespersonBox_, [this] { return ticket_.salesperson(); });
  connect(salespersonChoice, &ui::ComboChoice::chosen, this,
          [this](int, const QString& name) { salespersonChosen(name); });
  connect(cash_, &QRadioButton::clicked, this, [this] { ticket_.setPayment(CashPayment); });
  connect(card_, &QRadioButton::clicked, this, [this] { ticket_.setPayment(CardPayment); });
  connect(pick_, &lists::DropDownPick::taken, this, [this](QLineEdit* box, qint64 id, const QString& text) {
    if (box != customerBox_) return;
    ticket_.setCustomer(text, id);
    showHeader();
  });
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this](QLineEdit* box) {
    if (box == customerBox_) ShowTicketCustomerLevel();
  });
  customerBox_->installEventFilter(this);
  // A scan that meets a line box is taken before the box sees its last digit.
  for (LineField f : {LineField::Price, LineField::Quantity, LineField::Discount, LineField::Amount}) {
    editor_->box(f)->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(editor_->box(f))) c->lineEdit()->installEventFilter(this);
  }
  barcodeBox_->installEventFilter(this);
  // The combo box takes the focus itself and hands it to its line edit past any filter: both
  // are watched.
  salespersonBox_->installEventFilter(this);
  salespersonBox_->lineEdit()->installEventFilter(this);

  // The barcode box is where goods arrive (typed, scanned, picked): a whole barcode adds its line.
  connect(barcodeSearch_, &QTimer::timeout, this, &SalesTicketWindow::searchBarcode);
  // A row taken into the box needs no search of its own.
  connect(pick_, &lists::DropDownPick::taken, barcodeSearch_, [this] { barcodeSearch_->stop(); });
  connect(barcodeBox_, &QLineEdit::textChanged, this, &SalesTicketWindow::barcodeChanged);

  connect(printBox_, &QCheckBox::clicked, this, [this](bool on) {
    printOnSave_ = on;
    app().Settings.write(SalesTicketCaption, printBox_->text(), on ? kTrue : kFalse);
  });
  connect(newBox_, &QCheckBox::clicked, this, [this](bool on) {
    newAfterSave_ = on;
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

bool SalesTicketWindow::isCommandEnabled(const QString& command) const { return commands_->isEnabled(command); }

void SalesTicketWindow::toolButtonClicked(int slot) { commands_->runButton(slot); }

void SalesTicketWindow::restoreSettings() {
  const files::IniFile& s = app().Settings;
  printOnSave_ = s.read(SalesTicketCaption, printBox_->text(), printOnSave_ ? kTrue : kFalse) == kTrue;
  newAfterSave_ = s.read(SalesTicketCaption, newBox_->text(), newAfterSave_ ? kTrue : kFalse) == kTrue;
  printBox_->setChecked(printOnSave_);
  newBox_->setChecked(newAfterSave_);
}

void SalesTicketWindow::fillSalespersonItems() {
  const QSignalBlocker quiet(salespersonBox_);
  salespersonBox_->clear();
  for (const auto& [id, name] : ReadSalespersons()) salespersonBox_->addItem(name, id);
  // Filling the list puts the first name into the box: it shows the ticket's again.
  salespersonBox_->setEditText(ticket_.salesperson());
}

void SalesTicketWindow::updatePickerButtons() {
  customerButton_->setEnabled(bool(ticketLinks().customerPicker()));
  salespersonButton_->setEnabled(bool(ticketLinks().staffPicker()));
}

void SalesTicketWindow::openGoodsPicker() {
  // The pick writes the barcode into the box, which adds the line as a scan does.
  stock::OpenGoodsList(this, {QStringLiteral("销售单"), barcodeBox_, dropDown_});
}

// ---- Showing the ticket ------------------------------------------------------------------------

void SalesTicketWindow::showHeader() {
  showText(ticketBox_, ticket_.numberText());
  showText(customerBox_, ticket_.customer());
  lists::setBoxTag(customerBox_, ticket_.customerId() > 0 ? QString::number(ticket_.customerId()) : QString());
  levelLabel_->setText(ticket_.customerLevel());
  if (salespersonBox_->currentText() != ticket_.salesperson()) salespersonBox_->setEditText(ticket_.salesperson());
  showText(timeBox_, ticket_.time());
  (ticket_.payment() == CardPayment ? card_ : cash_)->setChecked(true);
  showMode();
}

void SalesTicketWindow::showMode() {
  const bool edit = ticket_.isEditing();
  group_->setEnabled(edit);
  commands_->setEnabled(QStringLiteral("新建"), !edit);
  for (const QString& c : {QStringLiteral("销售"), QStringLiteral("取消")}) commands_->setEnabled(c, edit);
  for (const QString& c : {QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除")})
    commands_->setEnabled(c, edit, lists::CommandPane::Detail);
  if (!edit) {
    barcodeSearch_->stop();
    pick_->hide();
  }
}

void SalesTicketWindow::showLevel() {
  // The walk-in customer is no member: the walk-in sales of all sorts of people give him no level.
  const QString name = ticket_.customer().trimmed();
  ticket_.setCustomerLevel(IsWalkInCustomer(name) ? QString() : ReadPointsLevel(name).text());
  levelLabel_->setText(ticket_.customerLevel());
}

// ---- Showing and stepping through saved tickets -------------------------------------------

void SalesTicketWindow::ShowTicket(qint64 n) {
  ticket_.showStored(n, ReadStoredTicket(n));
  // Steps back stop at the first ticket, steps on at the last.
  const stock::DocumentNavigation nav = stock::NavigationAt(n, FirstTicketNumber, LastTicketNumber);
  for (const QString& c : {QStringLiteral("首张"), QStringLiteral("前进")}) commands_->setEnabled(c, nav.back);
  for (const QString& c : {QStringLiteral("后退"), QStringLiteral("尾张")}) commands_->setEnabled(c, nav.on);
  showLevel();
  editor_->showLines();
  showHeader();
}

bool SalesTicketWindow::confirmLeaveTicket() {
  if (!hasUnsavedLines()) return true;
  if (!prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle)) return true;
  OpenPaymentWindow();
  // Settled: go on. Payment cancelled or failed: the lines stay where they are.
  return !hasUnsavedLines();
}

void SalesTicketWindow::ShowTypedTicket() {
  const std::optional<qint64> n = TypedTicketNumber(ticketBox_->text());
  const QString refusal = !n                  ? TicketNumberRuleText()
                          : !TicketExists(*n) ? QStringLiteral("票号必须是已有销售单的号码，没有%1这张销售单")
                                                    .arg(TicketNumberText(*n))
                                              : QString();
  if (!refusal.isEmpty()) {
    // The ticket shown stays; the box says why, with the number typed ready to be typed over
    // while it keeps the focus.
    ticketNumberTyped_ = false;
    if (ticketBox_->hasFocus()) ticketBox_->selectAll();
    else showText(ticketBox_, ticket_.numberText());
    ShowBalloonTip(ticketBox_, refusal);
    return;
  }
  if (!confirmLeaveTicket()) {
    ticketBox_->setText(ticket_.numberText());
    return;
  }
  ShowTicket(*n);
}

void SalesTicketWindow::ShowFirstTicket() {
  if (confirmLeaveTicket()) ShowTicket(FirstTicketNumber);
}

void SalesTicketWindow::ShowLastTicket() {
  if (confirmLeaveTicket()) ShowTicket(LastTicketNumber);
}

void SalesTicketWindow::ShowPreviousTicket() {
  // The nearest lower number that has lines; below the first one stays on the first.
  if (confirmLeaveTicket()) ShowTicket(PreviousTicketNumber(ticket_.number(), FirstTicketNumber));
}

void SalesTicketWindow::ShowNextTicket() {
  if (confirmLeaveTicket()) ShowTicket(NextTicketNumber(ticket_.number(), LastTicketNumber));
}

void SalesTicketWindow::openTypedTicket() {
  // Only a number the operator typed, other than the ticket shown, opens a ticket: a new ticket
  // started from this box, or the box left as it was, keeps the ticket shown.
  const bool typed = ticketNumberTyped_;
  ticketNumberTyped_ = false;
  if (typed && TypedTicketNumber(ticketBox_->text()) != ticket_.number()) ShowTypedTicket();
  else showText(ticketBox_, ticket_.numberText());
}

void SalesTicketWindow::showTicketNumber(qint64 n) {
  if (confirmLeaveTicket()) ShowTicket(n);
  else showText(ticketBox_, ticket_.numberText());
}

// ---- New ticket, modes, cancel ------------------------------------------------------------

void SalesTicketWindow::NewTicket() {
  if (ticket_.isEditing()) return;
  // The ticket is sold by the salesperson chosen last, not by whoever sold the ticket viewed;
  // one deleted meanwhile is forgotten.
  if (!salesperson_.isEmpty() && !IsStaffMember(salesperson_)) salesperson_.clear();
  // One above every number used, also one whose ticket has since been deleted.
  ticket_.startNew(NewTicketNumber(LastTicketNumber, LargestTicketNumberUsed(app().DbConnection)),
                   CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), salesperson_);
  // The previous ticket's member level must not stay on this one (nor on its receipt).
  showLevel();
  editor_->showLines();
  barcodeBox_->clear();
  showHeader();
  customerBox_->setFocus();
}

void SalesTicketWindow::StopTicketEditing() {
  // The ticket is shown as it stands; only NewTicket builds one.
  ticket_.stopEditing();
  showMode();
}

void SalesTicketWindow::CancelTicket() {
  if (!ticket_.isEditing()) return;
  StopTicketEditing();
  ShowLastTicket();
}

// ---- Lines --------------------------------------------------------------------------------

void SalesTicketWindow::barcodeChanged(const QString& text) {
  if (text.isEmpty()) {
    // Emptied (a line added, a new ticket): nothing to search, and the customer's rows stay.
    barcodeSearch_->stop();
    if (pick_->target() == barcodeBox_) pick_->hide();
    return;
  }
  if (text::gbkByteCount(text) == kBarcodeBytes) {
    barcodeSearch_->stop();
    if (!addGoods(text)) beep();
    return;
  }
  // Searched once the keys that are already waiting have arrived: a scanner's burst of digits
  // ends in its whole barcode without a search per digit, a typed fragment is searched at once.
  barcodeSearch_->start();
}

void SalesTicketWindow::searchBarcode() {
  if (!ticket_.isEditing() || text::gbkByteCount(barcodeBox_->text()) == kBarcodeBytes) return;
  lists::SearchDropDown(barcodeBox_, dropDown_, QStringLiteral("ID,TM,ZJ"), QStringLiteral("SPSJ"),
                        dropDownPlace(barcodeBox_));
}

void SalesTicketWindow::customerTyped(const QString& text) {
  ticket_.setCustomer(text);
  // The level shown went with the name it belonged to.
  levelLabel_->setText(ticket_.customerLevel());
  lists::setBoxTag(customerBox_, QString());
  if (!ticket_.isEditing()) return;
  lists::SearchDropDown(customerBox_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"),
                        dropDownPlace(customerBox_));
}

void SalesTicketWindow::salespersonChosen(const QString& name) {
  // What the operator chooses here is the salesperson of this ticket and of the tickets to come.
  salesperson_ = name;
  ticket_.setSalesperson(name);
}

lists::DropDownPlace SalesTicketWindow::dropDownPlace(const QLineEdit* box) const {
  // Under the whole group, over the line list: 条码, the line boxes and the payment switches,
  // which the cashier clicks next, stay clear of it.
  lists::DropDownPlace at = lists::PlaceBelow(box, group_, this);
  at.width = kDropDownWidth;
  at.bottom = lines_->geometry().bottom();
  return at;
}

void SalesTicketWindow::AddTicketLine() {
  if (!addGoods(barcodeBox_->text())) ShowBalloonTip(barcodeBox_, QStringLiteral("没有此商品，请检查商品信息！"));
}

bool SalesTicketWindow::addGoods(const QString& barcode) {
  const std::optional<GoodsForLine> goods = ReadGoodsForLine(barcode);
  if (!goods) return false;
  // Lines go only into a ticket being built.
  if (!ticket_.isEditing()) return true;
  const int row = ticket_.addGoodsLine(barcode, *goods);
  editor_->lineAdded(row);
  // The goods are found: what the drop-down offered for the digits on the way is done with.
  barcodeSearch_->stop();
  pick_->hide();
  barcodeBox_->clear();
  // A value of the goods that no sales line keeps (an older file's price with fen or discount
  // beyond two places) is said at its box now, not first at settling: the cashier types one over
  // it; nothing rounds it unseen. The focus stays where the scans arrive.
  if (const std::optional<GoodsValueRefusal> r = CheckGoodsValues(ticket_.line(row))) editor_->sayAt(r->field, r->message);
  return true;
}

void SalesTicketWindow::StoreTicketLine() {
  if (ticket_.isEditing()) editor_->StoreTicketLine();
}

void SalesTicketWindow::DeleteTicketLine() {
  if (ticket_.isEditing()) editor_->DeleteTicketLine();
}

void SalesTicketWindow::ShowTicketCustomerLevel() {
  // A row of the drop-down goes into the box only by the pick rules, never by this.
  spellNames();
  showLevel();
}

void SalesTicketWindow::spellNames() {
  const QString chosen = ticket_.salesperson();
  ticket_.spellNames(&CustomerNamed, &StaffNamed);
  // The salesperson chosen for the tickets to come is the one just spelt.
  if (salesperson_ == chosen) salesperson_ = ticket_.salesperson();
  showHeader();
}

// ---- What other windows do to the ticket --------------------------------------------------

void SalesTicketWindow::scanIntoNewTicket(const QString& barcode) {
  if (!ticket_.isEditing()) NewTicket();
  barcodeBox_->setText(barcode);
  pick_->hide();
}

void SalesTicketWindow::setCustomerForNewTicket(const QString& name) {
  if (!ticket_.isEditing()) NewTicket();
  ticket_.setCustomer(name);
  showLevel();
  showHeader();
  customerBox_->setCursorPosition(int(name.size()));
  pick_->hide();
}

void SalesTicketWindow::takeCustomer(qint64 id, const QString& name) {
  ticket_.setCustomer(name, id);
  pick_->hide();
  showLevel();
  showHeader();
}

void SalesTicketWindow::takeSalesperson(qint64 id, const QString& name) {
  setSalespersonText(name);
  lists::setBoxTag(salespersonBox_, QString::number(id));
}

void SalesTicketWindow::setSalespersonText(const QString& name) {
  salespersonChosen(name);
  pick_->hide();
  showHeader();
}

void SalesTicketWindow::staffChanged(const QString& oldName, const QString& newName) {
  const bool renamed = !oldName.isEmpty() && oldName != newName;
  if (renamed && salesperson_.compare(oldName, Qt::CaseInsensitive) == 0) salesperson_ = newName;
  if (!salesperson_.isEmpty() && !IsStaffMember(salesperson_)) salesperson_.clear();
  // The ticket goes on under the name as it now is: a ticket being built under a renamed
  // salesperson takes the new name (a saved ticket's lines were renamed with him); one being
  // built by someone deleted goes to the salesperson chosen for new tickets.
  const QString sold = ticket_.salesperson();
  if (renamed && sold.compare(oldName, Qt::CaseInsensitive) == 0) ticket_.setSalesperson(newName);
  else if (ticket_.isEditing() && !sold.isEmpty() && !IsStaffMember(sold)) ticket_.setSalesperson(salesperson_);
  fillSalespersonItems();
  showHeader();
}

void SalesTicketWindow::customerRenamed(const QString& oldName, const QString& newName) {
  // The sales lines and points were renamed with him: the ticket, being built or shown, follows.
  if (oldName.isEmpty() || oldName == newName || ticket_.customer().trimmed().compare(oldName, Qt::CaseInsensitive))
    return;
  ticket_.setCustomer(newName, ticket_.customerId());
  showLevel();
  showHeader();
}

// ---- Settling ------------------------------------------------------------------------------

void SalesTicketWindow::OpenPaymentWindow() {
  if (!ticket_.isEditing()) return;
  // The boxes show the names as they will be saved, and the level of the customer shown.
  spellNames();
  showLevel();
  // A ticket without lines goes on to the payment window, which says so.
  if (ticket_.lineCount() > 0 && !checkSettle()) return;
  PaymentWindow payment(ticket_, [this](const Payment& p) { return settle(p); }, this);
  payment.exec();
}

bool SalesTicketWindow::checkSettle() {
  const std::optional<TicketRefusal> refusal = ticket_.settleRefusal(&CustomerNamed, &StaffNamed);
  if (!refusal) return true;
  switch (refusal->field) {
    case TicketRefusal::Line:
      editor_->selectLine(refusal->row);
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

SettleOutcome SalesTicketWindow::settle(const Payment& payment) {
  if (!ticket_.isEditing()) return SettleOutcome::StayOpen;
  if (ticket_.lineCount() == 0) {
    ShowBalloonTip(lines_, QStringLiteral("没有数据不能保存！"));
    StopTicketEditing();
    return SettleOutcome::StayOpen;
  }
  // Nothing that breaks the ticket's rules reaches the database: the refusal is shown at its box
  // here, and the payment window gives way so that it can be put right.
  if (!checkSettle()) return SettleOutcome::GiveWay;
  // The names as they are saved (非会员 and OK for none, a record's own spelling), shown too.
  ticket_.settleNames(&CustomerNamed, &StaffNamed);
  pick_->hide();
  showHeader();
  SavedTicket saved;
  if (!SaveTicketLines(app().DbConnection, ticket_.record(), &CurrentDateTime, &saved)) {
    // Nothing was written: no summary, no receipt, no new ticket; the number stays free and
    // the lines stay on the ticket to be settled again.
    ShowDatabaseError(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this);
    return SettleOutcome::StayOpen;
  }
  ticketSaved(saved);
  setWindowTitle(windowTitle() + payment.summary);
  // Printed while the window still shows the saved ticket; a failed print says the sale is saved.
  if (printOnSave_) sales::PrintReceipt(*this, ReceiptPrint::Direct, true);
  if (newAfterSave_) NewTicket();
  return SettleOutcome::Saved;
}

void SalesTicketWindow::ticketSaved(const SavedTicket& saved) {
  const qint64 number = saved.number;
  const bool moved = number != ticket_.number();
  // The box shows the time the lines were saved with, which the receipt prints.
  ticket_.saved(number, saved.time);
  LastTicketNumber = number;
  showHeader();
  // The number shown was taken meanwhile (a restore, say): the receipt and this say which one
  // the sale went in under.
  if (moved)
    ShowBalloonTip(ticketBox_, QStringLiteral("原票号已被使用，这张销售单已按") + TicketNumberText(number) +
                                   QStringLiteral("保存"));
}

void SalesTicketWindow::PrintReceipt() { sales::PrintReceipt(*this, ReceiptPrint::AskFirst); }
void SalesTicketWindow::PrintReceiptDirect() { sales::PrintReceipt(*this, ReceiptPrint::Direct); }

void SalesTicketWindow::ShowTicketKeyHelp() {
  prompts::inform(this,
                  QStringLiteral("帮助：F1         \r\n新建：F3\r\n销售：F2\r\n取消：F4\r\n打印：F5\r\n首张：Home\r\n"
                                 "前进：PageUp\r\n后退：PageDown\r\n尾张：End\r\n退出：Esc\r\n"),
                  kTitle);
}

// ---- Keys, focus and closing ----------------------------------------------------------------

bool SalesTicketWindow::takeScanKey(QWidget* box, const QKeyEvent* key, bool held) {
  // Thirteen digits typed into one box in a scanner's burst: a barcode scanned, wherever the
  // focus stood. No line value runs to thirteen digits and no name ends in a barcode (unless the
  // customer drop-down offers one for the text): the ticket goes back to how it stood before the burst and the barcode
  // goes where scans go, which adds its line (or beeps for goods it does not know). What the
  // operator typed into the box before picking up the scanner stays. A burst that goes on past
  // thirteen digits is no barcode: its goods come off the ticket again and all its digits stand
  // in the barcode box, refused there.
  const QString typed = key->text();
  const bool digit = typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9') &&
                     !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // A key held down repeats as fast as a scanner types: that is typing, where it is held.
  if (!ticket_.isEditing() || !digit || held) {
    scanRun_.reset();
    return false;
  }
  // Real keys carry the time they were typed; keys made up by the program none.
  const qint64 now = key->timestamp() ? qint64(key->timestamp()) : keyClock_.elapsed();
  // After its first thirteen digits a burst goes on in the barcode box, where they went.
  const bool goesOn = scanRun_ && now - scanRun_->lastKey <= kScanKeyGap &&
                      box == (scanRun_->scanned ? barcodeBox_ : scanRun_->box);
  if (!goesOn) {
    scanRun_.reset();
    if (box == barcodeBox_) return false;  // typed or scanned there: the box's own affair
    scanRun_ = ScanRun{box, {}, ticket_};
  }
  ScanRun& run = *scanRun_;
  run.lastKey = now;
  if (run.typing) return false;
  run.digits += typed;
  if (run.digits.size() < kBarcodeBytes) return false;
  // A customer the drop-down offers for the digits (by ID, name or 助记) is being typed.
  if (!run.scanned && box == customerBox_ && offersCustomer(textAfterKey(customerBox_, typed))) {
    run.typing = true;
    return false;
  }
  ticket_ = run.before;
  pick_->hide();
  showHeader();
  showLevel();
  editor_->showLines();
  const QString digits = run.digits;
  if (!run.scanned) {
    ScanRun going = std::move(run);
    going.scanned = true;
    // Entering the box starts a count anew; this burst goes on there.
    barcodeBox_->setFocus(Qt::OtherFocusReason);
    scanRun_ = std::move(going);
  }
  barcodeBox_->setText(digits);
  if (digits.size() == kBarcodeBytes) return true;
  barcodeBox_->selectAll();  // the next scan replaces it
  // Said once, at the first digit past a barcode's.
  if (digits.size() == kBarcodeBytes + 1) {
    beep();
    ShowBalloonTip(barcodeBox_, QStringLiteral("没有此商品，请检查商品信息！"));
  }
  return true;
}

bool SalesTicketWindow::offersCustomer(const QString& text) const {
  db::Connection& db = app().DbConnection;
  QVariantList args;
  const QString sql = lists::SearchDropDownSql(db, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"), text, args);
  return !sql.isEmpty() && db.query(sql, args).RecordCount() > 0;
}

QString SalesTicketWindow::textAfterKey(const QLineEdit* box, const QString& typed) {
  QString text = box->text();
  if (box->hasSelectedText()) return text.replace(box->selectionStart(), box->selectedText().size(), typed);
  return text.insert(box->cursorPosition(), typed);
}

void SalesTicketWindow::scannerReturn() {
  // The scanner's Return after goods whose value no line keeps says it again: the first saying
  // may have gone with the keys.
  const int row = ticket_.selectedRow();
  if (!ticket_.isEditing() || row < 0 || !barcodeBox_->text().isEmpty()) return;
  if (const std::optional<GoodsValueRefusal> r = CheckGoodsValues(ticket_.line(row))) editor_->sayAt(r->field, r->message);
}

bool SalesTicketWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Entered anew, a box starts counting digits anew (not after its own drop-down or another
    // window).
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) scanRun_.reset();
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* scanned = watched == customerBox_ || watched == barcodeBox_ ? static_cast<QWidget*>(watched) : nullptr;
    if (const std::optional<LineField> f = editor_->fieldOf(watched)) scanned = editor_->box(*f);
    if (event->type() == QEvent::KeyRelease) {
      if (scanned) repeats_.isRepeat(key);
    } else {
      if (scanned && takeScanKey(scanned, key, repeats_.isRepeat(key))) return true;
      if (watched == barcodeBox_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) scannerReturn();
    }
  }
  if (watched == ticketBox_) {
    if (event->type() == QEvent::FocusIn) {
      // The number alone, ready to be typed over.
      if (ticketBox_->text().startsWith(kPrefix)) ticketBox_->setText(ticketBox_->text().mid(kPrefix.size()));
      ticketNumberTyped_ = false;
    } else if (event->type() == QEvent::FocusOut) {
      openTypedTicket();
    }
  } else if (watched == salespersonBox_ || watched == salespersonBox_->lineEdit()) {
    if (event->type() == QEvent::FocusIn)
      QMetaObject::invokeMethod(salespersonBox_->lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
    // Leaving the box takes the name as its record spells it (its own list is no leaving).
    else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      spellNames();
  }
  return QDialog::eventFilter(watched, event);
}

void SalesTicketWindow::keyPressEvent(QKeyEvent* event) {
  // Enter belongs to the boxes (the barcode box, the drop-down); no button is pressed by it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void SalesTicketWindow::closeEvent(QCloseEvent* event) {
  if (hasUnsavedLines() && prompts::askYesNo(this, QStringLiteral("票据已经改动，是否保存？"), kTitle)) {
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
