#pragma once
// 条码打印管理窗口: the operator collects goods (typed or scanned barcodes, suggestions as they
// type, the goods picker, or the goods list's F8), sets the copies of each and the blank labels
// that skip the used ones of a sheet, and prints the labels (BB/TM.grf).
// An MDI child of the main window.
#include "stock/LabelSheet.h"
#include "ui/FormWidget.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace sk::ui {
class LineBoxes;
class ReportList;
}
namespace sk::lists {
class DropDownPick;
}

namespace sk::stock {

inline const QString BarcodePrintCaption = QStringLiteral("条码打印管理窗口");

class BarcodePrintWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit BarcodePrintWindow(QWidget* parent = nullptr);
  ~BarcodePrintWindow() override;

  void AddLabelRow();
  void RemoveLabelRow();
  void PrintLabels();
  void OpenLabelGoodsPicker();
  // A row clicked, activated or made current is chosen: 打印数量 shows its count.
  void ShowLabelCopies(int row);
  void CloseBarcodePrintWindow();
  // A barcode written into 条码框 from outside (the goods list's F8): adds its row.
  void typeBarcode(const QString& barcode);

  const LabelSheet& sheet() const { return sheet_; }
  ui::ReportList* labelList() const { return list_; }
  ui::ReportList* dropDown() const { return dropDown_; }
  QLineEdit* barcodeBox() const { return barcode_; }
  QComboBox* copiesBox() const { return copies_; }
  QComboBox* blanksBox() const { return blanks_; }
  QMenu* dataMenu() const { return dataMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void barcodeChanged(const QString& text);
  void toolButton(int index);
  // 打印数量 typed in: the chosen row shows its count.
  void showCopies();

  QToolBar* toolBar_ = nullptr;
  QFrame* rightStrip_ = nullptr;
  QFrame* entryStrip_ = nullptr;
  QLineEdit* barcode_ = nullptr;
  QPushButton* goodsButton_ = nullptr;
  QComboBox* copies_ = nullptr;
  QComboBox* blanks_ = nullptr;
  ui::ReportList* list_ = nullptr;
  ui::ReportList* dropDown_ = nullptr;
  lists::DropDownPick* pick_ = nullptr;
  QMenu* dataMenu_ = nullptr;
  LabelSheet sheet_;
  ui::LineBoxes* boxes_ = nullptr;
};

}  // namespace sk::stock
