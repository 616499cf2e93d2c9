#pragma once
// Windows the goods windows open that live elsewhere: the sales ticket (the till registers
// it from sales/) and barcode label printing. A command that needs one is disabled while
// nothing is registered; registering or removing one announces changed().
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace sk::stock {

class StockLinks : public QObject {
  Q_OBJECT
 public:
  // A new ticket owned by owner, the goods' barcode typed into its barcode box.
  using NewTicketForGoods = std::function<void(QWidget* owner, const QString& barcode)>;
  // The ticket with this number, owned by owner.
  using ShowTicket = std::function<void(QWidget* owner, qint64 ticketNumber)>;
  // Label printing with these barcodes typed in, in this order.
  using PrintLabels = std::function<void(const QStringList& barcodes)>;

  void setNewTicketForGoods(NewTicketForGoods f);
  void setShowTicket(ShowTicket f);
  void setPrintLabels(PrintLabels f);
  const NewTicketForGoods& newTicketForGoods() const { return newTicket_; }
  const ShowTicket& showTicket() const { return showTicket_; }
  const PrintLabels& printLabels() const { return printLabels_; }

 signals:
  void changed();

 private:
  NewTicketForGoods newTicket_;
  ShowTicket showTicket_;
  PrintLabels printLabels_;
};

StockLinks& stockLinks();

}  // namespace sk::stock
