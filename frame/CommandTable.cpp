#include "frame/CommandTable.h"

namespace sk {

void CommandTable::add(const QString& key, Command command) {
  if (!command) return;
  commands_[key] = std::move(command);
  emit changed();
}

void CommandTable::remove(const QString& key) {
  if (commands_.erase(key) > 0) emit changed();
}

bool CommandTable::has(const QString& key) const { return commands_.count(key) > 0; }

bool CommandTable::run(const QString& key) const {
  const auto it = commands_.find(key);
  if (it == commands_.end()) return false;
  // A copy: the command may replace its own entry while it runs.
  const Command c = it->second;
  c();
  return true;
}

CommandTable& commands() {
  static CommandTable table;
  return table;
}

}  // namespace sk
