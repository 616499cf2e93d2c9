/*
 * Lays out the goods group box's labels, boxes and code buttons on a fixed grid of four columns
 * and four rows, and registers each box with ui::LineBoxes under its StockField. What the operator
 * types goes through LineBoxes into StockLineTyping, and the boxes are then redrawn from the
 * typing and changed() is emitted. The three code buttons call the typing's compose and decompose
 * operations directly and then redraw. Messages from the typing come back through say(), which
 * draws first and then shows the message at the box.
 */
#include "stock/StockGoodsFields.h"

#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "stock/GoodsCodeBoxes.h"
#include "stock/GoodsRules.h"
#include "ui/FieldRefusal.h"
#include "ui/LineBoxes.h"
#include "ui/OneLineBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace sk::stock {

namespace {

// Columns of the fields: where each label starts; the field follows the label.
constexpr int kColumn[] = {6, 230, 378, 530};
// A field starts 44 px after its label (a 42 px label plus a 2 px gap) and ends at its column's
// kFieldEnd. For example, column 1 runs from 230 + 44 = 274 to 372, giving a width of 98.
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

// x is absolute, not a column index, so buttons can sit in the gap a shortened field leaves.
QPushButton* codeButton(GoodsCodeButton which, QWidget* parent, int x, int row) {
  QPushButton* b = MakeGoodsCodeButton(which, parent);
  b->setGeometry(x, kRow[row], 24, kHeight);
  return b;
}

}  // namespace

StockGoodsFields::StockGoodsFields(StockLineTyping& typing, QWidget* parent)
    : QGroupBox(QStringLiteral("商品信息："), parent), typing_(typing) {
  setObjectName(QStringLiteral("分组框2"));
  build();
}

void StockGoodsFields::build() {
  caption(this, QStringLiteral("条码："), 0, 0);
  barcode_ = field(new QLineEdit(this), "条码框", 0, 0, 172);
  composeButton_ = codeButton(GoodsCodeButton::Barcode, this, 174, 0);
  decodeButton_ = codeButton(GoodsCodeButton::Decode, this, 200, 0);
  caption(this, QStringLiteral("货号："), 1, 0);
  // Ends at 346 so that the 24 px button at 348 still fits before the column's end at 372.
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
  // Spans the first two columns: from 50 to kFieldEnd[1] = 372.
  remark_ = field(new QLineEdit(this), "备注框", 0, 3, kFieldEnd[1]);

  FillGoodsCodeBoxes({season_, variety_, colour_, size_});
  FillSalePriceBox(salePrice_, QString());
  // With NoInsert, a price typed into the editable combo is not added to its list.
  salePrice_->setInsertPolicy(QComboBox::NoInsert);
  LimitGoodsBoxes({barcode_, article_, name_, salePrice_, cost_, nullptr, points_});
  ui::KeepOneLine(remark_);

  boxes_ = new ui::LineBoxes(typing_, this);
  const std::pair<QWidget*, StockField> boxes[] = {
      {barcode_, BarcodeField}, {article_, ArticleNumberField}, {name_, NameField},
      {category_, CategoryField}, {season_, SeasonField}, {variety_, VarietyField},
      {colour_, ColourField}, {size_, SizeField}, {cost_, CostPriceField},
      {salePrice_, SalePriceField}, {points_, PointsField}, {quantity_, QuantityField},
      {remark_, RemarkField}};
  // Each box is registered with its field, and box(f) and fieldOf(c) map between the two.
  for (const auto& [box, f] : boxes) boxes_->add(box, f);
  // What typing changed beside its own box (composing, goods loaded) is drawn too.
  connect(boxes_, &ui::LineBoxes::changed, this, [this] {
    draw();
    emit changed();
  });
  // Messages the typing raises while handling a step are shown at the box of the field they
  // concern.
  typing_.setSay([this](int f, const QString& message, StockSay how) { say(f, message, how); });

  connect(articleButton_, &QPushButton::clicked, this, [this] {
    typing_.ComposeStockLineArticleNumber();
    draw();
  });
  connect(composeButton_, &QPushButton::clicked, this, [this] {
    typing_.ComposeStockLineBarcode(true);
    draw();
  });
  connect(decodeButton_, &QPushButton::clicked, this, [this] {
    typing_.DecomposeStockLineBarcode();
    draw();
  });
}

// The category names are read back from the filled combo, so the typing checks against exactly
// what the list offers. Drawing afterwards selects the current line's category.
void StockGoodsFields::fillCategories() {
  lists::FillCategoryCombo(category_, QStringLiteral("SPLB"), QString());
  QStringList names;
  for (int i = 0; i < category_->count(); ++i) names << category_->itemText(i);
  typing_.setCategories(names);
  draw();
}

QWidget* StockGoodsFields::box(int f) const { return boxes_->box(f); }

bool StockGoodsFields::barcodeKnown() const { return typing_.barcodeKnown(); }

void StockGoodsFields::draw() {
  boxes_->draw();
  // The fixed lists show their line's text: one the list lacks (a stored text of an older
  // list) is added to it.
  for (QComboBox* c : {category_, season_, variety_, colour_, size_}) {
    const QString text = typing_.boxText(boxes_->fieldOf(c));
    // Selects only when the text differs, so a box already showing its line's text is left alone.
    if (c->currentText() != text) SelectStoredItem(c, text);
  }
  // The barcode text is black when the barcode is known and pure red when no goods item has it.
  const QColor colour = typing_.barcodeKnown() ? QColor(Qt::black) : QColor(255, 0, 0);
  QPalette p = barcode_->palette();
  // Returns early when the colour is already set, so the palette is not replaced on every draw.
  if (p.color(QPalette::Active, QPalette::Text) == colour) return;
  // Disabled (browsing) it greys like the other fields.
  for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, QPalette::Text, colour);
  barcode_->setPalette(p);
}

void StockGoodsFields::say(int f, const QString& message, StockSay how) {
  // Said about what the boxes show once the step is drawn.
  draw();
  QWidget* at = box(f);
  if (!at) return;
  // AtBox always refuses at the box, and AtBoxUnlessIn does so only when the box lacks focus.
  // Every other case, including AtBoxUnlessIn while the box is focused, gets a balloon tip.
  if (how == StockSay::AtBox || (how == StockSay::AtBoxUnlessIn && !at->hasFocus())) ui::RefuseAtField(at, message);
  else ShowBalloonTip(at, message);
}

void StockGoodsFields::setCodeButtonsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{articleButton_, composeButton_, decodeButton_}) w->setEnabled(on);
}

void StockGoodsFields::placeLineToolBar(QToolBar* bar) {
  lineBar_ = bar;
  // Worked out, the toolbar sits at x = 378 + 42 − 20 = 400 and y = 112 − 3 = 109, with width 670
  // − 378 − 42 + 20 = 270 and height 30. That puts it in the last row, right of the remark.
  bar->setGeometry(kColumn[2] + kLabelWidth - 20, kRow[3] - 3, kFieldEnd[3] - kColumn[2] - kLabelWidth + 20,
                   kHeight + 6);
}

}  // namespace sk::stock
