#pragma once
// The quick search of a list window (group 分组框1 "简单查询": the box 查询框, 单选框1 "精确",
// 单选框2 "模糊" (chosen at start) and 查询按钮1 "查询"), and the condition it builds.
//
// A window names the columns it searches, the first being the record's ID:
//  - 模糊: every column contains the text ("col like ?" with %text%);
//  - 精确: the ID "like" the text without wildcards, every other column equal to it (letters
//    in either case).
// The typed text is always a bound value (an apostrophe is just a character), and its "%" and
// "_" are searched for as they stand. A text that is blank gives no condition: every record.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace sk::lists {

// "ID like ? escape '\' or MC like ? escape '\' …" with its values appended to args; empty
// when text is blank.
// trimmed: the customers search the text without its outer blanks; the goods as typed.
QString QuickSearchCondition(const QStringList& columns, const QString& text, bool exact, QVariantList& args,
                             bool trimmed = false);

struct QuickSearchNames {
  QString group = QStringLiteral("分组框1");
  QString box = QStringLiteral("查询框");
  QString exact = QStringLiteral("单选框1");
  QString fuzzy = QStringLiteral("单选框2");
  QString button = QStringLiteral("查询按钮1");
};

class QuickSearchBar : public QObject {
  Q_OBJECT
 public:
  QuickSearchBar(QWidget* parent, QStringList columns, bool trimmed = false, const QuickSearchNames& names = {});

  QGroupBox* group() const { return group_; }
  QLineEdit* box() const { return box_; }
  bool isExact() const;
  // The condition for the text in the box, without "where".
  QString condition(QVariantList& args) const;

 signals:
  // 查询按钮1, or Enter in the box (the focus then stays in the box).
  void searchRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList columns_;
  bool trimmed_;
  QGroupBox* group_ = nullptr;
  QLineEdit* box_ = nullptr;
  QRadioButton* exact_ = nullptr;
  QRadioButton* fuzzy_ = nullptr;
  QPushButton* button_ = nullptr;
};

}  // namespace sk::lists
