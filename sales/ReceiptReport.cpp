/*
 * Turns a sales ticket into the box texts and per-line fields of the receipt template, and prints
 * it through the application's shared report engine. The fill callback bound in PrintReceipt calls
 * FillReceiptReport only when the engine asks for data, so it reads the window's ticket as it
 * stands at print time.
 */
#include "sales/ReceiptReport.h"

#include "frame/App.h"
#include "platform/report/ReportObject.h"
#include "platform/prompts/Prompts.h"
#include "sales/SalesTicketWindow.h"
#include "sales/Ticket.h"

#include <QPointer>

namespace sk::sales {

ReceiptReport FillReceiptReport(const Ticket& t, const QString& operatorName) {
  ReceiptReport r;
  r.boxes = {{QStringLiteral("MemoBox2"), t.numberText()},
             // A member's level beside his name; the walk-in customer has none.
             {QStringLiteral("MemoBox4"),
              t.customerLevel().isEmpty() ? t.customer() : t.customer() + QLatin1Char(' ') + t.customerLevel()},
             {QStringLiteral("MemoBox5"), t.time()},
             {QStringLiteral("MemoBox10"), t.salesperson()},
             {QStringLiteral("MemoBox11"), operatorName}};
  for (int row = 0; row < t.lineCount(); ++row) {
    const QStringList c = LineCells(t.line(row), row);
    // The Col constants pick, from the row's cell texts, the six that the template's line fields
    // take.
    r.lines.append({{QStringLiteral("TM"), c[ColBarcode]},
                    {QStringLiteral("MC"), c[ColName]},
                    {QStringLiteral("DJ"), c[ColPrice]},
                    {QStringLiteral("ZK"), c[ColDiscount]},
                    {QStringLiteral("SL"), c[ColQuantity]},
                    {QStringLiteral("JE"), c[ColAmount]}});
  }
  return r;
}

void PrintReceipt(SalesTicketWindow& window, ReceiptPrint how, bool afterSave) {
  report::ReportObject& engine = app().ReportObject;
  engine.loadTemplate(ReceiptTemplate);  // a failed load fails the print with its reason
  // The engine may call the fill after the window is destroyed; the QPointer is then null and the
  // fill writes nothing.
  QPointer<SalesTicketWindow> shown(&window);
  engine.bindFill(&window, [shown](report::ReportData& data) {
    if (!shown) return;
    const ReceiptReport receipt = FillReceiptReport(shown->ticket(), hasApp() ? app().CurrentOperatorName : QString());
    for (const auto& [name, text] : receipt.boxes) data.setBoxText(name, text);
    for (const ReceiptReport::Fields& line : receipt.lines) {
      // One record per ticket line: append opens it and post commits it before the next line
      // starts.
      data.append();
      for (const auto& [name, text] : line) data.setField(name, text);
      data.post();
    }
  });
  const report::ReportResult result =
      engine.print(how == ReceiptPrint::Direct ? report::PrintMode::Direct : report::PrintMode::AskFirst, &window);
  if (!result.failed()) return;
  QString text = result.error;
  // Only a failure reaches the user, as a single exclamation message carrying the engine's reason.
  if (afterSave) text += QStringLiteral("\n销售单已经保存，只是小票没有打印。");
  prompts::inform(&window, text, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
}

}  // namespace sk::sales
