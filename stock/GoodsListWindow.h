#pragma once
// 商品管理: the goods catalogue. The category tree and the quick search on the left, the goods
// list (paged) on the right with the detail pane under it; goods are added, changed, deleted,
// exported, printed and sent to label printing from here. Opened from the main menu as an MDI
// child (administrators only), or by the till ("销售单"), the label window ("条码打印") or
// points redemption ("积分兑换") as their goods picker (OpenGoodsList).
//
// Built from the shared parts of lists/: ListPane, CategoryTreePane, SidePane with its
// SchemeListBox (through a PaneSearchOpener), DetailTabs (through GoodsDetailPane),
// PickerContract, RecordDelete, RecordKeeper and RecordCommands; what is its own is the table,
// the list types 3 and 6, the SQL, the captions and its command table.
#include "lists/Picker.h"
#include "lists/RecordKeeper.h"
#include "stock/GoodsEditWindow.h"
#include "ui/FormWidget.h"

#include <QWidget>
#include <memory>

class QMenu;
class QToolBar;

namespace sk::ui {
class SplitterBar;
}

namespace sk::lists {
class CategoryTreePane;
class ListPane;
class RecordCommands;
class PaneSearchOpener;
class SchemeListBox;
class SidePane;
}  // namespace sk::lists

namespace sk::stock {

class GoodsDetailPane;

class GoodsListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit GoodsListWindow(QWidget* parent = nullptr, const lists::PickRequest& request = {});
  ~GoodsListWindow() override;

  // The marks of the windows this one picks goods for.
  static const QStringList& PickerTags();
  const lists::PickerContract& picker() const { return picker_; }
  const QString& tag() const { return picker_.tag(); }

  // The list.
  void FillGoodsList(int pageSize);
  void RefreshGoodsList();
  void RunGoodsQuickSearch();
  // The goods commands.
  void AddGoods();
  void ModifyGoods();
  void DeleteGoods();
  void ExportGoodsList();
  void PrintGoodsList();
  void PrintGoodsLabels();
  void CloseGoodsWindow();
  void PickGoods(int row);
  // The categories (the tree's own commands, behind the rights check).
  void FillGoodsCategoryTree();
  void AddGoodsCategory();
  void RenameGoodsCategory();
  void DeleteGoodsCategory();
  // The function keys F3 … F8 (state 1: pressed), on the pane that has the focus.
  void GoodsListShortcut(const QString& name, int state);
  void ShowGoodsDetail();

  // RestoreGoodsListLayout with its vertical correction; the left pane follows the detail tabs.
  void restoreLayout(int correction);
  // Selects the tree item (0: the root, all goods), which fills the list.
  void selectCategory(int index);
  // Which pane has the focus: "类别" the tree, "销售" the sales lines, else empty.
  QString GoodsListFocus() const;

  lists::ListPane* listPane() const { return pane_; }
  lists::CategoryTreePane* categories() const { return tree_; }
  lists::SidePane* sidePane() const { return side_; }
  lists::SchemeListBox* schemes() const { return schemes_; }
  GoodsDetailPane* detailPane() const { return detail_; }
  QMenu* dataMenu() const;
  GoodsEditWindow* editor() const { return records_.as<GoodsEditWindow>(); }
  // The barcode of a list row (its 条码 column).
  QString barcodeOf(int row) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildCommands();
  void layOutDesign();
  QString treeQuery(QVariantList& args) const;
  void rereadPage();
  void updateLabelCommands();

  lists::PickerContract picker_;
  lists::ListPane* pane_ = nullptr;
  lists::CategoryTreePane* tree_ = nullptr;
  lists::SidePane* side_ = nullptr;
  std::unique_ptr<lists::PaneSearchOpener> opener_;
  lists::SchemeListBox* schemes_ = nullptr;
  GoodsDetailPane* detail_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  ui::SplitterBar* split1_ = nullptr;
  ui::SplitterBar* split2_ = nullptr;
  QString columns_;
  bool laidOut_ = false;
  bool constructing_ = false;
  lists::RecordKeeper records_;
};

}  // namespace sk::stock
