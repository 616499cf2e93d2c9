/*
 * Draws each report list cell's text itself, while cells with a check box or picture, and any
 * model that is not a ReportListModel, go to the base delegate for both size and painting. For the
 * rest, sizeHint gives every cell the same measured row height and a width from the list's
 * textWidth. paint looks up a Prepared entry, a glyph run or a shaped static text kept per text
 * string, and falls back to eliding through QFontMetrics when that text does not fit its column.
 * The raw font, the row height and the entries all come from the first font seen, so clearCache
 * must run when the font changes.
 */
#include "ui/ReportListDelegate.h"

#include "ui/PlainText.h"
#include "ui/ReportList.h"
#include "ui/ReportListModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

namespace sk::ui {

namespace {
// Enough for a few pages of distinct texts; beyond it the cache starts again.
constexpr int kPreparedTexts = 4000;
}  // namespace

ReportListDelegate::ReportListDelegate(ReportList* list) : QStyledItemDelegate(list), list_(list) {}

// All four must reset together: raw_ and textHeight_ are each taken once, and prepared_ is keyed
// by text only, so leaving any of them would keep measuring or drawing with the old font.
void ReportListDelegate::clearCache() {
  prepared_.clear();
  raw_ = QRawFont();
  rawTaken_ = false;
  textHeight_ = -1;
}

namespace {
// Cells the style draws: a check box or a picture beside the text.
bool styleDrawn(const ReportListModel* model, const QModelIndex& index) {
  // Only column 0 can carry a check box or picture. A failed cast also lands here, because the
  // custom path reads text and alignment from ReportListModel.
  return !model || (index.column() == 0 && (model->checkBoxes() || !model->icon(model->image(index.row())).isNull()));
}
}  // namespace

QSize ReportListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ReportListModel*>(index.model());
  if (styleDrawn(model, index)) return QStyledItemDelegate::sizeHint(option, index);
  // A negative value means not measured yet; the height is measured only once, on the first plain
  // cell asked about.
  if (textHeight_ < 0) {
    QStyleOptionViewItem sample = option;
    sample.features |= QStyleOptionViewItem::HasDisplay;
    sample.text = QStringLiteral("Ag中文");
    sample.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    textHeight_ = style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), widget).height();
  }
  const int margin = list_->cellMargin();
  // Width is the list's own measure plus a margin on each side, e.g. a text of 80 with margin 4
  // gives 88.
  return QSize(list_->textWidth(model->text(index.row(), index.column())) + 2 * margin, textHeight_);
}

const ReportListDelegate::Prepared& ReportListDelegate::prepared(const QString& text, const QFont& font) const {
  auto found = prepared_.find(text);
  if (found != prepared_.end()) return *found;
  // The whole cache is dropped rather than one entry, so a reference returned earlier is only good
  // until the next call; paint uses its reference at once.
  if (prepared_.size() >= kPreparedTexts) prepared_.clear();
  if (!rawTaken_) {
    raw_ = QRawFont::fromFont(font);
    rawTaken_ = true;
  }
  Prepared p;
  // Glyphs are looked up without shaping, so a text takes this path only if the raw font is valid
  // and every character passes isPlainChar.
  bool plain = raw_.isValid();
  for (QChar c : text) plain = plain && isPlainChar(c.unicode());
  if (plain) {
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
    for (quint32 g : glyphs) plain = plain && g != 0;  // 0: the font lacks it, another face draws it
    if (plain) {
      // Each position is the running sum of the kerned advances before it, e.g. advances 7, 8, 7
      // give positions 0, 7, 15 and a width of ceil(22) = 22.
      const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
      QList<QPointF> positions;
      positions.reserve(glyphs.size());
      qreal x = 0;
      for (const QPointF& a : advances) {
        positions << QPointF(x, 0);
        x += a.x();
      }
      p.glyphs.setRawFont(raw_);
      p.glyphs.setGlyphIndexes(glyphs);
      p.glyphs.setPositions(positions);
      p.plain = true;
      p.width = int(std::ceil(x));
    }
  }
  if (!p.plain) {
    p.text.setText(text);
    p.text.setTextFormat(Qt::PlainText);
    p.text.setPerformanceHint(QStaticText::AggressiveCaching);
    p.text.prepare(QTransform(), font);
    p.width = int(std::ceil(p.text.size().width()));
    // The static text is placed by its top-left corner, so the ascent of its laid-out line is kept
    // to put its baseline where the glyph runs put theirs.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);  // one line, however long
    p.ascent = line.ascent();
    layout.endLayout();
  }
  return *prepared_.insert(text, p);
}

void ReportListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const ReportListModel*>(index.model());
  if (styleDrawn(model, index)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QWidget* widget = option.widget;
  QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  // An enabled cell in a window that is not active uses the Inactive colours; a disabled one
  // always uses Disabled.
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

  const QString& text = model->text(index.row(), index.column());
  // An empty text still gets its selection background above, and nothing else.
  if (text.isEmpty()) return;
  const int margin = list_->cellMargin();
  const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
  const QFontMetrics fm(option.font);
  const Qt::Alignment align = model->alignment(index.column());
  // Centres one font line vertically within the cell.
  const int top = room.top() + (room.height() - fm.height()) / 2;
  painter->save();
  painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  // The list's own measure is never narrower than the text: within the room it surely fits.
  const Prepared* p = list_->textWidth(text) <= room.width() ? &prepared(text, option.font) : nullptr;
  if (p && p->width <= room.width()) {
    // QRect::right() is inclusive, hence the + 1, e.g. a room from 4 to 103 and a width of 30 give
    // x = 74.
    const int x = align & Qt::AlignRight     ? room.right() + 1 - p->width
                  : align & Qt::AlignHCenter ? room.left() + (room.width() - p->width) / 2
                                             : room.left();
    // A glyph run is drawn at its baseline, so top plus the font's ascent.
    if (p->plain) painter->drawGlyphRun(QPointF(x, top + fm.ascent()), p->glyphs);
    else painter->drawStaticText(QPointF(x, top + fm.ascent() - p->ascent), p->text);  // one baseline for all
  } else {
    // Too wide for its column: cut with an ellipsis.
    const QString cut = fm.elidedText(text, Qt::ElideRight, room.width());
    const int width = fm.horizontalAdvance(cut);
    const int x = align & Qt::AlignRight     ? room.right() + 1 - width
                  : align & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2
                                             : room.left();
    // drawText uses the painter's font, unlike the glyph run and static text, which carry their
    // own.
    painter->setFont(option.font);
    painter->drawText(QPointF(x, top + fm.ascent()), cut);
  }
  painter->restore();
}

}  // namespace sk::ui
