#pragma once
// 男选 and 女选 of the person editors (supplier, customer, staff), side by side on one row,
// 男 chosen at first. The sex is stored as "男" or "女".
#include <QString>

class QHBoxLayout;
class QRadioButton;
class QWidget;

namespace sk::lists {

struct SexButtons {
  QRadioButton* male = nullptr;
  QRadioButton* female = nullptr;
  QHBoxLayout* row = nullptr;  // for the editor's grid

  // "男" or "女", as stored.
  QString text() const;
  // A stored "女" chooses 女, anything else 男.
  void show(const QString& stored) const;
};

SexButtons MakeSexButtons(QWidget* parent);

}  // namespace sk::lists
