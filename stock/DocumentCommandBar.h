#pragma once
// The commands of the document windows (stock document, stock-take sheet): the toolbar 工具条1
// with each button at its index (separators in the gaps) and the menu 【功能菜单】 holding the
// same commands in the same order (a separator where the toolbar has one). A command is enabled
// or disabled in both at once; the navigation commands follow the number shown.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace sk::stock {

struct DocumentCommand {
  int index;
  const char* caption;   // the button's
  const char* menuText;  // the menu item's
};

class DocumentCommandBar : public QObject {
  Q_OBJECT
 public:
  // The bar goes into window, the menu into menuBar; run gets the index of the command chosen.
  DocumentCommandBar(QWidget* window, QMenuBar* menuBar, const QList<DocumentCommand>& commands,
                     std::function<void(int index)> run);

  QToolBar* toolBar() const { return toolBar_; }
  QMenu* menu() const { return menu_; }
  void setEnabled(int index, bool on);
  bool isEnabled(const QString& caption) const;
  // 首张, 前进, 后退 and 尾张 at first .. first + 3: at or below the first number the first two
  // are off and the others on; else at or above the last number the last two are off; else all
  // are on. With one document (or none) 后退 and 尾张 stay on.
  void setNavigation(int firstIndex, qint64 current, qint64 first, qint64 last);

 private:
  QList<DocumentCommand> commands_;
  QHash<int, QList<QAction*>> actions_;  // button and menu item by index
  QToolBar* toolBar_ = nullptr;
  QMenu* menu_ = nullptr;
};

}  // namespace sk::stock
