#include "sales/TaskEditWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/CloseAfterAddBox.h"
#include "sales/Clock.h"
#include "sales/Reminders.h"
#include "sales/TaskListWindow.h"
#include "ui/EnterKey.h"
#include "ui/FieldRefusal.h"
#include "ui/WindowHotkeys.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace sk::sales {

namespace {

const QString kAddCaption = QStringLiteral("添加新待办事件");

QSpinBox* numberBox(QWidget* parent, const char* name, int maximum, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setRange(0, maximum);
  box->setValue(value);
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setAlignment(Qt::AlignRight);
  return box;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& at) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(at);
  return l;
}

}  // namespace

TaskEditWindow::TaskEditWindow(TaskListWindow* owner, const QString& tag)
    : QWidget(owner, Qt::Window), owner_(owner), addMode_(tag == QStringLiteral("添加")) {
  setObjectName(QStringLiteral("TaskEditWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(457, 316);
  buildControls();

  if (addMode_) {
    setWindowTitle(kAddCaption);
    const QTime now = CurrentDateTime().time();
    hour_->setValue(now.hour());
    minute_->setValue(now.minute());
    second_->setValue(now.second());
  } else {
    setWindowTitle(QStringLiteral("修改待办事件信息"));
    closeAfterAdd_->hide();
    const qint64 id = owner ? owner->selectedItemId() : 0;
    id_->setText(QString::number(id));
    loadItem(id);
  }

  saveKey_.bind(this, {{ui::vk::F2, [this] { SaveTaskItem(); }}});
}

TaskEditWindow::~TaskEditWindow() {
  saveKey_.unbind();
  // What was saved may have moved the first reminder; renewing it refreshes the list too,
  // unless the list's window is going with this one.
  if (saved_) RenewReminderSchedule(!(owner_ && owner_->isClosing()));
}

void TaskEditWindow::buildControls() {
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("图片框1"));
  picture->setPixmap(CommandIcon(QStringLiteral("待办事项")).pixmap(36, 36));
  picture->setGeometry(14, 8, 36, 36);
  auto* heading = new QLabel(QStringLiteral("添加待办事项"), this);
  heading->setObjectName(QStringLiteral("标签2"));
  QFont f = heading->font();
  f.setPointSizeF(f.pointSizeF() * 1.5);
  f.setBold(true);
  heading->setFont(f);
  heading->setGeometry(60, 10, 300, 32);

  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("分组框2"));
  group->setGeometry(10, 50, 437, 214);

  label(group, QStringLiteral("提醒时间："), {12, 18, 70, 24});
  date_ = new QDateEdit(CurrentDateTime().date(), group);
  date_->setObjectName(QStringLiteral("日期框1"));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  date_->setGeometry(84, 18, 116, 24);
  // Two digits each: a value beyond the clock is typed as it is and refused at the save.
  hour_ = numberBox(group, "小时框", 99, 1);
  hour_->setGeometry(210, 18, 40, 24);
  label(group, QStringLiteral("时"), {254, 18, 16, 24});
  minute_ = numberBox(group, "分框", 99, 1);
  minute_->setGeometry(274, 18, 40, 24);
  label(group, QStringLiteral("分"), {318, 18, 16, 24});
  second_ = numberBox(group, "秒框", 99, 1);
  second_->setGeometry(338, 18, 40, 24);
  label(group, QStringLiteral("秒"), {382, 18, 16, 24});

  remind_ = new QCheckBox(QStringLiteral("是否自动提醒"), group);
  remind_->setObjectName(QStringLiteral("选择框2"));
  remind_->setChecked(true);
  remind_->setGeometry(12, 52, 120, 24);
  label(group, QStringLiteral("提前时间："), {210, 52, 70, 24});
  advance_ = numberBox(group, "提前时间框", 32767, 5);
  advance_->setGeometry(282, 52, 56, 24);
  label(group, QStringLiteral("分钟"), {344, 52, 40, 24});

  label(group, QStringLiteral("内容："), {12, 84, 60, 22});
  text_ = new QPlainTextEdit(group);
  text_->setObjectName(QStringLiteral("内容框"));
  text_->setTabChangesFocus(true);
  text_->setGeometry(12, 106, 413, 96);

  closeAfterAdd_ = lists::CloseAfterAddBox(this, kAddCaption);
  closeAfterAdd_->setGeometry(14, 278, 140, 24);
  id_ = new QLineEdit(QStringLiteral("0"), this);
  id_->setObjectName(QStringLiteral("ID框"));
  id_->hide();

  auto* ok = new QPushButton(QStringLiteral("确定(F2)"), this);
  ok->setObjectName(QStringLiteral("确定按钮待办"));
  ok->setGeometry(259, 274, 90, 30);
  connect(ok, &QPushButton::clicked, this, &TaskEditWindow::SaveTaskItem);
  auto* cancel = new QPushButton(QStringLiteral("关闭(Esc)"), this);
  cancel->setObjectName(QStringLiteral("取消按钮"));
  cancel->setGeometry(357, 274, 90, 30);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  ui::SetDefaultButton(this, nullptr);
}

void TaskEditWindow::loadItem(qint64 id) {
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select NR,TXSJ,TQSJ,SHTX from DBSJ where ID=?"), {id});
  if (r.RecordCount() == 0) return;
  text_->setPlainText(r.text(0));
  const QDateTime due = db::fromDbDateTime(r.text(1));
  if (due.isValid()) {
    date_->setDate(due.date());
    hour_->setValue(due.time().hour());
    minute_->setValue(due.time().minute());
    second_->setValue(due.time().second());
  }
  advance_->setValue(int(r.integer(2)));
  remind_->setChecked(r.text(3) == QStringLiteral("是"));
}

void TaskEditWindow::SaveTaskItem() {
  // The time as typed must be one of the clock, and the item must say something.
  const struct {
    QSpinBox* box;
    const char* field;
    int max;
  } clock[] = {{hour_, "小时", 23}, {minute_, "分钟", 59}, {second_, "秒", 59}};
  for (const auto& c : clock) {
    values::NumberRule rule;
    rule.whole = true;
    rule.min = 0;
    rule.max = c.max;
    if (!ui::NumberFromField(c.box, QString::fromUtf8(c.field), rule)) return;
  }
  if (!ui::TextFromField(text_, QStringLiteral("内容"), 0, true)) return;
  // Values typed and not yet taken by a box (the focus still in it) count.
  for (QSpinBox* box : {hour_, minute_, second_, advance_}) box->interpretText();
  const QDateTime due(date_->date(), QTime(hour_->value(), minute_->value(), second_->value()));
  const QString remind = remind_->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
  auto& db = app().DbConnection;
  bool ok;
  if (addMode_)
    ok = db.execute(QStringLiteral("insert into DBSJ (NR,TXSJ,TQSJ,SHTX,CLQK) values(?,?,?,?,'待办')"),
                    {text_->toPlainText(), db::toDbDateTime(due), advance_->value(), remind});
  else
    ok = db.execute(QStringLiteral("update DBSJ set NR=?,TXSJ=?,TQSJ=?,SHTX=? where ID=?"),
                    {text_->toPlainText(), db::toDbDateTime(due), advance_->value(), remind, id_->text().toLongLong()});
  if (!ok) {
    ShowDatabaseError(this, {{QStringLiteral("NR"), QStringLiteral("内容"), text_}});
    return;
  }
  saved_ = true;
  if (!addMode_ || closeAfterAdd_->isChecked()) {
    close();
    return;
  }
  text_->clear();
  text_->setFocus();
}

void TaskEditWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace sk::sales
