#pragma once
// 盘库单, the stock-take sheet: per barcode the book stock and the counted quantity. 新建 loads
// the book stock (V_KCSJ); the count is typed per line (手动: every line starts at its book
// stock) or scanned (自动: every line starts at 0 and each scan counts one). 保存 writes the
// sheet (PDSJ) and, per line whose count differs from the book, a "盘存盈余" stock movement
// (CKSJ), in one transaction (StocktakeStore.h); a book that moved while counting is shown
// (and said) instead, and the next 保存 writes it. Saved sheets are browsed by number, never
// changed. The sheet is held as numbers (StocktakeSheet), which the list shows; until 保存
// nothing is open in the database.
//
// Opened as a modal dialog from the main menu and the warehouse window (OpenStocktakeWindow),
// or, for a stock-take line chosen there, as a window the warehouse window owns, showing that
// sheet (showSheetNumber / ShowTypedStocktakeSheet).
#include <QDialog>

#include "stock/DocumentNumberBox.h"
#include "stock/StocktakeSheet.h"


class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;

namespace sk::ui {
class LineBoxes;
class ReportList;
class ReportRows;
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
  // The book stock read anew, in the way of counting chosen. A read that fails is said and
  // leaves no sheet to save (the last saved sheet is shown); while it reads, the way of counting
  // and the commands wait.
  void LoadBookStock();
  void SaveStocktakeSheet();
  void CancelStocktakeSheet();
  // Esc and 退出 wait while the book loads.
  void reject() override;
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
  // Every line's count keeps the count rule and no refused count stands in 盘点框; else the
  // count is refused there with its line current.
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
  // A close asked while the book loads stops the load; the window closes once it has given up.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildCommands();
  // The commands and the entry strip as the sheet is browsed or counted.
  void showEditing();
  void setNavigation();
  // The list, the boxes and the totals drawn from the sheet.
  void showLines();
  // The same with the rows made already (the list of the book read beside the window thread).
  void showLines(ui::ReportRows&& rows);
  void showRow(int row);
  // A line clicked or made current in the list: the sheet chooses it.
  void chooseLine(int row);
  // The sheet changed through an entry box: the list follows its lines and its chosen line.
  void showBoxChange();
  // Enter in 条码框: counted by hand, a barcode that named a line takes its count next.
  void barcodeEntered();
  // The commands and the way of counting wait while the book loads.
  void holdWhileLoading(bool hold);
  // The book is being read.
  bool loading() const;
  // 手动 or 自动 chosen: the book loaded afresh in that way; a sheet with anything counted asks
  // first, and No keeps it and its way of counting.
  void countingWay(bool scanning);
  void centreBusyPicture();
  void fitColumns();

  StocktakeSheet sheet_;
  ui::LineBoxes* boxes_ = nullptr;
  bool loading_ = false;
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
