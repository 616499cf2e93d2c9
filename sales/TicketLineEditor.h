#pragma once
// The till's line list and the boxes under the header: a view of the ticket's lines and of its
// selected line (sales/Ticket). The list shows the lines and which one is selected; a click on
// a line selects it. The boxes (ui/LineBoxes) show the selected line, and are empty and closed
// when none is; what the operator types into a box goes to the ticket, which changes that line
// or keeps the text as refused, and the list, the boxes and the totals are drawn from the
// ticket again at once. A refused text is said when the operator leaves its box (and goes: the
// box shows the line again), presses Enter in it or settles.
#include <QObject>
#include <QString>
#include <optional>

#include "sales/Ticket.h"
#include "ui/LineBoxes.h"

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

class TicketLineEditor : public QObject, private ui::LineBoxesModel {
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
  // Refuses field of the selected line at its box with message (settling).
  void refuseAt(LineField field, const QString& message);
  // Says message at field's box, the focus staying where it is (goods values from an older file).
  void sayAt(LineField field, const QString& message);
  // The field whose box (or whose combo box's line edit) object is; nothing for another object.
  std::optional<LineField> fieldOf(const QObject* object) const;
  // Removes the selected line; the lines after it are numbered anew.
  void DeleteTicketLine();
  // The box of a line field.
  QWidget* box(LineField field) const;

 private:
  // The boxes edit the selected line through these.
  QString boxText(int field) const override;
  bool boxOpen(int field) const override;
  void typeIntoBox(int field, const QString& text) override;
  QString finishBox(int field, bool leaving) override;

  void rowChosen(int row);
  void showSelection();
  void showBoxes();
  void showPoints();
  void showRow(int row);

  Ticket& ticket_;
  TicketLineBoxes b_;
  ui::LineBoxes* boxes_ = nullptr;
  // The list is being drawn from the ticket: its signals are not the operator's.
  bool drawing_ = false;
};

}  // namespace sk::sales
