/*
 * Reads and writes the list-print options as one flat set of named values in a QSettings store,
 * and supplies the number rules the print form checks typed values against. Every read or write
 * opens a fresh store through openPrintSettingsStore. That store is the ini file set by
 * setPrintSettingsFile when one is set, and the user's native store otherwise. Flags are kept as
 * one of two fixed texts rather than as booleans, so reading them back is an exact text
 * comparison.
 */
#include "lists/PrintSettings.h"

#include <QSettings>

namespace sk::lists {

namespace {

// A function-local static, so the path exists before its first use from any caller; while it is
// empty, the user's native store is used.
QString& overridePath() {
  static QString path;
  return path;
}

// Flags are stored as these two texts; anything else, including a missing key, reads back as off.
const QString True = QStringLiteral("真");
const QString False = QStringLiteral("假");

QString flag(bool on) { return on ? True : False; }

}  // namespace

values::NumberRule BodyFontSizeRule() { return values::WholeNumberRule(kMinBodyFontSize, kMaxBodyFontSize); }

values::NumberRule TitleFontSizeRule() { return values::WholeNumberRule(kMinTitlePoints, kMaxTitlePoints); }

values::NumberRule RowsPerPageRule() { return values::WholeNumberRule(0, kMaxRowsPerPage); }

values::NumberRule PrintDecimalsRule() { return values::WholeNumberRule(-3, 3); }

// Whitespace-only counts as empty and gives an empty string, not the input. For example "45"
// passes the 20 to 60 rule and comes back unchanged, while "70" or "abc" fails it and gives "30".
QString StoredBodyFontSize(const QString& stored) {
  if (stored.trimmed().isEmpty()) return {};
  if (values::CheckNumber({}, stored, BodyFontSizeRule()).ok) return stored;
  return QString::number(kDefaultBodyFontSize);
}

void setPrintSettingsFile(const QString& path) { overridePath() = path; }

std::unique_ptr<QSettings> openPrintSettingsStore() {
  // An ini file here keeps the values out of the user's registry key or per-user file.
  if (!overridePath().isEmpty()) return std::make_unique<QSettings>(overridePath(), QSettings::IniFormat);
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\software\\打印设置"), QSettings::NativeFormat);
#else
  // Elsewhere the organisation and application names place the per-user native settings file.
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("software"),
                                     QStringLiteral("打印设置"));
#endif
}

PrintSettings ReadPrintSettings() {
  const auto store = openPrintSettingsStore();
  auto text = [&](const char* key) { return store->value(QString::fromUtf8(key)).toString(); };
  auto number = [&](const char* key) { return store->value(QString::fromUtf8(key)).toInt(); };
  // Only an exact match of the stored text with True counts as ticked.
  auto isTrue = [&](const char* key) { return text(key) == True; };
  PrintSettings s;
  s.id = number("ID");
  s.title = text("标题");
  s.header = text("页眉");
  s.footer = text("页脚");
  s.remark = text("备注");
  s.pageNumberPosition = number("页号位置");
  s.paper = number("纸张");
  s.fontSize = text("字体大小");
  s.rowsPerPage = text("每页行数");
  s.rowNumbers = isTrue("增加序号");
  s.centre = isTrue("居中打印");
  s.orientation = number("纸张方向");
  s.defaultColour = isTrue("默认色");
  s.ownColours = isTrue("自配色");
  s.customRows = isTrue("自定义行");
  s.customColumns = isTrue("自定义列");
  s.rowTitleColour = number("行标");
  s.oddRowColour = number("奇行");
  s.evenRowColour = number("偶行");
  s.columnTitleColour = number("列标");
  s.oddColumnColour = number("奇列");
  s.evenColumnColour = number("偶列");
  return s;
}

void WritePrintSettings(const PrintSettings& s) {
  const auto store = openPrintSettingsStore();
  auto put = [&](const char* key, const QVariant& v) { store->setValue(QString::fromUtf8(key), v); };
  // ID 0 is written alone, so the values from an earlier save stay in the store but a reader that
  // checks id ignores them.
  if (s.id != 1) {
    put("ID", 0);
    return;
  }
  put("ID", 1);
  put("标题", s.title);
  put("页眉", s.header);
  put("页脚", s.footer);
  put("备注", s.remark);
  put("页号位置", s.pageNumberPosition);
  put("纸张", s.paper);
  put("字体大小", s.fontSize);
  put("每页行数", s.rowsPerPage);
  put("增加序号", flag(s.rowNumbers));
  put("居中打印", flag(s.centre));
  put("纸张方向", s.orientation);
  put("默认色", flag(s.defaultColour));
  put("自配色", flag(s.ownColours));
  put("自定义行", flag(s.customRows));
  put("自定义列", flag(s.customColumns));
  put("行标", s.rowTitleColour);
  put("奇行", s.oddRowColour);
  put("偶行", s.evenRowColour);
  put("列标", s.columnTitleColour);
  put("奇列", s.oddColumnColour);
  put("偶列", s.evenColumnColour);
}

}  // namespace sk::lists
