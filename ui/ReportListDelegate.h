#pragma once
// Paints the cells of a report list. A plain text cell (Latin, digits, Chinese) is drawn from
// its glyphs looked up in the font, without shaping; other texts are shaped once and kept as
// prepared text. The style's own item drawing shapes every text three times a paint (to size
// it, to decide on eliding it, to draw it), which made a page's paint cost several times its
// query. Cells with a check box or a picture go the style's way.
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace sk::ui {

class ReportList;

class ReportListDelegate : public QStyledItemDelegate {
 public:
  explicit ReportListDelegate(ReportList* list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The row height every plain text cell shares (the view asks after every refill), measured
  // once per font on a sample of Latin and Chinese instead of on each cell's text.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Forgets what was prepared for the old font.
  void clearCache();

 private:
  struct Prepared {
    QGlyphRun glyphs;  // plain texts
    QStaticText text;  // the others
    bool plain = false;
    int width = 0;
    qreal ascent = 0;  // of the prepared text's line, which a fallback face may make taller
  };
  const Prepared& prepared(const QString& text, const QFont& font) const;

  ReportList* list_;
  mutable QHash<QString, Prepared> prepared_;
  mutable QRawFont raw_;
  mutable bool rawTaken_ = false;
  mutable int textHeight_ = -1;
};

}  // namespace sk::ui
