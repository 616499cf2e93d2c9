/*
 * Every prompt goes through one Prompts object: the one setPrompts installed, else a QtPrompts
 * built on first use. inform and askYesNo wrap message with fixed button sets.
 */
#include "platform/prompts/Prompts.h"

#include "platform/prompts/QtPrompts.h"

namespace sk::prompts {

namespace {
Prompts* installed = nullptr;
}

Prompts& prompts() {
  static QtPrompts real;
  // A null pointer falls back to the Qt one, so setPrompts(nullptr) restores it.
  return installed ? *installed : real;
}

void setPrompts(Prompts* p) { installed = p; }

void inform(QWidget* parent, const QString& text, const QString& title, Icon icon) {
  prompts().message(parent, text, title, icon, Buttons::Ok);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title, Icon icon, DefaultButton defaultButton) {
  return prompts().message(parent, text, title, icon, Buttons::YesNo, defaultButton) == Answer::Yes;
}

}  // namespace sk::prompts
