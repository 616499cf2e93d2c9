#pragma once
// The outlook-style bar on the left of the main window: group headers, and the items of the
// open group between them.
#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace sk {

class NavigationBar : public QWidget {
  Q_OBJECT
 public:
  explicit NavigationBar(QWidget* parent = nullptr);

  void addGroup(const QString& title, const QStringList& items);
  int count() const { return int(lists_.size()); }
  QString itemText(int group) const;
  QListWidget* group(int index) const;
  int currentIndex() const { return current_; }
  void setCurrentIndex(int group);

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
  void fitItems(QListWidget* list);

  QVBoxLayout* layout_ = nullptr;
  QList<QPushButton*> headers_;
  QList<QListWidget*> lists_;
  int current_ = -1;
  bool largeIcons_ = true;
};

}  // namespace sk
