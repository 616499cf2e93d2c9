#pragma once
// The detail pane of the goods list: the goods row selected in the list on the tabs 基本信息
// (photo, fields, sales totals), 销售记录 (its sales lines, paged, with the commands to open
// their ticket, start a ticket for the goods, delete lines, export and print) and 相关文档
// (its record folder). Only the page that is shown is filled.
#include "lists/SalesLines.h"

#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace sk::lists {
class DetailTabs;
class ListPane;
class PickerContract;
}  // namespace sk::lists

namespace sk::stock {

class GoodsDetailPane : public QObject {
  Q_OBJECT
 public:
  struct Goods {
    qint64 id = 0;
    QString barcode;
  };
  // window: the goods list window; selected: the goods row selected there; picker: its
  // picker contract (deleting lines is a write).
  GoodsDetailPane(QWidget* window, std::function<Goods()> selected, const lists::PickerContract* picker);

  lists::DetailTabs* tabs() const { return tabs_; }
  lists::ListPane* sales() const;
  QMenu* salesMenu() const { return menu_; }
  // What the commands over the sales lines run (the window's keys run them too).
  const lists::SalesLineCommands& lineCommands() const { return commands_; }

  void ShowGoodsDetail();
  void FillGoodsSales(int pageSize);
  void RefreshGoodsSales();
  void NewTicketForGoods();
  void OpenGoodsSaleTicket();
  void DeleteGoodsSales();
  void ExportGoodsSales();
  void PrintGoodsSales();

  // The detail list columns (ListType 3's detail rows) and the sales-line columns (ListType 6).
  const QString& GoodsDetailColumns() const { return detailColumns_; }
  const QString& GoodsSalesColumns() const { return salesColumns_; }

 signals:
  // 退出(Esc) of 销售菜单.
  void closeRequested();

 private:
  void updateTicketCommands();

  QWidget* window_;
  std::function<Goods()> selected_;
  const lists::PickerContract* picker_;
  lists::DetailTabs* tabs_ = nullptr;
  lists::SalesLineCommands commands_;
  lists::RecordCommands* lineCommands_ = nullptr;
  QMenu* menu_ = nullptr;
  QString detailColumns_;
  QString salesColumns_;
  Goods shownGoods_;
};

}  // namespace sk::stock
