// The business diary: its tree, saving by hand and by itself, the date lookups, deleting,
// searching and printing.
#include "tests/sales/SalesFixture.h"

#include "frame/BuiltInPictures.h"
#include "lists/TreeItems.h"
#include "platform/db/BesideWork.h"
#include "sales/DiaryWindow.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"
#include "ui/IconCombo.h"
#include "ui/ImageList.h"
#include "ui/SplitterBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <atomic>

using namespace sk;
using sales::DiaryWindow;

namespace {

class Diary : public test::SalesFixture {
 protected:
  DiaryWindow* openDiary() {
    auto* w = open<DiaryWindow>("业务日记");
    EXPECT_NE(w, nullptr);
    return w;
  }
  qint64 addEntry(const QString& date, const QString& title, const QString& text = {}, int weather = 0) {
    exec("insert into RJSJ (RQ,BT,NR,TQ) values (?,?,?,?)", {date + " 00:00:00", title, text, weather});
    return db().lastInsertId();
  }
  static QTreeWidget* tree(DiaryWindow* w) { return control<QTreeWidget>(w, "树型框1"); }
  static QStringList treeTexts(DiaryWindow* w) {
    QStringList out;
    for (int i = 0; i < lists::treeItemCount(tree(w)); ++i) {
      QTreeWidgetItem* item = lists::treeItemAt(tree(w), i);
      out << QString(lists::treeLevel(item), '>') + item->text(0);
    }
    return out;
  }
  static QTreeWidgetItem* node(DiaryWindow* w, qint64 id) {
    for (int i = 0; i < lists::treeItemCount(tree(w)); ++i)
      if (lists::treeItemData(lists::treeItemAt(tree(w), i)) == id) return lists::treeItemAt(tree(w), i);
    return nullptr;
  }
  // The node's picture is that of the weather.
  static bool showsWeather(QTreeWidgetItem* node, int weather) {
    ui::ImageList pictures;
    if (!node || !pictures.LoadBytes(DiaryTreeImages())) return false;
    return node->icon(0).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32) ==
           pictures.image(weather).convertToFormat(QImage::Format_ARGB32);
  }
  // The date box changed as the user changes it.
  static void userSetsDate(DiaryWindow* w, const QDate& d) { control<QDateEdit>(w, "日期框1")->setDate(d); }
};

TEST_F(Diary, AnEmptyDiaryShowsOnlyTheRoot) {
  start();
  DiaryWindow* w = openDiary();
  EXPECT_EQ(treeTexts(w), QStringList{"我的日记"});
  EXPECT_EQ(tree(w)->currentItem()->text(0), "我的日记");
  EXPECT_TRUE(w->entryTag().isEmpty());
  EXPECT_NE(ui::FindIconComboRecord(control<QComboBox>(w, "组合框2")), nullptr);  // the weather pictures
  // Opened a second time, the new window's weather box has its pictures too.
  QPointer<DiaryWindow> gone(w);
  main->closeAllMdiChildren();
  QTRY_VERIFY(gone.isNull());
  w = openDiary();
  EXPECT_NE(ui::FindIconComboRecord(control<QComboBox>(w, "组合框2")), nullptr);
}

// The title stops at the 255 characters its column holds: more pasted is not taken, the box says
// so, and 255 save; it is one line, so a pasted second line is no part of it (the tree shows the
// title in one item).
TEST_F(Diary, TheTitleStopsAtItsColumnsLengthAndItsFirstLine) {
  start();
  DiaryWindow* w = openDiary();
  auto* title = control<QLineEdit>(w, "编辑框1");
  title->clear();
  test::PasteInto(title, QString(10000, QChar(0x8D26)));
  QApplication::processEvents();
  EXPECT_EQ(title->text(), "");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"标题最多255个字"});
  scripted.records.clear();
  test::PasteInto(title, QString(255, QChar(0x8D26)));
  EXPECT_EQ(title->text().size(), 255);
  w->SaveDiaryEntry();
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(scalar("select length(BT) from RJSJ").toInt(), 255);

  test::PasteInto(control<QLineEdit>(w, "编辑框1"), "进货\n第二行");
  EXPECT_EQ(control<QLineEdit>(w, "编辑框1")->text(), "进货");
  w->SaveDiaryEntry();
  EXPECT_EQ(scalar("select BT from RJSJ").toString(), "进货");
  EXPECT_TRUE(tree(w)->currentItem()->text(0).endsWith("进货"));
}

TEST_F(Diary, ANewEntryOfSeventhMayWithRainGoesUnderItsYearAndMonth) {
  start();
  addEntry("2017-12-30", "年底盘点");
  DiaryWindow* w = openDiary();
  userSetsDate(w, QDate(2018, 5, 7));
  EXPECT_TRUE(w->entryTag().isEmpty());
  control<QLineEdit>(w, "编辑框1")->setText("进货");
  control<QPlainTextEdit>(w, "超级编辑框1")->setPlainText("到了三箱衬衫");
  control<QComboBox>(w, "组合框2")->setCurrentIndex(3);
  w->SaveDiaryEntry();
  EXPECT_EQ(treeTexts(w), (QStringList{"我的日记", ">2017年", ">>12月", ">>>30日(星期六)年底盘点", ">2018年", ">>5月",
                                       ">>>7日(星期一)进货"}));
  QTreeWidgetItem* current = tree(w)->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0), "7日(星期一)进货");
  EXPECT_EQ(lists::treeItemImage(current), 3);
  const qint64 id = lists::treeItemData(current);
  EXPECT_EQ(w->entryTag(), QString::number(id));
  const db::Recordset r = db().query("select RQ,BT,NR,TQ from RJSJ where ID=?", {id});
  EXPECT_EQ(r.at(0, 0).toString(), "2018-05-07 00:00:00");
  EXPECT_EQ(r.at(0, 2).toString(), "到了三箱衬衫");
  EXPECT_EQ(r.at(0, 3).toInt(), 3);
  test::saveShot(main->grab().toImage(), "diary-window.png");

  // Saved again, the entry and its node change in place.
  control<QLineEdit>(w, "编辑框1")->setText("进货完毕");
  control<QComboBox>(w, "组合框2")->setCurrentIndex(0);
  w->SaveDiaryEntry();
  EXPECT_EQ(scalar("select count(*) from RJSJ").toInt(), 2);
  EXPECT_EQ(current->text(0), "7日(星期一)进货完毕");
  EXPECT_EQ(lists::treeItemImage(current), 0);
  // The node shows the new weather's picture, selected or not.
  EXPECT_TRUE(showsWeather(current, 0));

}

TEST_F(Diary, TheEntriesOfADateAreAllListedAndTheFirstIsShownForTheDate) {
  now = QDateTime(QDate(2024, 5, 7), QTime(9, 0));
  start();
  const qint64 first = addEntry("2024-05-07", "早上", "开门");
  const qint64 second = addEntry("2024-05-07", "晚上", "关门");
  addEntry("2024-05-08", "第二天");
  DiaryWindow* w = openDiary();
  EXPECT_EQ(treeTexts(w).mid(3), (QStringList{">>>7日(星期二)早上", ">>>7日(星期二)晚上", ">>>8日(星期三)第二天"}));

  // Showing the second entry of the date keeps it: the date box set by the program looks
  // nothing up.
  tree(w)->setCurrentItem(node(w, second));
  EXPECT_EQ(w->entryTag(), QString::number(second));
  EXPECT_EQ(control<QPlainTextEdit>(w, "超级编辑框1")->toPlainText(), "关门");

  w->ShowTodayDiaryEntry();
  EXPECT_EQ(w->entryTag(), QString::number(first));
  userSetsDate(w, QDate(2024, 5, 9));
  EXPECT_TRUE(w->entryTag().isEmpty());
  EXPECT_TRUE(control<QLineEdit>(w, "编辑框1")->text().isEmpty());
  EXPECT_EQ(control<QComboBox>(w, "组合框2")->currentIndex(), 0);
  userSetsDate(w, QDate(2024, 5, 7));
  EXPECT_EQ(w->entryTag(), QString::number(first));
  EXPECT_EQ(control<QLineEdit>(w, "编辑框1")->text(), "早上");
}

TEST_F(Diary, DeletingRemovesTheNodeOnlyWhenAnEntryNodeIsCurrent) {
  start();
  const qint64 a = addEntry("2024-04-01", "甲", "甲的内容");
  const qint64 b = addEntry("2024-04-02", "乙", "乙的内容");
  DiaryWindow* w = openDiary();
  ASSERT_EQ(w->entryTag(), QString::number(b));
  const int nodes = lists::treeItemCount(tree(w));

  // A year node current: the loaded entry goes, no node does.
  tree(w)->setCurrentItem(node(w, b)->parent()->parent());
  scripted.answers.push_back(prompts::Answer::Yes);
  w->DeleteDiaryEntry();
  EXPECT_EQ(scripted.records.back().text, "是否真的要删除您所选中的日记数据，删除后将永远不可恢复！");
  EXPECT_EQ(scripted.records.back().defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(scalar("select count(*) from RJSJ where ID=?", {b}).toInt(), 0);
  EXPECT_EQ(lists::treeItemCount(tree(w)), nodes);

  // An entry node current: its node goes, the editor keeps its values, and saving them
  // again makes a new entry rather than changing nothing.
  tree(w)->setCurrentItem(node(w, a));
  scripted.answers.push_back(prompts::Answer::No);
  w->DeleteDiaryEntry();
  EXPECT_EQ(scalar("select count(*) from RJSJ").toInt(), 1);
  scripted.answers.push_back(prompts::Answer::Yes);
  w->DeleteDiaryEntry();
  EXPECT_EQ(scalar("select count(*) from RJSJ").toInt(), 0);
  EXPECT_EQ(node(w, a), nullptr);
  EXPECT_EQ(control<QPlainTextEdit>(w, "超级编辑框1")->toPlainText(), "甲的内容");
  w->SaveDiaryEntry();
  EXPECT_EQ(scalar("select NR from RJSJ").toString(), "甲的内容");
}

TEST_F(Diary, SearchesExactlyOrByPartAndShowsTheChosenEntry) {
  start();
  const qint64 a = addEntry("2024-04-01", "进货", "三箱衬衫");
  addEntry("2024-04-02", "进货单", "两箱");
  addEntry("2024-04-03", "盘点", "进货");
  DiaryWindow* w = openDiary();
  auto* box = control<QLineEdit>(w, "查询框1");
  auto* results = control<QListWidget>(w, "列表框1");
  auto texts = [results] {
    QStringList out;
    for (int i = 0; i < results->count(); ++i) out << results->item(i)->text();
    return out;
  };
  box->setText("进货");
  w->SearchDiary();
  EXPECT_EQ(texts(), (QStringList{"1.2024-04-01 进货", "2.2024-04-02 进货单", "3.2024-04-03 盘点"}));
  // "%" and "_" are searched for as typed.
  addEntry("2024-04-04", "打折", "全场50%");
  for (const char* typed : {"%", "50%"}) {
    box->setText(typed);
    w->SearchDiary();
    EXPECT_EQ(texts(), QStringList{"1.2024-04-04 打折"}) << typed;
  }
  box->setText("_");
  w->SearchDiary();
  EXPECT_TRUE(texts().isEmpty());
  box->setText("进货");
  w->SearchDiary();
  box->clear();
  w->SearchDiary();  // nothing to search for: the list stays
  EXPECT_EQ(results->count(), 3);
  control<QRadioButton>(w, "单选框1")->setChecked(true);
  box->setText("进货");
  w->SearchDiary();
  EXPECT_EQ(texts(), (QStringList{"1.2024-04-01 进货", "2.2024-04-03 盘点"}));
  results->setCurrentRow(0);
  EXPECT_EQ(w->entryTag(), QString::number(a));
  EXPECT_EQ(tree(w)->currentItem(), node(w, a));
}

// The tree and a search read the entries beside the window thread, the window busy meanwhile.
// Closed then, the reading stops and the window closes; nothing is said and the busy picture
// goes.
TEST_F(Diary, ClosingTheDiaryWhileItReadsItsEntriesClosesIt) {
  start();
  addEntry("2024-04-01", "进货", "三箱衬衫");
  for (const bool searching : {false, true}) {
    SCOPED_TRACE(searching ? "a search" : "the tree");
    QPointer<DiaryWindow> w = openDiary();
    ASSERT_TRUE(w);
    control<QLineEdit>(w, "查询框1")->setText("进货");
    const test::WorkEndsLater later;
    std::atomic<bool> began = false;
    ui::Busy::setWorkerHook([&](db::Connection&) {
      began = true;
      test::waitOnWorker([] { return db::WorkStopRequested(); });
    });
    if (searching) w->SearchDiary();
    else w->FillDiaryTree();
    ASSERT_TRUE(test::waitUntil([&] { return began.load(); }));
    EXPECT_TRUE(ui::Busy::busy(w));
    w->parentWidget()->close();  // its frame's close box
    ASSERT_TRUE(test::waitUntil([&] { return w.isNull(); }));
    ASSERT_TRUE(test::waitIdle());
    ui::Busy::setWorkerHook({});
    EXPECT_TRUE(scripted.messageTexts().isEmpty());
    EXPECT_TRUE(main->busyPicture(1)->isHidden());
  }
}

// The entry clicked in the results is the entry shown: the search box left by that click runs
// no search under it; left otherwise, it searches what it shows.
TEST_F(Diary, TheResultClickedIsTheEntryShown) {
  start();
  const qint64 a = addEntry("2024-04-01", "进货", "三箱衬衫");
  const qint64 b = addEntry("2024-04-02", "进货单", "两箱");
  addEntry("2024-04-03", "盘点", "进货");
  DiaryWindow* w = openDiary();
  main->activateWindow();
  QApplication::setActiveWindow(main);
  control<QTabWidget>(w, "高级选择夹1")->setCurrentIndex(1);
  QApplication::processEvents();
  auto* box = control<QLineEdit>(w, "查询框1");
  auto* results = control<QListWidget>(w, "列表框1");
  box->setFocus();
  box->setText("进货");
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(results->count(), 3);
  box->setText("进货单");  // typed over the search shown
  test::queued::clickAt(results->viewport(), results->visualItemRect(results->item(0)).center());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(w->entryTag(), QString::number(a));
  EXPECT_EQ(results->count(), 3);
  box->setFocus();
  tree(w)->setFocus();
  EXPECT_EQ(results->count(), 1);
  results->setCurrentRow(0);
  EXPECT_EQ(w->entryTag(), QString::number(b));
}

TEST_F(Diary, AChangedTextSavesItselfWithoutRebuildingTheTreeUnderTheClick) {
  now = QDateTime(QDate(2024, 5, 7), QTime(9, 0));
  start();
  const qint64 old = addEntry("2024-05-01", "旧的", "旧内容");
  DiaryWindow* w = openDiary();
  main->activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == main);
  QTreeWidgetItem* oldNode = node(w, old);
  w->ShowTodayDiaryEntry();  // no entry today: a new one
  ASSERT_TRUE(w->entryTag().isEmpty());
  auto* text = control<QPlainTextEdit>(w, "超级编辑框1");
  text->setFocus();
  QTRY_VERIFY(text->hasFocus());
  QTest::keyClicks(text, "new day");
  // The click on another entry's node takes the focus: the text is saved on the way, and the
  // clicked node, still the same object, is the one shown.
  const QRect at = tree(w)->visualItemRect(oldNode);
  QTest::mouseClick(tree(w)->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_EQ(scalar("select count(*) from RJSJ where NR='new day' and RQ='2024-05-07 00:00:00'").toInt(), 1);
  EXPECT_EQ(node(w, old), oldNode);
  EXPECT_EQ(w->entryTag(), QString::number(old));
  EXPECT_EQ(text->toPlainText(), "旧内容");
  const qint64 added = scalar("select ID from RJSJ where NR='new day'").toLongLong();
  ASSERT_NE(node(w, added), nullptr);
  EXPECT_EQ(node(w, added)->text(0), "7日(星期二)");

  // Moving to today saves a changed text too, and so does closing the window.
  text->setPlainText("改过");
  text->document()->setModified(true);
  w->ShowTodayDiaryEntry();
  EXPECT_EQ(scalar("select NR from RJSJ where ID=?", {old}).toString(), "改过");
  EXPECT_EQ(w->entryTag(), QString::number(added));
  text->setPlainText("关窗前写的");
  text->document()->setModified(true);
  main->closeAllMdiChildren();
  QApplication::processEvents();
  EXPECT_EQ(scalar("select NR from RJSJ where ID=?", {added}).toString(), "关窗前写的");
}

// A new entry whose text saved itself (its node put in, not made current) and which is then
// saved by hand with another weather: its node shows that weather.
TEST_F(Diary, ANodeTakesTheWeatherItsEntryIsSavedWith) {
  now = QDateTime(QDate(2024, 5, 7), QTime(9, 0));
  start();
  addEntry("2024-05-01", "旧的", "旧内容");
  DiaryWindow* w = openDiary();
  main->activateWindow();
  QTRY_VERIFY(QApplication::activeWindow() == main);
  w->ShowTodayDiaryEntry();
  auto* text = control<QPlainTextEdit>(w, "超级编辑框1");
  text->setFocus();
  QTRY_VERIFY(text->hasFocus());
  QTest::keyClicks(text, "new day");
  control<QLineEdit>(w, "编辑框1")->setFocus();  // the text saves itself
  QTRY_VERIFY(!w->entryTag().isEmpty());
  const qint64 added = w->entryTag().toLongLong();
  ASSERT_NE(node(w, added), nullptr);
  EXPECT_NE(tree(w)->currentItem(), node(w, added));
  EXPECT_TRUE(showsWeather(node(w, added), 0));

  control<QLineEdit>(w, "编辑框1")->setText("下雨");
  control<QComboBox>(w, "组合框2")->setCurrentIndex(3);
  w->SaveDiaryEntry();
  EXPECT_EQ(scalar("select TQ from RJSJ where ID=?", {added}).toInt(), 3);
  EXPECT_EQ(node(w, added)->text(0), "7日(星期二)下雨");
  EXPECT_EQ(lists::treeItemImage(node(w, added)), 3);
  EXPECT_TRUE(showsWeather(node(w, added), 3));
}

TEST_F(Diary, APrintedEntryReadsBackFromItsPdf) {
  start();
  // Each line as the text layer must hold it.
  const struct {
    const char* printed;
    const char* read;
  } lines[] = {
      {"今天进了一箱长袖衬衫", "今天进了一箱长袖衬衫"},  // 一, 长, 门, 金 and 士 share their glyphs with radicals
      {"明天盘点门店，金士来送货", "明天盘点门店，金士来送货"},
      // Beyond the basic plane (😀); 𠀀 no installed font has: printed and read as the
      // replacement character; ⺀ is a radical of its own.
      {"一长门金士 龘 𠀀 ⺀ 😀 门金", "一长门金士 龘 \uFFFD ⺀ 😀 门金"},
      {"一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹", "一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹"},  // a run of glyphs
  };
  QStringList text;
  for (const auto& line : lines) text << QString::fromUtf8(line.printed);
  addEntry("2024-04-01", "备忘", text.join('\n'));
  DiaryWindow* w = openDiary();
  const QString pdf = home.file("日记.pdf");
  scripted.files.push_back(pdf);
  w->PrintDiaryEntry();
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(10000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  for (const auto& line : lines) EXPECT_TRUE(out.contains(QString::fromUtf8(line.read))) << out.toStdString();
  EXPECT_FALSE(out.contains("备忘"));  // only the text is printed

  // No file chosen: no job.
  QFile::remove(pdf);
  w->PrintDiaryEntry();
  EXPECT_FALSE(QFile::exists(pdf));

  // A name of blanks or invisible characters only is no name, one with a quote none either:
  // refused, nothing written.
  for (const auto& [name, refusal] : {std::pair{"   .pdf", "文件名不能为空，也不能只有空格，请重新输入文件名！"},
                                      std::pair{"\u200b.pdf", "文件名不能为空，也不能只有空格，请重新输入文件名！"},
                                      std::pair{"日\"记.pdf", "文件名不能含有“\"”，请重新输入文件名！"}}) {
    const QString bad = home.file(QString::fromUtf8(name));
    scripted.files.push_back(bad);
    scripted.records.clear();
    w->PrintDiaryEntry();
    EXPECT_FALSE(QFile::exists(bad)) << name;
    EXPECT_EQ(scripted.messageTexts(), QStringList{QString::fromUtf8(refusal)}) << name;
  }
}

TEST_F(Diary, MovingTheSplitterMovesThePanesAndIsRemembered) {
  start();
  DiaryWindow* w = openDiary();
  auto* splitter = control<ui::SplitterBar>(w, "分隔条1");
  auto* tabs = control<QWidget>(w, "高级选择夹1");
  auto* editor = control<QWidget>(w, "外形框1");
  EXPECT_EQ(splitter->x(), 180);  // the default of a first opening
  const int tabsWidth = tabs->width(), editorWidth = editor->width();
  splitter->dragTo(150);
  EXPECT_EQ(tabs->width(), tabsWidth - 30);
  EXPECT_EQ(editor->width(), editorWidth + 30);
  EXPECT_EQ(editor->x(), 153);
  EXPECT_EQ(app->Settings.read("业务日记", "分隔位置"), "150");
}

}  // namespace
