#pragma once
// What the refusal tests of typed values look at: the database file with its journal, byte for
// byte, whether a text shown to staff carries the database's own words, and a value refused at
// its field; and a text pasted into a box, as staff bring it from elsewhere.
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace sk::test {

// data.mdb and its write-ahead journal as they lie on the disk.
inline QByteArray DatabaseFileBytes(const QString& path) {
  return files::readFile(path).value_or(QByteArray()) + "\n-wal\n" +
         files::readFile(path + QStringLiteral("-wal")).value_or(QByteArray());
}

// True when text holds a phrase of the database engine's messages.
inline bool HasEngineText(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("constraint|cannot store|syntax error|no such|incomplete input|unrecognized token|"
                     "datatype mismatch|disk I/O|database or disk|readonly|not authorized|\\bnear \""),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(text).hasMatch();
}

inline bool AnyHasEngineText(const QStringList& texts) {
  for (const QString& t : texts)
    if (HasEngineText(t)) return true;
  return false;
}

// text pasted with Ctrl+V over what box holds.
inline void PasteInto(QWidget* box, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  box->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A save refused at field with message, said in a balloon there and nowhere else, the focus in
// the field for the correction, the window still open and the database untouched since before.
// Call under ASSERT_NO_FATAL_FAILURE so a missing balloon stops the test.
inline void ExpectRefusedAtField(const prompts::ScriptedPrompts& scripted, const QWidget* window, QWidget* field,
                                 const QString& message, const QString& databasePath, const QByteArray& before) {
  ASSERT_FALSE(scripted.balloonTexts().isEmpty());
  EXPECT_EQ(scripted.balloonTexts().last(), message);
  EXPECT_EQ(scripted.records.back().anchor, field);
  EXPECT_EQ(window->focusWidget(), field);
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_FALSE(AnyHasEngineText(scripted.balloonTexts()));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(DatabaseFileBytes(databasePath), before);
}

}  // namespace sk::test
