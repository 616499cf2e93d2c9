/*
 * A dialog that reads one SPSJ row into its boxes, runs the shared 算, 码 and 详 steps on them, and
 * writes the row back. The constructor first calls build(), which creates, lays out and wires
 * every widget. It then fills the category list and, outside add mode, locks the barcode and
 * article boxes and the code buttons before load() fills the boxes. SaveGoods checks the boxes
 * through GoodsBoxesPass. In add mode it also checks that the barcode is unused and asks about the
 * check digit, then inserts or updates and records the save in saves_. done() turns that record
 * into closedAfterSave on any close.
 */
#include "stock/GoodsEditWindow.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CloseAfterAddBox.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "stock/GoodsBarcode.h"
#include "stock/GoodsCodeBoxes.h"
#include "stock/GoodsRules.h"
#include "ui/ComboChoice.h"
#include "ui/FormFields.h"
#include "ui/WindowHotkeys.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk::stock {

namespace {

const QString kAdd = QStringLiteral("添加");
const QString kModify = QStringLiteral("修改");
const QString kView = QStringLiteral("查看");

// Each combo gets its object name from a UTF-8 literal.
QComboBox* combo(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromUtf8(name));
  return c;
}

}  // namespace

// Any mode other than add or view gets the modify caption.
QString GoodsEditCaption(const QString& mode) {
  if (mode == kAdd) return QStringLiteral("添加新商品信息");
  if (mode == kView) return QStringLiteral("查看商品信息");
  return QStringLiteral("修改商品信息");
}

GoodsEditWindow::GoodsEditWindow(QWidget* parent, const QString& mode, qint64 goodsId)
    : QDialog(parent), mode_(mode) {
  // The dialog deletes itself once closed, so a caller must not use the pointer after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("GoodsEditWindow"));
  build();

  lists::FillCategoryCombo(category_, QStringLiteral("SPLB"), QString());
  setWindowTitle(GoodsEditCaption(mode_));
  // This covers the modify and view modes. Add mode stays non-modal and keeps its 添加后关闭窗口 box.
  if (mode_ != kAdd) {
    setWindowModality(Qt::ApplicationModal);
    closeAfterAdd_->hide();
    // The barcode cannot change here: updateGoods writes no TM, so an edit would be lost anyway.
    for (QLineEdit* e : {barcode_, article_}) {
      e->setReadOnly(true);
      e->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(236, 236, 236); }"));
    }
    for (QPushButton* b : {articleButton_, composeButton_, decodeButton_}) b->setEnabled(false);
    // The hidden ID box is where updateGoods and the save take the goods ID from.
    id_->setText(QString::number(goodsId));
    // load() runs after the defaults set in build(), so a stored row replaces them. When no row is
    // found, the defaults stay.
    load(goodsId);
  }
  // In add mode the ID box's 0: no record's photo.
  photoBox_->loadRecordPhoto(id_->text().toLongLong());

  // F2 saves in every mode. In view mode, SaveGoods only closes.
  saveKey_.bind(this, {{ui::vk::F2, [this] { SaveGoods(); }}});
}

void GoodsEditWindow::build() {
  barcode_ = ui::FieldBox("条码框", this);
  article_ = ui::FieldBox("货号框", this);
  name_ = ui::FieldBox("名称框", this);
  category_ = combo("类别框", this);
  season_ = combo("季节框", this);
  variety_ = combo("品种框", this);
  colour_ = combo("颜色框", this);
  size_ = combo("尺码框", this);
  remark_ = ui::FieldBox("备注框", this);
  salePrice_ = combo("售价框", this);
  costPrice_ = ui::FieldBox("进价框", this);
  discount_ = ui::FieldBox("折扣框", this);
  points_ = ui::FieldBox("积分框", this);
  id_ = ui::FieldBox("ID框", this);
  // The "0" stays in add mode until a save. It is also the ID the photo box loads, which is why no
  // record's photo shows.
  id_->setText(QStringLiteral("0"));
  id_->hide();
  // These are the same seven boxes that GoodsBoxesPass checks on save.
  LimitGoodsBoxes(goodsBoxes());

  FillGoodsCodeBoxes({season_, variety_, colour_, size_});
  // The starting values 79, 50, 1 and 79 are what a new goods item begins with. load() overwrites
  // them in the other modes.
  FillSalePriceBox(salePrice_, QStringLiteral("79"));
  new ui::ComboChoice(salePrice_);  // it steps from the price it shows
  costPrice_->setText(QStringLiteral("50"));
  discount_->setText(QStringLiteral("1"));
  points_->setText(QStringLiteral("79"));

  articleButton_ = MakeGoodsCodeButton(GoodsCodeButton::ArticleNumber, this);
  composeButton_ = MakeGoodsCodeButton(GoodsCodeButton::Barcode, this);
  decodeButton_ = MakeGoodsCodeButton(GoodsCodeButton::Decode, this);
  for (QPushButton* b : {articleButton_, composeButton_, decodeButton_}) b->setFixedWidth(28);

  photoBox_ = new lists::PhotoBox(QStringLiteral("商品信息"), GoodsKindFolder, this);
  photoBox_->setFixedSize(120, 150);

  confirm_ = ui::EditorButton("确定按钮商品", QStringLiteral("确定(F2)"), this);
  cancel_ = ui::EditorButton("取消按钮", QStringLiteral("关闭(Esc)"), this);
  // The checkbox is captioned with the add caption, since it only matters when adding.
  closeAfterAdd_ = lists::CloseAfterAddBox(this, GoodsEditCaption(kAdd));

  QGridLayout* grid = ui::FieldGrid(170);
  // The field stretches while its buttons keep their fixed width of 28.
  auto withButtons = [this](QWidget* field, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(field, 1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
  };
  grid->addWidget(ui::FieldLabel(QStringLiteral("条码*："), this), 0, 0);
  grid->addLayout(withButtons(barcode_, {composeButton_, decodeButton_}), 0, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("货号："), this), 0, 2);
  grid->addLayout(withButtons(article_, {articleButton_}), 0, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("名称："), this), 1, 0);
  grid->addWidget(name_, 1, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("类别："), this), 1, 2);
  grid->addWidget(category_, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("季节："), this), 2, 0);
  grid->addWidget(season_, 2, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("品种："), this), 2, 2);
  grid->addWidget(variety_, 2, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("颜色："), this), 3, 0);
  grid->addWidget(colour_, 3, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("尺码："), this), 3, 2);
  grid->addWidget(size_, 3, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("售价："), this), 4, 0);
  grid->addWidget(salePrice_, 4, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("进价："), this), 4, 2);
  grid->addWidget(costPrice_, 4, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("折扣："), this), 5, 0);
  grid->addWidget(discount_, 5, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("积分："), this), 5, 2);
  grid->addWidget(points_, 5, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("备注："), this), 6, 0);
  grid->addWidget(remark_, 6, 1, 1, 3);
  // The photo spans rows 0 to 5 in a fifth column, beside the fields.
  grid->addWidget(photoBox_, 0, 4, 6, 1, Qt::AlignTop);

  ui::LayOutEditor(this, nullptr, grid, closeAfterAdd_, confirm_, cancel_);

  // StrongFocus lets every field and button take focus from both Tab and a click, which the tab
  // chain below relies on.
  for (QWidget* w : std::initializer_list<QWidget*>{barcode_, article_, name_, category_, season_, variety_, colour_,
                                                    size_, remark_, salePrice_, costPrice_, discount_, points_,
                                                    confirm_, cancel_, closeAfterAdd_})
    w->setFocusPolicy(Qt::StrongFocus);
  QWidget* order[] = {barcode_, article_, name_,      category_,  season_, variety_, colour_,  size_,
                      remark_,  salePrice_, costPrice_, discount_, points_, confirm_, cancel_, closeAfterAdd_};
  // Each widget is linked to the next, so 16 widgets give 15 links, from barcode_ to
  // closeAfterAdd_.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  // The article box follows every change of the barcode, including load's setText and the clear
  // after an add. For example, a barcode of 1234567890123 gives the article 123456, and an empty
  // barcode gives an empty article.
  connect(barcode_, &QLineEdit::textChanged, this, [this](const QString& t) { article_->setText(t.left(6)); });
  // textEdited fires only on typing, so load's setEditText leaves the stored points alone.
  connect(salePrice_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { points_->setText(t); });
  connect(articleButton_, &QPushButton::clicked, this, &GoodsEditWindow::ProposeArticleNumber);
  connect(composeButton_, &QPushButton::clicked, this, &GoodsEditWindow::ComposeBarcode);
  connect(decodeButton_, &QPushButton::clicked, this, &GoodsEditWindow::DecodeBarcode);
  connect(confirm_, &QPushButton::clicked, this, &GoodsEditWindow::SaveGoods);
  connect(cancel_, &QPushButton::clicked, this, &GoodsEditWindow::reject);
}

void GoodsEditWindow::load(qint64 id) {
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select MC, LB, BJ, CBJ, JF, BZ, TM, HH, JJ, PZ, YS, CM, ZK from SPSJ where ID = ?"), {id});
  // When no row matches, the boxes keep their starting values.
  if (rs.RecordCount() < 1) return;
  // A stored text that is no item of its box (a list edited since) is shown and kept.
  name_->setText(rs.text(0));
  // rs.text indices follow the select list: 0 is MC, 1 is LB, and so on up to 12, which is ZK.
  SelectStoredItem(category_, rs.text(1));
  salePrice_->setEditText(rs.text(2));
  costPrice_->setText(rs.text(3));
  points_->setText(rs.text(4));
  remark_->setText(rs.text(5));
  barcode_->setText(rs.text(6));
  // The barcode must be set before the article. Setting the barcode overwrites the article with
  // its first six characters, and the stored article then replaces that.
  article_->setText(rs.text(7));
  SelectStoredItem(season_, rs.text(8));
  SelectStoredItem(variety_, rs.text(9));
  SelectStoredItem(colour_, rs.text(10));
  SelectStoredItem(size_, rs.text(11));
  discount_->setText(rs.text(12));
}

void GoodsEditWindow::ProposeArticleNumber() {
  ProposeArticleNumberInto({season_, variety_, colour_, size_}, article_);
}

void GoodsEditWindow::ComposeBarcode() {
  ComposeBarcodeInto({season_, variety_, colour_, size_}, article_, costPrice_, barcode_);
}

void GoodsEditWindow::DecodeBarcode() {
  // The cost price box is changed only when decoding yields a price. Otherwise it keeps its text.
  if (const std::optional<QString> price = DecodeIntoBoxes({season_, variety_, colour_, size_}, barcode_))
    costPrice_->setText(*price);
}

GoodsBoxes GoodsEditWindow::goodsBoxes() const {
  return {barcode_, article_, name_, salePrice_, costPrice_, discount_, points_};
}

// The numbers come from the checked GoodsNumbers, not from the box texts. ZJ is derived from the
// name, and the barcode is stored trimmed, as the duplicate check compares it.
bool GoodsEditWindow::insertGoods(const GoodsNumbers& n) {
  return app().DbConnection.execute(
      QStringLiteral("insert into SPSJ (MC, ZJ, LB, BJ, CBJ, JF, BZ, TM, HH, JJ, PZ, YS, CM, ZK) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {name_->text(), MakeMnemonicCode(name_->text()), category_->currentText(), n.salePrice, n.costPrice, n.points,
       remark_->text(), barcode_->text().trimmed(), article_->text(), season_->currentText(), variety_->currentText(),
       colour_->currentText(), size_->currentText(), n.discount});
}

// TM is left out, so the stored barcode never changes. The row is found through the hidden ID box.
bool GoodsEditWindow::updateGoods(const GoodsNumbers& n) {
  return app().DbConnection.execute(
      QStringLiteral("update SPSJ set MC = ?, ZJ = ?, LB = ?, BJ = ?, CBJ = ?, JF = ?, BZ = ?, HH = ?, JJ = ?, "
                     "PZ = ?, YS = ?, CM = ?, ZK = ? where ID = ?"),
      {name_->text(), MakeMnemonicCode(name_->text()), category_->currentText(), n.salePrice, n.costPrice, n.points,
       remark_->text(), article_->text(), season_->currentText(), variety_->currentText(), colour_->currentText(),
       size_->currentText(), n.discount, id_->text().toLongLong()});
}

void GoodsEditWindow::SaveGoods() {
  // View mode saves nothing and just closes.
  if (mode_ != kAdd && mode_ != kModify) {
    accept();
    return;
  }
  // A barcode of only spaces counts as empty.
  if (barcode_->text().trimmed().isEmpty()) {
    ShowBalloonTip(barcode_, QStringLiteral("条码不能为空！请纠正！"));
    barcode_->setFocus();
    return;
  }
  const bool adding = mode_ == kAdd;
  // Every box is checked before anything is written; the check digit is asked about last, once
  // nothing else stands in the way.
  const std::optional<GoodsNumbers> numbers = GoodsBoxesPass(goodsBoxes(), adding);
  // When any box fails, nothing has been written yet.
  if (!numbers) return;
  if (adding) {
    // Only adding checks whether the trimmed barcode is already used. An update keeps its own
    // barcode.
    if (CountRows(QStringLiteral("SPSJ"), QStringLiteral("TM = ?"), {barcode_->text().trimmed()}) >= 1) {
      ShowBalloonTip(barcode_, QStringLiteral("此条码已经被使用！请纠正！"));
      barcode_->setFocus();
      return;
    }
    // The check digit question comes only after every other check has passed. Declining it writes
    // nothing.
    if (!BarcodeCheckDigitAccepted(this, barcode_)) return;
    if (!insertGoods(*numbers)) {
      ShowDatabaseError(this);
      return;
    }
    // The save is recorded with the new row's ID and the photo box, so the photo can go with that
    // ID.
    saves_.saved(app().DbConnection.lastInsertId(), photoBox_);
    emit goodsSaved(saves_.lastId());
    if (closeAfterAdd_->isChecked()) {
      accept();
      return;
    }
    // Ready for the next goods item: the same choices and photo, a new barcode.
    barcode_->clear();
    name_->setFocus();
    return;
  }
  if (!updateGoods(*numbers)) {
    ShowDatabaseError(this);
    return;
  }
  // The update is recorded under the ID it was loaded with.
  saves_.saved(id_->text().toLongLong(), photoBox_);
  emit goodsSaved(saves_.lastId());
  accept();
}

void GoodsEditWindow::done(int result) {
  // Both accept and reject reach done, so every way of closing the dialog passes through here.
  // closedAfterSave is emitted only when saves_ says a save is to be announced.
  if (saves_.announce()) emit closedAfterSave(saves_.lastId());
  QDialog::done(result);
}

}  // namespace sk::stock
