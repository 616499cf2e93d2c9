#pragma once
// The till's line list and the boxes that edit the selected line. The lines are the ticket's
// (sales/Ticket): this shows them, fills the boxes from the selected line and hands what the
// operator types to the ticket. A typed value the rules refuse never stays in the line: the line
// goes back to what it was before its box was typed in, the box keeps the text, and it is
// refused when the operator leaves it, presses Enter in it or settles.
#include <QHash>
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

  // The list and the totals show the ticket's lines anew (another ticket, or emptied).
  void showLines();
  // A line appended to the ticket: shown at the end of the list.
  void lineAdded(int row);
  void UpdateTicketTotals();
  // Every box of the selected line holds a value its line took; else the first that does not
  // is refused at its box and false.
  bool StoreTicketLine();
  // Removes the selected line; line numbers stay as they were.
  void DeleteTicketLine();
  // The same as checkBoxes: settling refuses a box still holding a refused value first.
  bool checkBoxes() { return StoreTicketLine(); }
  // The box of a line field.
  QWidget* box(LineField field) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSelectedLine();
  void edited(LineField field);
  // The line the boxes edit: the selected one, or the boxes' own when none is selected.
  const TicketLine& editedLine() const;
  void showBoxes(const TicketLine& line, std::optional<LineField> typed);
  void showRow(int row);
  QString boxText(LineField field) const;
  void refuse(LineField field);

  Ticket& ticket_;
  TicketLineBoxes b_;
  // With no line selected the boxes compute among themselves and no line changes.
  TicketLine free_;
  // The line as it was before the box being typed in was entered.
  std::optional<TicketLine> before_;
  std::optional<LineField> beforeField_;  // the box it was taken for
  // Boxes holding a value their line would not take, with the reason.
  QHash<int, QString> refused_;
};

}  // namespace sk::sales
