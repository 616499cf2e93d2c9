/*
 * Builds the 选择框1 check box whose tick is kept in the settings under the given section, so a later
 * box for that section starts with the last choice.
 */
#include "lists/CloseAfterAddBox.h"

#include "frame/App.h"

#include <QCheckBox>

namespace sk::lists {

QCheckBox* CloseAfterAddBox(QWidget* parent, const QString& section) {
  auto* box = new QCheckBox(QStringLiteral("添加后关闭窗口"), parent);
  box->setObjectName(QStringLiteral("选择框1"));
  const QString key = QStringLiteral("添加后关闭");
  // Any stored value but 假, or none at all, ticks it.
  box->setChecked(app().Settings.read(section, key, QStringLiteral("真")) != QStringLiteral("假"));
  QObject::connect(box, &QCheckBox::clicked, box, [section, key](bool on) {
    app().Settings.write(section, key, on ? QStringLiteral("真") : QStringLiteral("假"));
  });
  return box;
}

}  // namespace sk::lists
