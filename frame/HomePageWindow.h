#pragma once
// 主页: the shop's name over a picture, and four small rankings filled once when the window
// is created: best customers, best salespersons, best-selling goods, and today's birthdays.
#include "ui/FormWidget.h"

#include <QDate>
#include <QPixmap>
#include <QVariantList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sk::ui {
class ReportList;
}

namespace sk::db {
class Recordset;
}

namespace sk {

class HomePageWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit HomePageWindow(QWidget* parent = nullptr);

  void FillTopCustomersList();
  void FillTopStaffList();
  void FillTopGoodsList();
  void FillTodayBirthdaysList();
  // The same for a given day (the list shows who has a birthday on it).
  void FillBirthdaysList(const QDate& today);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Fills list with what sql reads, read beside the window thread.
  void fillBeside(ui::ReportList* list, const QString& sql, const QVariantList& args = {});
  void saveShopName();
  ui::ReportList* makeRanking(QGroupBox* box, const char* name, const QString& nameColumn,
                              const QString& valueColumn);

  // The name in 透明标签1: whole characters only, the rest elided; the full name as its tip.
  void showShopName(const QString& name);

  // 图片框1 at its current size: the picture unchanged at the top left, and where the box is
  // larger, the picture's last column and row drawn on outwards.
  void showPicture();

  QLabel* picture_ = nullptr;
  QPixmap pictureSource_;
  QLabel* nameLabel_ = nullptr;
  QGroupBox* editBox_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  ui::ReportList* lists_[4] = {};
};

// Fills a report list from a query's rows: column 0 the row's number from 1, columns 1 … n−1
// the query's fields 0 … n−2 as text.
void FillNumberedList(ui::ReportList* list, const db::Recordset& rows);

}  // namespace sk
