#pragma once
// 库存操作, the stock document: goods taken in or given out. A document is the CKSJ lines that
// share one number (PH), one supplier, one document type and one date; there is no header row.
// The window browses documents by number and edits one at a time: 新建 or 编辑 until 保存,
// 取消 or closing. The document shown lives in one StockDocument; every control that changes it
// calls one of its operations and the window is drawn from it again. While a document is edited
// the goods rows and suppliers it adds wait in a StockDocumentDraft, and 保存 writes all of it
// in one transaction.
//
// Opened as a modal dialog from the main menu (进货单) and the warehouse window, or, for a
// stock movement chosen there, as a window the warehouse window owns, showing that document
// (showDocumentNumber / ShowTypedStockDocument).
#include <QDialog>

#include "stock/DocumentNumberBox.h"
#include "stock/DocumentNumbers.h"
#include "stock/StockDocument.h"
#include "stock/StockDocumentDraft.h"
#include "stock/StockLineTyping.h"

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
class RecordCommands;
}

namespace sk::stock {

class StockGoodsFields;

inline const QString StockDocumentCaption = QStringLiteral("库存操作");

class StockDocumentWindow : public QDialog {
  Q_OBJECT
 public:
  // owner: the window it belongs to (nullptr: none, as the main menu opens it).
  explicit StockDocumentWindow(QWidget* owner = nullptr);
  ~StockDocumentWindow() override;
  QSize sizeHint() const override;

  // The bounds of the numbers as this window knows them.
  qint64 FirstStockDocument = 0;
  qint64 LastStockDocument = 0;

  // Documents.
  void ShowStockDocument(qint64 number);
  // The number in 票号框 (a text that is no number gives 0).
  void ShowTypedStockDocument();
  // For the warehouse window: the number written into 票号框, then ShowTypedStockDocument.
  void showDocumentNumber(qint64 number);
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
  void ShowStockLine(int row);
  void AddStockLine();
  void ModifyStockLine();
  void DeleteStockLine();

  // The supplier box.
  void CheckStockDocumentSupplier();
  void OpenSupplierPicker();

  const StockDocument& document() const { return document_; }
  bool isEditing() const { return document_.isEditing(); }
  // Runs a button of 工具条1 by its slot.
  void toolButtonClicked(int slot);
  // Whether a command of 工具条1 can be chosen, by caption.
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
  void connectHeader();
  // Browsing again; the edit's goods and suppliers are forgotten.
  void stopEditing();
  // The window drawn from the document: everything, or a part.
  void showDocument();
  void showHeader();
  void showLines();
  void showCommands();
  // A changed document tried on the database with the goods and supplier it adds; kept when
  // the database takes it.
  bool take(StockDocument next, const std::optional<StockGoods>& goods = std::nullopt,
            const QString& supplier = {});
  // A quantity whose sign is against the document type is refused at 数量框.
  bool quantityAgreesWithType(double quantity);
  // A refusal at the barcode box, as the fields show the document.
  void refuseBarcode(const QString& message);
  void searchSupplier();
  void hideSupplierDropDown();

  StockDocument document_;
  StockDocumentDraft draft_;
  StockLineTyping typing_{document_, draft_};  // the goods fields on the document's chosen line
  DocumentNavigation navigation_;  // of the saved document shown last

  lists::RecordCommands* commands_ = nullptr;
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
