// The list routines inside the running program: the record count goes to the main window's
// status bar and its busy pictures stand over the list while it fills.
#include "frame/OpenMdiChild.h"
#include "lists/ListColumns.h"
#include "lists/ListHost.h"
#include "lists/PagedList.h"
#include "tests/frame/FrameFixture.h"
#include "ui/ReportList.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace sk::test {
namespace {

// A list window as the staff list has it: the list and its pager.
class StaffProbe : public QWidget {
 public:
  explicit StaffProbe(QWidget* parent) : QWidget(parent) {
    setWindowTitle("同事管理");
    list = new ui::ReportList(this);
    list->setGeometry(150, 10, 400, 300);
    panel = new QWidget(this);
    panel->hide();
    pager = {panel, new QPushButton("首页", panel), new QPushButton("上页", panel), new QPushButton("下页", panel),
             new QPushButton("尾页", panel), new QLineEdit(panel)};
  }
  ui::ReportList* list;
  QWidget* panel;
  lists::PagerControls pager;
};

// What happens to a busy picture: shown (with the centre it had then) and hidden.
class BusyWatch : public QObject {
 public:
  explicit BusyWatch(QLabel* picture) : picture_(picture) { picture->installEventFilter(this); }
  QStringList events;
  QPoint centreWhenShown;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      events << "show";
      centreWhenShown = picture_->geometry().center();
    } else if (e->type() == QEvent::Hide) {
      events << "hide";
    }
    return false;
  }

 private:
  QLabel* picture_;
};

class MainWindowLists : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    lists::setListHost(nullptr);  // the real main window's
    startUp();
    logInAs("系统管理员");
    main->resize(1000, 700);
    ASSERT_TRUE(app->DbConnection.begin());
    for (int i = 2; i <= 250; ++i)
      ASSERT_TRUE(app->DbConnection.execute("insert into TSSJ (ID, XM, BM) values (?, ?, '营业员')",
                                            {i, QString("员工%1").arg(i)}));
    ASSERT_TRUE(app->DbConnection.commit());
    registerCommand("同事管理", [] { OpenMdiChild<StaffProbe>(); });
    main->runCommand("同事管理");
    probe = FindMdiChild<StaffProbe>();
    ASSERT_NE(probe, nullptr);
    QApplication::processEvents();
  }
  // The list's centre in the coordinates the busy pictures live in.
  QPoint listCentre(QLabel* picture) const {
    return picture->parentWidget()->mapFrom(main, probe->list->mapTo(main, probe->list->rect().center()));
  }
  StaffProbe* probe = nullptr;
};

TEST_F(MainWindowLists, PagedFillWritesTheCountAndShowsTheBusyPictureMeanwhile) {
  QLabel* busy1 = main->busyPicture(1);
  QLabel* busy2 = main->busyPicture(2);
  BusyWatch watch1(busy1), watch2(busy2);
  main->setStatusInfo("提示");

  lists::PagedQuery query("select " + lists::LoadListColumns(probe->list, 1) + " from TSSJ", {}, "TSSJ.ID");
  lists::FillPagedList(probe->list, query, app->PageSize, probe->pager);
  EXPECT_EQ(query.recordCount, 250);
  EXPECT_EQ(probe->list->rowCount(), 100);
  EXPECT_EQ(main->statusPart(2)->text(), "★即时信息：共 250 条记录");
  EXPECT_EQ(watch1.events, (QStringList{"show", "hide"}));
  EXPECT_LE((watch1.centreWhenShown - listCentre(busy1)).manhattanLength(), 2);
  EXPECT_FALSE(busy1->isVisible());
  EXPECT_TRUE(watch2.events.isEmpty());
  EXPECT_TRUE(probe->panel->isVisible());
  EXPECT_EQ(probe->pager.pageBox->text(), "1/3页");

  // The detail lists use the second picture and leave the status bar alone.
  lists::PagedQuery detail("select " + lists::LoadListColumns(probe->list, 1) + " from TSSJ where ID < 3");
  lists::FillPagedDetailList(probe->list, detail, app->PageSize, probe->pager);
  EXPECT_EQ(detail.recordCount, 2);
  EXPECT_EQ(watch2.events, (QStringList{"show", "hide"}));
  EXPECT_LE((watch2.centreWhenShown - listCentre(busy2)).manhattanLength(), 2);
  EXPECT_EQ(watch1.events.size(), 2);
  EXPECT_EQ(main->statusPart(2)->text(), "★即时信息：共 250 条记录");

  // An empty result: no rows, no pager, a count of 0.
  lists::PagedQuery none("select " + lists::LoadListColumns(probe->list, 1) + " from TSSJ where ID < 0");
  lists::FillPagedList(probe->list, none, app->PageSize, probe->pager);
  EXPECT_EQ(none.recordCount, 0);
  EXPECT_EQ(main->statusPart(2)->text(), "★即时信息：共 0 条记录");
  EXPECT_FALSE(probe->panel->isVisible());
  EXPECT_FALSE(busy1->isVisible());
}

// A window without a list, as the diary is.
class DiaryProbe : public QWidget {
 public:
  explicit DiaryProbe(QWidget* parent) : QWidget(parent) { setWindowTitle("业务日记"); }
};

// The record count belongs to the window whose list it counts: another window active shows its
// own list's count, or nothing when it has no list.
TEST_F(MainWindowLists, TheCountFollowsTheActiveWindow) {
  lists::PagedQuery query("select " + lists::LoadListColumns(probe->list, 1) + " from TSSJ", {}, "TSSJ.ID");
  lists::FillPagedList(probe->list, query, app->PageSize, probe->pager);
  EXPECT_EQ(main->statusPart(2)->text(), "★即时信息：共 250 条记录");
  QMdiSubWindow* staff = main->mdiArea()->activeSubWindow();
  ASSERT_NE(staff, nullptr);

  registerCommand("业务日记", [] { OpenMdiChild<DiaryProbe>(); });
  main->runCommand("业务日记");
  QApplication::processEvents();
  ASSERT_NE(FindMdiChild<DiaryProbe>(), nullptr);
  EXPECT_EQ(main->statusPart(2)->text(), "");

  main->mdiArea()->setActiveSubWindow(staff);
  QApplication::processEvents();
  EXPECT_EQ(main->statusPart(2)->text(), "★即时信息：共 250 条记录");
}

}  // namespace
}  // namespace sk::test
