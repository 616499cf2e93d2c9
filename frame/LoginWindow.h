#pragma once
// Operator login, change of operator and change of password ("人员登录窗口").
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sk {

class LoginWindow : public QWidget {
  Q_OBJECT
 public:
  // tag: empty at start-up, "换操作员" or "修改密码" from the main window's commands.
  // owner: nullptr at start-up, else the main window (an owned, non-modal window).
  explicit LoginWindow(QWidget* owner = nullptr, const QString& tag = {});
  ~LoginWindow() override;

  const QString& tag() const { return tag_; }
  bool isChangePasswordMode() const;

  // The operator offered when the staff table is empty.
  static const QString BuiltInOperator;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void PrepareLoginWindow();
  void confirm();
  // Stored password hash and department of the operator; false when there is no such operator.
  bool readOperator(const QString& name, bool builtIn, QString& stored, QString& role) const;
  void dateChanged();
  void rememberOperator();

  QString tag_;
  QLabel* banner_ = nullptr;
  QLabel* glyph_ = nullptr;
  QGroupBox* group_ = nullptr;
  QLabel* operatorLabel_ = nullptr;
  QComboBox* operatorBox_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLineEdit* passwordBox_ = nullptr;
  QLabel* lowerLabel_ = nullptr;
  QDateEdit* dateBox_ = nullptr;
  QLineEdit* newPasswordBox_ = nullptr;
  QPushButton* confirmButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  bool closed_ = false;
};

}  // namespace sk
