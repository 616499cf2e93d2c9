#include "ui/ReportListDelegate.h"

#include "ui/ReportList.h"
#include "ui/ReportListModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace sk::ui {

namespace {
// Enough for a few pages of distinct texts; beyond it the cache starts again.
constexpr int kPreparedTexts = 4000;
}  // namespace

ReportListDelegate::ReportListDelegate(ReportList* list) : QStyledItemDelegate(list), list_(list) {}

const QStaticText& ReportListDelegate::prepared(const QString& text, const QFont& font) const {
  auto found = prepared_.find(text);
  if (found != prepared_.end()) return *found;
  if (prepared_.size() >= kPreparedTexts) prepared_.clear();
  QStaticText s(text);
  s.setTextFormat(Qt::PlainText);
  s.setPerformanceHint(QStaticText::AggressiveCaching);
  s.prepare(QTransform(), font);
  return *prepared_.insert(text, s);
}

void ReportListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ReportListModel*>(index.model());
  if (!model || (index.column() == 0 && (model->checkBoxes() || !model->icon(model->image(index.row())).isNull()))) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QWidget* widget = option.widget;
  QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

  const QString& text = model->text(index.row(), index.column());
  if (text.isEmpty()) return;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
  const QFontMetrics fm(option.font);
  const Qt::Alignment align = model->alignment(index.column());
  painter->save();
  painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(option.font);
  const int y = room.top() + (room.height() - fm.height()) / 2;
  // The list's own measure is never narrower than the text: within the room it surely fits.
  if (list_->textWidth(text) <= room.width()) {
    const QStaticText& glyphs = prepared(text, option.font);
    const int width = int(std::ceil(glyphs.size().width()));
    const int x = align & Qt::AlignRight     ? room.right() + 1 - width
                  : align & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                                             : room.left();
    painter->setClipRect(option.rect);
    painter->drawStaticText(QPoint(x, y), glyphs);
  } else {
    // Too wide for its column (or nearly): cut with an ellipsis where it does not fit.
    painter->drawText(room, int(align | Qt::TextSingleLine), fm.elidedText(text, Qt::ElideRight, room.width()));
  }
  painter->restore();
}

}  // namespace sk::ui
