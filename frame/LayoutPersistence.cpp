/*
 * Lays out the panes of the management windows from splitter positions kept in an ini file, and
 * writes a position back whenever a splitter is moved. Each restore routine reads a position
 * through ReadSplitterPosition, checked against the window's outer width or height, then places
 * controls looked up by child() at fixed pixel offsets from it. The move handlers shift the same
 * controls by the distance moved and store the new value under SettingsSection's name, where the
 * next restore reads it. Widths derived from a resized control are always read after that control
 * has been resized.
 */
#include "frame/LayoutPersistence.h"

#include "frame/App.h"
#include "platform/files/IniFile.h"
#include "ui/ReportList.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace sk::layout {

namespace {

// Key of the tree-and-list and diary windows' single splitter.
const QString kPos = QStringLiteral("分隔位置");
// Left of the vertical splitter in the two-tab and four-pane windows.
const QString kPos1 = QStringLiteral("分隔位置1");
// Height of the four-pane windows' detail tabs, not a top coordinate.
const QString kPos2 = QStringLiteral("分隔位置2");

// Every read and write goes through here, so a null pointer always means the application's
// settings object.
files::IniFile& settingsOf(files::IniFile* settings) { return settings ? *settings : app().Settings; }

// The window's own control of that name; windows it owns (editors, pickers) have their own
// controls of the same names and are not searched.
QWidget* child(QWidget* window, const char* name) {
  const QString wanted = QString::fromUtf8(name);
  // Breadth-first, one level at a time: the shallowest control of the name wins. A child that is a
  // window is neither matched nor descended into, because it never enters next.
  QList<QWidget*> level{window};
  while (!level.isEmpty()) {
    QList<QWidget*> next;
    for (QWidget* w : level) {
      for (QObject* o : w->children()) {
        // Layouts, timers and other non-widget children are skipped.
        if (!o->isWidgetType()) continue;
        auto* c = static_cast<QWidget*>(o);
        if (c->isWindow()) continue;
        if (c->objectName() == wanted) return c;
        next.append(c);
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

// Each setter changes one coordinate, keeps the other and does nothing for a null control.
void setLeft(QWidget* w, int left) {
  if (w) w->move(left, w->y());
}
void setTop(QWidget* w, int top) {
  if (w) w->move(w->x(), top);
}
void setWidth(QWidget* w, int width) {
  if (w) w->resize(width, w->height());
}
void setHeight(QWidget* w, int height) {
  if (w) w->resize(w->width(), height);
}
// A missing control counts as width 0 in the sums that follow.
int widthOf(const QWidget* w) { return w ? w->width() : 0; }

// Tree and list: splitter, tree on the left, list on the right.
void restoreTreeAndList(QWidget* window, files::IniFile* settings, const QString& caption, int def) {
  if (!window) return;
  const int W = WindowWidth(window);
  // Default def and minimum 40. With W = 800, a stored 140 gives the tree width 140 and the list
  // left 143, width 800 − 140 − 13 = 647; a stored 30 or 780 lies outside 40…760 and gives def.
  const int p = ReadSplitterPosition(settingsOf(settings), SettingsSection(window, caption), kPos, def, 40, W);
  setLeft(child(window, "分隔条1"), p);
  setWidth(child(window, "树型框1"), p);
  QWidget* list = child(window, "超级列表框1");
  setWidth(list, W - p - 13);
  setLeft(list, p + 3);
}

void restoreTwoTabs(QWidget* window, files::IniFile* settings, const QString& caption, const char* statsList) {
  if (!window) return;
  const int W = WindowWidth(window);
  // Accepted range is 100 … W − 100, with a default of 140.
  const int p = ReadSplitterPosition(settingsOf(settings), SettingsSection(window, caption), kPos1, 140, 100, W);
  QWidget* leftTab = child(window, "高级选择夹1");
  QWidget* rightTab = child(window, "高级选择夹2");
  setLeft(child(window, "分隔条1"), p);
  setWidth(leftTab, p);
  setLeft(rightTab, p + 3);
  setWidth(rightTab, W - p - 13);
  // Read after rightTab was resized. With W = 900 and p = 200, rightTab is 687 wide, the list 685,
  // b = 682 and the statistics controls 680.
  setWidth(child(window, "超级列表框1"), widthOf(rightTab) - 2);
  const int b = widthOf(rightTab) - 5;
  QWidget* statsTab = child(window, "高级选择夹3");
  setWidth(statsTab, b);
  setWidth(child(window, "分组框3"), b);
  for (const char* name : {statsList, "饼形图控件1", "柱状图控件1", "曲线图控件1"})
    setWidth(child(window, name), widthOf(rightTab) - 7);
  // Needs statsTab's new width from above; with b = 682 the three boxes move to left 613.
  const int c = widthOf(statsTab) - 69;
  for (const char* name : {"分组框4", "分组框5", "分组框6"}) setLeft(child(window, name), c);
  // Equals p once leftTab exists, since it was just given that width.
  const int lw = widthOf(leftTab);
  setWidth(child(window, "组合框1"), lw - 46);
  setWidth(child(window, "树型框1"), lw - 3);
  QWidget* box1 = child(window, "分组框1");
  setWidth(box1, lw - 5);
  setWidth(child(window, "查询框"), lw - 15);
  setWidth(child(window, "分组框2"), widthOf(box1));
  setWidth(child(window, "列表框1"), lw - 7);
}

void restoreFourPanes(QWidget* window, int correction, files::IniFile* settings, const QString& caption,
                      bool customers) {
  if (!window) return;
  files::IniFile& ini = settingsOf(settings);
  const QString section = SettingsSection(window, caption);
  const int W = WindowWidth(window);
  const int H = WindowHeight(window);
  const int p = ReadSplitterPosition(ini, section, kPos1, 140, 100, W);
  QWidget* split1 = child(window, "分隔条1");
  QWidget* split2 = child(window, "分隔条2");
  QWidget* leftTab = child(window, "高级选择夹1");
  QWidget* list = child(window, "超级列表框1");
  QWidget* detail = child(window, "高级选择夹2");
  setLeft(split1, p);
  setWidth(leftTab, p);
  // The list, the detail tabs and the second splitter share one left edge and one width right of
  // the vertical splitter.
  for (QWidget* w : {list, detail, split2}) {
    setLeft(w, p + 3);
    setWidth(w, W - p - 13);
  }
  const int lw = widthOf(leftTab);
  if (customers) setWidth(child(window, "组合框1"), lw - 46);
  setWidth(child(window, "树型框1"), lw - 3);
  QWidget* box1 = child(window, "分组框1");
  setWidth(box1, lw - 5);
  setWidth(child(window, customers ? "查询框1" : "查询框"), lw - 15);
  setWidth(child(window, "分组框2"), widthOf(box1));
  setWidth(child(window, "列表框1"), lw - 7);
  QWidget* labels = child(window, "超级列表框2");
  QWidget* sales = child(window, "超级列表框3");
  QWidget* browser = child(window, "互联网浏览器1");
  setWidth(labels, widthOf(detail) - 66);
  if (customers) {
    // Null when the control is missing or is not a ReportList; the columns are sized only after
    // its new width is set.
    if (auto* report = qobject_cast<ui::ReportList*>(labels)) report->autoSizeColumns();
  }
  setWidth(sales, widthOf(detail) - 5);
  setWidth(browser, widthOf(detail) - 5);
  // Read against the height: default 200, minimum 100.
  const int h = ReadSplitterPosition(ini, section, kPos2, 200, 100, H);
  // With H = 700, h = 200 and correction 0, top = 441: the detail tabs start at 444 and are 200
  // high, the list is 401 high, and labels, sales and browser get 175, 147 and 175.
  const int top = H - h - 59 + correction;
  setTop(split2, top);
  setTop(detail, top + 3);
  setHeight(detail, h);
  setHeight(list, top - 40);
  setHeight(labels, h - 25);
  setHeight(sales, h - 53);
  setHeight(browser, h - 25);
  if (customers) {
    const int left = split1 ? split1->x() : p;
    // The splitter already stands at p, so the move distance is normally 0. The call then mostly
    // gives 分隔条2 the list's width and writes the restored position back to the settings.
    MoveCustomerSplitter(window, left, p, settings);
  }
}

}  // namespace

int ReadSplitterPosition(const files::IniFile& settings, const QString& section, const QString& key,
                         int defaultValue, int minimum, int extent) {
  bool ok = false;
  // A missing key reads as the default's text.
  const int p = settings.read(section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
  // Text that is not a whole number becomes 0, which lies below every minimum passed in this file,
  // so the default wins.
  const int value = ok ? p : 0;
  // The default is returned unchecked. When extent < 2 × minimum, every stored value is rejected;
  // with extent 800 and minimum 100, only 100…700 is kept.
  if (value < minimum || value > extent - minimum) return defaultValue;
  return value;
}

int WindowWidth(const QWidget* window) {
  // window must not be null. Callers in this file check this before calling.
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget())) return sub->width();
  return window->isWindow() ? window->frameGeometry().width() : window->width();
}

int WindowHeight(const QWidget* window) {
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(window->parentWidget())) return sub->height();
  return window->isWindow() ? window->frameGeometry().height() : window->height();
}

QString SettingsSection(const QWidget* window, const QString& fallback) {
  // A null window or an empty caption gives fallback.
  const QString caption = window ? window->windowTitle() : QString();
  return caption.isEmpty() ? fallback : caption;
}

void RestoreSupplierListLayout(QWidget* window, files::IniFile* settings) {
  restoreTreeAndList(window, settings, QStringLiteral("供应商管理"), 140);
}

void RestoreStaffListLayout(QWidget* window, files::IniFile* settings) {
  restoreTreeAndList(window, settings, QStringLiteral("同事管理"), 140);
}

void RestoreTaskListLayout(QWidget* window, files::IniFile* settings) {
  // Only the default differs here: 142 instead of 140.
  restoreTreeAndList(window, settings, QStringLiteral("待办事项窗口"), 142);
}

void RestoreDiaryLayout(QWidget* window, files::IniFile* settings) {
  if (!window) return;
  const int W = WindowWidth(window);
  // A smaller minimum (20) and a larger default (180) than the other windows.
  const int p = ReadSplitterPosition(settingsOf(settings), SettingsSection(window, QStringLiteral("业务日记")),
                                     kPos, 180, 20, W);
  QWidget* pane = child(window, "外形框1");
  setLeft(child(window, "分隔条1"), p);
  setLeft(pane, p + 3);
  setWidth(child(window, "高级选择夹1"), p);
  setWidth(pane, W - p - 12);
  setWidth(child(window, "编辑框1"), widthOf(pane) - 48);
  QWidget* box = child(window, "外形框2");
  // Uses pane's new width to keep the box 3 px inside the pane's right edge.
  setLeft(box, widthOf(pane) - widthOf(box) - 3);
}

void RestoreSalesListLayout(QWidget* window, files::IniFile* settings) {
  restoreTwoTabs(window, settings, QStringLiteral("销售管理"), "超级列表框2");
}

void RestoreWarehouseLayout(QWidget* window, files::IniFile* settings) {
  restoreTwoTabs(window, settings, QStringLiteral("仓库管理"), "超级列表框4");
}

void RestoreCustomerListLayout(QWidget* window, int correction, files::IniFile* settings) {
  restoreFourPanes(window, correction, settings, QStringLiteral("客户管理"), true);
}

void RestoreGoodsListLayout(QWidget* window, int correction, files::IniFile* settings) {
  restoreFourPanes(window, correction, settings, QStringLiteral("商品管理"), false);
}

void MoveCustomerSplitter(QWidget* window, int oldPosition, int newPosition, files::IniFile* settings) {
  MoveFourPaneSplitter(window, oldPosition, newPosition, QStringLiteral("客户管理"), settings);
}

void MoveFourPaneSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                          files::IniFile* settings) {
  if (!window) return;
  QWidget* split1 = child(window, "分隔条1");
  QWidget* split2 = child(window, "分隔条2");
  QWidget* list = child(window, "超级列表框1");
  QWidget* detail = child(window, "高级选择夹2");
  QWidget* leftTab = child(window, "高级选择夹1");
  setLeft(split1, newPosition);
  for (QWidget* w : {list, detail, split2}) setLeft(w, newPosition + 3);
  // Positive when moved right. With old 140 and new 200, d = 60: the left tab widens by 60, and
  // the list and detail tabs narrow by 60.
  const int d = newPosition - oldPosition;
  setWidth(leftTab, widthOf(leftTab) + d);
  setWidth(list, widthOf(list) - d);
  setWidth(detail, widthOf(detail) - d);
  // The horizontal splitter spans the list's new width.
  setWidth(split2, widthOf(list));
  // Stores the splitter's actual left, or newPosition when the window has no such splitter.
  const int left = split1 ? split1->x() : newPosition;
  settingsOf(settings).write(SettingsSection(window, fallbackSection), kPos1, QString::number(left));
}

void MoveTwoTabSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                        files::IniFile* settings) {
  if (!window) return;
  QWidget* split1 = child(window, "分隔条1");
  QWidget* leftTab = child(window, "高级选择夹1");
  QWidget* rightTab = child(window, "高级选择夹2");
  QWidget* list = child(window, "超级列表框1");
  setLeft(split1, newPosition);
  setLeft(rightTab, newPosition + 3);
  const int d = newPosition - oldPosition;
  setWidth(leftTab, widthOf(leftTab) + d);
  setWidth(list, widthOf(list) - d);
  // Only these three widths change; the controls inside the tabs keep theirs until the next
  // restore.
  setWidth(rightTab, widthOf(rightTab) - d);
  const int left = split1 ? split1->x() : newPosition;
  settingsOf(settings).write(SettingsSection(window, fallbackSection), kPos1, QString::number(left));
}

void MoveFourPaneDetailSplitter(QWidget* window, int oldTop, int newTop, const QString& fallbackSection,
                                files::IniFile* settings) {
  if (!window) return;
  QWidget* split2 = child(window, "分隔条2");
  QWidget* list = child(window, "超级列表框1");
  QWidget* detail = child(window, "高级选择夹2");
  setTop(split2, newTop);
  setTop(detail, newTop + 3);
  // Positive when moved down. With old 441 and new 461, the list grows from 401 to 421, the detail
  // tabs shrink from 200 to 180, and 180 is stored.
  const int d = newTop - oldTop;
  setHeight(list, (list ? list->height() : 0) + d);
  setHeight(detail, (detail ? detail->height() : 0) - d);
  // The detail height is what restoreFourPanes reads back as h, so the splitter returns to H − h −
  // 59.
  settingsOf(settings).write(SettingsSection(window, fallbackSection), kPos2,
                             QString::number(detail ? detail->height() : 0));
}

void MoveTreeAndListSplitter(QWidget* window, int oldPosition, int newPosition, const QString& fallbackSection,
                             files::IniFile* settings) {
  if (!window) return;
  QWidget* split = child(window, "分隔条1");
  QWidget* tree = child(window, "树型框1");
  QWidget* list = child(window, "超级列表框1");
  const int d = newPosition - oldPosition;
  setLeft(split, newPosition);
  setLeft(list, newPosition + 3);
  setWidth(tree, widthOf(tree) + d);
  setWidth(list, widthOf(list) - d);
  // Unlike the other handlers, this stores newPosition itself rather than the splitter's x.
  settingsOf(settings).write(SettingsSection(window, fallbackSection), kPos, QString::number(newPosition));
}

}  // namespace sk::layout
