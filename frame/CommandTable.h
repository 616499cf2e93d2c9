#pragma once
// Commands whose windows live above frame/ (goods, stock, sales, customers, staff ...). app/
// registers them at start-up; the main window runs them by key and shows a command that has
// no entry as disabled.
#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace sk {

class CommandTable : public QObject {
  Q_OBJECT
 public:
  using Command = std::function<void()>;

  void add(const QString& key, Command command);
  void remove(const QString& key);
  bool has(const QString& key) const;
  // Runs the command; false when none is registered under key.
  bool run(const QString& key) const;

 signals:
  void changed();

 private:
  std::map<QString, Command> commands_;
};

CommandTable& commands();

// Keys of the commands that are not window captions.
inline const QString ScheduleNextReminderCommand = QStringLiteral("ScheduleNextReminder");
inline const QString ReminderTickCommand = QStringLiteral("ReminderTick");

}  // namespace sk
