#pragma once
// 盘库单, the stock-take sheet: per barcode the book stock and the counted quantity. 新建 loads
// the book stock (V_KCSJ) into the list; the count is typed per line (手动: every line starts
// at its book stock) or scanned (自动: every line starts at 0 and each scan counts one). 保存
// writes the sheet (PDSJ) and, per line whose count differs from the book, a "盘存盈余" stock
// movement (CKSJ), in one transaction (StocktakeSheets.h). Saved sheets are browsed by number,
// never changed. Until 保存 the sheet lives only in the list: nothing is open in the database.
//
// Opened as a modal dialog from the main menu and the warehouse window (OpenStocktakeWindow),
// or, for a stock-take line chosen there, as a window the warehouse window owns, showing that
// sheet (showSheetNumber / ShowTypedStocktakeSheet).
#include <QDialog>

#include "platform/text/NumberText.h"
#include "stock/DocumentNumberBox.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class RecordCommands;
}

namespace sk::stock {

inline const QString StocktakeCaption = QStringLiteral("盘库单");

class StocktakeWindow : public QDialog {
  Q_OBJECT
 public:
  // owner: the window it belongs to (nullptr: none, as the main menu opens it).
  explicit StocktakeWindow(QWidget* owner = nullptr);
  ~StocktakeWindow() override;
  QSize sizeHint() const override;

  // The sheet shown or edited, and the bounds as this window knows them.
  qint64 CurrentStocktakeSheet = 0;
  qint64 FirstStocktakeSheet = 0;
  qint64 LastStocktakeSheet = 0;
  // The totals strip's running sums.
  values::NumberSum StocktakeBookTotal;
  values::NumberSum StocktakeCountedTotal;

  void ShowStocktakeSheet();
  // The number in 票号框 (a text that is no number gives 0).
  void ShowTypedStocktakeSheet();
  // For the warehouse window: the number written into 票号框, then ShowTypedStocktakeSheet.
  void showSheetNumber(qint64 number);
  void SetStocktakeEditing(bool on);
  void NewStocktakeSheet();
  void LoadBookStock();
  void ApplyCountedQuantity();
  // True when the barcode names a line of the sheet (found, or added for goods of the shop).
  bool ScanStocktakeBarcode();
  void SaveStocktakeSheet();
  void CancelStocktakeSheet();
  void ReadFirstStocktakeSheet();
  void ReadLastStocktakeSheet();
  void ShowFirstStocktakeSheet();
  void ShowLastStocktakeSheet();
  void ShowPreviousStocktakeSheet();
  void ShowNextStocktakeSheet();
  void UpdateStocktakeTotals();
  // Del in the list: the current line leaves the sheet (and the totals).
  void RemoveCurrentLine();

  bool isEditing() const { return editing_; }
  bool isScanning() const;  // 自动 chosen
  // Every line's count is a whole number in range; the first that is not is refused at 盘点框.
  bool countsPass();
  // Runs a button of 工具条1 by its slot.
  void toolButtonClicked(int slot);
  bool isCommandEnabled(const QString& caption) const;

  ui::ReportList* lineList() const { return lines_; }
  DocumentNumberBox* numberBox() const { return numberBox_; }
  QLineEdit* barcodeBox() const { return barcodeBox_; }
  QLineEdit* bookBox() const { return bookBox_; }
  QLineEdit* countBox() const { return countBox_; }
  QLineEdit* timeBox() const { return timeBox_; }
  QRadioButton* manualButton() const { return manual_; }
  QRadioButton* scanButton() const { return scan_; }
  QLabel* bookLabel() const { return bookLabel_; }
  QLabel* countedLabel() const { return countedLabel_; }
  QLabel* differenceLabel() const { return differenceLabel_; }
  QLabel* recordLabel() const { return recordLabel_; }
  QLabel* busyPicture() const { return busy_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildCommands();
  void setNavigation();
  void showCurrentLine(int row);
  // The row's 盘点数 as counted and its 盈亏数 against the book stock.
  void setCount(int row, const QString& counted, double book);
  int rowOf(const QString& barcode) const;
  void centreBusyPicture();
  void fitColumns();

  lists::RecordCommands* commands_ = nullptr;
  bool editing_ = false;
  QMenuBar* menuBar_ = nullptr;
  DocumentNumberBox* numberBox_ = nullptr;
  QFrame* entry_ = nullptr;
  QLineEdit* barcodeBox_ = nullptr;
  QLineEdit* bookBox_ = nullptr;
  QLineEdit* countBox_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QRadioButton* scan_ = nullptr;
  QLineEdit* timeBox_ = nullptr;
  ui::ReportList* lines_ = nullptr;
  QLabel* bookLabel_ = nullptr;
  QLabel* countedLabel_ = nullptr;
  QLabel* differenceLabel_ = nullptr;
  QLabel* recordLabel_ = nullptr;
  QLabel* busy_ = nullptr;
};

// 盘库单 (the main menu; the warehouse window's F4 and toolbar): the sheet as a modal dialog;
// returns when it is closed.
void OpenStocktakeWindow();
// A stock-take line chosen in the warehouse window: the sheet of that number in a window owned
// by owner, not modal.
StocktakeWindow* OpenStocktakeSheetFor(QWidget* owner, qint64 number);

}  // namespace sk::stock
