/*
 * Sets the default locale to zh_CN, then loads Qt's qtbase Chinese catalogue from the folder Qt
 * reports and installs it on the application.
 */
#include "platform/prompts/ChineseTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace sk::prompts {

QString qtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallChineseTranslation() {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  // The locale is set first, so it holds even when there is no application or the catalogue fails
  // to load.
  QLocale::setDefault(chinese);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // One catalogue for the life of the application, however often this runs.
  static QPointer<QTranslator> translator;
  // A later call after a successful install loads nothing again; QPointer empties itself if the
  // translator is deleted, and the next call then loads anew.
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

}  // namespace sk::prompts
