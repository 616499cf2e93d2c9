/*
 * The preview window of a list printout: it takes a fitted table and its page layout, shows them
 * in a PrintPageView under a toolbar built from Qt's own preview words and pictures, and prints
 * them. The table is held as a shared read-only value, so the page view and a PDF write beside the
 * window thread read the same one. The page box and zoom box follow the view through its
 * currentPageChanged and zoomChanged signals and steer it when edited. Printing writes a PDF
 * beside the window thread when the printer outputs PDF to a named file, else paints on the
 * printer in the window thread; after either the dialog is accepted.
 */
#include "lists/ListPrintPreviewDialog.h"

#include "lists/PrintPageView.h"
#include "lists/PrintPainter.h"
#include "platform/files/ProgramDir.h"
#include "platform/prompts/PrintDialog.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace sk::lists {

namespace {

// Where a PDF printout goes when no printer is installed: the Documents folder when it exists,
// else the program's folder.
QString pdfFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !docs.isEmpty() && QDir(docs).exists() ? docs : files::programDir();
}

// Qt's own words and pictures of its print preview, in Chinese where Qt has them.
QString qtText(const char* text) { return QCoreApplication::translate("QPrintPreviewDialog", text); }
// Qt keeps each preview picture at 24 and 32 pixels; both go into one icon, so "go-first" loads
// go-first-24.png and go-first-32.png.
QIcon qtIcon(const char* name) {
  const QString base = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png");
  QIcon icon;
  for (const int size : {24, 32}) icon.addFile(base.arg(QString::fromLatin1(name)).arg(size), QSize(size, size));
  return icon;
}

}  // namespace

ListPrintPreviewDialog::ListPrintPreviewDialog(PrintTable fitted, PrintLayout layout, const PrintPageSetup& setup,
                                               const QString& title)
    : QDialog(nullptr, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      table_(std::make_shared<const PrintTable>(std::move(fitted))),
      setup_(setup),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("打印预览"));
  setWindowTitle(QStringLiteral("打印预览"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    // Nothing to print on: 打印 writes a PDF file.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    const QString name = title.trimmed().isEmpty() ? QStringLiteral("打印") : title.trimmed();
    printer_->setOutputFileName(QDir(pdfFolder()).filePath(name + QStringLiteral(".pdf")));
  }
  printer_->setDocName(title);
  preparePrinter(printer_.get(), setup_);

  // The view shares table_ with print(), which reads it again when the page is printed or written.
  view_ = new PrintPageView(table_, std::make_shared<const PrintLayout>(std::move(layout)), setup_, this);

  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("工具栏"));
  bar->setIconSize(QSize(24, 24));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The tooltip carries the text so that a button shown as its icon alone still names itself; only
  // 打印 passes textBeside and keeps its words.
  auto button = [&](const char* text, const char* icon, auto slot, bool textBeside = false) {
    QAction* a = bar->addAction(qtIcon(icon), qtText(text));
    a->setToolTip(a->text());
    connect(a, &QAction::triggered, this, slot);
    if (!textBeside)
      if (QWidget* w = bar->widgetForAction(a))
        if (auto* b = qobject_cast<QToolButton*>(w)) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return a;
  };
  button("First page", "go-first", [this] { view_->showPage(0); });
  button("Previous page", "go-previous", [this] { view_->showPage(view_->currentPage() - 1); });
  pageBox_ = new QLineEdit(bar);
  pageBox_->setObjectName(QStringLiteral("页号"));
  // The range is at least 1 so that a table of no pages still gives the validator a valid range;
  // the width fits the digits of the page count plus 24 pixels, e.g. "120" for 120 pages.
  pageBox_->setValidator(new QIntValidator(1, std::max(1, pageCount()), pageBox_));
  pageBox_->setAlignment(Qt::AlignRight);
  pageBox_->setFixedWidth(pageBox_->fontMetrics().horizontalAdvance(QString::number(pageCount())) + 24);
  bar->addWidget(pageBox_);
  pageCountLabel_ = new QLabel(QStringLiteral(" / %1 ").arg(pageCount()), bar);
  pageCountLabel_->setObjectName(QStringLiteral("页数"));
  bar->addWidget(pageCountLabel_);
  button("Next page", "go-next", [this] { view_->showPage(view_->currentPage() + 1); });
  button("Last page", "go-last", [this] { view_->showPage(pageCount() - 1); });
  bar->addSeparator();
  button("Fit width", "zoom-fit-width", [this] { view_->fitWidth(); });
  button("Fit page", "zoom-fit-page", [this] { view_->fitPage(); });
  zoomBox_ = new QComboBox(bar);
  zoomBox_->setObjectName(QStringLiteral("缩放"));
  zoomBox_->setEditable(true);
  zoomBox_->setInsertPolicy(QComboBox::NoInsert);
  for (const int percent : {12, 25, 50, 75, 100, 125, 150, 200, 400})
    zoomBox_->addItem(QStringLiteral("%1%").arg(percent));
  zoomBox_->setMinimumContentsLength(5);
  bar->addWidget(zoomBox_);
  button("Zoom in", "zoom-in", [this] { view_->setZoom(view_->zoom() * 1.25); });
  button("Zoom out", "zoom-out", [this] { view_->setZoom(view_->zoom() / 1.25); });
  bar->addSeparator();
  print_ = button("Print", "printer", [this] { print(); }, true);
  QAction* close = bar->addAction(QStringLiteral("关闭"));
  close->setObjectName(QStringLiteral("关闭"));
  connect(close, &QAction::triggered, this, &QDialog::reject);

  // The box counts from 1 and the view from 0: typing 3 shows page index 2.
  connect(pageBox_, &QLineEdit::editingFinished, this, [this] {
    bool ok = false;
    const int n = pageBox_->text().toInt(&ok);
    if (ok) view_->showPage(n - 1);
  });
  connect(view_, &PrintPageView::currentPageChanged, this,
          [this](int page) { pageBox_->setText(QString::number(page + 1)); });
  connect(view_, &PrintPageView::zoomChanged, this, &ListPrintPreviewDialog::showZoom);
  connect(zoomBox_, &QComboBox::textActivated, this, &ListPrintPreviewDialog::zoomChosen);
  // A zoom is taken both when picked from the list and when typed and finished.
  connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, &ListPrintPreviewDialog::zoomChosen);
  // Set after the connections, so the boxes start showing the view's first page and its starting
  // zoom.
  pageBox_->setText(QStringLiteral("1"));
  showZoom(view_->zoom());

  auto* layoutBox = new QVBoxLayout(this);
  layoutBox->setContentsMargins(0, 0, 0, 0);
  layoutBox->setSpacing(0);
  layoutBox->addWidget(bar);
  layoutBox->addWidget(view_, 1);
  resize(900, 700);
}

ListPrintPreviewDialog::~ListPrintPreviewDialog() = default;

int ListPrintPreviewDialog::pageCount() const { return view_ ? view_->pageCount() : 0; }

void ListPrintPreviewDialog::showZoom(double zoom) {
  // The zoom factor as a rounded percent: 1.25 shows "125%".
  zoomBox_->setEditText(QStringLiteral("%1%").arg(std::lround(zoom * 100)));
}

// A trailing % is dropped and only a positive number is applied ("150%" gives 1.5); for text such
// as "abc" or "0" the zoom stays and showZoom writes the current zoom back, so the box never keeps
// what was refused.
void ListPrintPreviewDialog::zoomChosen() {
  QString text = zoomBox_->currentText().trimmed();
  if (text.endsWith(QLatin1Char('%'))) text.chop(1);
  bool ok = false;
  const double percent = text.toDouble(&ok);
  if (ok && percent > 0) view_->setZoom(percent / 100);
  showZoom(view_->zoom());
}

void ListPrintPreviewDialog::print() {
  prompts::PrintDialog dialog(printer_.get(), this);
  // Cancelling the print dialog leaves the preview open.
  if (dialog.exec() != QDialog::Accepted) return;
  if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
    // Every page into the file beside the window thread; the file takes its name when whole.
    const std::shared_ptr<const PrintTable> table = table_;
    const PrintPageSetup setup = setup_;
    const QPageLayout paper = printer_->pageLayout();
    const QString path = printer_->outputFileName(), title = printer_->docName();
    auto written = std::make_shared<bool>(false);
    ui::Busy::start(
        this, [table, setup, paper, path, title, written] { *written = WriteFittedTablePdf(*table, setup, paper, path, title); },
        [this, written, path] {
          // On a failed write the preview stays open, with the file's path in native separators,
          // so the operator can print again.
          if (!*written) {
            prompts::inform(this, QStringLiteral("打印失败：无法写入文件“%1”。").arg(QDir::toNativeSeparators(path)),
                            QStringLiteral("提示"), prompts::Icon::Exclamation);
            return;
          }
          accept();
        });
    return;
  }
  {
    // A printer is painted on where it was made: the window thread.
    const ui::Busy painting(this);
    PaintFittedTable(*table_, setup_, printer_.get());
  }
  accept();
}

}  // namespace sk::lists
