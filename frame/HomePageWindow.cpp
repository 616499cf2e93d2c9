#include "frame/HomePageWindow.h"

#include "frame/App.h"
#include "frame/BirthdaySpan.h"
#include "frame/ShopName.h"
#include "platform/calendar/LunarCalendar.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramDir.h"
#include "ui/AnchorLayout.h"
#include "ui/Busy.h"
#include "ui/EnterKey.h"
#include "ui/FieldRefusal.h"
#include "ui/OneLineBox.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <memory>

namespace sk {

namespace {

// The form is 700 × 520 with its frame; this is its client area.
const int kClientWidth = 692;
const int kClientHeight = 486;
const int kRankWidth = 18;

// The rank numbers: plain text with a pixel of padding instead of the style's wider margins.
class RankDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kPadding = 1;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(opt.rect.adjusted(kPadding, 0, -kPadding, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return {QFontMetrics(opt.font).horizontalAdvance(opt.text) + 2 * kPadding, base.height()};
  }
};

// Top ten by amount; rows tied with the tenth stay in, so a ranking can be longer. The sums
// come from the covering indexes (name, JE); the tenth amount is found by a top-ten sort of the
// sums rather than by ranking all of them (a large shop has a hundred thousand barcodes). With
// fewer than ten amounts every row is in, as a rank of at most ten would have it.
QString rankingSql(const QString& column) {
  return QStringLiteral(
             "with g as materialized (select %1, sum(JE) as s from XSSJ group by %1), "
             "t as (select s from g order by s desc limit 1 offset 9) "
             "select %1, s from g where not exists (select 1 from t where s is not null) or s >= (select s from t) "
             "order by s desc")
      .arg(column);
}

}  // namespace

void FillNumberedList(ui::ReportList* list, const db::Recordset& rs) {
  list->clearRows();
  const int n = list->columnCount();
  list->setRedraw(false);
  for (int i = 0; i < rs.RecordCount(); ++i) {
    QStringList texts{QString::number(i + 1)};
    for (int j = 1; j < n && j - 1 < rs.fieldCount(); ++j) texts.append(rs.textAt(i, j - 1));
    list->addRow(texts);
  }
  list->setRedraw(true);
}

HomePageWindow::HomePageWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setWindowTitle(QStringLiteral("主页"));

  auto* outer = new QFrame(this);
  outer->setObjectName(QStringLiteral("外形框1"));
  outer->setFrameShape(QFrame::StyledPanel);
  outer->setGeometry(1, 1, 690, 483);

  picture_ = new QLabel(outer);
  picture_->setObjectName(QStringLiteral("图片框1"));
  picture_->setGeometry(2, 2, 680, 264);
  // The picture as it is, at the box's top left: the box grows with the window, the picture not.
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A window tiled small cuts the picture; it keeps the room for the shop's name.
  picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  picture_->setMinimumHeight(70);

  nameLabel_ = new QLabel(picture_);
  nameLabel_->setObjectName(QStringLiteral("透明标签1"));
  nameLabel_->setGeometry(53, 18, 616, 48);
  QFont font;
  // 华文彩云 where it is installed; elsewhere a CJK face that has bold Chinese glyphs, rather
  // than whatever face the font matcher happens to pick for the missing one.
  font.setFamilies({QStringLiteral("华文彩云"), QStringLiteral("STCaiyun"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(35);
  font.setBold(true);
  nameLabel_->setFont(font);
  nameLabel_->installEventFilter(this);

  editBox_ = new QGroupBox(picture_);
  editBox_->setObjectName(QStringLiteral("分组框5"));
  editBox_->setGeometry(53, 69, 376, 48);
  editBox_->hide();
  nameEdit_ = new QLineEdit(editBox_);
  nameEdit_->setObjectName(QStringLiteral("编辑框1"));
  nameEdit_->setGeometry(8, 16, 296, 24);
  // The settings file keeps one line: a name pasted with a second line keeps its first.
  ui::KeepOneLine(nameEdit_);
  saveButton_ = new QPushButton(QStringLiteral("修改"), editBox_);
  saveButton_->setObjectName(QStringLiteral("按钮2"));
  saveButton_->setGeometry(312, 16, 56, 24);
  connect(saveButton_, &QPushButton::clicked, this, &HomePageWindow::saveShopName);

  auto* rankings = new QFrame(outer);
  rankings->setObjectName(QStringLiteral("外形框2"));
  rankings->setGeometry(3, 272, 686, 208);

  // Created left to right, which is the order the row tiling places them in.
  struct Box {
    const char* box;
    QString title;
    const char* list;
    QString nameColumn;
    QString valueColumn;
    QRect geometry;
  };
  const Box boxes[4] = {
      {"分组框1", QStringLiteral("客户购买排行榜："), "超级列表框1", QStringLiteral("客户姓名"), QStringLiteral("金额"), {8, 10, 113, 186}},
      {"分组框3", QStringLiteral("员工销售排行榜："), "超级列表框2", QStringLiteral("员工姓名"), QStringLiteral("金额"), {128, 10, 113, 186}},
      {"分组框2", QStringLiteral("商品销售排行榜："), "超级列表框3", QStringLiteral("商品名称"), QStringLiteral("金额"), {248, 10, 113, 186}},
      {"分组框4", QStringLiteral("今日生日榜："), "超级列表框4", QStringLiteral("寿星姓名"), QStringLiteral("周岁"), {370, 11, 113, 186}},
  };
  QGroupBox* groups[4];
  for (int i = 0; i < 4; ++i) {
    groups[i] = new QGroupBox(boxes[i].title, rankings);
    groups[i]->setObjectName(QString::fromUtf8(boxes[i].box));
    groups[i]->setGeometry(boxes[i].geometry);
  }
  // 超级列表框1..3 hold customers, staff and goods; 超级列表框4 the birthdays.
  lists_[0] = makeRanking(groups[0], boxes[0].list, boxes[0].nameColumn, boxes[0].valueColumn);
  lists_[1] = makeRanking(groups[1], boxes[1].list, boxes[1].nameColumn, boxes[1].valueColumn);
  lists_[2] = makeRanking(groups[2], boxes[2].list, boxes[2].nameColumn, boxes[2].valueColumn);
  lists_[3] = makeRanking(groups[3], boxes[3].list, boxes[3].nameColumn, boxes[3].valueColumn);

  const QString name = ReadShopName();
  nameEdit_->setText(name);
  showShopName(name);

  QPixmap pixmap;
  // The shop's own picture wins over the one the program carries.
  if (pixmap.load(files::programPath(QStringLiteral("tp/jm.jpg"))) || pixmap.load(QStringLiteral(":/frame/jm.jpg")))
    pictureSource_ = pixmap;
  picture_->installEventFilter(this);
  showPicture();

  ui::AnchorControl(outer, true, true, true, true);
  ui::AnchorControl(rankings, true, false, true, true);
  ui::TileChildren(rankings, 0, 5, true);
  for (ui::ReportList* list : lists_) ui::AnchorControl(list, true, true, true, true);
  ui::AnchorControl(picture_, true, true, true, true);
  ui::SetDefaultButton(this, nullptr);  // Enter on the focused 修改 saves

  FillTopCustomersList();
  FillTopStaffList();
  FillTopGoodsList();
  FillTodayBirthdaysList();
}

void HomePageWindow::fillBeside(ui::ReportList* list, const QString& sql, const QVariantList& args) {
  if (!hasApp()) return;
  // The rankings read every sales line once, beside the window thread: the login window takes
  // what is typed into it meanwhile. The list takes the rows once they are read.
  auto rows = std::make_shared<db::Recordset>();
  ui::Busy::start(
      list, app().DbConnection, [rows, sql, args](db::Connection& c) { *rows = c.query(sql, args); },
      [list, rows] { FillNumberedList(list, *rows); });
}

ui::ReportList* HomePageWindow::makeRanking(QGroupBox* box, const char* name, const QString& nameColumn,
                                            const QString& valueColumn) {
  auto* list = new ui::ReportList(box);
  list->setObjectName(QString::fromUtf8(name));
  // The list starts under the box's title; a title taller than the form's (CJK faces are)
  // moves it down and keeps its bottom gap.
  QStyleOptionGroupBox title;
  title.initFrom(box);
  title.text = box->title();
  title.textAlignment = box->alignment();
  title.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  title.lineWidth = 1;
  const int below = box->style()->subControlRect(QStyle::CC_GroupBox, &title, QStyle::SC_GroupBoxLabel, box).bottom() + 1;
  const int top = qMax(15, below);
  list->setGeometry(4, top, 104, 167 - (top - 15));
  // The rank column is narrow (18): its header may be as narrow, and its numbers are drawn with
  // less padding than a cell's, so that 10 and 11 still show whole.
  list->header()->setMinimumSectionSize(kRankWidth);
  list->addColumn(QString(), kRankWidth, ui::ReportList::Align::Left);
  list->addColumn(nameColumn, 100, ui::ReportList::Align::Left);
  list->addColumn(valueColumn, 50, ui::ReportList::Align::Centre);
  list->setItemDelegateForColumn(0, new RankDelegate(list));
  return list;
}

void HomePageWindow::saveShopName() {
  if (!WriteShopName(nameEdit_->text())) {
    // The typed name stays in the box for another try; the page keeps the stored one.
    ui::RefuseAtField(nameEdit_, QStringLiteral("店名没有保存：程序文件夹里的kq_system.ini写不进去，店名还是原来的"));
    return;
  }
  const QString stored = ReadShopName();
  nameEdit_->setText(stored);
  showShopName(stored);
  editBox_->hide();
}

void HomePageWindow::showPicture() {
  const QSize box = picture_->size();
  const QSize pic = pictureSource_.size();
  if (pictureSource_.isNull() || box.isEmpty()) {
    picture_->setPixmap(pictureSource_);
    return;
  }
  if (box.width() <= pic.width() && box.height() <= pic.height()) {
    picture_->setPixmap(pictureSource_);  // the box clips it at its right and bottom
    return;
  }
  // Beside the picture the shading of its right margin, under it the colour of its bottom
  // margin: the picture's background goes on, its shapes are not smeared out.
  const int margin = qMin(32, pic.width());
  const QPixmap right = pictureSource_.copy(pic.width() - margin, 0, margin, pic.height())
                            .scaled(1, pic.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QColor bottom = pictureSource_.copy(0, pic.height() - qMin(8, pic.height()), pic.width(), qMin(8, pic.height()))
                            .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .toImage()
                            .pixelColor(0, 0);
  QPixmap canvas(box);
  canvas.fill(bottom);
  QPainter p(&canvas);
  if (box.width() > pic.width()) p.drawPixmap(QRect(pic.width(), 0, box.width() - pic.width(), pic.height()), right);
  p.drawPixmap(0, 0, pictureSource_);
  p.end();
  picture_->setPixmap(canvas);
}

void HomePageWindow::showShopName(const QString& name) {
  const QFontMetrics fm(nameLabel_->font());
  // Elided text is cut between characters, never through one.
  nameLabel_->setText(fm.horizontalAdvance(name) <= nameLabel_->width()
                          ? name
                          : fm.elidedText(name, Qt::ElideRight, nameLabel_->width()));
  nameLabel_->setToolTip(nameLabel_->text() == name ? QString() : name);
}

bool HomePageWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && event->type() == QEvent::Resize) showPicture();
  if (watched == nameLabel_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    editBox_->show();
  return QWidget::eventFilter(watched, event);
}

void HomePageWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (ui::ReportList* list : lists_) list->autoSizeColumns();
}

void HomePageWindow::FillTopCustomersList() { fillBeside(lists_[0], rankingSql(QStringLiteral("KHXM"))); }

void HomePageWindow::FillTopStaffList() { fillBeside(lists_[1], rankingSql(QStringLiteral("TSXM"))); }

void HomePageWindow::FillTopGoodsList() { fillBeside(lists_[2], rankingSql(QStringLiteral("SPTM"))); }

void HomePageWindow::FillTodayBirthdaysList() { FillBirthdaysList(QDate::currentDate()); }

void HomePageWindow::FillBirthdaysList(const QDate& today) {
  // The birthday lists' rule for one day: a 29 February on the 28th of a common year, a lunar
  // 30th on the last day of a 29-day month, a leap-month birthday in the month of its number.
  const calendar::LunarDate lunar = calendar::solarToLunar(today);
  const QString part = QStringLiteral("select XM||'%1', ?-cast(substr(%2,1,4) as integer) from %3 where") +
                       BirthdayCondition(QStringLiteral("%2"));
  const QString sql = part.arg(QStringLiteral("[公]"), QStringLiteral("GLSR"), QStringLiteral("KHSJ")) +
                      QStringLiteral(" union ") +
                      part.arg(QStringLiteral("[农]"), QStringLiteral("NLSR"), QStringLiteral("KHSJ")) +
                      QStringLiteral(" union ") +
                      part.arg(QStringLiteral("[公]"), QStringLiteral("GLSR"), QStringLiteral("TSSJ")) +
                      QStringLiteral(" union ") +
                      part.arg(QStringLiteral("[农]"), QStringLiteral("NLSR"), QStringLiteral("TSSJ"));
  const QVariantList solar{today.year(), SolarBirthdayDays(today, 0)};
  const QVariantList lunarArgs{lunar.year, LunarBirthdayDays(today, 0)};
  fillBeside(lists_[3], sql, solar + lunarArgs + solar + lunarArgs);
}

}  // namespace sk
