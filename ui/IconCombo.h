#pragma once
// Makes an existing combo box an icon combo box: an editable drop-down whose list shows each
// item with a picture of an image list before its text, in the item's own colour and font,
// and whose edit part shows the selected item's picture (the empty image when nothing is
// selected or the typed text is not the selected item's). Item indexes count from 0.
//
// Usage (the diary's weather box):
//   QList<int> images{0, 1, 2, 3, 4, 5};
//   QList<ui::ItemFontSpec> fonts;
//   app().DiaryWeatherCombo.Attach(weatherBox, DiaryTreeImageList(), images, fonts);
// The combo box keeps working as before: its items, item data and current index are the
// caller's to read and set. Items added or removed later go through AddItem, InsertItem,
// DeleteItem and ClearItems, which keep the pictures, colours and fonts in step.
//
// The object is attached from Attach until Detach, or until the combo box is destroyed; after
// that it can be attached again (a diary window opened a second time).
#include "ui/FontCatalog.h"
#include "ui/ImageList.h"
#include "ui/WindowSubclass.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

namespace sk::ui {

class ComboChoice;

// Called when the selection changes and when the combo box gets the focus with an item selected;
// not when Qt selects the item whose text the box is left with, nor when the selection follows
// a text set or typed (nobody chose it).
using IconComboCallback = std::function<void(QComboBox* combo, int index, const QString& text, const QVariant& data)>;

// The optional arguments of Attach; what is not given comes from the combo box's palette
// (texts and backgrounds), the highlight colours, 4 rows, image 0 and margins of 0.
struct IconComboOptions {
  std::optional<int> rows;        // visible rows of the list; at least 4 (more items show too)
  std::optional<int> emptyImage;  // image of the edit part when no item matches
  std::optional<QColor> editTextColour, editBackColour;
  std::optional<QColor> itemTextColour, itemBackColour;
  std::optional<QColor> selectedTextColour, selectedBackColour, frameColour;
  std::optional<int> leftMargin, gap;  // pixels before the picture and between picture and text
  IconComboCallback callback;
};

// What an attached combo box is drawn with.
struct IconComboRecord {
  QPointer<QComboBox> combo;
  const QObject* key = nullptr;  // the combo box, also while it is being destroyed
  int kind = 2;                  // icon list
  ImageList images;              // shares the object's list
  int emptyImage = 0;
  QList<int> itemImages;                  // per item; negative: no picture in the list
  QSize iconBox;                          // size of one picture
  QList<QColor> itemColours;              // text colour per item
  QList<std::optional<QFont>> itemFonts;  // none: the control font
  QFont controlFont;
  QColor editTextColour, editBackColour;
  QColor itemTextColour, itemBackColour, selectedTextColour, selectedBackColour, frameColour;
  int leftMargin = 0, gap = 0, rowSpacing = 0;
  int rows = 4;  // visible rows of the list at least
  IconComboCallback callback;
  // Tells a selection chosen from one that Qt makes as the box is merely left or that follows
  // the text; steps from the text shown.
  QPointer<ComboChoice> choice;
  WindowSubclass comboSubclass, editSubclass;
  QList<QMetaObject::Connection> connections;
  ~IconComboRecord();
};

class IconCombo {
 public:
  IconCombo() = default;
  ~IconCombo();  // detaches
  IconCombo(const IconCombo&) = delete;
  IconCombo& operator=(const IconCombo&) = delete;

  // False, changing nothing, when this object is attached, the combo box has no parent or the
  // image list does not load from the bytes (a list loaded by an earlier attach is kept).
  // itemImages is resized to the number of items (new entries 0); itemFonts is cut to it.
  bool Attach(QComboBox* combo, const QByteArray& imageList, QList<int>& itemImages, QList<ItemFontSpec>& itemFonts,
              const IconComboOptions& options = {});
  void Detach();

  // The new item's index, -1 when not attached. AddItem keeps the image index as given;
  // InsertItem takes it into the image list's range. A position outside 0 … count appends.
  int AddItem(const QString& text, const QVariant& data = 0, int image = 0, std::optional<QColor> colour = {},
              std::optional<ItemFontSpec> font = {});
  int InsertItem(int position, const QString& text, const QVariant& data = 0, int image = 0,
                 std::optional<QColor> colour = {}, std::optional<ItemFontSpec> font = {});
  bool DeleteItem(int index);
  void ClearItems();

  QComboBox* Handle() const { return combo_; }
  void SetTextColour(const QColor& colour);  // of the edit part
  void SetBackColour(const QColor& colour);  // of the edit part
  void SetItemImage(int index, int image);
  int ItemImage(int index) const;  // -1 when not attached or no such item
  void SetEmptyImage(int image);
  void SetItemFont(int index, const ItemFontSpec& font);
  // Selects the first item, from item 1 on and then item 0, whose text begins with text
  // (case ignored); its index, or -1 leaving the selection.
  int SelectText(const QString& text);
  // With set: selects the item text begins and shows its text, else shows text with no item
  // selected. The combo box's text.
  QString Text(const QString& text = {}, bool set = false);

  const ImageList& images() const { return images_; }

 private:
  IconComboRecord* record() const;

  QPointer<QComboBox> combo_;
  ImageList images_;
};

const IconComboRecord* FindIconComboRecord(const QObject* combo);
int IconComboRecordCount();

}  // namespace sk::ui
