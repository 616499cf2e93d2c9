#pragma once
// The one seam for everything that asks or tells the user outside a window's own controls:
// message boxes, questions, input boxes, file dialogs and balloon tips. The Qt implementation
// shows them; tests install ScriptedPrompts, which answers in order and records every call.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace sk::prompts {

enum class Icon { None, Information, Exclamation, Question, Stop };
enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };
// The button Enter chooses: the first (Yes, OK) or the second (No, Cancel). Questions whose Yes
// destroys data default to the second.
enum class DefaultButton { First, Second };

// One open or save dialog: filter in the "描述|*.ext|描述|*.ext" form, default extension without dot.
struct FileRequest {
  QString title;
  QString filter;
  QString defaultExtension;
  QString initialFolder;
  QString fileName;             // initial name; several separated by ";"
  int filterIndex = 0;          // the pair shown first, from 0
  bool fileMustExist = true;    // open: only an existing file can be chosen
  bool overwritePrompt = true;  // save: ask before replacing a file
  bool severalFiles = false;    // open: the result is every chosen path, joined by ";"
  int preview = 0;              // open: a pane showing the file named, 1 as a picture, 2 as text
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon,
                         Buttons buttons = Buttons::Ok, DefaultButton defaultButton = DefaultButton::First) = 0;
  // Returns nothing when cancelled.
  virtual std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                       const QString& initial = {}) = 0;
  // Returns the chosen path (several joined by ";"), or an empty text when cancelled.
  virtual QString openFile(QWidget* parent, const FileRequest& request) = 0;
  virtual QString saveFile(QWidget* parent, const FileRequest& request) = 0;
  // Balloon tip pointing at `at` (global coordinates); a new one replaces the one shown and is
  // shown for the full time again.
  virtual void balloon(QWidget* anchor, const QPoint& at, const QString& text, const QString& title = {},
                       Icon icon = Icon::None) = 0;
};

// The installed implementation (QtPrompts unless a test installed another).
Prompts& prompts();
// Installs p (not owned); nullptr goes back to the Qt implementation.
void setPrompts(Prompts* p);

// Shorthands for the common forms.
void inform(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::Information);
bool askYesNo(QWidget* parent, const QString& text, const QString& title, Icon icon = Icon::Question,
              DefaultButton defaultButton = DefaultButton::First);

}  // namespace sk::prompts
