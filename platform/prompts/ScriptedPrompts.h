#pragma once
// Prompts for tests: answers come from queues filled beforehand, every call is recorded.
#include "platform/prompts/Prompts.h"

#include <deque>
#include <vector>

namespace sk::prompts {

struct PromptRecord {
  enum class Kind { Message, Input, OpenFile, SaveFile, Balloon } kind;
  QString text;   // message text, input prompt, dialog title or balloon text
  QString title;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  FileRequest request;  // for file dialogs
  QWidget* anchor = nullptr;  // for balloons
  DefaultButton defaultButton = DefaultButton::First;  // for messages
};

class ScriptedPrompts : public Prompts {
 public:
  // Answers used in order; when a queue is empty: messages answer No (or Ok), inputs and
  // file dialogs are cancelled.
  std::deque<Answer> answers;
  std::deque<std::optional<QString>> inputs;
  std::deque<QString> files;
  std::vector<PromptRecord> records;

  Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                 DefaultButton defaultButton) override;
  std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                               const QString& initial) override;
  QString openFile(QWidget* parent, const FileRequest& request) override;
  QString saveFile(QWidget* parent, const FileRequest& request) override;
  void balloon(QWidget* anchor, const QPoint& at, const QString& text, const QString& title, Icon icon) override;

  // Texts of the recorded messages (Kind::Message), in order.
  QStringList messageTexts() const;
  QStringList balloonTexts() const;
};

// Installs itself for its lifetime.
class ScopedPrompts {
 public:
  explicit ScopedPrompts(Prompts* p) { setPrompts(p); }
  ~ScopedPrompts() { setPrompts(nullptr); }
  ScopedPrompts(const ScopedPrompts&) = delete;
  ScopedPrompts& operator=(const ScopedPrompts&) = delete;
};

}  // namespace sk::prompts
