#pragma once
// "业务日记": the shop's diary. Entries (a date, a title, a text and the weather) in a tree of
// years, months and days on the left, found again by title or text on the 查询 page; the entry
// shown on the right. A changed text saves itself when the text box loses the focus, when the
// editor moves to another entry (今天) and when the window closes; 保存 saves title, date and
// weather too.
#include "ui/FormWidget.h"

#include <QList>
#include <QString>
#include <functional>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sk::ui {
class SplitterBar;
}

namespace sk::sales {

class DiaryWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit DiaryWindow(QWidget* parent = nullptr);
  ~DiaryWindow() override;

  // Rebuilds the tree and shows its last entry; the entries are read beside the window thread,
  // and then runs once the tree is in (not when the window closed meanwhile).
  void FillDiaryTree(std::function<void()> then = {});
  // Shows one entry in the editor.
  void LoadDiaryEntry(const QString& id);
  void SaveDiaryEntry();
  void DeleteDiaryEntry();
  void ShowTodayDiaryEntry();
  void SearchDiary();
  void PrintDiaryEntry();

  // The ID of the entry shown (the title box's tag); empty for a new entry not yet saved.
  QString entryTag() const { return tag_; }
  // The splitter's moved handler.
  void moveSplitter(int oldPosition, int newPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildLeftPane();
  void buildEditor();
  void buildMenus();
  // A changed text saved by itself: a new entry goes into the tree where it belongs without
  // rebuilding it, so a click that is on its way still finds its node.
  void saveModifiedText();
  // Writes the editor; false (reported) when the database refused.
  bool writeEntry(bool rebuildTree);
  void updateEntryNode(qint64 id, const QDate& date, const QString& title, int weather);
  QTreeWidgetItem* insertEntryNode(qint64 id, const QDate& date, const QString& title, int weather);
  // The entry of a date selected and shown, or the editor emptied for a new one.
  void showEntryOfDate(const QDate& date);
  void showEntry(qint64 id);
  void emptyEditor();
  void setDateQuietly(const QDate& date);
  void searchResultChosen(int row);

  QTabWidget* tabs_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QRadioButton* exact_ = nullptr;
  QRadioButton* fuzzy_ = nullptr;
  QListWidget* results_ = nullptr;
  ui::SplitterBar* splitter_ = nullptr;
  QFrame* editorFrame_ = nullptr;
  QLineEdit* title_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QFrame* dateFrame_ = nullptr;
  QDateEdit* date_ = nullptr;
  QComboBox* weather_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QMenu* treeMenu_ = nullptr;
  QMenu* textMenu_ = nullptr;

  QString tag_;
  bool filling_ = false;
  bool closing_ = false;
  QString lastSearch_;
  QList<qint64> resultIds_;  // the entry of each line of the results
};

// The text of an entry's tree node: 7日(星期一) and the title.
QString DiaryNodeText(const QDate& date, const QString& title);

}  // namespace sk::sales
