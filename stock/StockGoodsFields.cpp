#include "stock/StockGoodsFields.h"

#include "frame/SharedRoutines.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsCodeBoxes.h"
#include "stock/GoodsRules.h"
#include "platform/db/Recordset.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

namespace sk::stock {

namespace {

// Columns of the fields: where each label starts; the field follows the label.
constexpr int kColumn[] = {6, 230, 378, 530};
constexpr int kFieldEnd[] = {224, 372, 524, 670};
constexpr int kLabelWidth = 42;
constexpr int kRow[] = {22, 52, 82, 112};
constexpr int kHeight = 24;

QLabel* caption(QWidget* parent, const QString& text, int column, int row) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(kColumn[column], kRow[row], kLabelWidth, kHeight);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

template <class W>
W* field(W* w, const char* name, int column, int row, int right = 0) {
  w->setObjectName(QString::fromUtf8(name));
  const int left = kColumn[column] + kLabelWidth + 2;
  w->setGeometry(left, kRow[row], (right ? right : kFieldEnd[column]) - left, kHeight);
  return w;
}

QPushButton* codeButton(GoodsCodeButton which, QWidget* parent, int x, int row) {
  QPushButton* b = MakeGoodsCodeButton(which, parent);
  b->setGeometry(x, kRow[row], 24, kHeight);
  return b;
}

}  // namespace

std::optional<QString> SuggestSalePrice(const QString& purchasePrice) {
  const values::NumberCheck cost = values::CheckNumber(QStringLiteral("进价"), purchasePrice, GoodsMoneyRule());
  if (!cost.ok) return std::nullopt;
  // Twice a double is exact, so its whole part is the whole part of the doubled price typed.
  const QString doubled = QString::number(qint64(std::trunc(cost.value * 2)));
  return doubled.left(doubled.size() - 1) + QLatin1Char('9');
}

StockGoodsFields::StockGoodsFields(const StockDocumentDraft* draft, QWidget* parent)
    : QGroupBox(QStringLiteral("商品信息："), parent), draft_(draft) {
  setObjectName(QStringLiteral("分组框2"));
  build();
}

void StockGoodsFields::build() {
  caption(this, QStringLiteral("条码："), 0, 0);
  barcode_ = field(new QLineEdit(this), "条码框", 0, 0, 172);
  composeButton_ = codeButton(GoodsCodeButton::Barcode, this, 174, 0);
  decodeButton_ = codeButton(GoodsCodeButton::Decode, this, 200, 0);
  caption(this, QStringLiteral("货号："), 1, 0);
  article_ = field(new QLineEdit(this), "货号框", 1, 0, 346);
  articleButton_ = codeButton(GoodsCodeButton::ArticleNumber, this, 348, 0);
  caption(this, QStringLiteral("名称："), 2, 0);
  name_ = field(new QLineEdit(this), "名称框", 2, 0);
  caption(this, QStringLiteral("类别："), 3, 0);
  category_ = field(new QComboBox(this), "类别框", 3, 0);

  caption(this, QStringLiteral("季节："), 0, 1);
  season_ = field(new QComboBox(this), "季节框", 0, 1);
  caption(this, QStringLiteral("品种："), 1, 1);
  variety_ = field(new QComboBox(this), "品种框", 1, 1);
  caption(this, QStringLiteral("颜色："), 2, 1);
  colour_ = field(new QComboBox(this), "颜色框", 2, 1);
  caption(this, QStringLiteral("尺码："), 3, 1);
  size_ = field(new QComboBox(this), "尺码框", 3, 1);

  caption(this, QStringLiteral("进价："), 0, 2);
  cost_ = field(new QLineEdit(this), "进价框", 0, 2);
  caption(this, QStringLiteral("售价："), 1, 2);
  salePrice_ = field(new QComboBox(this), "售价框", 1, 2);
  caption(this, QStringLiteral("积分："), 2, 2);
  points_ = field(new QLineEdit(this), "积分框", 2, 2);
  caption(this, QStringLiteral("数量："), 3, 2);
  quantity_ = field(new QLineEdit(this), "数量框", 3, 2);

  caption(this, QStringLiteral("备注："), 0, 3);
  remark_ = field(new QLineEdit(this), "备注框", 0, 3, kFieldEnd[1]);

  FillGoodsCodeBoxes({season_, variety_, colour_, size_});
  FillSalePriceBox(salePrice_, QStringLiteral("89"));
  salePrice_->setInsertPolicy(QComboBox::NoInsert);
  showStartValues();
  LimitGoodsBoxes(goodsBoxes());
  ui::KeepOneLine(remark_);

  barcode_->installEventFilter(this);
  cost_->installEventFilter(this);
  // Composing follows what the operator chooses; the fields written by loading or decoding a
  // barcode compose nothing by themselves.
  connect(season_, &QComboBox::activated, this, [this] {
    if (autoCompose_) ComposeStockLineArticleNumber();
  });
  connect(variety_, &QComboBox::activated, this, [this] {
    if (autoCompose_) ComposeStockLineArticleNumber();
  });
  connect(colour_, &QComboBox::activated, this, [this] {
    if (autoCompose_) ComposeStockLineBarcode(false);
  });
  connect(size_, &QComboBox::activated, this, [this] {
    if (autoCompose_) ComposeStockLineBarcode(false);
  });
  connect(article_, &QLineEdit::textChanged, this, [this] {
    if (autoCompose_) ComposeStockLineBarcode(false);
  });
  connect(cost_, &QLineEdit::textChanged, this, [this] {
    if (autoCompose_) purchasePriceChanged();
  });
  // The points default to the sale price.
  connect(salePrice_, &QComboBox::editTextChanged, points_, &QLineEdit::setText);
  connect(salePrice_, &QComboBox::textActivated, points_, &QLineEdit::setText);
  connect(articleButton_, &QPushButton::clicked, this, &StockGoodsFields::ComposeStockLineArticleNumber);
  connect(composeButton_, &QPushButton::clicked, this, [this] { ComposeStockLineBarcode(true); });
  connect(decodeButton_, &QPushButton::clicked, this, &StockGoodsFields::DecomposeStockLineBarcode);
}

bool StockGoodsFields::eventFilter(QObject* watched, QEvent* event) {
  if (watched == barcode_ && event->type() == QEvent::FocusOut && !barcode_->text().isEmpty()) LoadStockLineGoods();
  if (watched == cost_ && event->type() == QEvent::FocusIn) beforeCostTyped_.reset();  // a new price typed
  return QGroupBox::eventFilter(watched, event);
}

void StockGoodsFields::setBarcodeKnown(bool known) {
  known_ = known;
  QPalette p = barcode_->palette();
  // Disabled (browsing) it greys like the other fields.
  for (auto group : {QPalette::Active, QPalette::Inactive})
    p.setColor(group, QPalette::Text, known ? QColor(Qt::black) : QColor(255, 0, 0));
  barcode_->setPalette(p);
}

void StockGoodsFields::placeLineToolBar(QToolBar* bar) {
  lineBar_ = bar;
  bar->setGeometry(kColumn[2] + kLabelWidth - 20, kRow[3] - 3, kFieldEnd[3] - kColumn[2] - kLabelWidth + 20,
                   kHeight + 6);
}

void StockGoodsFields::showLine(const StockDocumentLine& line) {
  barcode_->setText(line.barcode);
  quantity_->setText(db::realText(line.quantity));
  std::optional<StockGoods> g = draft_->goods(line.barcode);
  if (!g) {
    // Goods gone meanwhile: the line's own values, nothing composed from them.
    setBarcodeKnown(false);
    autoCompose_ = false;
    cost_->setText(db::realText(line.costPrice));
    salePrice_->setEditText(db::realText(line.salePrice));
    return;
  }
  // The line's own prices, over the goods' last ones.
  g->costPrice = line.costPrice;
  g->salePrice = line.salePrice;
  showGoods(*g);
}

void StockGoodsFields::showNoLine() {
  const bool compose = autoCompose_;
  autoCompose_ = false;
  beforeCostTyped_.reset();
  described_.clear();
  setBarcodeKnown(true);
  for (QLineEdit* e : {barcode_, article_, name_, remark_, quantity_, cost_}) e->clear();
  for (QComboBox* c : {category_, season_, variety_, colour_, size_}) c->setCurrentIndex(-1);
  salePrice_->setCurrentIndex(-1);
  salePrice_->clearEditText();
  points_->clear();  // after the sale price, which copies itself there
  autoCompose_ = compose;
}

void StockGoodsFields::showStartValues() {
  showNoLine();
  const bool compose = autoCompose_;
  autoCompose_ = false;
  if (category_->count() > 0) category_->setCurrentIndex(0);
  SelectStartCodes({season_, variety_, colour_, size_});
  cost_->setText(QStringLiteral("40"));
  salePrice_->setEditText(QStringLiteral("89"));
  points_->setText(QStringLiteral("89"));
  quantity_->setText(QStringLiteral("1"));
  autoCompose_ = compose;
}

bool StockGoodsFields::choicesMade() const {
  const std::pair<QComboBox*, const char*> lists[] = {
      {category_, "类别"}, {season_, "季节"}, {variety_, "品种"}, {colour_, "颜色"}, {size_, "尺码"}};
  for (const auto& [box, field] : lists) {
    if (box->currentIndex() >= 0 || box->count() == 0) continue;
    ui::RefuseAtField(box, values::CheckText(QString::fromUtf8(field), {}, 0, true));
    return false;
  }
  return true;
}

void StockGoodsFields::fillArticleNumber() {
  if (!article_->text().isEmpty()) return;
  // Filled in for the goods row only: it recomposes no barcode.
  const bool compose = autoCompose_;
  autoCompose_ = false;
  article_->setText(barcode_->text().left(6));
  autoCompose_ = compose;
}

void StockGoodsFields::setCodeFieldsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{barcode_, article_, articleButton_, composeButton_, decodeButton_})
    w->setEnabled(on);
}

void StockGoodsFields::LoadStockLineGoods() {
  const QString barcode = barcode_->text();
  const std::optional<StockGoods> g = draft_->goods(barcode);
  if (!g) {
    setBarcodeKnown(false);
    autoCompose_ = true;
    return;
  }
  showGoods(*g);
}

void StockGoodsFields::showGoods(const StockGoods& g) {
  setBarcodeKnown(true);
  // Off before any field is written, so that the writes below compose nothing.
  autoCompose_ = false;
  beforeCostTyped_.reset();
  described_ = g.barcode;
  article_->setText(g.articleNumber);
  name_->setText(g.name);
  SelectStoredItem(category_, g.category);
  SelectStoredItem(season_, g.season);
  SelectStoredItem(variety_, g.variety);
  SelectStoredItem(colour_, g.colour);
  SelectStoredItem(size_, g.size);
  remark_->setText(g.remark);
  salePrice_->setEditText(db::realText(g.salePrice));
  cost_->setText(db::realText(g.costPrice));
  points_->setText(db::realText(g.points));  // after the sale price, which copies itself here
}

void StockGoodsFields::ComposeStockLineArticleNumber() {
  ProposeArticleNumberInto({season_, variety_, colour_, size_}, article_, draft_->unsavedGoods());
}

void StockGoodsFields::ComposeStockLineBarcode(bool pressed) {
  if (ComposeBarcodeInto({season_, variety_, colour_, size_}, article_, cost_, barcode_, pressed)) LoadStockLineGoods();
}

void StockGoodsFields::DecomposeStockLineBarcode() {
  const QString barcode = barcode_->text().trimmed();
  const std::optional<QString> price = DecodeIntoBoxes({season_, variety_, colour_, size_}, barcode_);
  if (!price) return;
  // What the barcode holds goes into the fields without composing another barcode from them.
  const bool compose = autoCompose_;
  autoCompose_ = false;
  beforeCostTyped_.reset();
  article_->setText(barcode.left(GoodsArticleNumberLength));
  cost_->setText(*price);
  autoCompose_ = compose;
  if (compose) suggestSalePrice();
}

void StockGoodsFields::purchasePriceChanged() {
  if (!beforeCostTyped_) beforeCostTyped_ = Worked{barcode_->text(), salePrice_->currentText(), points_->text()};
  if (!values::CheckNumber(QStringLiteral("进价"), cost_->text(), GoodsMoneyRule()).ok) {
    ComposeStockLineBarcode(false);  // says why at 进价框
    // What a price on the way worked out ("1" of "1e2") goes with it.
    barcode_->setText(beforeCostTyped_->barcode);
    salePrice_->setEditText(beforeCostTyped_->salePrice);
    points_->setText(beforeCostTyped_->points);
    return;
  }
  ComposeStockLineBarcode(false);
  // Goods found under the composed barcode keep the sale price they have.
  if (autoCompose_) suggestSalePrice();
}

void StockGoodsFields::suggestSalePrice() {
  // A purchase price that is no price proposes nothing.
  const std::optional<QString> price = SuggestSalePrice(cost_->text());
  if (!price) return;
  salePrice_->setEditText(*price);
  points_->setText(*price);
}

std::optional<StockLineEntry> StockGoodsFields::entry(bool newItem) const {
  const std::optional<GoodsNumbers> n = GoodsBoxesPass(goodsBoxes(), newItem);
  if (!n || (newItem && !choicesMade())) return std::nullopt;
  const std::optional<double> quantity =
      ui::NumberFromField(quantity_, QStringLiteral("数量"), StockQuantityRule());
  if (!quantity) return std::nullopt;
  StockLineEntry e;
  StockGoods& g = e.goods;
  g.barcode = barcode_->text();
  g.articleNumber = article_->text();
  g.name = name_->text();
  g.category = category_->currentText();
  g.season = season_->currentText();
  g.variety = variety_->currentText();
  g.colour = colour_->currentText();
  g.size = size_->currentText();
  g.remark = remark_->text();
  g.salePrice = n->salePrice;
  g.costPrice = n->costPrice;
  g.points = n->points;
  e.quantity = *quantity;
  return e;
}

std::optional<StockLineEntry> StockGoodsFields::lineValues() const {
  const std::optional<double> cost = ui::NumberFromField(cost_, QStringLiteral("进价"), GoodsMoneyRule());
  if (!cost) return std::nullopt;
  const std::optional<double> sale = ui::NumberFromField(salePrice_, QStringLiteral("售价"), GoodsSalePriceRule());
  if (!sale) return std::nullopt;
  const std::optional<double> quantity =
      ui::NumberFromField(quantity_, QStringLiteral("数量"), StockQuantityRule());
  if (!quantity) return std::nullopt;
  StockLineEntry e;
  e.goods.barcode = barcode_->text();
  e.goods.costPrice = *cost;
  e.goods.salePrice = *sale;
  e.quantity = *quantity;
  return e;
}

GoodsBoxes StockGoodsFields::goodsBoxes() const {
  return {barcode_, article_, name_, salePrice_, cost_, nullptr, points_};
}

}  // namespace sk::stock
