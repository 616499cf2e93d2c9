/*
 * Sets the bounds, settings and records of a barcode label run and shows its print preview.
 * PrintLabelRun checks the run first, so a refused count stops it before the template is loaded.
 * It then reads the label settings and binds a fill that writes the blank records followed by each
 * row's copies. The shared report engine calls that fill while it builds the preview.
 */
#include "stock/BarcodeLabels.h"

#include "frame/App.h"
#include "frame/ShopName.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/ReportObject.h"

#include <algorithm>
#include <cmath>

namespace sk::stock {

namespace {
const QString kSection = QStringLiteral("条码标签");
const QString kTitle = QStringLiteral("提示信息：");

// The labels a count asks for: its whole part, none for less than 1 (a run past its bounds is
// refused before it is filled).
int wholeCount(double count) { return count >= 1 ? int(std::min(std::trunc(count), 1e9)) : 0; }
}  // namespace

// 0 copies is allowed: the row stays and prints none.
values::NumberRule LabelCopiesRule() { return values::WholeNumberRule(0, kMaxLabelCopies); }

values::NumberRule BlankLabelsRule() { return values::WholeNumberRule(0, kMaxBlankLabels); }

LabelSettings ReadLabelSettings() {
  LabelSettings s;
  // The shop's own name, unless the shop set another one for its labels.
  s.LabelShopName = app().Settings.read(kSection, QStringLiteral("店名")).trimmed();
  if (s.LabelShopName.isEmpty()) s.LabelShopName = ReadShopName().trimmed();
  const QString address = app().Settings.read(kSection, QStringLiteral("地址")).trimmed();
  // An empty 地址 leaves the address line empty, so the label prints nothing for it.
  if (!address.isEmpty()) s.LabelAddressLine = QStringLiteral("地址:") + address;
  return s;
}

QString CheckLabelRun(const LabelRun& run) {
  // Only the whole part is compared: 100.9 blanks passes as 100, while 101 is refused.
  if (std::trunc(run.blanks) > kMaxBlankLabels)
    return QStringLiteral("加入空数据最多%1个，请改小后再打印。").arg(kMaxBlankLabels);
  // Only the first row over the bound is named, counted from 1.
  for (int i = 0; i < run.goods.size(); ++i)
    if (std::trunc(run.goods[i].copies) > kMaxLabelCopies)
      return QStringLiteral("第%1行（%2）要打印%3张，每行最多%4张，请改小后再打印。")
          .arg(i + 1)
          .arg(run.goods[i].barcode)
          .arg(QString::number(std::trunc(run.goods[i].copies), 'f', 0))
          .arg(kMaxLabelCopies);
  return {};
}

void FillLabelRecords(report::ReportData& data, const LabelRun& run, const LabelSettings& settings) {
  for (int i = 0, n = wholeCount(run.blanks); i < n; ++i) {
    // A blank record is appended and posted with no fields set.
    data.append();
    data.post();
  }
  for (const LabelGoods& g : run.goods) {
    for (int i = 0, n = wholeCount(g.copies); i < n; ++i) {
      data.append();
      data.setField(QStringLiteral("TM"), g.barcode);
      data.setField(QStringLiteral("MC"), g.name);
      data.setField(QStringLiteral("BJ"), g.salePrice);
      data.setField(QStringLiteral("DM"), settings.LabelShopName);
      data.setField(QStringLiteral("DZ"), settings.LabelAddressLine);
      data.post();
    }
  }
}

void PrintLabelRun(QWidget* window, const LabelRun& run) {
  const QString problem = CheckLabelRun(run);
  if (!problem.isEmpty()) {
    prompts::inform(window, problem, kTitle, prompts::Icon::Exclamation);
    return;
  }
  report::ReportObject& engine = app().ReportObject;
  engine.loadTemplate(LabelTemplate);  // a template that fails to load fails the preview with its reason
  const LabelSettings settings = ReadLabelSettings();
  // The lambda holds its own copies of run and settings, so the fill does not depend on the
  // caller's objects.
  engine.bindFill(window, [run, settings](report::ReportData& data) { FillLabelRecords(data, run, settings); });
  const report::ReportResult result = engine.preview(window);
  if (result.failed()) prompts::inform(window, result.error, kTitle, prompts::Icon::Exclamation);
}

}  // namespace sk::stock
