/*
 * Builds and runs the list print settings form, a three-page tab window that gathers titles,
 * paper, line style, print columns, computed columns, totals and background colours. From these it
 * writes the saved settings and hands a ListPrintJob to BuildListPrintPreview. At most one form is
 * open at a time: a QPointer is set in the constructor and cleared on close, and
 * OpenListPrintWindow deletes an older form before making the next. The constructor builds the
 * pages, then LoadPrintSettings offers the source list's columns and applies saved values. The
 * statistics list is rebuilt from ticked print columns and computed columns whenever its tab is
 * shown. CollectPrintJob checks typed values before writing the settings and column choices after,
 * stopping at the first refusal with its tab in front.
 */
#include "lists/PrintSettingsWindow.h"

#include "lists/ColourButton.h"
#include "lists/FormulaWindow.h"
#include "lists/ListPrintPreview.h"
#include "lists/PrintSettings.h"
#include "platform/files/FileName.h"
#include "platform/prompts/Prompts.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace sk::lists {

namespace {

// A QPointer clears itself when the window is deleted, so current() never hands out a deleted
// window; closeEvent also clears it earlier.
QPointer<PrintSettingsWindow> openWindow;

// The fixed pair for the own-colour scheme, each built from three byte components shifted by 0, 8
// and 16 bits like the stored colour values.
const int OwnColour1 = 222 | (223 << 8) | (206 << 16);
const int OwnColour2 = 239 | (239 << 8) | (222 << 16);
const int White = 0xFFFFFF;

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <typename W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromUtf8(name));
  return w;
}

QLabel* note(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: #555;"));
  return l;
}

// The small picture of a line style on its button.
QIcon lineStyleIcon(int style) {
  QPixmap pm(36, 24);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(Qt::black);
  const QRect frame(2, 2, 31, 19);
  p.drawRect(frame);
  // Style 1 draws the title line, the row line and both column lines; 2 only the title line; 3 the
  // title and row lines; 4 only the column lines; any other value leaves just the frame.
  const int titleLine = 8, rows[] = {14}, columns[] = {12, 23};
  if (style == 1 || style == 2 || style == 3) p.drawLine(frame.left(), titleLine, frame.right(), titleLine);
  if (style == 1 || style == 3)
    for (int y : rows) p.drawLine(frame.left(), y, frame.right(), y);
  if (style == 1 || style == 4)
    for (int x : columns) p.drawLine(x, frame.top(), x, frame.bottom());
  p.end();
  return QIcon(pm);
}

// An empty text gives no parts rather than one empty part. For example "" gives 0 parts, "a|b|c"
// gives 3 and "a||b|" gives 4, counting the empty ones.
QStringList splitParts(const QString& text) {
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

}  // namespace

PrintSettingsWindow* PrintSettingsWindow::current() { return openWindow; }

// A top-level window with no parent that deletes itself once closed.
PrintSettingsWindow::PrintSettingsWindow(ui::ReportList* list) : QWidget(nullptr, Qt::Window), list_(list) {
  setObjectName(QStringLiteral("PrintSettingsWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("打印预览设置"));
  setFixedSize(398, 385);

  tabs_ = named(new QTabWidget(this), "选择夹1");
  tabs_->addTab(buildBasicPage(), QStringLiteral("基本设置"));
  tabs_->addTab(buildColumnsPage(), QStringLiteral("行列设置"));
  tabs_->addTab(buildTotalsPage(), QStringLiteral("统计/颜色"));
  // Entering the statistics tab (index 2) rebuilds its list, so it shows columns ticked and
  // computed columns added since it was last shown.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 2) RefreshStatisticsColumnList();
  });

  save_ = named(new QCheckBox(QStringLiteral("保存配置"), this), "保存配置");
  auto* preview = named(new QPushButton(QStringLiteral("打印预览"), this), "打印预览");
  auto* cancel = named(new QPushButton(QStringLiteral("取消"), this), "取消");
  preview->setDefault(true);
  connect(preview, &QPushButton::clicked, this, &PrintSettingsWindow::StartListPrintPreview);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(save_);
  bottom->addStretch();
  bottom->addWidget(preview);
  bottom->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);

  // A list that goes takes its settings window with it.
  if (list_) connect(list_, &QObject::destroyed, this, &QWidget::close);
  // This becomes the window current() returns; OpenListPrintWindow has already deleted any older
  // one.
  openWindow = this;
  // Must follow the page building, since it fills widgets on all three tabs.
  LoadPrintSettings();
}

PrintSettingsWindow::~PrintSettingsWindow() = default;

ui::ReportList* PrintSettingsWindow::sourceList() const { return list_; }

void PrintSettingsWindow::closeEvent(QCloseEvent* event) {
  // Closed is gone, even before the deferred delete: the next print command opens afresh.
  if (openWindow == this) openWindow = nullptr;
  QWidget::closeEvent(event);
}

QWidget* PrintSettingsWindow::buildBasicPage() {
  auto* page = new QWidget;
  title_ = named(new QLineEdit(page), "标题");
  ui::LimitLength(title_, kPrintTitleLength, QStringLiteral("打印标题"));
  auto* font = named(new QPushButton(QStringLiteral("标题字体"), page), "字体");
  connect(font, &QPushButton::clicked, this, &PrintSettingsWindow::chooseTitleFont);
  header_ = named(new QLineEdit(page), "页眉");
  ui::LimitLength(header_, kPrintHeaderLength, QStringLiteral("页眉"));
  remark_ = named(new QPlainTextEdit(page), "备注");
  remark_->setFixedHeight(40);
  remark_->setTabChangesFocus(true);
  footer_ = named(new QLineEdit(page), "页脚");
  footer_->hide();  // the footer is the caller's; the form never shows it

  auto* texts = new QGridLayout;
  texts->addWidget(new QLabel(QStringLiteral("打印标题:"), page), 0, 0);
  texts->addWidget(title_, 0, 1);
  texts->addWidget(font, 0, 2);
  texts->addWidget(new QLabel(QStringLiteral("页眉:"), page), 1, 0);
  texts->addWidget(header_, 1, 1);
  texts->addWidget(note(QStringLiteral("用“|”分隔左中右"), page), 1, 2);
  texts->addWidget(new QLabel(QStringLiteral("备注:"), page), 2, 0, Qt::AlignTop);
  texts->addWidget(remark_, 2, 1, 1, 2);

  auto* paperBox = new QGroupBox(QStringLiteral("纸张设置:"), page);
  paper_ = named(new QComboBox(paperBox), "纸张");
  // The item index is what is stored as 纸张 and passed as job.paper, so the order of these nine
  // items matters; LoadPrintSettings clamps stored values to 0–8.
  paper_->addItems({QStringLiteral("默认纸"), QStringLiteral("A3纸(297x420毫米)"), QStringLiteral("A4纸(210x297毫米)"),
                    QStringLiteral("A5纸(148x210毫米)"), QStringLiteral("B4纸(250x354毫米)"),
                    QStringLiteral("B5纸(182x257毫米)"), QStringLiteral("四开(215x275毫米)"),
                    QStringLiteral("十六开(146x215毫米)"), QStringLiteral("三十二开(97x151毫米)")});
  portrait_ = named(new QRadioButton(QStringLiteral("纵向"), paperBox), "纸张方向0");
  landscape_ = named(new QRadioButton(QStringLiteral("横向"), paperBox), "纸张方向1");
  portrait_->setChecked(true);
  auto* paperLayout = new QGridLayout(paperBox);
  paperLayout->addWidget(new QLabel(QStringLiteral("纸张:"), paperBox), 0, 0);
  paperLayout->addWidget(paper_, 0, 1, 1, 2);
  paperLayout->addWidget(portrait_, 1, 1);
  paperLayout->addWidget(landscape_, 1, 2);

  auto* linesBox = new QGroupBox(QStringLiteral("线条类别:"), page);
  lineStyles_ = new QButtonGroup(this);
  auto* linesLayout = new QGridLayout(linesBox);
  // These are object names only. The button id, 1 to 4, is the style drawn by lineStyleIcon and
  // later taken as job.lineStyle.
  const char* lineNames[] = {"线型1", "类别2", "线型3", "线型4"};
  for (int i = 0; i < 4; ++i) {
    auto* b = named(new QRadioButton(linesBox), lineNames[i]);
    b->setIcon(lineStyleIcon(i + 1));
    b->setIconSize(QSize(36, 24));
    lineStyles_->addButton(b, i + 1);
    linesLayout->addWidget(b, i / 2, i % 2);
  }
  // The line style is not among the saved settings, so every window starts at style 1.
  lineStyles_->button(1)->setChecked(true);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(paperBox, 3);
  boxes->addWidget(linesBox, 2);

  pageNumbers_ = named(new QComboBox(page), "页号位置");
  pageNumbers_->addItems({QStringLiteral("无页号"), QStringLiteral("上左"), QStringLiteral("上中"), QStringLiteral("上右"),
                          QStringLiteral("下左"), QStringLiteral("下中"), QStringLiteral("下右")});
  // The index is stored as 页号位置 and clamped to 0–6 on load; 6 is the start when no settings are
  // saved.
  pageNumbers_->setCurrentIndex(6);
  rowsPerPage_ = named(new QLineEdit(page), "行数");
  // Starts at the default size; an empty box makes CollectPrintJob scale the list's own font
  // instead.
  fontSize_ = named(new QLineEdit(QString::number(kDefaultBodyFontSize), page), "字体大小");
  centre_ = named(new QCheckBox(QStringLiteral("居中打印"), page), "居中打印");
  centre_->setChecked(true);
  rowsPerPage_->setMaximumWidth(60);
  fontSize_->setMaximumWidth(60);

  auto* more = new QGridLayout;
  more->addWidget(new QLabel(QStringLiteral("页号位置:"), page), 0, 0);
  more->addWidget(pageNumbers_, 0, 1);
  more->addWidget(centre_, 0, 2);
  more->addWidget(new QLabel(QStringLiteral("每页行数:"), page), 1, 0);
  more->addWidget(rowsPerPage_, 1, 1);
  more->addWidget(note(QStringLiteral("(空为自动分页)"), page), 1, 2);
  more->addWidget(new QLabel(QStringLiteral("字体大小:"), page), 2, 0);
  more->addWidget(fontSize_, 2, 1);
  more->addWidget(note(QStringLiteral("(可为空)"), page), 2, 2);
  more->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(texts);
  layout->addLayout(boxes);
  layout->addLayout(more);
  layout->addStretch();
  return page;
}

QWidget* PrintSettingsWindow::buildColumnsPage() {
  auto* page = new QWidget;
  auto* printBox = new QGroupBox(QStringLiteral("打印列"), page);
  allPrintColumns_ = named(new QCheckBox(QStringLiteral("全选"), printBox), "打印列全选");
  allPrintColumns_->setChecked(true);
  // Connected to clicked, so setChecked from code does not rerun it; LoadPrintSettings calls it
  // explicitly instead.
  connect(allPrintColumns_, &QCheckBox::clicked, this, &PrintSettingsWindow::ApplyPrintColumnsSelectAll);
  printColumns_ = named(new QListWidget(printBox), "显示列表框");
  rowNumbers_ = named(new QCheckBox(QStringLiteral("增加序号列"), printBox), "序号");
  auto* printLayout = new QVBoxLayout(printBox);
  printLayout->addWidget(allPrintColumns_);
  printLayout->addWidget(printColumns_, 1);
  printLayout->addWidget(rowNumbers_);

  auto* customBox = new QGroupBox(QStringLiteral("自定义列"), page);
  // Starts at 2 places and is only checked against PrintDecimalsRule when the job is collected.
  computedDecimals_ = named(new QLineEdit(QStringLiteral("2"), customBox), "新增列保留位数");
  computedDecimals_->setMaximumWidth(40);
  computedThousands_ = named(new QCheckBox(QStringLiteral("千分位分隔"), customBox), "列千分符选择框");
  computedList_ = named(new QTreeWidget(customBox), "自定义列表框");
  computedList_->setRootIsDecorated(false);
  computedList_->setHeaderLabels({QStringLiteral("列名"), QStringLiteral("公式")});
  computedList_->header()->resizeSection(0, 60);
  computedList_->setContextMenuPolicy(Qt::CustomContextMenu);
  popup_ = named(new QMenu(this), "右键菜单");
  connect(popup_->addAction(QStringLiteral("修改")), &QAction::triggered, this,
          &PrintSettingsWindow::editComputedColumnCommand);
  connect(popup_->addAction(QStringLiteral("删除")), &QAction::triggered, this,
          &PrintSettingsWindow::deleteComputedColumnCommand);
  // Positions from an item view's customContextMenuRequested are in viewport coordinates, so they
  // are mapped from the viewport to place the menu at the click.
  connect(computedList_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(computedList_->viewport()->mapToGlobal(at)); });
  auto* add = named(new QPushButton(QStringLiteral("添加"), customBox), "添加");
  connect(add, &QPushButton::clicked, this, &PrintSettingsWindow::addComputedColumnCommand);
  auto* hint = note(QStringLiteral("提示:右键选择进行修改、删除操作。"), customBox);
  hint->setWordWrap(true);

  auto* decimals = new QHBoxLayout;
  decimals->addWidget(new QLabel(QStringLiteral("保留位数:"), customBox));
  decimals->addWidget(computedDecimals_);
  decimals->addWidget(note(QStringLiteral("( -3至3 )"), customBox));
  decimals->addStretch();
  auto* customLayout = new QVBoxLayout(customBox);
  customLayout->addLayout(decimals);
  customLayout->addWidget(computedThousands_);
  customLayout->addWidget(computedList_, 1);
  customLayout->addWidget(hint);
  customLayout->addWidget(add, 0, Qt::AlignRight);

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(printBox, 1);
  layout->addWidget(customBox, 1);
  return page;
}

QWidget* PrintSettingsWindow::buildTotalsPage() {
  auto* page = new QWidget;
  auto* totalsBox = new QGroupBox(QStringLiteral("合计/统计行"), page);
  noTotals_ = named(new QRadioButton(QStringLiteral("不打印"), totalsBox), "不打合计");
  countTotals_ = named(new QRadioButton(QStringLiteral("打印合计"), totalsBox), "打合计");
  statistics_ = named(new QRadioButton(QStringLiteral("打印统计"), totalsBox), "打统计");
  // Every mode button reruns totalsModeChanged, so the statistics widgets are enabled only while
  // 打印统计 is chosen; the three buttons share a parent and so exclude one another.
  noTotals_->setChecked(true);
  for (QRadioButton* b : {noTotals_, countTotals_, statistics_})
    connect(b, &QRadioButton::clicked, this, &PrintSettingsWindow::totalsModeChanged);
  statisticsColumns_ = named(new QListWidget(totalsBox), "统计列表框");
  allStatistics_ = named(new QCheckBox(QStringLiteral("全选"), totalsBox), "统计列全选");
  connect(allStatistics_, &QCheckBox::clicked, this, &PrintSettingsWindow::ApplyStatisticsSelectAll);
  statisticsDecimals_ = named(new QLineEdit(QStringLiteral("2"), totalsBox), "统计行保留位数");
  statisticsDecimals_->setMaximumWidth(40);
  statisticsThousands_ = named(new QCheckBox(QStringLiteral("千分位分隔"), totalsBox), "统计千分符选择框");
  auto* modes = new QHBoxLayout;
  modes->addWidget(noTotals_);
  modes->addWidget(countTotals_);
  auto* decimals = new QHBoxLayout;
  decimals->addWidget(new QLabel(QStringLiteral("保留位数:"), totalsBox));
  decimals->addWidget(statisticsDecimals_);
  decimals->addWidget(note(QStringLiteral("( -3至3 )"), totalsBox));
  decimals->addStretch();
  auto* totalsLayout = new QVBoxLayout(totalsBox);
  totalsLayout->addLayout(modes);
  totalsLayout->addWidget(statistics_);
  totalsLayout->addWidget(statisticsColumns_, 1);
  totalsLayout->addWidget(allStatistics_);
  totalsLayout->addLayout(decimals);
  totalsLayout->addWidget(statisticsThousands_);
  // Run once now so the statistics widgets start disabled, matching the checked 不打印.
  totalsModeChanged();

  auto* colourBox = new QGroupBox(QStringLiteral("背景颜色设置"), page);
  defaultColour_ = named(new QCheckBox(QStringLiteral("默认色"), colourBox), "默认色");
  ownColours_ = named(new QCheckBox(QStringLiteral("自带配色"), colourBox), "自配色");
  customRows_ = named(new QCheckBox(QStringLiteral("自定义行"), colourBox), "自定义行");
  customColumns_ = named(new QCheckBox(QStringLiteral("自定义列"), colourBox), "自定义列");
  for (QCheckBox* b : {defaultColour_, ownColours_, customRows_, customColumns_})
    connect(b, &QCheckBox::clicked, this, [this, b] { colourBoxClicked(b); });
  rowTitleColour_ = named(new ColourButton(colourBox), "标题颜色");
  oddRowColour_ = named(new ColourButton(colourBox), "奇行色");
  evenRowColour_ = named(new ColourButton(colourBox), "偶行色");
  columnTitleColour_ = named(new ColourButton(colourBox), "标题颜色1");
  oddColumnColour_ = named(new ColourButton(colourBox), "奇列色");
  evenColumnColour_ = named(new ColourButton(colourBox), "偶列色");
  // The pickers start disabled; only a ticked custom rows or custom columns box enables its own
  // three.
  setRowPickersEnabled(false);
  setColumnPickersEnabled(false);

  auto* colourLayout = new QGridLayout(colourBox);
  colourLayout->setVerticalSpacing(3);
  colourLayout->addWidget(defaultColour_, 0, 0);
  colourLayout->addWidget(ownColours_, 0, 1);
  colourLayout->addWidget(customRows_, 1, 0);
  colourLayout->addWidget(customColumns_, 1, 1);
  int row = 2;
  // Each call adds four grid rows: a heading across both columns, then the title, odd and even
  // pickers with their labels. row is shared, so the column block follows the row block.
  auto pickers = [&](const QString& heading, ColourButton* title, ColourButton* odd, ColourButton* even,
                     const QString& oddLabel, const QString& evenLabel) {
    colourLayout->addWidget(new QLabel(heading, colourBox), row++, 0, 1, 2, Qt::AlignHCenter);
    const std::pair<QString, ColourButton*> items[] = {
        {QStringLiteral("标题行颜色:"), title}, {oddLabel, odd}, {evenLabel, even}};
    for (const auto& [label, button] : items) {
      colourLayout->addWidget(new QLabel(label, colourBox), row, 0);
      colourLayout->addWidget(button, row++, 1);
    }
  };
  pickers(QStringLiteral("----- 自定义行 -----"), rowTitleColour_, oddRowColour_, evenRowColour_,
          QStringLiteral("奇数行颜色:"), QStringLiteral("偶数行颜色:"));
  pickers(QStringLiteral("------ 自定义列 ------"), columnTitleColour_, oddColumnColour_, evenColumnColour_,
          QStringLiteral("奇数列颜色:"), QStringLiteral("偶数列颜色:"));
  // Stretching the row after the last picker keeps the pickers packed at the top of the box.
  colourLayout->setRowStretch(row, 1);

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(totalsBox, 1);
  layout->addWidget(colourBox, 1);
  return page;
}

// Overwrites whatever LoadPrintSettings put into these boxes, saved texts included, so the
// caller's texts win even when they are empty.
void PrintSettingsWindow::setCallerTexts(const QString& title, const QString& header, const QString& footer,
                                         const QString& remark) {
  title_->setText(title);
  header_->setText(header);
  footer_->setText(footer);
  remark_->setPlainText(remark);
}

// Every column of the source list is offered unticked, and the closing ApplyPrintColumnsSelectAll
// ticks them all while 全选 is checked, as it is after construction. Computed columns and statistics
// choices are not among the saved values, so they always start empty.
void PrintSettingsWindow::LoadPrintSettings() {
  printColumns_->clear();
  if (list_) {
    // The header's count includes hidden sections, and item index c is the column index later put
    // into job.chosenColumns.
    const int n = list_->header()->count();
    for (int c = 0; c < n; ++c) {
      auto* item = new QListWidgetItem(list_->columnCaption(c), printColumns_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  statisticsColumns_->clear();
  formulas_.clear();
  computedList_->clear();

  const PrintSettings s = ReadPrintSettings();
  if (s.id == 1) {
    title_->setText(s.title);
    header_->setText(s.header);
    footer_->setText(s.footer);
    remark_->setPlainText(s.remark);
    // Stored indices are clamped to the combo ranges so an odd value still selects an item; any
    // stored orientation other than 0 means landscape.
    pageNumbers_->setCurrentIndex(std::clamp(s.pageNumberPosition, 0, 6));
    paper_->setCurrentIndex(std::clamp(s.paper, 0, 8));
    fontSize_->setText(StoredBodyFontSize(s.fontSize));
    rowsPerPage_->setText(s.rowsPerPage);
    rowNumbers_->setChecked(s.rowNumbers);
    (s.orientation == 0 ? portrait_ : landscape_)->setChecked(true);
    centre_->setChecked(s.centre);
    // The click is replayed so the other boxes and the pickers follow the same rules as a user's
    // click; default colours win over own colours if both were stored.
    if (s.defaultColour) {
      defaultColour_->setChecked(true);
      colourBoxClicked(defaultColour_);
    } else if (s.ownColours) {
      ownColours_->setChecked(true);
      colourBoxClicked(ownColours_);
    }
    // A custom box replayed after default or own colours unticks them, so a stored custom choice
    // wins; custom rows win over custom columns.
    if (s.customRows) {
      customRows_->setChecked(true);
      setRowPickersEnabled(true);
      colourBoxClicked(customRows_);
    } else if (s.customColumns) {
      customColumns_->setChecked(true);
      setColumnPickersEnabled(true);
      colourBoxClicked(customColumns_);
    }
    // Colours are restored even when their pickers stay disabled, so ticking a custom box later
    // shows the saved choices.
    rowTitleColour_->setColour(s.rowTitleColour);
    oddRowColour_->setColour(s.oddRowColour);
    evenRowColour_->setColour(s.evenRowColour);
    columnTitleColour_->setColour(s.columnTitleColour);
    oddColumnColour_->setColour(s.oddColumnColour);
    evenColumnColour_->setColour(s.evenColumnColour);
  }
  ApplyPrintColumnsSelectAll();
  title_->setFocus();
}

// Ticks or unticks every print column, then rebuilds the statistics list: with all ticked it lists
// every column unticked, and with all cleared it leaves the list empty. Computed columns join only
// when RefreshStatisticsColumnList runs.
void PrintSettingsWindow::ApplyPrintColumnsSelectAll() {
  const bool all = allPrintColumns_->isChecked();
  for (int i = 0; i < printColumns_->count(); ++i) printColumns_->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
  statisticsColumns_->clear();
  if (!all) return;
  for (int i = 0; i < printColumns_->count(); ++i) {
    auto* item = new QListWidgetItem(printColumns_->item(i)->text(), statisticsColumns_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Every rebuild starts unticked, so earlier statistics ticks are lost unless 全选 is checked, which
// ticks them all again. For example, ticked columns A and C plus computed column X give the list
// A, C, X.
void PrintSettingsWindow::RefreshStatisticsColumnList() {
  statisticsColumns_->clear();
  auto add = [this](const QString& text) {
    auto* item = new QListWidgetItem(text, statisticsColumns_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  };
  for (const QString& t : tickedPrintColumnTitles()) add(t);
  for (int i = 0; i < computedList_->topLevelItemCount(); ++i) add(computedList_->topLevelItem(i)->text(0));
  if (allStatistics_->isChecked()) ApplyStatisticsSelectAll();
}

void PrintSettingsWindow::ApplyStatisticsSelectAll() {
  const Qt::CheckState state = allStatistics_->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < statisticsColumns_->count(); ++i) statisticsColumns_->item(i)->setCheckState(state);
}

// The list, its 全选 and the decimals only count for a statistics row; the thousands box stays
// enabled in every mode.
void PrintSettingsWindow::totalsModeChanged() {
  const bool on = statistics_->isChecked();
  statisticsColumns_->setEnabled(on);
  allStatistics_->setEnabled(on);
  statisticsDecimals_->setEnabled(on);
}

void PrintSettingsWindow::setRowPickersEnabled(bool on) {
  for (ColourButton* b : {rowTitleColour_, oddRowColour_, evenRowColour_}) b->setEnabled(on);
}

void PrintSettingsWindow::setColumnPickersEnabled(bool on) {
  for (ColourButton* b : {columnTitleColour_, oddColumnColour_, evenColumnColour_}) b->setEnabled(on);
}

void PrintSettingsWindow::colourBoxClicked(QCheckBox* box) {
  // The four boxes behave like radio buttons that may all be off.
  const bool on = box->isChecked();
  // Ticking default or own colours unticks the other three boxes and disables all pickers;
  // unticking one of them changes nothing else.
  if (box == defaultColour_ || box == ownColours_) {
    if (!on) return;
    for (QCheckBox* other : {defaultColour_, ownColours_, customRows_, customColumns_})
      if (other != box) other->setChecked(false);
    setRowPickersEnabled(false);
    setColumnPickersEnabled(false);
  } else if (box == customRows_) {
    // Ticking custom rows unticks custom columns and both schemes; the row pickers then follow
    // this box, so unticking it disables them.
    if (on) {
      customColumns_->setChecked(false);
      setColumnPickersEnabled(false);
      defaultColour_->setChecked(false);
      ownColours_->setChecked(false);
    }
    setRowPickersEnabled(on);
  } else if (box == customColumns_) {
    // The same for custom columns, mirrored onto the row side.
    if (on) {
      customRows_->setChecked(false);
      setRowPickersEnabled(false);
      defaultColour_->setChecked(false);
      ownColours_->setChecked(false);
    }
    setColumnPickersEnabled(on);
  }
}

// The dialog starts from the current title font; a cancelled dialog keeps it. The title font is
// not among the saved values.
void PrintSettingsWindow::chooseTitleFont() {
  TitleFontDialog dialog(titleFont_, this);
  if (dialog.exec() == QDialog::Accepted) titleFont_ = dialog.choice();
}

QStringList PrintSettingsWindow::tickedPrintColumnTitles() const {
  QStringList out;
  for (int i = 0; i < printColumns_->count(); ++i)
    if (printColumns_->item(i)->checkState() == Qt::Checked) out << printColumns_->item(i)->text();
  return out;
}

// Searches both the list's columns and the computed columns, so a name clashes with either.
bool PrintSettingsWindow::PrintColumnNameExists(const QString& name) const {
  for (int i = 0; i < printColumns_->count(); ++i)
    if (printColumns_->item(i)->text() == name) return true;
  for (int i = 0; i < computedList_->topLevelItemCount(); ++i)
    if (computedList_->topLevelItem(i)->text(0) == name) return true;
  return false;
}

// Gives the index of the first selected top-level item, or -1 when nothing is selected.
int PrintSettingsWindow::selectedComputedColumn() const {
  const QList<QTreeWidgetItem*> sel = computedList_->selectedItems();
  return sel.isEmpty() ? -1 : computedList_->indexOfTopLevelItem(sel.first());
}

// formulas_ and the tree rows are appended together, so entry i matches row i;
// deleteComputedColumnCommand removes both by that index.
void PrintSettingsWindow::addComputedColumn(const CustomColumn& column) {
  formulas_ << column;
  new QTreeWidgetItem(computedList_, {column.name, column.formula});
}

void PrintSettingsWindow::changeSelectedComputedColumn(const CustomColumn& column) {
  const int row = selectedComputedColumn();
  if (row < 0) return;
  QTreeWidgetItem* item = computedList_->topLevelItem(row);
  // The formula entry is found by the row's old name, so a rename still replaces the right entry.
  // The refresh below then shows the new name in the statistics list and drops its ticks.
  const QString old = item->text(0);
  for (CustomColumn& f : formulas_)
    if (f.name == old) {
      f = column;
      break;
    }
  item->setText(0, column.name);
  item->setText(1, column.formula);
  RefreshStatisticsColumnList();
}

// Runs FormulaWindow modally in Add mode; this method changes nothing itself.
void PrintSettingsWindow::addComputedColumnCommand() {
  FormulaWindow window(FormulaWindow::Mode::Add, this);
  window.exec();
}

void PrintSettingsWindow::editComputedColumnCommand() {
  if (selectedComputedColumn() < 0) return;  // nothing chosen: the window does not open
  FormulaWindow window(FormulaWindow::Mode::Edit, this);
  window.exec();
}

void PrintSettingsWindow::deleteComputedColumnCommand() {
  const int row = selectedComputedColumn();
  if (row < 0) {
    prompts::inform(this, QStringLiteral("没有选择任何要删除的列名！"), QStringLiteral("提示"));
    return;
  }
  // The statistics entry of the same name goes too, so a deleted computed column cannot stay
  // chosen for statistics.
  const QString name = computedList_->topLevelItem(row)->text(0);
  for (int i = 0; i < statisticsColumns_->count(); ++i)
    if (statisticsColumns_->item(i)->text() == name) {
      delete statisticsColumns_->takeItem(i);
      break;
    }
  // Removed by row index, which matches formulas_ as long as both are appended and removed
  // together.
  if (row < formulas_.size()) formulas_.removeAt(row);
  delete computedList_->takeTopLevelItem(row);
}

// The message comes first; then the page is brought forward and the box focused, so the user lands
// on what to correct. The Stop icon is used when stop is set.
void PrintSettingsWindow::refuse(const QString& text, const QString& title, bool stop, int page, QWidget* focus) {
  prompts::inform(this, text, title, stop ? prompts::Icon::Stop : prompts::Icon::Information);
  tabs_->setCurrentIndex(page);
  if (focus) focus->setFocus();
}

// Checks run in a fixed order, and the first failure returns nullopt with its field shown. The
// settings are written once the typed values and texts pass, so refusals for column choices after
// that still leave them saved.
std::optional<ListPrintJob> PrintSettingsWindow::CollectPrintJob() {
  const QString hint = QStringLiteral("提示"), error = QStringLiteral("错误");
  ListPrintJob job;
  job.headerParts = splitParts(header_->text());
  job.footerParts = splitParts(footer_->text());
  // A typed number is judged by the typed-number rule and refused at its box, its page in front;
  // an empty box, where allowed, takes the list's font or pages to fit the paper.
  const auto typedNumber = [this](QLineEdit* box, int page, const QString& field, const values::NumberRule& rule,
                                  bool emptyAllowed) {
    // An empty box passes with value 0, which for rows per page means automatic paging; for the
    // font size the list's font replaces it below.
    if (emptyAllowed && box->text().trimmed().isEmpty()) return values::NumberCheck{true, 0, {}};
    const values::NumberCheck typed = values::CheckNumber(field, box->text(), rule);
    if (!typed.ok) {
      tabs_->setCurrentIndex(page);
      ui::RefuseAtField(box, typed.message);
    }
    return typed;
  };
  // The statistics decimals count only for a statistics row (the box is disabled otherwise).
  values::NumberCheck statDecimals{true, 2, {}};
  // The default of 2 stands while statistics are off, so a disabled box cannot block printing.
  if (statistics_->isChecked()) {
    statDecimals = typedNumber(statisticsDecimals_, 2, QStringLiteral("统计行保留位数"), PrintDecimalsRule(), false);
    if (!statDecimals.ok) return std::nullopt;
  }
  const values::NumberCheck computedDecimals =
      typedNumber(computedDecimals_, 1, QStringLiteral("新增列保留位数"), PrintDecimalsRule(), false);
  if (!computedDecimals.ok) return std::nullopt;
  // A stored text longer than its box holds is refused, never cut.
  for (const auto& [box, field, length] : {std::tuple{title_, QStringLiteral("打印标题"), kPrintTitleLength},
                                           std::tuple{header_, QStringLiteral("页眉"), kPrintHeaderLength}}) {
    // The first box that fails stops the loop, and the title is checked before the header.
    if (const QString refusal = values::CheckText(field, box->text(), length, false); !refusal.isEmpty()) {
      tabs_->setCurrentIndex(0);
      ui::RefuseAtField(box, refusal);
      return std::nullopt;
    }
  }
  // The title names the PDF file where no printer is installed.
  if (const QString title = title_->text(); !title.isEmpty()) {
    // The title must also be a valid part of a file name, since it may become the PDF file's name.
    if (const QString refusal = files::FileNamePartRefusal(QStringLiteral("打印标题"), title); !refusal.isEmpty()) {
      tabs_->setCurrentIndex(0);
      ui::RefuseAtField(title_, refusal);
      return std::nullopt;
    }
  }
  // Counts parts, not separators: "a|b|c" gives 3 and passes, "a|b|c|d" gives 4 and is refused.
  if (job.headerParts.size() > 3) {
    refuse(QStringLiteral("页眉中设置的“|”不能多于3个！"), hint, false, 0, header_);
    return std::nullopt;
  }
  // The footer is checked the same way, although its box is hidden and its text comes from the
  // caller or saved settings.
  if (job.footerParts.size() > 3) {
    refuse(QStringLiteral("页脚中设置的“|”不能多于3个！"), hint, false, 0, footer_);
    return std::nullopt;
  }
  // A body font no page can print (or none legible) and a row count that is none are refused.
  const bool listFont = fontSize_->text().trimmed().isEmpty();
  const values::NumberCheck typedFont = typedNumber(fontSize_, 0, QStringLiteral("字体大小"), BodyFontSizeRule(), true);
  if (!typedFont.ok) return std::nullopt;
  const values::NumberCheck typedRows = typedNumber(rowsPerPage_, 0, QStringLiteral("每页行数"), RowsPerPageRule(), true);
  if (!typedRows.ok) return std::nullopt;

  PrintSettings s;
  // An unticked 保存配置 writes only ID 0, so the next window applies no saved values.
  s.id = save_->isChecked() ? 1 : 0;
  s.title = title_->text();
  s.header = header_->text();
  s.footer = footer_->text();
  s.remark = remark_->toPlainText();
  s.pageNumberPosition = pageNumbers_->currentIndex();
  s.paper = paper_->currentIndex();
  s.fontSize = fontSize_->text();
  s.rowsPerPage = rowsPerPage_->text();
  s.rowNumbers = rowNumbers_->isChecked();
  s.centre = centre_->isChecked();
  s.orientation = portrait_->isChecked() ? 0 : 1;
  s.defaultColour = defaultColour_->isChecked();
  s.ownColours = ownColours_->isChecked();
  s.customRows = customRows_->isChecked();
  s.customColumns = customColumns_->isChecked();
  s.rowTitleColour = rowTitleColour_->colour();
  s.oddRowColour = oddRowColour_->colour();
  s.evenRowColour = evenRowColour_->colour();
  s.columnTitleColour = columnTitleColour_->colour();
  s.oddColumnColour = oddColumnColour_->colour();
  s.evenColumnColour = evenColumnColour_->colour();
  WritePrintSettings(s);

  // The indices are the source list's column indices, in the order LoadPrintSettings added them.
  for (int i = 0; i < printColumns_->count(); ++i)
    if (printColumns_->item(i)->checkState() == Qt::Checked) job.chosenColumns << i;
  if (job.chosenColumns.isEmpty()) {
    refuse(QStringLiteral("没有选择要进行打印的列！"), error, true, 1, nullptr);
    return std::nullopt;
  }
  // checkedId is -1 when no button is checked, and max turns that into 0.
  job.lineStyle = std::max(0, lineStyles_->checkedId());
  job.rowsPerPage = int(typedRows.value);

  // The first value picks the scheme: 1 own colours with the fixed pair, 2 custom rows, 3 custom
  // columns. Default colours, or no ticked box, leave job.colours untouched.
  if (ownColours_->isChecked()) job.colours = {1, OwnColour1, OwnColour2, 0};
  else if (!defaultColour_->isChecked() && customRows_->isChecked())
    job.colours = {2, rowTitleColour_->colour(), oddRowColour_->colour(), evenRowColour_->colour()};
  else if (!defaultColour_->isChecked() && customColumns_->isChecked())
    job.colours = {3, columnTitleColour_->colour(), oddColumnColour_->colour(), evenColumnColour_->colour()};

  if (countTotals_->isChecked()) job.totals = TotalsMode::Count;
  if (statistics_->isChecked()) {
    job.totals = TotalsMode::Statistics;
    // Entries are column titles, including computed column names added by
    // RefreshStatisticsColumnList.
    for (int i = 0; i < statisticsColumns_->count(); ++i)
      if (statisticsColumns_->item(i)->checkState() == Qt::Checked) job.statisticsColumns << statisticsColumns_->item(i)->text();
    if (job.statisticsColumns.isEmpty()) {
      refuse(QStringLiteral("没有选择要进行统计的列！"), error, true, 2, nullptr);
      return std::nullopt;
    }
  }
  // Without a list, 9 points is assumed. A 9-point font gives int(29.7) = 29 tenths of a
  // millimetre; 20 points gives 66, clamped to 60; 5 points gives 16, raised to 20.
  const double listPoints = list_ ? list_->font().pointSizeF() : 9;
  job.bodyFontSize =
      listFont ? std::clamp(int(listPoints * 3.3), kMinBodyFontSize, kMaxBodyFontSize) : int(typedFont.value);
  job.titleFont = titleFont_.forPrint();
  job.title = title_->text();
  job.rowNumbers = rowNumbers_->isChecked();
  job.paper = paper_->currentIndex();
  job.orientation = portrait_->isChecked() ? 0 : 1;
  job.statisticsDecimals = int(statDecimals.value);
  job.statisticsThousands = statisticsThousands_->isChecked();
  job.computedDecimals = int(computedDecimals.value);
  job.computedThousands = computedThousands_->isChecked();
  job.pageNumberPosition = pageNumbers_->currentIndex();
  job.remark = remark_->toPlainText();
  // Computed columns go in the order they were added, matching the rows of the tree.
  job.computedColumns = formulas_;
  job.centre = centre_->isChecked();
  return job;
}

void PrintSettingsWindow::StartListPrintPreview() {
  const std::optional<ListPrintJob> job = CollectPrintJob();
  if (!job) return;
  hide();
  // The window only hides while the preview is built. self is a QPointer because the window may be
  // deleted, by its list going or by a new print command, before the outcome arrives. An opened
  // preview closes it; any other outcome shows it again on the first tab.
  BuildListPrintPreview(*job, list_, [self = QPointer<PrintSettingsWindow>(this)](PreviewOutcome outcome, auto*) {
    if (!self) return;
    if (outcome == PreviewOutcome::Opened) {
      self->close();
      return;
    }
    self->tabs_->setCurrentIndex(0);
    self->show();
    self->activateWindow();
  });
}

PrintSettingsWindow* OpenListPrintWindow(ui::ReportList* list, const QString& title, const QString& header,
                                         const QString& footer, const QString& remark) {
  // One window at a time: a new print command makes it read its own list afresh.
  if (PrintSettingsWindow* old = PrintSettingsWindow::current()) {
    // Delete-on-close is turned off so that the explicit delete below is the only one and the
    // window is gone at once rather than after the event loop; its closeEvent still clears
    // current().
    old->setAttribute(Qt::WA_DeleteOnClose, false);
    old->close();
    delete old;
  }
  auto* w = new PrintSettingsWindow(list);
  // Set after construction so the caller's texts replace the saved ones that the constructor
  // loaded.
  w->setCallerTexts(title, header, footer, remark);
  w->show();
  return w;
}

}  // namespace sk::lists
