/*
 * Answers each prompt from the public queues in call order and appends a PromptRecord for every
 * call. Tests fill the queues beforehand and check the records afterwards. An empty queue gives
 * the refusing answer, the same one QtPrompts gives for a box closed some other way.
 */
#include "platform/prompts/ScriptedPrompts.h"

namespace sk::prompts {

namespace {
// Pops and returns the front element; an empty queue is left untouched and the fallback comes
// back.
template <typename T>
T takeFront(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = std::move(queue.front());
  queue.pop_front();
  return value;
}
}  // namespace

Answer ScriptedPrompts::message(QWidget*, const QString& text, const QString& title, Icon icon, Buttons buttons,
                                DefaultButton defaultButton) {
  // Positional fields: the request is left default and there is no anchor, while the default
  // button is kept so tests can check which button Enter chooses.
  records.push_back({PromptRecord::Kind::Message, text, title, icon, buttons, {}, nullptr, defaultButton});
  const Answer fallback =
      buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
  return takeFront(answers, fallback);
}

std::optional<QString> ScriptedPrompts::input(QWidget*, const QString& prompt, const QString& title,
                                              const QString& initial) {
  PromptRecord r{PromptRecord::Kind::Input, prompt, title};
  // The initial text goes into fileName because PromptRecord has no field of its own for it.
  r.request.fileName = initial;  // the initial text, so tests can see what was offered
  records.push_back(r);
  // A queued nullopt also cancels, so a test can cancel one input and answer the next.
  return takeFront<std::optional<QString>>(inputs, std::nullopt);
}

QString ScriptedPrompts::openFile(QWidget*, const FileRequest& request) {
  // The title is stored as both text and title, and the whole FileRequest is copied into the
  // record.
  records.push_back({PromptRecord::Kind::OpenFile, request.title, request.title, Icon::None, Buttons::Ok, request, nullptr});
  // Open and save dialogs share the one files queue, taken in call order.
  return takeFront(files, QString());
}

QString ScriptedPrompts::saveFile(QWidget*, const FileRequest& request) {
  records.push_back({PromptRecord::Kind::SaveFile, request.title, request.title, Icon::None, Buttons::Ok, request, nullptr});
  return takeFront(files, QString());
}

void ScriptedPrompts::balloon(QWidget* anchor, const QPoint&, const QString& text, const QString& title, Icon icon) {
  // Balloons take no answer; the anchor is recorded but the point is not.
  records.push_back({PromptRecord::Kind::Balloon, text, title, icon, Buttons::Ok, {}, anchor});
}

// Keeps only Message records, in order; balloonTexts does the same for balloons.
QStringList ScriptedPrompts::messageTexts() const {
  QStringList texts;
  for (const PromptRecord& r : records)
    if (r.kind == PromptRecord::Kind::Message) texts << r.text;
  return texts;
}

QStringList ScriptedPrompts::balloonTexts() const {
  QStringList texts;
  for (const PromptRecord& r : records)
    if (r.kind == PromptRecord::Kind::Balloon) texts << r.text;
  return texts;
}

}  // namespace sk::prompts
