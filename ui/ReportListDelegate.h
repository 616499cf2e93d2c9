#pragma once
// Paints the cells of a report list. A plain text cell is drawn with one shaping of its text
// (the style's own item drawing lays each text out three times: to size it, to decide on
// eliding it, and to draw it), and a text seen before is drawn from its prepared glyphs; cells
// with a check box or a picture go the style's way.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace sk::ui {

class ReportList;

class ReportListDelegate : public QStyledItemDelegate {
 public:
  explicit ReportListDelegate(ReportList* list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Forgets the prepared texts (the font changed).
  void clearCache() { prepared_.clear(); }

 private:
  const QStaticText& prepared(const QString& text, const QFont& font) const;

  ReportList* list_;
  mutable QHash<QString, QStaticText> prepared_;
};

}  // namespace sk::ui
