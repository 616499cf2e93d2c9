/*
 * Each prompt is shown as a modal Qt dialog. Message boxes map Icon, Buttons and DefaultButton
 * onto a QMessageBox, input uses a QInputDialog held to one line, and both file requests run a
 * PreviewFileDialog. Each exec runs while a PlainPointer is alive. Balloons go to the shared
 * BalloonTip instance, and qtFileFilter turns the pipe-separated filter form into Qt's.
 */
#include "platform/prompts/QtPrompts.h"

#include "platform/prompts/BalloonTip.h"
#include "platform/prompts/PlainPointer.h"
#include "platform/prompts/PreviewFileDialog.h"
#include "platform/text/TypedValues.h"

#include <QInputDialog>
#include <QMessageBox>

namespace sk::prompts {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

QString runFileDialog(QWidget* parent, const FileRequest& request, bool save) {
  PreviewFileDialog dialog(parent, request, save);
  const PlainPointer pointer;
  // Any ending but acceptance, such as Escape or closing the window, gives the empty text that the
  // interface defines as cancelled.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.chosenPath();
}

}  // namespace

// Reads the parts in description and pattern pairs, and the i + 1 bound drops an unpaired last
// part. For example, "Text|*.x; *.y|Rest" gives "Text (*.x *.y)": the patterns are split on ';',
// empty ones are skipped and blanks are trimmed.
QString qtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    entries << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

Answer QtPrompts::message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                          DefaultButton defaultButton) {
  // The box starts with no buttons, so the switch below sets exactly the buttons asked for.
  QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parent);
  const bool second = defaultButton == DefaultButton::Second;
  switch (buttons) {
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
      // Escape always gives the refusing button (No here, Cancel below), whichever button is the
      // default.
      box.setEscapeButton(QMessageBox::No);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(second ? QMessageBox::Cancel : QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      // With Ok alone no default is set, and Escape also answers Ok.
      box.setEscapeButton(QMessageBox::Ok);
      break;
  }
  const PlainPointer pointer;
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
  }
  // Closed some other way: the refusing answer.
  return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
}

std::optional<QString> QtPrompts::input(QWidget* parent, const QString& prompt, const QString& title,
                                        const QString& initial) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(initial);
  // Its box holds one line, as every one-line box does: a text pasted with a second line keeps
  // its first, so what the box shows is what is answered.
  QObject::connect(&dialog, &QInputDialog::textValueChanged, &dialog, [&dialog](const QString& text) {
    const QString kept = values::OneLineText(text);
    // Text is written back only when OneLineText changed it, so a paste without a line break never
    // sets the value again.
    if (kept != text) dialog.setTextValue(kept);
  });
  const PlainPointer pointer;
  // A cancelled dialog gives nullopt, which stays distinct from an accepted empty text.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString QtPrompts::openFile(QWidget* parent, const FileRequest& request) { return runFileDialog(parent, request, false); }

QString QtPrompts::saveFile(QWidget* parent, const FileRequest& request) { return runFileDialog(parent, request, true); }

// The Icon is not passed on: the balloon gets only the text and the title.
void QtPrompts::balloon(QWidget* anchor, const QPoint& at, const QString& text, const QString& title, Icon) {
  BalloonTip::instance().showAt(anchor, at, text, title);
}

}  // namespace sk::prompts
