#pragma once
// The saved options of list printing: the values under software\打印设置 of the current user
// (the registry on Windows, a per-user settings file elsewhere).
#include "platform/text/TypedValues.h"

#include <QString>
#include <memory>

class QSettings;

namespace sk::lists {

struct PrintSettings {
  int id = 0;  // 1: saved; otherwise nothing but this value is read back
  QString title, header, footer, remark;
  int pageNumberPosition = 0;
  int paper = 0;
  QString fontSize;
  QString rowsPerPage;
  bool rowNumbers = false;
  bool centre = false;
  int orientation = 0;
  bool defaultColour = false, ownColours = false, customRows = false, customColumns = false;
  // Windows colour values.
  int rowTitleColour = 0, oddRowColour = 0, evenRowColour = 0;
  int columnTitleColour = 0, oddColumnColour = 0, evenColumnColour = 0;
};

// The font sizes a page prints. On the smallest paper (三十二开 across, 610 between its top
// and bottom margins) the title row (3 × the title size), the header row (50), the column titles
// (1.7 × the body size) and one row (1.5 ×) still fit with both sizes at their largest; below
// 2 mm a printout is not legible.
inline constexpr int kDefaultBodyFontSize = 30;  // table unit: tenths of a millimetre
inline constexpr int kMinBodyFontSize = 20;
inline constexpr int kMaxBodyFontSize = 60;
inline constexpr int kMinTitlePoints = 6;  // the title font dialog's points (× 3.3 in the table)
inline constexpr int kMaxTitlePoints = 36;
values::NumberRule BodyFontSizeRule();
values::NumberRule TitleFontSizeRule();
// 每页行数 when typed: a whole count (0 pages automatically, as an empty box does).
inline constexpr int kMaxRowsPerPage = 9999;
values::NumberRule RowsPerPageRule();
// 统计行保留位数 and 新增列保留位数: places after the point, a negative count rounding to tens,
// hundreds or thousands.
values::NumberRule PrintDecimalsRule();
// The title (also the PDF file's name: 60 characters stay within a file name's 255 bytes) and
// the header's three parts.
inline constexpr int kPrintTitleLength = 60;
inline constexpr int kPrintHeaderLength = 100;
// A stored 字体大小 as the box shows it again: empty (the list's size) stays empty, and one the
// box would refuse gives the default.
QString StoredBodyFontSize(const QString& stored);

// Reads every value; a missing one reads as 0, empty or unticked.
PrintSettings ReadPrintSettings();
// With settings.id 1 writes every value; otherwise writes only ID = 0 and leaves the others.
void WritePrintSettings(const PrintSettings& settings);

// The store itself: the user's, or the file set by setPrintSettingsFile.
std::unique_ptr<QSettings> openPrintSettingsStore();
// Keeps the settings in an ini file instead (tests); an empty path goes back to the user's.
void setPrintSettingsFile(const QString& path);

}  // namespace sk::lists
