#pragma once
// 会员积分管理窗口: the members' points entries, page by page: the journal rows (其他积分), the
// points that sales earn (消费积分, the amount of each sales line) or both (全部显示), for a
// period and, when one is named, one member. Redemption, adjustment and transfer start here
// and the list shows their rows when they close. The function keys in the captions are names
// only; Esc closes the window.
#include "sales/PointsQueries.h"
#include "ui/FormWidget.h"

#include <QDate>
#include <QString>
#include <QVariantList>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
class ListPane;
class RecordCommands;
}  // namespace sk::lists

namespace sk::sales {

inline const QString PointsListCaption = QStringLiteral("会员积分管理窗口");

class PointsListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  using enum PointsKind;
  using enum PointsPeriod;

  explicit PointsListWindow(QWidget* parent = nullptr);

  // Fills the list: a query shown already is paged (its kind, period and member stay); a
  // closed one is built anew from the filter boxes. pageSize 0 shows every row.
  void FillPointsList(int pageSize);
  // The query built anew from the filter boxes, first page.
  void RefreshPointsList();
  void OpenRedemption();
  // refresh: the list is shown again afterwards (the menu item; the toolbar button leaves it).
  void OpenTransfer(bool refresh = true);
  void OpenAdjustment();
  void ExportPointsList();
  void PrintPointsList();
  void ClosePointsWindow();
  // The member's level into 标签, as leaving the member box shows it.
  void ShowMemberLevel();
  void OpenCustomerPicker();

  // The query the list was last built from (export and print use it).
  const QString& PointsListSql() const;
  lists::ListPane* listPane() const { return pane_; }
  QLineEdit* customerBox() const { return customer_; }
  QComboBox* periodBox() const { return period_; }
  QComboBox* kindBox() const { return kind_; }
  QDateEdit* fromBox() const { return from_; }
  QDateEdit* toBox() const { return to_; }
  QMenu* dataMenu() const;
  ui::ReportList* dropDown() const { return dropDown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildFilters();
  void buildCommands();

  lists::ListPane* pane_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QFrame* filters_ = nullptr;      // 外形框2
  QLineEdit* customer_ = nullptr;  // 客户框
  QPushButton* customerButton_ = nullptr;
  QComboBox* period_ = nullptr;    // 组合框3
  QDateEdit* from_ = nullptr;      // 日期框1
  QDateEdit* to_ = nullptr;        // 日期框2
  QComboBox* kind_ = nullptr;      // 组合框1
  QPushButton* refresh_ = nullptr; // 刷新按钮_积分
  QLabel* level_ = nullptr;        // 标签
  ui::ReportList* dropDown_ = nullptr;  // 超级列表框2
  lists::DropDownPick* pick_ = nullptr;
};

}  // namespace sk::sales
