/*
 * Shows one due to-do item (a DBSJ row) in a pop-up and writes the operator's answer back: either
 * the reminder moves later by the chosen minutes, or the item gets a handling time and a note. A
 * static QPointer holds the single open window, so open returns that window while it lives, and a
 * new one can open once it has been closed and deleted. After a successful write, ConfirmReminder
 * renews the reminder schedule so the tick tracks the next item.
 */
#include "sales/ReminderWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "sales/Clock.h"
#include "sales/Reminders.h"
#include "ui/EnterKey.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace sk::sales {

namespace {

QPointer<ReminderWindow>& current() {
  // The QPointer nulls itself when the window, which is deleted on close, is destroyed.
  static QPointer<ReminderWindow> w;
  return w;
}

// The due time as the label shows it (2024/05/07 10:00:00) read back.
QDateTime readDisplayedTime(const QString& text) {
  return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// Whole minutes from a to b as the clock face counts them: 09:50:30 to 10:00:00 is 10.
qint64 minuteSteps(const QDateTime& a, const QDateTime& b) {
  auto minuteOf = [](const QDateTime& t) {
    const qint64 s = t.toSecsSinceEpoch();
    // Floor division for times before the epoch: -1 s is minute -1, not 0, so both times count
    // whole-minute boundaries alike.
    return s >= 0 ? s / 60 : -((59 - s) / 60);
  };
  return minuteOf(b) - minuteOf(a);
}

}  // namespace

ReminderWindow* ReminderWindow::openWindow() { return current(); }

ReminderWindow* ReminderWindow::open(const QString& id, const QString& text, const QDateTime& dueTime) {
  if (current()) return current();
  auto* w = new ReminderWindow;
  current() = w;
  w->id_->setText(id);
  w->text_->setPlainText(QStringLiteral("    ") + text);
  w->timeLabel_->setText(FormatDateTime(dueTime));
  // Bottom right of the screen, above the task bar.
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
  // The window is shown before it is moved, because the frame size used to keep the whole window
  // on screen includes the frame only once the window is shown.
  w->show();
  const QSize outer = w->frameGeometry().size();
  w->move(screen.width() - outer.width(), screen.height() - outer.height() - 27);
  w->raise();
  return w;
}

ReminderWindow::ReminderWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("ReminderWindow"));
  setWindowTitle(QStringLiteral("事件提醒："));
  setAttribute(Qt::WA_DeleteOnClose);
  // Closing the pop-up never ends the program, even when it is the only window left.
  setAttribute(Qt::WA_QuitOnClose, false);
  // A cashier typing into the till keeps the keyboard.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(292, 188);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("图片框1"));
  picture->setPixmap(CommandIcon(QStringLiteral("待办事项")).pixmap(32, 32));
  picture->setGeometry(10, 8, 32, 32);
  auto* hint = new QLabel(QStringLiteral("温馨提示："), this);
  hint->setObjectName(QStringLiteral("标签1"));
  hint->setGeometry(50, 6, 120, 18);
  timeLabel_ = new QLabel(this);
  timeLabel_->setObjectName(QStringLiteral("时间标签"));
  timeLabel_->setGeometry(50, 24, 230, 18);

  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("分组框1"));
  group->setGeometry(8, 44, 276, 68);
  text_ = new QPlainTextEdit(group);
  text_->setObjectName(QStringLiteral("内容框"));
  text_->setReadOnly(true);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setGeometry(6, 8, 264, 54);

  later_ = new QRadioButton(QStringLiteral("过会提醒："), this);
  later_->setObjectName(QStringLiteral("单选框1"));
  later_->setGeometry(10, 120, 90, 22);
  minutes_ = new QComboBox(this);
  minutes_->setObjectName(QStringLiteral("组合框1"));
  minutes_->addItems({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("60"),
                      QStringLiteral("600"), QStringLiteral("1440")});
  minutes_->setCurrentIndex(0);
  minutes_->setGeometry(100, 120, 70, 22);
  auto* after = new QLabel(QStringLiteral("分钟后"), this);
  after->setGeometry(176, 120, 50, 22);

  done_ = new QRadioButton(QStringLiteral("不再提醒："), this);
  done_->setObjectName(QStringLiteral("单选框2"));
  done_->setGeometry(10, 152, 90, 22);
  // Handling the item is the preselected answer.
  done_->setChecked(true);
  note_ = new QLineEdit(QStringLiteral("已完成"), this);
  note_->setObjectName(QStringLiteral("编辑框2"));
  ui::LimitLength(note_, 255, QStringLiteral("处理情况"));  // DBSJ.CLQK
  note_->setGeometry(100, 152, 96, 22);

  id_ = new QLineEdit(this);
  id_->setObjectName(QStringLiteral("ID框"));
  id_->hide();

  auto* ok = new QPushButton(QStringLiteral("确定(OK)"), this);
  ok->setObjectName(QStringLiteral("按钮1"));
  ok->setGeometry(204, 150, 80, 26);
  connect(ok, &QPushButton::clicked, this, &ReminderWindow::ConfirmReminder);
  ui::SetDefaultButton(this, ok);
}

void ReminderWindow::ConfirmReminder() {
  auto& db = app().DbConnection;
  const qint64 id = id_->text().toLongLong();
  const QDateTime now = CurrentDateTime();
  bool ok = false;
  if (later_->isChecked()) {
    const int m = minutes_->currentText().toInt();
    // TQSJ becomes the minutes from now to the shown due time plus one, and TXSJ moves m minutes
    // later, so the alert time is TXSJ − TQSJ. For example, now 09:50:30, due 10:00:00 and 5
    // chosen give TQSJ 11, TXSJ 10:05:00 and an alert at 09:54:00.
    const qint64 d = minuteSteps(now, readDisplayedTime(timeLabel_->text())) + 1;
    ok = db.execute(QStringLiteral("update DBSJ set TXSJ=DateAdd('n',?,TXSJ),TQSJ=? where ID=?"), {m, d, id});
  } else {
    ok = db.execute(QStringLiteral("update DBSJ set CLSJ=?,CLQK=? where ID=?"),
                    {db::toDbDateTime(now), note_->text(), id});
  }
  // On failure, the error points at the note box through its field CLQK; the window closes either
  // way.
  if (ok)
    ScheduleNextReminder();
  else
    ShowDatabaseError(this, {{QStringLiteral("CLQK"), QStringLiteral("处理情况"), note_}});
  close();
}

}  // namespace sk::sales
