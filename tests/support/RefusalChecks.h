#pragma once
// What the refusal tests of typed values look at: the database file with its journal, byte for
// byte, whether a text shown to staff carries the database's own words, and a value refused at
// its field; and a text pasted into a box, as staff bring it from elsewhere.
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <initializer_list>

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

// A box of window, the characters its column holds and the field its refusal names.
struct BoxLength {
  const char* box;
  int length;
  const char* field;
};

// Each box, emptied, takes nothing of 10,000 characters pasted and says how many it holds; then
// it takes as many as it holds, the last of them outside the basic plane (two UTF-16 units).
inline void FillToTheirLength(prompts::ScriptedPrompts& scripted, QWidget* window, std::initializer_list<BoxLength> boxes) {
  for (const BoxLength& b : boxes) {
    SCOPED_TRACE(b.box);
    auto* box = window->findChild<QLineEdit*>(QString::fromUtf8(b.box));
    ASSERT_NE(box, nullptr);
    scripted.records.clear();
    box->clear();
    PasteInto(box, QString(10000, QChar(0x5E03)));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(scripted.balloonTexts(), QStringList{QString::fromUtf8(b.field) + QString("最多%1个字").arg(b.length)});
    const QString full = QString(b.length - 1, QChar(0x5E03)) + QStringLiteral("\U00020000");
    PasteInto(box, full);
    EXPECT_EQ(box->text(), full);
  }
  scripted.records.clear();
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
