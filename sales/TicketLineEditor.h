#pragma once
// The till's line list and the edit boxes that change its lines. The lines themselves are the
// ticket's (sales/Ticket); this shows them, fills the boxes from the selected line and hands
// what the operator types to the ticket's rules. A typed value the rules refuse never reaches
// the line: the line keeps its last good value, and the box is refused at once when the
// operator leaves it, presses Enter in it or settles.
#include <QObject>
#include <QString>

#include "sales/Ticket.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace sk::ui {
class ReportList;
}

namespace sk::sales {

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
  TicketLineEditor(Ticket& ticket, const TicketLineBoxes& boxes, QObject* parent);

  // Gives the line list its twelve columns.
  static void setUpColumns(ui::ReportList* list);

  // Appends a line for the goods with this barcode (quantity 1); false when SPSJ lacks it.
  bool AddTicketLine(const QString& barcode);
  void UpdateTicketTotals();
  // The edit boxes into the selected line, then the totals; a box that breaks its rule is
  // refused and nothing is stored.
  void StoreTicketLine();
  // Removes the selected line; line numbers stay as they were.
  void DeleteTicketLine();
  // The list shows the ticket's lines anew (a ticket read back, or emptied).
  void showLines();

  // A box of the selected line holding a value its rule refuses is refused at the box; false
  // then. True when every box of the selected line may stand.
  bool checkBoxes();
  // The box of a line field.
  QWidget* box(LineField field) const;

  int lineCount() const;
  QString cell(int row, int column) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSelectedLine();
  void edited(LineField field);
  LineValues boxValues() const;
  // What the edits start from: the selected line, or the boxes when none is selected.
  LineValues baseValues() const;
  void showValues(const LineValues& v, LineField typed);
  QString boxText(LineField field) const;
  QString lineText(int row, LineField field) const;
  // The box of field refused when the selected line cannot take its text; true when refused.
  bool refuseBox(LineField field);
  void storeIntoList(int row);

  Ticket& ticket_;
  TicketLineBoxes b_;
};

}  // namespace sk::sales
