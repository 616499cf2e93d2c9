#pragma once
// Barcode labels: what the template BB/TM.grf receives (one record per label, in the order
// printed: TM barcode, MC name, BJ sale price, DM shop name, DZ address line; leading blank
// records skip labels already used on a sheet) and the run through the shared report engine.
//
// The shop name is the one the home page sets, unless 配置.ini sets another for the labels in
// section [条码标签], key 店名; the address is 地址 there (the street address; the label prints
// "地址:" before it, nothing when it is empty).
#include "platform/text/TypedValues.h"

#include <QList>
#include <QString>

class QWidget;

namespace sk::report {
class ReportData;
}

namespace sk::stock {

inline const QString LabelTemplate = QStringLiteral("BB/TM.grf");
// A run is bounded so that a slip of the keyboard cannot send thousands of sheets.
constexpr int kMaxLabelCopies = 1000;  // per goods row or document line
constexpr int kMaxBlankLabels = 100;

// The counts typed in the label window: 打印数量 of a row (0 keeps the row and prints none) and
// 加入空数据, whole numbers within the bounds above.
inline const QString LabelCopiesField = QStringLiteral("打印数量");
inline const QString BlankLabelsField = QStringLiteral("加入空数据");
values::NumberRule LabelCopiesRule();
values::NumberRule BlankLabelsRule();

struct LabelSettings {
  QString LabelShopName;
  QString LabelAddressLine;
};
LabelSettings ReadLabelSettings();

// One goods row of a run and how many labels it gets: the whole part of copies (2.7 gives 2),
// none for less than 1.
struct LabelGoods {
  QString barcode, name, salePrice;
  double copies = 0;
};

// blanks: as many blank labels first, the whole part counting as for copies.
struct LabelRun {
  double blanks = 0;
  QList<LabelGoods> goods;
};

// Empty when the run is within its bounds, else the message that says which count is too large
// (however large it is: a count is never cut down to fit).
QString CheckLabelRun(const LabelRun& run);
// The records: the blanks, then each row's copies (none for 0 or fewer).
void FillLabelRecords(report::ReportData& data, const LabelRun& run, const LabelSettings& settings);
// Checks the run, loads the template and shows the labels in the print preview, from which they
// are printed (or written to a PDF where no printer is installed). Problems are told to the user.
void PrintLabelRun(QWidget* window, const LabelRun& run);

}  // namespace sk::stock
