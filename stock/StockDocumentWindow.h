#pragma once
// 库存操作, the stock document: goods taken in or given out. A document is the CKSJ lines that
// share one number (PH), one supplier, one document type and one date; there is no header row.
// The window browses documents by number and edits one at a time: 新建 or 编辑 until 保存,
// 取消 or closing. While a document is edited its changes (lines, goods rows, a supplier added
// on the way) are kept apart (StockDocumentDraft) and written in one transaction on 保存.
//
// Opened as a modal dialog from the main menu (进货单) and the warehouse window, or, for a
// stock movement chosen there, as a window the warehouse window owns, showing that document
// (showDocumentNumber / ShowTypedStockDocument).
#include <QDialog>

#include "stock/DocumentNumberBox.h"
#include <QHash>
#include <QList>
#include <QPointer>

#include "stock/StockDocumentDraft.h"
#include "ui/WindowHotkeys.h"

class QAction;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
}

namespace sk::stock {

class DocumentCommandBar;
class StockGoodsFields;

inline const QString StockDocumentCaption = QStringLiteral("库存操作");
// The document types of 单据类型框, in order; the box also takes any other text.
const QStringList& StockDocumentTypes();

class StockDocumentWindow : public QDialog {
  Q_OBJECT
 public:
  // owner: the window it belongs to (nullptr: none, as the main menu opens it).
  explicit StockDocumentWindow(QWidget* owner = nullptr);
  ~StockDocumentWindow() override;
  QSize sizeHint() const override;

  // The document shown or edited, and the bounds as this window knows them.
  qint64 CurrentStockDocument = 0;
  qint64 FirstStockDocument = 0;
  qint64 LastStockDocument = 0;

  // Documents.
  void ShowStockDocument();
  // The number in 票号框 (a text that is no number gives 0).
  void ShowTypedStockDocument();
  // For the warehouse window: the number written into 票号框, then ShowTypedStockDocument.
  void showDocumentNumber(qint64 number);
  void SetStockDocumentEditing(bool on);
  void UpdateStockDocumentTotals();
  void ReadFirstStockDocument();
  void ReadLastStockDocument();
  void ShowFirstStockDocument();
  void ShowLastStockDocument();
  void ShowPreviousStockDocument();
  void ShowNextStockDocument();
  void NewStockDocument();
  void EditStockDocument();
  void SaveStockDocument();
  void CancelStockDocument();
  void DeleteStockDocument();
  void PrintStockDocumentLabels();

  // Lines (工具条2, F3, F4, Del).
  void ShowStockLine();
  void AddStockLine();
  void ModifyStockLine();
  void DeleteStockLine();

  // The supplier box.
  void CheckStockDocumentSupplier();
  void TakeSupplierSuggestion();
  void OpenSupplierPicker();

  // Editing is the enabled state of 保存.
  bool isEditing() const;
  const StockDocumentDraft& draft() const { return draft_; }
  // Runs a button of 工具条1 by its index.
  void toolButtonClicked(int index);
  // Whether a command of 工具条1 is available (its button's state), by caption.
  bool isCommandEnabled(const QString& caption) const;

  ui::ReportList* lineList() const { return lines_; }
  StockGoodsFields* fields() const { return fields_; }
  DocumentNumberBox* numberBox() const { return numberBox_; }
  QLineEdit* supplierBox() const { return supplierBox_; }
  ui::ReportList* supplierDropDown() const { return dropDown_; }
  QPushButton* supplierButton() const { return supplierButton_; }
  QComboBox* typeBox() const { return typeBox_; }
  QDateTimeEdit* dateBox() const { return dateBox_; }
  QLabel* quantityLabel() const { return quantityLabel_; }
  QLabel* amountLabel() const { return amountLabel_; }

 public slots:
  // Closing asks to save an edited document first (保存 still possible), then closes.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildCommands();
  void setCommandEnabled(int index, bool on);
  void setNavigation();
  StockLineHeader header() const;
  void lineCommand(int index);
  void searchSupplier();

  StockDocumentDraft draft_;
  ui::WindowHotkeys lineKeys_;  // F3, F4
  DocumentCommandBar* commands_ = nullptr;
  bool supplierDropDownShown_ = false;

  QMenuBar* menuBar_ = nullptr;
  DocumentNumberBox* numberBox_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLineEdit* supplierBox_ = nullptr;
  QPushButton* supplierButton_ = nullptr;
  QComboBox* typeBox_ = nullptr;
  QDateTimeEdit* dateBox_ = nullptr;
  StockGoodsFields* fields_ = nullptr;
  QLabel* quantityLabel_ = nullptr;
  QLabel* amountLabel_ = nullptr;
  ui::ReportList* lines_ = nullptr;
  ui::ReportList* dropDown_ = nullptr;
  lists::DropDownPick* pick_ = nullptr;
};

}  // namespace sk::stock
