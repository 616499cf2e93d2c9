#include "sales/ReceiptReport.h"

#include "frame/App.h"
#include "platform/prompts/Prompts.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLineEditor.h"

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

namespace {
std::function<void(const ReceiptReport&, ReceiptPrint)>& testPrinter() {
  static std::function<void(const ReceiptReport&, ReceiptPrint)> printer;
  return printer;
}
}  // namespace

void setReceiptPrinter(std::function<void(const ReceiptReport&, ReceiptPrint)> printer) {
  testPrinter() = std::move(printer);
}

void PrintReceipt(SalesTicketWindow& window, ReceiptPrint how) {
  const ReceiptReport receipt = FillReceiptReport(window);
  if (testPrinter()) {
    testPrinter()(receipt, how);
    return;
  }
  (void)receipt;
  (void)how;
  prompts::inform(&window, QStringLiteral("小票打印组件尚未安装，本单未打印。"), QStringLiteral("提示信息："),
                  prompts::Icon::Exclamation);
}

}  // namespace sk::sales
