#pragma once
// Prompts shown with Qt's message boxes, input and file dialogs, and the program's balloon tip.
#include "platform/prompts/Prompts.h"

namespace sk::prompts {

class QtPrompts : public Prompts {
 public:
  Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                 DefaultButton defaultButton) override;
  std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                               const QString& initial) override;
  QString openFile(QWidget* parent, const FileRequest& request) override;
  QString saveFile(QWidget* parent, const FileRequest& request) override;
  void balloon(QWidget* anchor, const QPoint& at, const QString& text, const QString& title, Icon icon) override;
};

// "描述|*.bf|描述2|*.x;*.y" → "描述 (*.bf);;描述2 (*.x *.y)".
QString qtFileFilter(const QString& filter);

}  // namespace sk::prompts
