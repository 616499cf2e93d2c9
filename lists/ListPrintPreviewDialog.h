#pragma once
// "打印预览": the pages of a list printout, drawn as they come into view; 打印 asks with the print
// dialog and prints every page, 关闭 closes. Not modal, without owner; it holds its table and
// goes when it is closed. Where no printer is installed, printing writes a PDF file.
#include "lists/PrintPaging.h"
#include "lists/PrintTable.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;

namespace sk::lists {

class PrintPageView;

class ListPrintPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // fitted: the table with its rows fitted to their texts (fitRowsToText); layout: its pages on
  // the set-up's paper.
  ListPrintPreviewDialog(PrintTable fitted, PrintLayout layout, const PrintPageSetup& setup, const QString& title);
  ~ListPrintPreviewDialog() override;

  const PrintTable& table() const { return *table_; }
  const PrintPageSetup& setup() const { return setup_; }
  int pageCount() const;
  QPrinter* printer() const { return printer_.get(); }
  PrintPageView* pages() const { return view_; }
  QAction* printAction() const { return print_; }

  // 打印: the print dialog, then every page on the printer it chose, and the preview closes. A
  // PDF file is written beside the window thread: the preview is busy meanwhile, and closing it
  // stops the writing and leaves nothing under the file's name.
  void print();

 private:
  void showZoom(double zoom);
  void zoomChosen();

  std::shared_ptr<const PrintTable> table_;
  PrintPageSetup setup_;
  std::unique_ptr<QPrinter> printer_;
  PrintPageView* view_;
  QAction* print_;
  QLineEdit* pageBox_;
  QLabel* pageCountLabel_;
  QComboBox* zoomBox_;
};

}  // namespace sk::lists
