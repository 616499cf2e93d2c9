#pragma once
// "公式设置" and "修改公式设置": a computed print column's name and formula, tested before
// they are taken.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace sk::lists {

class PrintSettingsWindow;

class FormulaWindow : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Add, Edit };
  FormulaWindow(Mode mode, PrintSettingsWindow* settings);

  // 确定: the checks, then the column is added or changed and the window closes.
  void confirm();

 private:
  void pickColumn(int index);

  Mode mode_;
  PrintSettingsWindow* settings_;
  QString editedName_;  // EditedFormulaName
  QLineEdit* name_;
  QComboBox* columns_;
  QLineEdit* formula_;
};

}  // namespace sk::lists
