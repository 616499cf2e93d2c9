#pragma once
// 销售单, the till. Shows one ticket at a time: a saved ticket read back from XSSJ (view
// mode) or a new ticket being built (edit mode). The ticket lives in one object (sales/Ticket):
// every path that changes it (typing, the drop-down, the pickers, other windows, a rename in
// 同事管理 or 客户管理, new, cancel, save) goes through its operations, and the window shows it again after
// each change. Only one ticket window is open at a time, so the numbers it holds cannot go stale
// against another one.
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "lists/SearchDropDown.h"
#include "sales/PaymentWindow.h"
#include "sales/Ticket.h"
#include "sales/TicketSave.h"
#include "ui/KeyRepeats.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
class RecordCommands;
}

namespace sk::sales {

class TicketLineEditor;

inline const QString SalesTicketCaption = QStringLiteral("销售单");

class SalesTicketWindow : public QDialog {
  Q_OBJECT
 public:
  // owner: the window it belongs to (its top-level window owns it); nullptr for none.
  explicit SalesTicketWindow(QWidget* owner = nullptr);
  ~SalesTicketWindow() override;
  QSize sizeHint() const override;

  // Ticket numbers: the bounds read when the window opened (the last one follows every ticket
  // saved here). The number shown is the ticket's.
  qint64 FirstTicketNumber = 0;
  qint64 LastTicketNumber = 0;
  qint64 currentTicketNumber() const { return ticket_.number(); }

  // Shows saved ticket n in view mode.
  void ShowTicket(qint64 n);
  // The ticket whose number is typed into 票号框; a text that names no saved ticket is said
  // at the box and the ticket shown stays.
  void ShowTypedTicket();
  void ShowFirstTicket();
  void ShowLastTicket();
  void ShowPreviousTicket();
  void ShowNextTicket();
  void NewTicket();
  // View mode for the ticket shown (edit mode comes only with NewTicket).
  void StopTicketEditing();
  void CancelTicket();
  void OpenPaymentWindow();
  void PrintReceipt();        // asks for the printer first
  void PrintReceiptDirect();  // straight to the default printer
  void ShowTicketKeyHelp();

  // Lines (the 销售信息 menu and the barcode box).
  void AddTicketLine();
  void StoreTicketLine();
  void DeleteTicketLine();
  void ShowTicketCustomerLevel();

  // For the windows that open a ticket: show ticket n as if typed into 票号框.
  void showTicketNumber(qint64 n);
  // A barcode as if scanned: into the barcode box of a new ticket (one is started unless a
  // ticket is being built).
  void scanIntoNewTicket(const QString& barcode);
  // A customer name for a new ticket (one is started unless a ticket is being built); the
  // caret goes to its end and the drop-down stays hidden.
  void setCustomerForNewTicket(const QString& name);
  // The pickers' results: the record's ID and name.
  void takeCustomer(qint64 id, const QString& name);
  void takeSalesperson(qint64 id, const QString& name);
  void setSalespersonText(const QString& name);
  // Staff renamed (oldName to newName) or deleted (both empty) in 同事管理: the salesperson box
  // lists the staff as they are; the remembered salesperson and the ticket follow the rename,
  // a salesperson deleted is forgotten.
  void staffChanged(const QString& oldName, const QString& newName);
  // A customer renamed in 客户管理: a ticket naming him follows the new name.
  void customerRenamed(const QString& oldName, const QString& newName);

  // The ticket shown: what settling and the receipt read.
  const Ticket& ticket() const { return ticket_; }
  bool isEditMode() const { return ticket_.isEditing(); }
  ui::ReportList* lineList() const { return lines_; }
  // True when the ticket being built has lines that are not saved.
  bool hasUnsavedLines() const { return ticket_.isEditing() && ticket_.lineCount() > 0; }

  // Whether a command can be chosen, as its toolbar button (else menu item) shows it.
  bool isCommandEnabled(const QString& command) const;
  // Runs the toolbar button in slot.
  void toolButtonClicked(int slot);

 signals:
  // Emitted from the destructor.
  void windowDestroyed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildCommands();
  void connectEdits();
  // The window shows the ticket: header boxes, mode, commands, navigation.
  void showHeader();
  void showMode();
  void fillSalespersonItems();
  void restoreSettings();
  // Asks before the ticket being built is left with unsaved lines; false: stay on it.
  bool confirmLeaveTicket();
  void barcodeChanged(const QString& text);
  // A line of the goods of barcode into the ticket being built; false when no goods have it.
  bool addGoods(const QString& barcode);
  void searchBarcode();
  void customerTyped(const QString& text);
  void salespersonChosen(const QString& name);
  // A key typed into box (the customer box, a line box, or the barcode box a burst went on to): a
  // barcode scanned there goes to the barcode box, the box and its line as they were before it;
  // a burst of more digits stands there whole, refused. True when the key is taken so.
  bool takeScanKey(QWidget* box, const QKeyEvent* key, bool held);
  // The customer box's drop-down would offer a customer for text.
  bool offersCustomer(const QString& text) const;
  // What box holds once typed is typed at its cursor.
  static QString textAfterKey(const QLineEdit* box, const QString& typed);
  // Return in the barcode box.
  void scannerReturn();
  void showLevel();
  // The customer and salesperson named as their records spell them.
  void spellNames();
  // Enter in 票号框, or leaving it: a number typed there other than the one shown opens it.
  void openTypedTicket();
  void updatePickerButtons();
  // Where a box's drop-down opens.
  lists::DropDownPlace dropDownPlace(const QLineEdit* box) const;
  void openGoodsPicker();
  // What keeps the ticket from being settled is refused at its box; false then.
  bool checkSettle();
  // The payment window's 销 售: saves the ticket as it stands with payment.
  SettleOutcome settle(const Payment& payment);
  // A save went through (under the number shown, or the next free one when that was used
  // meanwhile, which the number box then shows).
  void ticketSaved(const SavedTicket& saved);

  Ticket ticket_;
  // The salesperson chosen for new tickets (remembered under 销售员).
  QString salesperson_;
  // The check boxes' settings.
  bool printOnSave_ = true;
  bool newAfterSave_ = true;
  // The operator typed into 票号框 since it took the focus or last opened a ticket.
  bool ticketNumberTyped_ = false;

  QMenuBar* menuBar_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QLineEdit* ticketBox_ = nullptr;           // 票号框
  QGroupBox* group_ = nullptr;               // 分组框1
  QLineEdit* timeBox_ = nullptr;             // 时间框
  QLineEdit* customerBox_ = nullptr;         // 客户框
  QPushButton* customerButton_ = nullptr;    // 客户按钮
  QComboBox* salespersonBox_ = nullptr;      // 销售员框
  QPushButton* salespersonButton_ = nullptr; // 销售员按钮
  QLabel* levelLabel_ = nullptr;             // 标签
  QLineEdit* barcodeBox_ = nullptr;          // 条码框
  QPushButton* goodsButton_ = nullptr;       // 商品按钮
  QLineEdit* priceBox_ = nullptr;            // 单价框
  QComboBox* quantityBox_ = nullptr;         // 数量框
  QComboBox* discountBox_ = nullptr;         // 折扣框
  QComboBox* amountBox_ = nullptr;           // 金额框
  QLineEdit* pointsBox_ = nullptr;           // 积分框
  QRadioButton* cash_ = nullptr;             // 单选框1
  QRadioButton* card_ = nullptr;             // 单选框2
  ui::ReportList* lines_ = nullptr;          // 超级列表框1
  ui::ReportList* dropDown_ = nullptr;       // 超级列表框2
  QLabel* quantityLabel_ = nullptr;          // 数量标签
  QLabel* amountLabel_ = nullptr;            // 金额标签
  QLabel* totalLabel_ = nullptr;             // 应收标签
  QCheckBox* printBox_ = nullptr;            // 选择框1
  QCheckBox* newBox_ = nullptr;              // 选择框2
  TicketLineEditor* editor_ = nullptr;
  lists::DropDownPick* pick_ = nullptr;
  QTimer* barcodeSearch_ = nullptr;
  // The digits typed in a burst into one box, and the ticket before the first of them.
  struct ScanRun {
    QWidget* box = nullptr;
    QString digits;
    Ticket before;
    qint64 lastKey = 0;
    bool typing = false;   // a customer being typed: the digits stay where they are typed
    bool scanned = false;  // the first thirteen went to the barcode box, where the rest follow
  };
  std::optional<ScanRun> scanRun_;
  // The keys of the boxes that take scans: a held key's repeats told from new presses.
  ui::KeyRepeats repeats_;
  QElapsedTimer keyClock_;
};

// Replaces the beep of an unknown barcode (tests); an empty hook goes back to the system's.
void setTicketBeepHook(std::function<void()> hook);

// The one ticket window, or nullptr when none is loaded.
SalesTicketWindow* LoadedSalesTicketWindow();
// Loads the ticket window owned by owner (not modal) and shows it, on the last saved ticket;
// when one is loaded already it comes to the front instead.
SalesTicketWindow* OpenSalesTicketWindow(QWidget* owner);
// The sales list's new ticket: the window as a modal dialog without owner, returning when it
// closes. With a ticket window loaded already, that one comes to the front instead.
void RunSalesTicketDialog();
// Opens (or brings up) the ticket window and shows ticket n.
SalesTicketWindow* OpenTicketNumber(QWidget* owner, qint64 n);
// Opens (or brings up) the ticket window with a new ticket holding the goods of barcode.
SalesTicketWindow* OpenNewTicketForGoods(QWidget* owner, const QString& barcode);
// Opens (or brings up) the ticket window with a new ticket for this customer.
SalesTicketWindow* OpenNewTicketForCustomer(QWidget* owner, const QString& name);

}  // namespace sk::sales
