/*
 * Turns a QComboBox into an editable box whose items carry a picture, a colour and a font, drawn
 * by a delegate and by a paint hook on the edit part. Each attached box has a record in a global
 * list keyed by the box's address. The delegate, the event hooks and the signal handlers look that
 * record up on every call, so after Detach or the box's destruction they fall back to plain
 * handling. The record's picture, colour and font lists run parallel to the box's items, and the
 * item methods change both together.
 */
#include "ui/IconCombo.h"

#include "ui/ComboChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>
#include <vector>

namespace sk::ui {

namespace {

// Owns the records; erasing one runs its destructor, which cuts its signal connections.
std::vector<std::unique_ptr<IconComboRecord>> g_records;

// Linear search by address; null when the box was never attached or its record is gone.
IconComboRecord* findRecord(const QObject* combo) {
  for (auto& r : g_records)
    if (r->key == combo) return r.get();
  return nullptr;
}

void removeRecord(const QObject* combo) {
  for (auto it = g_records.begin(); it != g_records.end(); ++it) {
    if ((*it)->key == combo) {
      g_records.erase(it);
      break;
    }
  }
  // Once the last record is gone, the shared font catalogue is emptied too.
  if (g_records.empty()) FreeFontCatalog();
}

std::optional<QFont> itemFontFor(const std::optional<ItemFontSpec>& spec, const QComboBox* combo) {
  // No font of its own, or one equal to the box's own font, gives nothing, and the delegate then
  // draws with the record's control font.
  if (!spec || *spec == ItemFontSpecOf(combo->font())) return std::nullopt;
  return MakeItemFont(*spec);
}

void applyEditColours(const IconComboRecord& r) {
  if (!r.combo) return;
  // The box and its line edit both take the Base and Text colours; a box with no line edit skips
  // the null one.
  for (QWidget* w : {static_cast<QWidget*>(r.combo.data()), static_cast<QWidget*>(r.combo->lineEdit())}) {
    if (!w) continue;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, r.editBackColour);
    pal.setColor(QPalette::Text, r.editTextColour);
    w->setPalette(pal);
  }
  r.combo->update();
  if (r.combo->lineEdit()) r.combo->lineEdit()->update();
}

void redraw(const IconComboRecord& r) {
  if (!r.combo) return;
  r.combo->update();
  if (r.combo->lineEdit()) r.combo->lineEdit()->update();
  if (r.combo->view()) r.combo->view()->viewport()->update();
}

// The drop-down shows at least the rows asked for and every item up to as many as a Windows
// drop-down shows before it scrolls: a short list needs no scroll bar.
constexpr int kMostVisibleRows = 30;
void fitVisibleRows(const IconComboRecord& r) {
  // At least rows, and the whole list up to 30: with rows 4, 2 items give 4, 12 give 12, and 50
  // give 30.
  if (r.combo) r.combo->setMaxVisibleItems(std::max(r.rows, std::min(r.combo->count(), kMostVisibleRows)));
}

void notifySelection(IconComboRecord& r, int index) {
  // Nothing is reported without a callback or for no item (-1).
  if (!r.callback || !r.combo || index < 0) return;
  r.callback(r.combo, index, r.combo->itemText(index), r.combo->itemData(index));
}

// The edit part's picture: the selected item's, or the empty image when nothing is selected or
// the typed text is no longer the selected item's text.
void paintEditImage(const IconComboRecord& r, QWidget* edit) {
  int sel = r.combo->currentIndex();
  if (sel != -1 && r.combo->itemText(sel) != r.combo->currentText()) sel = -1;
  // An item with no picture entry also shows the empty image.
  const int image = sel != -1 && sel < r.itemImages.size() ? r.itemImages[sel] : r.emptyImage;
  QPainter p(edit);
  const int h = r.iconBox.height();
  const QRect area(r.leftMargin, 0, r.iconBox.width() + r.gap, edit->height());
  // The margin column is cleared in the edit colour before the picture is drawn, centred
  // vertically.
  p.fillRect(area, r.editBackColour);
  r.images.Draw(p, image, r.leftMargin, (edit->height() - h) / 2);
}

// Draws the list items: frame and highlight for the selected one, the picture, the text in the
// item's colour and font.
class IconComboDelegate : public QStyledItemDelegate {
 public:
  IconComboDelegate(QComboBox* combo) : QStyledItemDelegate(combo), combo_(combo) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const IconComboRecord* r = findRecord(combo_);
    if (!r) return QStyledItemDelegate::paint(p, option, index);
    const int row = index.row();
    // -1 means no picture is drawn for a row past the end of the picture list.
    const int image = row < r->itemImages.size() ? r->itemImages[row] : -1;
    QRect rc = option.rect;
    p->save();
    if (option.state & QStyle::State_Selected) {
      // The frame colour fills the whole row, and the inset fill leaves it as a one-pixel border.
      p->fillRect(rc, r->frameColour);
      p->fillRect(rc.adjusted(1, 1, -1, -1), r->selectedBackColour);
      p->setPen(r->selectedTextColour);
    } else {
      p->fillRect(rc, r->itemBackColour);
      p->setPen(row < r->itemColours.size() ? r->itemColours[row] : r->itemTextColour);
    }
    p->setFont(row < r->itemFonts.size() && r->itemFonts[row] ? *r->itemFonts[row] : r->controlFont);
    const QSize icon = r->iconBox;
    // An item without a picture keeps its text in the column of the others.
    const int textLeft = rc.left() + r->leftMargin + icon.width() + r->gap;
    if (image >= 0)
      r->images.Draw(*p, image, rc.left() + r->leftMargin, rc.top() + (rc.height() - icon.height()) / 2);
    rc.setLeft(textLeft);
    p->drawText(rc, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    p->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const IconComboRecord* r = findRecord(combo_);
    if (!r) return s;
    const int text = QFontMetrics(r->controlFont).height() + 2;
    const int h = r->iconBox.height();
    // Height is the picture's when it is over 20 pixels or taller than the text line, else the
    // text line's: a 16-pixel picture beside an 18-pixel line gives 18, and a 24-pixel picture
    // gives 24 whatever the text.
    s.setHeight(h > 20 || h > text ? h : text);
    // Width leaves room for margin, picture, gap, text and 8 pixels, and is never narrower than
    // the default.
    const int width = r->leftMargin + r->iconBox.width() + r->gap +
                      QFontMetrics(r->controlFont).horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 8;
    s.setWidth(qMax(s.width(), width));
    return s;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

IconComboRecord::~IconComboRecord() {
  // Cuts every connection made at attach and deletes the ComboChoice if it still exists.
  for (const auto& c : connections) QObject::disconnect(c);
  delete choice.data();
}

const IconComboRecord* FindIconComboRecord(const QObject* combo) { return findRecord(combo); }
int IconComboRecordCount() { return int(g_records.size()); }

IconCombo::~IconCombo() {
  Detach();
  images_.Destroy();
}

// Null once the box's destruction has removed its record.
IconComboRecord* IconCombo::record() const { return combo_ ? findRecord(combo_) : nullptr; }

bool IconCombo::Attach(QComboBox* combo, const QByteArray& imageList, QList<int>& itemImages,
                       QList<ItemFontSpec>& itemFonts, const IconComboOptions& o) {
  // Refused when this object already has a box, for a null box or one without a parent widget, and
  // when the picture list is empty.
  if (combo_ || !combo || !combo->parentWidget()) return false;
  images_.LoadBytes(imageList);  // keeps a list loaded by an earlier attach
  if (images_.IsEmpty()) return false;

  auto rec = std::make_unique<IconComboRecord>();
  IconComboRecord& r = *rec;
  const QPalette pal = combo->palette();
  r.combo = combo;
  r.key = combo;
  r.images = images_;
  r.emptyImage = o.emptyImage.value_or(0);
  r.editTextColour = o.editTextColour.value_or(pal.color(QPalette::Text));
  r.editBackColour = o.editBackColour.value_or(pal.color(QPalette::Base));
  r.itemTextColour = o.itemTextColour.value_or(pal.color(QPalette::Text));
  r.itemBackColour = o.itemBackColour.value_or(pal.color(QPalette::Base));
  r.selectedTextColour = o.selectedTextColour.value_or(pal.color(QPalette::HighlightedText));
  r.selectedBackColour = o.selectedBackColour.value_or(pal.color(QPalette::Highlight));
  r.frameColour = o.frameColour.value_or(pal.color(QPalette::Highlight));
  // Margin and gap are at least 0, and the drop-down shows at least 4 rows.
  r.leftMargin = qMax(0, o.leftMargin.value_or(0));
  r.gap = qMax(0, o.gap.value_or(0));
  r.callback = o.callback;
  r.rows = qMax(4, o.rows.value_or(4));

  BuildFontCatalog();
  const int n = combo->count();
  // The current item is kept here and set again after the box is made editable and given its
  // delegate.
  const int selected = combo->currentIndex();
  r.iconBox = images_.iconSize();

  // An editable drop-down that does not sort, add typed texts or complete them.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setItemDelegate(new IconComboDelegate(combo));
  // The box grows to fit a picture with 4 pixels to spare.
  if (r.iconBox.height() + 4 > combo->height()) combo->setMinimumHeight(r.iconBox.height() + 4);
  // The edit's text starts to the right of the picture column that paintEditImage fills.
  combo->lineEdit()->setTextMargins(r.leftMargin + r.iconBox.width() + r.gap, 0, 0, 0);
  combo->setCurrentIndex(selected);
  // No shown text is given, so an item selected as the edit is finished never counts as chosen.
  r.choice = new ComboChoice(combo);

  // The caller's picture list is cut or padded with 0 to the item count; its font list is only
  // cut, and rows it lacks have no font of their own.
  itemImages.resize(n, 0);
  r.itemImages = itemImages;
  r.itemColours = QList<QColor>(n, r.itemTextColour);
  // Rebuilt through MakeItemFont, so a face missing from the catalogue gives way to the Chinese
  // face when that is installed.
  r.controlFont = MakeItemFont(ItemFontSpecOf(combo->font()));
  r.itemFonts = QList<std::optional<QFont>>(n);
  if (itemFonts.size() > n) itemFonts.resize(n);
  for (int j = 0; j < itemFonts.size(); ++j) r.itemFonts[j] = itemFontFor(itemFonts[j], combo);

  QComboBox* c = combo;
  r.comboSubclass.Subclass(combo, [c](QWidget* w, QEvent* e) {
    IconComboRecord* self = findRecord(c);
    // Taking the focus reports the current item to the callback.
    if (self && e->type() == QEvent::FocusIn) notifySelection(*self, c->currentIndex());
    return self ? WindowSubclass::CallWindowProc(self->comboSubclass.OldProcedure(), w, e) : false;
  });
  r.editSubclass.Subclass(combo->lineEdit(), [c](QWidget* w, QEvent* e) {
    IconComboRecord* self = findRecord(c);
    if (!self || e->type() != QEvent::Paint)
      return self ? WindowSubclass::CallWindowProc(self->editSubclass.OldProcedure(), w, e) : false;
    // The edit paints itself first; the picture goes over its left margin.
    WindowSubclass::DefaultHandling(w, e);
    paintEditImage(*self, w);
    return true;
  });
  r.connections << QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [c](int index) {
    if (IconComboRecord* self = findRecord(c)) {
      // The box left with an item's text in it: Qt selects that item; a text set or typed: the
      // item follows it. Nobody chose either.
      if (!self->choice || (!self->choice->finishing() && !self->choice->following()))
        notifySelection(*self, index);
      // Every change of item redraws the edit's picture and the list, whoever caused it.
      redraw(*self);
    }
  });
  r.connections << QObject::connect(combo, &QComboBox::editTextChanged, combo, [c] {
    if (IconComboRecord* self = findRecord(c)) redraw(*self);
  });
  // Destroying the box removes its record, which may free the font catalogue.
  r.connections << QObject::connect(combo, &QObject::destroyed, [c] { removeRecord(c); });
  const auto refit = [c] {
    if (const IconComboRecord* self = findRecord(c)) fitVisibleRows(*self);
  };
  // Rows added, removed or reset refit the drop-down's height to the new count.
  r.connections << QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, combo, refit);
  r.connections << QObject::connect(combo->model(), &QAbstractItemModel::rowsRemoved, combo, refit);
  r.connections << QObject::connect(combo->model(), &QAbstractItemModel::modelReset, combo, refit);
  fitVisibleRows(r);

  g_records.push_back(std::move(rec));
  combo_ = combo;
  applyEditColours(r);
  return true;
}

void IconCombo::Detach() {
  if (!combo_) return;
  QComboBox* c = combo_;
  if (c->lineEdit()) c->lineEdit()->setTextMargins(0, 0, 0, 0);
  // Removing the record disconnects its handlers and deletes its ComboChoice.
  removeRecord(c);
  images_.Destroy();
  combo_ = nullptr;
  c->update();
}

int IconCombo::AddItem(const QString& text, const QVariant& data, int image, std::optional<QColor> colour,
                       std::optional<ItemFontSpec> font) {
  if (!combo_) return -1;
  combo_->addItem(text, data);
  const int index = combo_->count() - 1;
  IconComboRecord* r = record();
  if (!r) return index;
  r->itemImages.append(image);
  r->iconBox = r->images.iconSize();
  const int n = combo_->count();
  // Colours and fonts are sized to the item count before the last entry is set, so they line up
  // with the items even when they were short.
  r->itemColours.resize(n);
  r->itemFonts.resize(n);
  r->itemColours[n - 1] = colour.value_or(r->itemTextColour);
  r->itemFonts[n - 1] = itemFontFor(font, combo_);
  return index;
}

int IconCombo::InsertItem(int position, const QString& text, const QVariant& data, int image,
                          std::optional<QColor> colour, std::optional<ItemFontSpec> font) {
  if (!combo_) return -1;
  // A position outside 0 to count appends: 7 in a box of 5 items becomes 5.
  if (position < 0 || position > combo_->count()) position = combo_->count();
  combo_->insertItem(position, text, data);
  // The picture index is kept within the loaded list: -1 becomes 0, and 9 with 5 pictures becomes
  // 4.
  image = qBound(0, image, qMax(0, images_.Count() - 1));
  IconComboRecord* r = record();
  if (!r) return position;
  // Each list takes the insertion at the position, or at its end when it is shorter.
  auto at = [&](const auto& list) { return qMin<qsizetype>(position, list.size()); };
  r->itemImages.insert(at(r->itemImages), image);
  r->iconBox = r->images.iconSize();
  r->itemColours.insert(at(r->itemColours), colour.value_or(r->itemTextColour));
  r->itemFonts.insert(at(r->itemFonts), itemFontFor(font, combo_));
  return position;
}

bool IconCombo::DeleteItem(int index) {
  if (!combo_ || index < 0 || index >= combo_->count()) return false;
  combo_->removeItem(index);
  if (IconComboRecord* r = record()) {
    if (index < r->itemImages.size()) r->itemImages.removeAt(index);
    if (index < r->itemColours.size()) r->itemColours.removeAt(index);
    if (index < r->itemFonts.size()) r->itemFonts.removeAt(index);
  }
  return true;
}

void IconCombo::ClearItems() {
  if (!combo_) return;
  combo_->clear();
  if (IconComboRecord* r = record()) {
    r->itemImages.clear();
    r->itemColours.clear();
    r->itemFonts.clear();
  }
}

void IconCombo::SetTextColour(const QColor& colour) {
  if (IconComboRecord* r = record()) {
    r->editTextColour = colour;
    applyEditColours(*r);
  }
}

void IconCombo::SetBackColour(const QColor& colour) {
  if (IconComboRecord* r = record()) {
    r->editBackColour = colour;
    applyEditColours(*r);
  }
}

void IconCombo::SetItemImage(int index, int image) {
  if (IconComboRecord* r = record(); r && index >= 0 && index < r->itemImages.size()) {
    r->itemImages[index] = image;
    redraw(*r);
  }
}

int IconCombo::ItemImage(int index) const {
  const IconComboRecord* r = record();
  return r && index >= 0 && index < r->itemImages.size() ? r->itemImages[index] : -1;
}

void IconCombo::SetEmptyImage(int image) {
  if (IconComboRecord* r = record()) {
    r->emptyImage = image;
    redraw(*r);
  }
}

void IconCombo::SetItemFont(int index, const ItemFontSpec& font) {
  IconComboRecord* r = record();
  // The index is checked against the picture list, and the font list grows to reach it; nothing is
  // redrawn here.
  if (!r || index < 0 || index >= r->itemImages.size()) return;
  if (r->itemFonts.size() <= index) r->itemFonts.resize(index + 1);
  r->itemFonts[index] = itemFontFor(font, combo_);
}

int IconCombo::SelectText(const QString& text) {
  if (!combo_) return -1;
  const int n = combo_->count();
  for (int k = 1; k <= n; ++k) {
    // With 3 items the order is 1, 2, 0; an empty box returns -1.
    const int i = k % n;  // items 1 … last, then item 0
    if (combo_->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
      combo_->setCurrentIndex(i);
      // Setting the item's full text restores it when the item was already current and
      // setCurrentIndex changed nothing.
      combo_->setEditText(combo_->itemText(i));  // also when it was selected already
      return i;
    }
  }
  return -1;
}

QString IconCombo::Text(const QString& text, bool set) {
  if (!combo_) return {};
  // The item the text begins is selected as SelectText selects; no item: the text is shown with
  // none selected.
  if (set && SelectText(text) < 0) combo_->setEditText(text);
  return combo_->currentText();
}

}  // namespace sk::ui
