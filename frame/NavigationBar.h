#pragma once
// The outlook-style bar on the left of the main window: groups of command items.
#include <QStringList>
#include <QToolBox>

class QListWidget;

namespace sk {

class NavigationBar : public QToolBox {
  Q_OBJECT
 public:
  explicit NavigationBar(QWidget* parent = nullptr);

  void addGroup(const QString& title, const QStringList& items);
  QListWidget* group(int index) const;
  int groupCount() const;
  void setItemEnabled(int group, int item, bool enabled);
  bool isItemEnabled(int group, int item) const;

  // The display setting that a double-click toggles: large or small item pictures.
  bool largeIcons() const { return largeIcons_; }
  void setLargeIcons(bool large);

 signals:
  void itemClicked(int group, int item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QListWidget*> lists_;
  bool largeIcons_ = true;
};

}  // namespace sk
