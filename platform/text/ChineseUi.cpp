/*
 * Switches the locale, Qt's own texts and the application font to simplified Chinese.
 */
#include "platform/text/ChineseUi.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace sk::text {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallChineseTranslation() {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  // The default locale is set even when no application exists yet, so number and date formats
  // follow it either way.
  QLocale::setDefault(chinese);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // One catalogue for the life of the application, however often this runs.
  static QPointer<QTranslator> translator;
  if (translator) return true;
  auto* t = new QTranslator(app);
  if (!t->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsFolder())) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  translator = t;
  return true;
}

void UseChineseFont() {
  const QString face = QStringLiteral("Noto Sans CJK SC");
  if (!QFontDatabase::families().contains(face)) return;
  QFont font(face);
  font.setPointSizeF(QApplication::font().pointSizeF());
  QApplication::setFont(font);
}

}  // namespace sk::text
