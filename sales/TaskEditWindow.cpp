/*
 * Edits one to-do item in DBSJ. Add mode inserts a new row marked 待办; the other mode loads the
 * owner list's selected item by ID and updates it. The reminder time is a date box plus three
 * typed number boxes, the advance is in minutes, and the reminder flag is stored as 是 or 否.
 * SaveTaskItem checks every number and the text before it writes anything, then either closes the
 * window or, in add mode, clears the text for the next item. If anything was saved, the destructor
 * renews the reminder schedule.
 */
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

namespace sk::sales {

namespace {

const QString kAddCaption = QStringLiteral("添加新待办事件");

// A whole-number box takes what is typed as it is; the save judges it by its rule.
QLineEdit* numberBox(QWidget* parent, const char* name, int value) {
  auto* box = new QLineEdit(QString::number(value), parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return box;
}

// TQSJ is an Integer column.
constexpr int kLargestAdvance = 32767;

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
  // Closing this window does not quit the application, even when it is the last one open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(457, 316);
  buildControls();

  if (addMode_) {
    setWindowTitle(kAddCaption);
    // A new item starts on today's date, which the date box already holds, at the present time.
    const QTime now = CurrentDateTime().time();
    setTime(now);
  } else {
    setWindowTitle(QStringLiteral("修改待办事件信息"));
    closeAfterAdd_->hide();
    // The item comes from the owner list's selection, and its ID is kept in the hidden box that
    // the update uses.
    const qint64 id = owner ? owner->selectedItemId() : 0;
    id_->setText(QString::number(id));
    loadItem(id);
  }

  // F2 saves from anywhere in the window; the destructor undoes the binding.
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
  // A value beyond the clock is typed as it is and refused at the save.
  hour_ = numberBox(group, "小时框", 1);
  hour_->setGeometry(210, 18, 40, 24);
  label(group, QStringLiteral("时"), {254, 18, 16, 24});
  minute_ = numberBox(group, "分框", 1);
  minute_->setGeometry(274, 18, 40, 24);
  label(group, QStringLiteral("分"), {318, 18, 16, 24});
  second_ = numberBox(group, "秒框", 1);
  second_->setGeometry(338, 18, 40, 24);
  label(group, QStringLiteral("秒"), {382, 18, 16, 24});

  remind_ = new QCheckBox(QStringLiteral("是否自动提醒"), group);
  remind_->setObjectName(QStringLiteral("选择框2"));
  // Automatic reminding starts ticked and the advance starts at 5 minutes; a new item is saved
  // with these values unless they are changed.
  remind_->setChecked(true);
  remind_->setGeometry(12, 52, 120, 24);
  label(group, QStringLiteral("提前时间："), {210, 52, 70, 24});
  advance_ = numberBox(group, "提前时间框", 5);
  advance_->setGeometry(282, 52, 56, 24);
  label(group, QStringLiteral("分钟"), {344, 52, 40, 24});

  label(group, QStringLiteral("内容："), {12, 84, 60, 22});
  text_ = new QPlainTextEdit(group);
  text_->setObjectName(QStringLiteral("内容框"));
  // Tab moves the focus out of the content box instead of typing a tab.
  text_->setTabChangesFocus(true);
  text_->setGeometry(12, 106, 413, 96);

  closeAfterAdd_ = lists::CloseAfterAddBox(this, kAddCaption);
  closeAfterAdd_->setGeometry(14, 278, 140, 24);
  // The hidden ID box carries the edited item's ID to the update, and it stays 0 in add mode.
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
  // An ID without a row leaves every box at its default.
  if (r.RecordCount() == 0) return;
  text_->setPlainText(r.text(0));
  // A stored time that does not parse leaves the date and time boxes as they were.
  const QDateTime due = db::fromDbDateTime(r.text(1));
  if (due.isValid()) {
    date_->setDate(due.date());
    setTime(due.time());
  }
  advance_->setText(QString::number(r.integer(2)));
  // Only the exact text 是 ticks the box.
  remind_->setChecked(r.text(3) == QStringLiteral("是"));
}

void TaskEditWindow::setTime(const QTime& t) {
  hour_->setText(QString::number(t.hour()));
  minute_->setText(QString::number(t.minute()));
  second_->setText(QString::number(t.second()));
}

void TaskEditWindow::SaveTaskItem() {
  // The time as typed must be one of the clock, the advance a number of minutes the column
  // holds, and the item must say something.
  const struct {
    QLineEdit* box;
    const char* field;
    int max;
  } numbers[] = {{hour_, "小时", 23}, {minute_, "分钟", 59}, {second_, "秒", 59}, {advance_, "提前时间", kLargestAdvance}};
  // value holds the checked numbers in the order hour, minute, second, advance.
  int value[std::size(numbers)];
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<double> n =
        ui::NumberFromField(numbers[i].box, QString::fromUtf8(numbers[i].field), values::WholeNumberRule(0, numbers[i].max));
    // The first box that fails its rule stops the save before anything is written.
    if (!n) return;
    value[i] = int(*n);
  }
  if (!ui::TextFromField(text_, QStringLiteral("内容"), 0, true)) return;
  // For example, 14, 5 and 0 give 14:05:00 on the box's date; the ranges checked above keep the
  // QTime valid.
  const QDateTime due(date_->date(), QTime(value[0], value[1], value[2]));
  const int advance = value[3];
  const QString remind = remind_->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
  auto& db = app().DbConnection;
  bool ok;
  if (addMode_)
    ok = db.execute(QStringLiteral("insert into DBSJ (NR,TXSJ,TQSJ,SHTX,CLQK) values(?,?,?,?,'待办')"),
                    {text_->toPlainText(), db::toDbDateTime(due), advance, remind});
  else
    ok = db.execute(QStringLiteral("update DBSJ set NR=?,TXSJ=?,TQSJ=?,SHTX=? where ID=?"),
                    {text_->toPlainText(), db::toDbDateTime(due), advance, remind, id_->text().toLongLong()});
  if (!ok) {
    // A refusal is reported against the content box, the only column mapped to a field here.
    ShowDatabaseError(this, {{QStringLiteral("NR"), QStringLiteral("内容"), text_}});
    return;
  }
  // This is set before close(), so the destructor sees it and renews the reminders.
  saved_ = true;
  // Modify mode always closes; add mode closes only when the close-after-add box is ticked.
  if (!addMode_ || closeAfterAdd_->isChecked()) {
    close();
    return;
  }
  // The date, time, advance and reminder are kept for the next item; only the content is cleared.
  text_->clear();
  text_->setFocus();
}

void TaskEditWindow::keyPressEvent(QKeyEvent* event) {
  // Esc with no modifier closes the window; any other key is handled as usual.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace sk::sales
