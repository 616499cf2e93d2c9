#pragma once
// "打印预览设置": the options of a list printout (columns, title, header, paper, lines, page
// numbers, totals or statistics, computed columns, colours), checked, remembered when asked
// and handed to the preview.
#include "lists/ListPrintJob.h"
#include "lists/TitleFontDialog.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

class ColourButton;

class PrintSettingsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PrintSettingsWindow(ui::ReportList* list);
  ~PrintSettingsWindow() override;

  // The open settings window, if any.
  static PrintSettingsWindow* current();
  ui::ReportList* sourceList() const;

  // Reads the list's columns and the saved settings into the form.
  void LoadPrintSettings();
  // The click on 打印预览: the checks, the saved settings, then the preview, built beside the
  // window thread while this window is hidden. The window goes once the preview opens, and shows
  // again (page 0 in front) when the operator declines a scaled one.
  void StartListPrintPreview();
  // The checks and the saved settings of a click on 打印预览, and the job they give; nothing
  // when a check refused (its message shown, its page in front).
  std::optional<ListPrintJob> CollectPrintJob();

  void RefreshStatisticsColumnList();
  void ApplyStatisticsSelectAll();
  void ApplyPrintColumnsSelectAll();

  // Computed columns, for the formula windows.
  QStringList tickedPrintColumnTitles() const;
  bool PrintColumnNameExists(const QString& name) const;
  const QList<CustomColumn>& FormulaColumns() const { return formulas_; }
  int selectedComputedColumn() const;  // -1 when none
  void addComputedColumn(const CustomColumn& column);
  void changeSelectedComputedColumn(const CustomColumn& column);
  // The commands of 添加 and the popup menu 右键菜单 (修改, 删除).
  void addComputedColumnCommand();
  void editComputedColumnCommand();
  void deleteComputedColumnCommand();

  TitleFontChoice titleFont() const { return titleFont_; }
  void setTitleFont(const TitleFontChoice& f) { titleFont_ = f; }

  // The four texts of the caller.
  void setCallerTexts(const QString& title, const QString& header, const QString& footer, const QString& remark);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildBasicPage();
  QWidget* buildColumnsPage();
  QWidget* buildTotalsPage();
  void colourBoxClicked(QCheckBox* box);
  void setRowPickersEnabled(bool on);
  void setColumnPickersEnabled(bool on);
  void totalsModeChanged();
  void refuse(const QString& text, const QString& title, bool stop, int page, QWidget* focus);
  void chooseTitleFont();

  QPointer<ui::ReportList> list_;
  QList<CustomColumn> formulas_;
  TitleFontChoice titleFont_;

  QTabWidget* tabs_;
  QCheckBox* save_;
  // 基本设置
  QLineEdit* title_;
  QLineEdit* header_;
  QPlainTextEdit* remark_;
  QLineEdit* footer_;
  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QButtonGroup* lineStyles_;
  QComboBox* pageNumbers_;
  QLineEdit* rowsPerPage_;
  QLineEdit* fontSize_;
  QCheckBox* centre_;
  // 行列设置
  QCheckBox* allPrintColumns_;
  QListWidget* printColumns_;
  QCheckBox* rowNumbers_;
  QLineEdit* computedDecimals_;
  QCheckBox* computedThousands_;
  QTreeWidget* computedList_;
  QMenu* popup_;
  // 统计/颜色
  QRadioButton* noTotals_;
  QRadioButton* countTotals_;
  QRadioButton* statistics_;
  QListWidget* statisticsColumns_;
  QCheckBox* allStatistics_;
  QLineEdit* statisticsDecimals_;
  QCheckBox* statisticsThousands_;
  QCheckBox* defaultColour_;
  QCheckBox* ownColours_;
  QCheckBox* customRows_;
  QCheckBox* customColumns_;
  ColourButton* rowTitleColour_;
  ColourButton* oddRowColour_;
  ColourButton* evenRowColour_;
  ColourButton* columnTitleColour_;
  ColourButton* oddColumnColour_;
  ColourButton* evenColumnColour_;
};

// The print command of a list window: opens "打印预览设置" for list with the caller's title,
// header, footer and remark (an open one makes way for it) and returns it.
PrintSettingsWindow* OpenListPrintWindow(ui::ReportList* list, const QString& title = {}, const QString& header = {},
                                         const QString& footer = {}, const QString& remark = {});

}  // namespace sk::lists
