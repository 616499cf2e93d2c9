#pragma once
// 钱箱管理窗口: the cash-drawer entries of a period (today, this month, this year, all, or
// days chosen), newest first, and the drawer's position: the balance of the newest entry, the
// takings since, and their sum, the cash in the drawer. 钱箱操作 records a new entry.
#include "sales/CashDrawer.h"
#include "ui/FormWidget.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace sk::lists {
class ListPane;
class RecordCommands;
}

namespace sk::sales {

inline const QString CashDrawerListCaption = QStringLiteral("钱箱管理窗口");

class CashDrawerListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit CashDrawerListWindow(QWidget* parent = nullptr);

  // The period's query run anew, first page, and the position of the drawer.
  void RefreshCashDrawerList();
  // The entries of the period (an open query shows the page asked for); pageSize 0: all.
  void ListCashDrawerEntries(int pageSize);
  // The position of the drawer, whatever the period; false (the boxes empty, the failure said)
  // when it could not be read.
  bool ShowCashDrawerBalance();
  // 钱箱操作: the entry dialog (modal), then the list anew when an entry was saved.
  void OpenCashDrawerEntry();
  void ExportCashDrawerList();
  void PrintCashDrawerList();
  void CloseCashDrawerWindow();

  // What the last fill found (what a new entry starts from).
  const CashDrawerBalance& balance() const { return balance_; }
  lists::ListPane* listPane() const { return pane_; }
  QComboBox* periodBox() const { return period_; }
  QDateEdit* fromBox() const { return from_; }
  QDateEdit* toBox() const { return to_; }
  QLineEdit* cashBox() const { return cash_; }
  QLineEdit* lastBalanceBox() const { return lastBalance_; }
  QLineEdit* incomeBox() const { return income_; }
  QMenu* dataMenu() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildCommands();

  lists::ListPane* pane_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QFrame* frame3_ = nullptr;
  QFrame* frame2_ = nullptr;
  QFrame* frame5_ = nullptr;
  QComboBox* period_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QPushButton* ok_ = nullptr;
  QLineEdit* cash_ = nullptr;
  QLineEdit* lastBalance_ = nullptr;
  QLineEdit* income_ = nullptr;
  QToolButton* entryButton_ = nullptr;
  CashDrawerBalance balance_;
};

}  // namespace sk::sales
