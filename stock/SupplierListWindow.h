#pragma once
// 供应商管理: the suppliers (GYSSJ) by category (GYSLB). The category tree on the left, the
// supplier list (paged) on the right; suppliers are added, changed, deleted with their record
// folders, exported and printed from here, categories added, renamed (carried to GYSSJ.BM),
// deleted and reordered. Opened from the main menu as an MDI child (administrators only), or
// by the stock document as the picker of its supplier box (OpenSupplierList): whenever a stock
// document is being edited, activating a row hands that supplier to it (SupplierPick.h);
// otherwise the activation edits the supplier.
//
// Built from the shared parts of lists/: ListPane, CategoryTreePane, PickerContract (writes
// refused to non-administrators when opened as the picker), RecordDelete, RecordKeeper and
// RecordCommands; what is its own is the table, list type 10, the SQL, the captions and its
// command table.
#include "lists/Picker.h"
#include "lists/RecordKeeper.h"
#include "stock/SupplierEditWindow.h"
#include "ui/FormWidget.h"


class QMenu;
class QToolBar;

namespace sk::ui {
class SplitterBar;
}

namespace sk::lists {
class CategoryTreePane;
class ListPane;
class RecordCommands;
}  // namespace sk::lists

namespace sk::stock {

class SupplierListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  // asPicker: opened by the stock document, without the rights check of the main menu.
  explicit SupplierListWindow(QWidget* parent = nullptr, bool asPicker = false);
  ~SupplierListWindow() override;

  bool isPicker() const { return picker_.isPicker(); }

  // The list.
  void FillSupplierList(int pageSize);
  void RequerySupplierList();
  // The supplier commands.
  void AddSupplier();
  void ModifySupplier();
  void DeleteSuppliers();
  void ExportSupplierList();
  void PrintSupplierList();
  void PickSupplier(int row);
  void CloseSupplierWindow();
  // The categories.
  void FillSupplierCategoryTree();
  void AddSupplierCategory();
  void RenameSupplierCategory();
  void DeleteSupplierCategory();
  // The function keys F3 … F7 (state 1: pressed).
  void SupplierListShortcut(const QString& name, int state);

  // RestoreSupplierListLayout over the window's present size.
  void restoreLayout();
  // Selects the tree item (0: the root, every supplier), which fills the list.
  void selectCategory(int index);
  // "类别" while the tree has the focus, else empty.
  QString SupplierListFocus() const;

  lists::ListPane* listPane() const { return pane_; }
  lists::CategoryTreePane* categories() const { return tree_; }
  QMenu* dataMenu() const;
  SupplierEditWindow* editor() const { return records_.as<SupplierEditWindow>(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildCommands();
  QString listQuery(QVariantList& args) const;

  lists::PickerContract picker_;
  lists::ListPane* pane_ = nullptr;
  lists::CategoryTreePane* tree_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  ui::SplitterBar* splitter_ = nullptr;
  QString columns_;
  bool laidOut_ = false;
  lists::RecordKeeper records_;
};

}  // namespace sk::stock
