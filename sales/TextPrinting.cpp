#include "sales/TextPrinting.h"

#include "platform/files/FileName.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace sk::sales {

namespace {

bool g_pdfForTests = false;

void paintText(const QString& text, QPagedPaintDevice& device) {
  QTextDocument doc;
  QFont font = QApplication::font();
  font.setPointSize(11);
  doc.setDefaultFont(font);
  doc.setPlainText(text);
  doc.print(&device);
}

}  // namespace

void setPrintToPdfForTests(bool on) { g_pdfForTests = on; }

bool PrintPlainText(const QString& text, const QString& documentName, QWidget* parent) {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!g_pdfForTests && !printer.isNull()) {
    QPrinter p(printer, QPrinter::HighResolution);
    p.setDocName(documentName);
    paintText(text, p);
    return true;
  }
  prompts::FileRequest request;
  request.title = QStringLiteral("打印到PDF文件");
  request.filter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
  request.defaultExtension = QStringLiteral("pdf");
  request.fileName = documentName + QStringLiteral(".pdf");
  const QString path = prompts::prompts().saveFile(parent, request);
  if (path.isEmpty()) return false;
  if (const QString refusal = files::FileNameRefusal(path); !refusal.isEmpty()) {
    prompts::inform(parent, refusal, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
    return false;
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(documentName);
    writer.setCreator(QStringLiteral("storekeeper"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    paintText(text, writer);
  }
  if (!files::replaceFile(path, buffer.data())) {
    prompts::inform(parent,
                    QStringLiteral("无法写入文件“%1”，请检查文件夹是否存在、是否可写、磁盘是否已满。")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("提示信息："), prompts::Icon::Exclamation);
    return false;
  }
  return true;
}

}  // namespace sk::sales
