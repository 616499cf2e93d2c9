#pragma once
// 盘库单, the stock-take sheet: per barcode the book stock and the counted quantity. 新建 loads
// the book stock (V_KCSJ); the count is typed per line (手动: every line starts at its book
// stock) or scanned (自动: every line starts at 0 and each scan counts one). 保存 writes the
// sheet (PDSJ) and, per line whose count differs from the book, a "盘存盈余" stock movement
// (CKSJ), in one transaction (StocktakeStore.h). Saved sheets are browsed by number, never
// changed. The sheet is held as numbers (StocktakeSheet), which the list shows; until 保存
// nothing is open in the database.
//
// Opened as a modal dialog from the main menu and the warehouse window (OpenStocktakeWindow),
// or, for a stock-take line chosen there, as a window the warehouse window owns, showing that
// sheet (showSheetNumber / ShowTypedStocktakeSheet).
#include <QDialog>

#include "stock/DocumentNumberBox.h"
#include "stock/StocktakeSheet.h"

#include <QHash>
#include <optional>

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

  // The saved sheets' numbers as this window knows them.
  qint64 FirstStocktakeSheet = 0;
  qint64 LastStocktakeSheet = 0;

  // The sheet shown or counted.
  const StocktakeSheet& sheet() const { return sheet_; }

  // The saved sheet of number, browsed.
  void ShowStocktakeSheet(qint64 number);
  // The number in 票号框 (a text that is no number gives 0).
  void ShowTypedStocktakeSheet();
  // For the warehouse window: the number written into 票号框, then ShowTypedStocktakeSheet.
  void showSheetNumber(qint64 number);
  void NewStocktakeSheet();
  void LoadBookStock();
  // 盘点框 typed in: the current line takes the count when the count rule lets it; else it keeps
  // the count it had when the box was entered, and the box is refused when it is left, when
  // Enter is pressed in it and at 保存.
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

  bool isEditing() const { return sheet_.isEditing(); }
  bool isScanning() const { return sheet_.isScanning(); }
  // Every count typed was taken and every line's count keeps the count rule; else the first
  // that does not is refused at 盘点框 with its line current.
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
  // A count typed into 盘点框 that the rule refused, kept for its line.
  struct RefusedCount {
    QString text;
    QString message;
  };

  void buildControls();
  void buildCommands();
  // The commands and the entry strip as the sheet is browsed or counted.
  void showEditing();
  void setNavigation();
  // The list, the boxes and the totals drawn from the sheet.
  void showLines();
  void showRow(int row);
  void showCurrentLine(int row);
  void countingWay(bool scanning);
  void centreBusyPicture();
  void fitColumns();

  StocktakeSheet sheet_;
  // Typed counts refused, by barcode; the line keeps the count it had.
  QHash<QString, RefusedCount> refused_;
  // The current line's count when 盘点框 was entered: what a refused count leaves it at.
  std::optional<qint64> before_;
  lists::RecordCommands* commands_ = nullptr;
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
