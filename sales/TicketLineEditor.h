#pragma once
// The lines of a ticket in the till's line list and the edit boxes that change them: adding
// goods by barcode, the selected line's boxes and their recomputation, storing the boxes
// back, deleting a line and the three totals. All cells are texts; numbers are parsed from
// them when computing.
#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace sk::ui {
class ReportList;
}

namespace sk::sales {

// Columns of the line list; the last three are never shown.
enum TicketColumn {
  ColLineNumber = 0,
  ColBarcode,
  ColName,
  ColColour,
  ColSize,
  ColPrice,
  ColDiscount,
  ColQuantity,
  ColAmount,
  ColCost,
  ColPoints,
  ColPointsPerPiece,
  TicketColumnCount
};

struct TicketLineBoxes {
  ui::ReportList* list = nullptr;
  QLineEdit* price = nullptr;      // 单价框
  QComboBox* quantity = nullptr;   // 数量框
  QComboBox* discount = nullptr;   // 折扣框
  QComboBox* amount = nullptr;     // 金额框
  QLineEdit* points = nullptr;     // 积分框 (hidden): text the line's points, tag the points per piece
  QLabel* quantityTotal = nullptr; // 数量标签
  QLabel* amountTotal = nullptr;   // 金额标签: the amount due
  QLabel* undiscountedTotal = nullptr;  // 应收标签 (hidden)
};

class TicketLineEditor : public QObject {
  Q_OBJECT
 public:
  TicketLineEditor(const TicketLineBoxes& boxes, QObject* parent);

  // Gives the line list its twelve columns.
  static void setUpColumns(ui::ReportList* list);

  // Appends a line for the goods with this barcode (quantity 1); false when SPSJ lacks it.
  bool AddTicketLine(const QString& barcode);
  void UpdateTicketTotals();
  // The edit boxes into the selected line, then the totals.
  void StoreTicketLine();
  // Removes the selected line; line numbers stay as they were.
  void DeleteTicketLine();

  int lineCount() const;
  QString cell(int row, int column) const;

 private:
  void showSelectedLine();
  void quantityEdited();
  void discountEdited();
  void amountEdited();
  void priceEdited();
  void setAmount(double quantity, double price, double discount);

  TicketLineBoxes b_;
};

}  // namespace sk::sales
