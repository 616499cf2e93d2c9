#pragma once
// The till's line list and the boxes under the header: a view of the ticket's lines and of its
// selected line (sales/Ticket). The list shows the lines and which one is selected; the boxes
// show the selected line, and are empty and closed when none is; what the operator types into
// a box goes to the ticket, which changes that line or keeps the text as refused, and the list,
// the boxes and the totals are drawn from the ticket again at once. A box holding a refused
// value is refused when the operator leaves it (for another box or another line), presses
// Enter in it or settles.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <optional>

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

  // The list, its selection, the boxes and the totals show the ticket anew.
  void showLines();
  // A line appended to the ticket, which selected it: shown at the end of the list.
  void lineAdded(int row);
  // Selects the line at row, as a click on it does.
  void selectLine(int row);
  void UpdateTicketTotals();
  // A box holding a value its line would not take is refused there (false); else true.
  bool StoreTicketLine();
  // Removes the selected line; the lines after it are numbered anew.
  void DeleteTicketLine();
  // The box of a line field.
  QWidget* box(LineField field) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<LineField> fieldOf(QObject* watched) const;
  void rowChosen(int row);
  void typed(LineField field);
  void showSelection();
  void showBoxes();
  void showRow(int row);
  void refuse(LineField field);
  // Refused once the focus change under way is over (a refusal takes the focus back).
  void refuseLater(LineField field);

  Ticket& ticket_;
  TicketLineBoxes b_;
  // The list is being drawn from the ticket: its signals are not the operator's.
  bool drawing_ = false;
  // The boxes and the line edits of the combo boxes, with the field each edits.
  QList<QPair<QObject*, LineField>> watched_;
  bool refusalQueued_ = false;
};

}  // namespace sk::sales
