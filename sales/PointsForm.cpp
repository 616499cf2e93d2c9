#include "sales/PointsForm.h"

#include "frame/App.h"
#include "lists/Picker.h"
#include "sales/CustomerCommands.h"
#include "ui/ReportList.h"


#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::sales {

namespace {
constexpr int kRowHeight = 22;
}

QLabel* FormLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setGeometry(x, y, w, kRowHeight);
  return l;
}

QLineEdit* FormBox(QWidget* parent, const QString& name, int x, int y, int w, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, kRowHeight);
  e->setMaxLength(50);
  if (readOnly) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(236, 236, 236); }"));
  }
  return e;
}

QPushButton* PickerButton(QWidget* parent, const QString& name, const QString& toolTip, int x, int y) {
  auto* b = new QPushButton(QStringLiteral("…"), parent);
  b->setObjectName(name);
  b->setToolTip(toolTip);
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(x, y, 24, kRowHeight);
  return b;
}

QPushButton* FormButton(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setGeometry(x, y, 90, 30);
  return b;
}

ui::ReportList* DropDownList(QWidget* parent, const QString& name) {
  auto* list = new ui::ReportList(parent);
  list->setObjectName(name);
  list->ensureColumns(2);
  list->setColumnWidth(0, 40);  // the ID: the name beside it gets the room
  list->setHeaderHidden(true);
  list->hide();
  return list;
}

QCheckBox* CloseAfterAddBox(QWidget* parent, const QString& section, int x, int y) {
  auto* box = new QCheckBox(QStringLiteral("添加后关闭窗口"), parent);
  box->setObjectName(QStringLiteral("选择框1"));
  box->setGeometry(x, y, 130, kRowHeight);
  const QString key = QStringLiteral("添加后关闭");
  box->setChecked(app().Settings.read(section, key, QStringLiteral("真")) != QStringLiteral("假"));
  QObject::connect(box, &QCheckBox::clicked, box, [section, key](bool on) {
    app().Settings.write(section, key, on ? QStringLiteral("真") : QStringLiteral("假"));
  });
  return box;
}

void OpenCustomerPicker(QWidget* requester, const lists::PickRequest& request) { OpenCustomerList(requester, request); }

}  // namespace sk::sales
