// Remembered splitter positions: the clamp rule and the restore routines over a window's size.
#include "frame/LayoutPersistence.h"
#include "platform/files/IniFile.h"
#include "tests/support/TempProgramDir.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace sk;
using namespace sk::layout;

namespace {

// One stored string plus the window's parameters. def is the fallback, min is the smallest
// position taken, and extent is the window width W. The accepted range runs from min to W − min
// inclusive.
struct ClampCase {
  const char* stored;  // nullptr = no key
  int def, min, extent, expected;
};

// Missing, non-numeric, fractional, empty or negative values give def, and so does anything
// outside [min, W − min]. For example, with W = 600 and min = 40, 560 is kept and 561 falls back
// to 140.
TEST(LayoutPersistence, StoredValuesOutsideTheRangeGiveTheDefault) {
  const ClampCase cases[] = {
      {nullptr, 140, 40, 600, 140},  // missing
      {"39", 140, 40, 600, 140},     // below the minimum
      {"40", 140, 40, 600, 40},      // the minimum itself
      {"560", 140, 40, 600, 560},    // W − min
      {"561", 140, 40, 600, 140},    // W − 39: too near the far edge
      {"abc", 140, 40, 600, 140},    // not a number
      {"150.5", 140, 40, 600, 140},  // not a whole number
      {"", 140, 40, 600, 140},
      {"-5", 140, 40, 600, 140},
      {"20", 180, 20, 600, 20},      // the diary keeps values down to 20
      {"99", 140, 100, 600, 140},    // the tab windows reject below 100
      {"100", 140, 100, 600, 100},
  };
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  for (const ClampCase& c : cases) {
    // Removing the key first stops a missing case from reading the value left by the case before
    // it.
    ini.remove("同事管理", "分隔位置");
    if (c.stored) ini.write("同事管理", "分隔位置", c.stored);
    EXPECT_EQ(ReadSplitterPosition(ini, "同事管理", "分隔位置", c.def, c.min, c.extent), c.expected)
        << (c.stored ? c.stored : "(missing)");
  }
}

// A window with the named controls of one layout pattern.
std::unique_ptr<QWidget> window(const QString& caption, int w, int h, std::initializer_list<const char*> names) {
  // Builds a top-level widget with the given title and size, and one child per name. Each child is
  // placed at (0, 30) at 50×50, so a test can see which coordinates a restore routine changes and
  // which it leaves alone.
  auto win = std::make_unique<QWidget>();
  win->setWindowTitle(caption);
  win->resize(w, h);
  for (const char* n : names) {
    auto* c = new QWidget(win.get());
    c->setObjectName(QString::fromUtf8(n));
    c->setGeometry(0, 30, 50, 50);
  }
  return win;
}

// Finds a widget by object name anywhere below w; returns nullptr if there is none.
QWidget* child(QWidget* w, const char* name) { return w->findChild<QWidget*>(QString::fromUtf8(name)); }

// For each window, four stored values straddle both ends of the range. min − 1 and W − min + 1
// fall back to the default; min and W − min are kept. For 业务日记 at W = 800 this gives 19 → 180, 20
// → 20, 780 → 780 and 781 → 180.
TEST(LayoutPersistence, EachWindowHasItsKeyDefaultAndMinimum) {
  struct Window {
    const char* caption;
    void (*restore)(QWidget*, files::IniFile*);
    const char* key;
    int def, min;
  };
  const Window windows[] = {
      {"供应商管理", [](QWidget* w, files::IniFile* s) { RestoreSupplierListLayout(w, s); }, "分隔位置", 140, 40},
      {"同事管理", [](QWidget* w, files::IniFile* s) { RestoreStaffListLayout(w, s); }, "分隔位置", 140, 40},
      {"待办事项窗口", [](QWidget* w, files::IniFile* s) { RestoreTaskListLayout(w, s); }, "分隔位置", 142, 40},
      {"业务日记", [](QWidget* w, files::IniFile* s) { RestoreDiaryLayout(w, s); }, "分隔位置", 180, 20},
      {"销售管理", [](QWidget* w, files::IniFile* s) { RestoreSalesListLayout(w, s); }, "分隔位置1", 140, 100},
      {"仓库管理", [](QWidget* w, files::IniFile* s) { RestoreWarehouseLayout(w, s); }, "分隔位置1", 140, 100},
      {"客户管理", [](QWidget* w, files::IniFile* s) { RestoreCustomerListLayout(w, 0, s); }, "分隔位置1", 140, 100},
      {"商品管理", [](QWidget* w, files::IniFile* s) { RestoreGoodsListLayout(w, 0, s); }, "分隔位置1", 140, 100},
  };
  const int W = 800;
  for (const Window& win : windows) {
    // Each window gets its own folder, so no value stored for the previous window is read.
    test::TempProgramDir home;
    files::IniFile ini(home.file("配置.ini"));
    auto w = window(win.caption, W, 600, {"分隔条1"});
    const struct {
      int stored, expected;
    } steps[] = {{win.min - 1, win.def}, {win.min, win.min}, {W - win.min, W - win.min}, {W - win.min + 1, win.def}};
    // The first restore runs with nothing stored, so the splitter sits at the default.
    win.restore(w.get(), &ini);
    EXPECT_EQ(child(w.get(), "分隔条1")->x(), win.def) << win.caption << " without a value";
    for (const auto& s : steps) {
      ini.write(win.caption, win.key, QString::number(s.stored));
      win.restore(w.get(), &ini);
      EXPECT_EQ(child(w.get(), "分隔条1")->x(), s.expected) << win.caption << " " << s.stored;
    }
  }
}

TEST(LayoutPersistence, SupplierWindowWithoutSettingsUsesTheDefault) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("供应商管理", 600, 400, {"分隔条1", "树型框1", "超级列表框1"});
  RestoreSupplierListLayout(w.get(), &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 140);
  // The tree is exactly as wide as the splitter position. The list starts 3 pixels past it, at
  // 143, and is 600 − 153 = 447 wide, ending 10 pixels short of the right edge.
  EXPECT_EQ(child(w.get(), "树型框1")->width(), 140);
  EXPECT_EQ(child(w.get(), "超级列表框1")->x(), 143);
  EXPECT_EQ(child(w.get(), "超级列表框1")->width(), 600 - 153);
  EXPECT_EQ(child(w.get(), "超级列表框1")->y(), 30);  // tops stay
}

TEST(LayoutPersistence, StaffWindowUsesItsStoredValueWithinRange) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("同事管理", 600, 400, {"分隔条1", "树型框1", "超级列表框1"});
  ini.write("同事管理", "分隔位置", "560");
  RestoreStaffListLayout(w.get(), &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 560);
  ini.write("同事管理", "分隔位置", "561");
  RestoreStaffListLayout(w.get(), &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 140);
  // A rejected value is left untouched in the file; only the splitter falls back to the default.
  EXPECT_EQ(ini.read("同事管理", "分隔位置"), "561");  // an out-of-range value stays in the file
}

// With the position at 20, the right frame starts at 23 and is 700 − 32 = 668 wide. The edit
// inside it is 48 narrower, and the 100-wide box sits 3 pixels in from the frame's right edge, at
// 668 − 100 − 3 = 565.
TEST(LayoutPersistence, DiaryPanesAndTheBoxAtTheTopRight) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("业务日记", 700, 500, {"分隔条1", "高级选择夹1", "外形框1"});
  auto* edit = new QWidget(child(w.get(), "外形框1"));
  edit->setObjectName("编辑框1");
  auto* box = new QWidget(child(w.get(), "外形框1"));
  box->setObjectName("外形框2");
  box->resize(100, 30);
  ini.write("业务日记", "分隔位置", "20");
  RestoreDiaryLayout(w.get(), &ini);
  EXPECT_EQ(child(w.get(), "外形框1")->x(), 23);
  EXPECT_EQ(child(w.get(), "外形框1")->width(), 700 - 20 - 12);
  EXPECT_EQ(edit->width(), 700 - 20 - 12 - 48);
  EXPECT_EQ(box->x(), 700 - 20 - 12 - 100 - 3);
}

TEST(LayoutPersistence, SalesWindowTabsAndStatistics) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("销售管理", 800, 600,
                  {"分隔条1", "高级选择夹1", "高级选择夹2", "超级列表框1", "高级选择夹3", "分组框3", "超级列表框2",
                   "饼形图控件1", "分组框4", "组合框1", "树型框1", "分组框1", "查询框", "分组框2", "列表框1"});
  ini.write("销售管理", "分隔位置1", "200");
  RestoreSalesListLayout(w.get(), &ini);
  // right = 800 − 200 − 13 = 587 is the right tab's width. Nested controls are narrower by their
  // margins of 2, 5 and 7, while the left-pane controls follow the position 200.
  const int right = 800 - 200 - 13;
  EXPECT_EQ(child(w.get(), "高级选择夹2")->geometry().x(), 203);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->width(), right);
  EXPECT_EQ(child(w.get(), "超级列表框1")->width(), right - 2);
  EXPECT_EQ(child(w.get(), "高级选择夹3")->width(), right - 5);
  EXPECT_EQ(child(w.get(), "超级列表框2")->width(), right - 7);
  EXPECT_EQ(child(w.get(), "饼形图控件1")->width(), right - 7);
  EXPECT_EQ(child(w.get(), "分组框4")->x(), right - 5 - 69);
  EXPECT_EQ(child(w.get(), "组合框1")->width(), 200 - 46);
  EXPECT_EQ(child(w.get(), "分组框2")->width(), 200 - 5);
  EXPECT_EQ(child(w.get(), "列表框1")->width(), 200 - 7);
}

// Two controls share the name 超级列表框1. The one inside the tab gets the default-position width of
// 800 − 140 − 13 − 2 = 645, while the one inside a separate owned top-level window keeps its 77.
TEST(LayoutPersistence, AWindowItOwnsKeepsItsControlsOfTheSameName) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("销售管理", 800, 600, {});
  auto* owned = new QWidget(w.get(), Qt::Window);  // an editor opened from the list window
  auto* foreign = new QWidget(owned);
  foreign->setObjectName("超级列表框1");
  foreign->resize(77, 50);
  auto* tab = new QWidget(w.get());
  tab->setObjectName("高级选择夹2");
  auto* list = new QWidget(tab);
  list->setObjectName("超级列表框1");
  RestoreSalesListLayout(w.get(), &ini);
  EXPECT_EQ(list->width(), 800 - 140 - 13 - 2);
  EXPECT_EQ(foreign->width(), 77);
}

TEST(LayoutPersistence, CustomerWindowLowerPaneAndTheRewrittenPosition) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  const int H = 600;
  auto w = window("客户管理", 800, H,
                  {"分隔条1", "分隔条2", "高级选择夹1", "超级列表框1", "高级选择夹2", "超级列表框2", "超级列表框3",
                   "互联网浏览器1", "查询框1"});
  // The stored 50 is below the minimum of 100, so the default 140 is used and written back as
  // "140". The lower pane's stored height of 150 is kept, putting splitter 2 at 600 − 189 = 411.
  ini.write("客户管理", "分隔位置1", "50");  // below 100: the default is used and written back
  ini.write("客户管理", "分隔位置2", "150");
  RestoreCustomerListLayout(w.get(), 20, &ini);
  EXPECT_EQ(child(w.get(), "分隔条2")->y(), H - 189);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->y(), H - 186);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->height(), 150);
  EXPECT_EQ(child(w.get(), "超级列表框1")->height(), H - 229);
  EXPECT_EQ(child(w.get(), "超级列表框2")->height(), 125);
  EXPECT_EQ(child(w.get(), "超级列表框3")->height(), 97);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 140);
  EXPECT_EQ(child(w.get(), "分隔条2")->width(), 800 - 153);
  EXPECT_EQ(child(w.get(), "查询框1")->width(), 140 - 15);
  EXPECT_EQ(ini.read("客户管理", "分隔位置1"), "140");
}

TEST(LayoutPersistence, GoodsWindowDefaultsWithoutCorrection) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  const int H = 700;
  auto w = window("商品管理", 900, H, {"分隔条1", "分隔条2", "高级选择夹1", "超级列表框1", "高级选择夹2", "查询框"});
  // 601 is above H − 100 = 600, so the lower tabs fall back to a height of 200 and splitter 2
  // lands at 700 − 259 = 441. Unlike the customer window, nothing is written back.
  ini.write("商品管理", "分隔位置2", "601");  // above H − 100
  RestoreGoodsListLayout(w.get(), 0, &ini);
  EXPECT_EQ(child(w.get(), "分隔条2")->y(), H - 200 - 59);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->height(), 200);
  EXPECT_EQ(child(w.get(), "查询框")->width(), 140 - 15);
  EXPECT_FALSE(ini.keys("商品管理").contains("分隔位置1"));  // only the customer window writes back
}

TEST(LayoutPersistence, MovingTheCustomerSplitterShiftsThePanesAndStoresIt) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  auto w = window("客户管理", 800, 600, {"分隔条1", "分隔条2", "高级选择夹1", "超级列表框1", "高级选择夹2"});
  RestoreCustomerListLayout(w.get(), 20, &ini);
  // Moving from 140 to 170 shifts the splitter and widens the left tabs by 30. Each right-hand
  // pane narrows by the same 30, to 800 − 153 − 30 = 617, and the new position is stored.
  MoveCustomerSplitter(w.get(), 140, 170, &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 170);
  EXPECT_EQ(child(w.get(), "超级列表框1")->x(), 173);
  EXPECT_EQ(child(w.get(), "高级选择夹1")->width(), 170);
  EXPECT_EQ(child(w.get(), "超级列表框1")->width(), 800 - 153 - 30);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->width(), 800 - 153 - 30);
  EXPECT_EQ(child(w.get(), "分隔条2")->width(), 800 - 153 - 30);
  EXPECT_EQ(ini.read("客户管理", "分隔位置1"), "170");
}

TEST(LayoutPersistence, MovingTheGoodsSplittersShiftsThePanesAndStoresThem) {
  test::TempProgramDir home;
  files::IniFile ini(home.file("配置.ini"));
  const int H = 600;
  auto w = window("商品管理", 800, H, {"分隔条1", "分隔条2", "高级选择夹1", "超级列表框1", "高级选择夹2"});
  RestoreGoodsListLayout(w.get(), 0, &ini);
  // Moving left by 20 shrinks the left tabs to 120 and widens each right-hand pane by 20.
  MoveFourPaneSplitter(w.get(), 140, 120, "商品管理", &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 120);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->x(), 123);
  EXPECT_EQ(child(w.get(), "高级选择夹1")->width(), 120);
  EXPECT_EQ(child(w.get(), "超级列表框1")->width(), 800 - 153 + 20);
  EXPECT_EQ(child(w.get(), "分隔条2")->width(), 800 - 153 + 20);
  EXPECT_EQ(ini.read("商品管理", "分隔位置1"), "120");

  // The horizontal one trades height between the list and the detail tabs; the tabs' height
  // is what is stored, and what the next restore uses.
  const int top = H - 200 - 59;
  // Raising the horizontal splitter by 50 from top = 341 moves the tabs up to 294, makes them 250
  // tall and shortens the list by 50. The stored value is the tabs' height, 250, so the next
  // restore places the splitter at 600 − 250 − 59 = 291.
  MoveFourPaneDetailSplitter(w.get(), top, top - 50, "商品管理", &ini);
  EXPECT_EQ(child(w.get(), "分隔条2")->y(), top - 50);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->y(), top - 47);
  EXPECT_EQ(child(w.get(), "高级选择夹2")->height(), 250);
  EXPECT_EQ(child(w.get(), "超级列表框1")->height(), top - 40 - 50);
  EXPECT_EQ(ini.read("商品管理", "分隔位置2"), "250");
  RestoreGoodsListLayout(w.get(), 0, &ini);
  EXPECT_EQ(child(w.get(), "分隔条1")->x(), 120);
  EXPECT_EQ(child(w.get(), "分隔条2")->y(), H - 250 - 59);
}

}  // namespace
