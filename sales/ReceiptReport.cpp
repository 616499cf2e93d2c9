#include "sales/ReceiptReport.h"

#include "frame/App.h"
#include "platform/report/ReportObject.h"
#include "platform/prompts/Prompts.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLineEditor.h"

#include <QPointer>

namespace sk::sales {

ReceiptReport FillReceiptReport(const SalesTicketWindow& w) {
  ReceiptReport r;
  r.boxes = {{QStringLiteral("MemoBox2"), w.ticketNumberText()},
             {QStringLiteral("MemoBox4"), w.customerText() + QLatin1Char(' ') + w.levelText()},
             {QStringLiteral("MemoBox5"), w.timeText()},
             {QStringLiteral("MemoBox10"), w.salespersonText()},
             {QStringLiteral("MemoBox11"), hasApp() ? app().CurrentOperatorName : QString()}};
  for (int row = 0; row < w.lineCount(); ++row)
    r.lines.append({{QStringLiteral("TM"), w.cell(row, ColBarcode)},
                    {QStringLiteral("MC"), w.cell(row, ColName)},
                    {QStringLiteral("DJ"), w.cell(row, ColPrice)},
                    {QStringLiteral("ZK"), w.cell(row, ColDiscount)},
                    {QStringLiteral("SL"), w.cell(row, ColQuantity)},
                    {QStringLiteral("JE"), w.cell(row, ColAmount)}});
  return r;
}

void PrintReceipt(SalesTicketWindow& window, ReceiptPrint how, bool afterSave) {
  report::ReportObject& engine = app().ReportObject;
  engine.loadTemplate(ReceiptTemplate);  // a failed load fails the print with its reason
  QPointer<SalesTicketWindow> shown(&window);
  engine.bindFill(&window, [shown](report::ReportData& data) {
    if (!shown) return;
    const ReceiptReport receipt = FillReceiptReport(*shown);
    for (const auto& [name, text] : receipt.boxes) data.setBoxText(name, text);
    for (const ReceiptReport::Fields& line : receipt.lines) {
      data.append();
      for (const auto& [name, text] : line) data.setField(name, text);
      data.post();
    }
  });
  const report::ReportResult result =
      engine.print(how == ReceiptPrint::Direct ? report::PrintMode::Direct : report::PrintMode::AskFirst, &window);
  if (!result.failed()) return;
  QString text = result.error;
  if (afterSave) text += QStringLiteral("\n销售单已经保存，只是小票没有打印。");
  prompts::inform(&window, text, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
}

}  // namespace sk::sales
