#pragma once
// Remembered splitter positions of the management windows. Each window keeps its values in
// 配置.ini under its caption; the restore routines read them and lay the panes out over the
// window's current size. Controls are found by their objectName; a control a window does not
// have is skipped.
#include <QString>

class QWidget;

namespace sk::files {
class IniFile;
}

namespace sk::layout {

// The stored value of key when min ≤ p ≤ extent − min, else the default (also for a
// missing key or a text that is not a whole number).
int ReadSplitterPosition(const files::IniFile& settings, const QString& section, const QString& key,
                         int defaultValue, int minimum, int extent);
// The window's outer size, which the rules compute with: the MDI frame's when it has one.
int WindowWidth(const QWidget* window);
int WindowHeight(const QWidget* window);
// The section a window's values live in: its caption, or fallback while it has none.
QString SettingsSection(const QWidget* window, const QString& fallback);

// The restore routines. settings = nullptr uses the program's 配置.ini (sk::app().Settings).
void RestoreSupplierListLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreStaffListLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreTaskListLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreDiaryLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreSalesListLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreWarehouseLayout(QWidget* window, files::IniFile* settings = nullptr);
void RestoreCustomerListLayout(QWidget* window, int correction, files::IniFile* settings = nullptr);
void RestoreGoodsListLayout(QWidget* window, int correction, files::IniFile* settings = nullptr);

// The moved handler of the customer window's vertical splitter 分隔条1.
void MoveCustomerSplitter(QWidget* window, int oldPosition, int newPosition, files::IniFile* settings = nullptr);

// The moved handlers of a four-pane window (goods, customers): the vertical splitter 分隔条1
// moves the list, the detail tabs and 分隔条2 with it and stores its left as "分隔位置1"; the
// horizontal splitter 分隔条2 trades height between the list and the detail tabs and stores
// the detail tabs' height as "分隔位置2". fallbackSection names the window while it has no
// caption.
void MoveFourPaneSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                          files::IniFile* settings = nullptr);
// The moved handler of a window with two tabs and the statistics (sales, warehouse): the
// vertical splitter 分隔条1 widens the left tab 高级选择夹1 and narrows the right tab
// 高级选择夹2 (with 超级列表框1) by the distance moved, and stores its left as "分隔位置1".
void MoveTwoTabSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                        files::IniFile* settings = nullptr);
void MoveFourPaneDetailSplitter(QWidget* window, int oldTop, int newTop, const QString& fallbackSection,
                                files::IniFile* settings = nullptr);

// The moved handler of a tree-and-list window (suppliers, staff, to-do): 分隔条1 at the new
// position, 超级列表框1 just right of it, 树型框1 wider and the list narrower by the move; the
// splitter's left is stored as "分隔位置".
void MoveTreeAndListSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                             files::IniFile* settings = nullptr);

}  // namespace sk::layout
