#pragma once
// 组合查找窗口: builds, tests and saves search schemes for the list window that opened it
// (customers, goods, sales lines, the warehouse lists). The operator picks captions of the
// list, composes a condition in display form, sees its SQL form, tries it on the opener's
// list (测试方案) and saves it under a title in ZSX, or deletes the scheme chosen.
//
// One window at a time, not modal and without owner. The opener (a SearchOpener) fixes the
// list kind and the mode, 添加 (new scheme) or 修改 (the scheme chosen in its list box). An
// opener lives as long as its window; the search window forgets an opener whose window has
// been closed (a test then fills nothing and no scheme list is refreshed).
#include "lists/SearchCondition.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTextEdit;
class QToolButton;

namespace sk::lists {

class SearchOpener;

class CombinedSearchWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { Add, Modify };  // "添加", "修改"

  // Client sizes: the SQL group lies below the bottom edge until 图形按钮1 shows it.
  static constexpr int kWidth = 466;
  static constexpr int kCollapsedHeight = 288;
  static constexpr int kExpandedHeight = 461;

  // Closes an open search window and opens a new one for the opener and mode.
  static CombinedSearchWindow* open(SearchOpener* opener, Mode mode);
  // The open search window, if any.
  static CombinedSearchWindow* current();

  int listKind() const { return kind_; }
  Mode mode() const { return mode_; }
  QString modeText() const;
  // SearchWindowCaption: "组合查找窗口（添加）" or "组合查找窗口（修改）".
  const QString& baseCaption() const { return caption_; }

  // Chooses entry index of 方案名组合框1 and loads that scheme (what 修改 does on opening).
  void selectScheme(int index);

  // The window's routines (also reachable through its buttons).
  void PrepareConditionEditor();
  void InsertSearchCondition();
  void LoadSearchScheme();
  void SaveSearchScheme();
  void DeleteSearchScheme();
  void RunCombinedSearch();
  void toggleHeight();

  // The condition box's text with CR LF line breaks, as it is stored.
  QString conditionText() const;

 private:
  CombinedSearchWindow(SearchOpener* opener, Mode mode);
  void buildControls();
  void FillSearchFieldCombo();
  SearchOpener* opener() const;
  bool ownsSchemeListBox() const;  // kinds 2, 3, 4
  void refreshOwnerSchemeList();
  void insertPlain(const QString& text);
  void showPopup(QTextEdit* box, const QPoint& at);
  void popupAction(int which);

  SearchOpener* opener_;
  QPointer<QWidget> openerWindow_;
  int kind_;
  QString table_;      // the opener's table, where the value boxes' columns are
  int textLength_ = 0;  // the characters the text value's column holds; 0 for no limit
  Mode mode_;
  QString caption_;
  CaptionColumnMap captions_;
  int chosenIndex_ = -1;          // the combo's chosen entry; −1 once a title is typed
  int loadedSchemeIndex_ = -1;    // LoadedSchemeIndex
  std::optional<qint64> loadedSchemeId_;
  QTextEdit* popupTarget_ = nullptr;

  QComboBox* schemeCombo_ = nullptr;
  QAbstractButton* saveButton_ = nullptr;
  QAbstractButton* deleteButton_ = nullptr;
  QAbstractButton* closeButton_ = nullptr;
  QComboBox* connectorCombo_ = nullptr;
  QComboBox* fieldCombo_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QComboBox* dateOps_ = nullptr;
  QDateEdit* dateFrom_ = nullptr;
  QLabel* dateToLabel_ = nullptr;
  QDateEdit* dateTo_ = nullptr;
  QComboBox* textOps_ = nullptr;
  QLineEdit* textValue_ = nullptr;
  QComboBox* numberOps_ = nullptr;
  QLineEdit* numberFrom_ = nullptr;
  QLabel* numberToLabel_ = nullptr;
  QLineEdit* numberTo_ = nullptr;
  QComboBox* categoryBoxOps_ = nullptr;
  QComboBox* categoryValues_ = nullptr;
  QTextEdit* conditionBox_ = nullptr;
  QTextEdit* sqlBox_ = nullptr;
  QToolButton* heightButton_ = nullptr;
  QGroupBox* sqlGroup_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace sk::lists
