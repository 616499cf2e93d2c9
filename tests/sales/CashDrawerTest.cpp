// The cash drawer: its position (newest entry plus the takings since), a new entry taking money
// out, the periods of the list, and what the first use and bad input give.
#include "SalesManagementFixture.h"
#include "lists/ListPane.h"
#include "sales/CashDrawer.h"
#include "sales/CashDrawerEntryWindow.h"
#include "sales/CashDrawerListWindow.h"
#include "sales/TicketSequence.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace sk::test {
namespace {

using sales::CashDrawerEntryWindow;
using sales::CashDrawerListWindow;

class CashDrawer : public SalesManagementFixture {
 protected:
  CashDrawerListWindow* open() {
    auto* w = new CashDrawerListWindow;
    activate(w);
    w->RefreshCashDrawerList();
    return w;
  }
  void entry(const QString& when, double income, double last, double moved, double balance, qint64 ticket,
             const QString& remark = {}) {
    exec("insert into QXGL (RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ) values (?, ?, ?, ?, ?, ?, ?)",
         {when, income, last, moved, balance, ticket, remark});
  }
  static QString position(CashDrawerListWindow* w) {
    return QString("%1+%2=%3").arg(w->lastBalanceBox()->text(), w->incomeBox()->text(), w->cashBox()->text());
  }
  static QStringList rows(CashDrawerListWindow* w) {
    QStringList out;
    ui::ReportList* l = w->listPane()->list();
    for (int r = 0; r < l->rowCount(); ++r) {
      QStringList texts;
      for (int c = 1; c < 8; ++c) texts << l->text(r, c);
      out << texts.join('|');
    }
    return out;
  }
  // Answers the entry dialog that 钱箱操作 opens: the amount, the remark, then 确定.
  void answerEntry(const QString& amount, const QString& remark = {}) {
    QTimer::singleShot(0, [amount, remark] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CashDrawerEntryWindow*>(top); d && d->isVisible()) {
          d->movedBox()->setText(amount);
          d->remarkBox()->setPlainText(remark);
          QTest::mouseClick(d->findChild<QPushButton*>("按钮1"), Qt::LeftButton);
          if (d->isVisible()) d->reject();  // refused: leave the dialog
        }
    });
  }
};

TEST_F(CashDrawer, FirstUseCountsEverySaleAsTakings) {
  CashDrawerListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "钱箱管理窗口");
  EXPECT_EQ(position(w), "0+0=0");
  EXPECT_EQ(w->listPane()->list()->rowCount(), 0);
  buildShop();  // 1160 over five tickets
  w->RefreshCashDrawerList();
  EXPECT_EQ(position(w), "0+1160=1160");
}

TEST_F(CashDrawer, TakingTwoHundredOutOfAThousand) {
  buildShop();
  // The last entry counted up to ticket 5 and left 1000; no sale since.
  entry("2024-03-19 20:00:00", 400, 600, 0, 1000, 5);
  CashDrawerListWindow* w = open();
  EXPECT_EQ(position(w), "1000+0=1000");

  CashDrawerEntryWindow dialog(w->balance());
  EXPECT_EQ(dialog.windowTitle(), "钱箱");
  EXPECT_EQ(dialog.cashBox()->text(), "1000");
  QTest::keyClicks(dialog.movedBox(), "-200");
  EXPECT_EQ(dialog.remainingBox()->text(), "800");
  dialog.remarkBox()->setPlainText("交班's 备用金");
  now = QDateTime(QDate(2024, 3, 20), QTime(18, 30));
  QTest::mouseClick(dialog.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const db::Recordset e = db().query("select RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ from QXGL order by ID desc limit 1");
  EXPECT_EQ(e.text(0), "2024-03-20 18:30:00");
  EXPECT_EQ(e.number(1), 0);
  EXPECT_EQ(e.number(2), 1000);
  EXPECT_EQ(e.number(3), -200);
  EXPECT_EQ(e.number(4), 800);
  EXPECT_EQ(e.integer(5), 5);
  EXPECT_EQ(e.text(6), "交班's 备用金");

  // The takings start again after the entry's ticket number.
  w->RefreshCashDrawerList();
  EXPECT_EQ(position(w), "800+0=800");
  sale(6, "2024-03-20 19:00:00", "张三", "王五", "T1", 1, 90, 50, 90);
  w->RefreshCashDrawerList();
  EXPECT_EQ(position(w), "800+90=890");
  EXPECT_EQ(rows(w).first(), "2024-03-20 18:30:00|0|1000|-200|800|5|交班's 备用金");
}

// A sale made after the list was filled is counted by the next entry, and by that one only.
TEST_F(CashDrawer, ASaleSinceTheListWasShownIsCountedOnce) {
  buildShop();
  entry("2024-03-19 20:00:00", 0, 0, 0, 1000, 5);
  CashDrawerListWindow* w = open();
  sale(6, "2024-03-20 09:30:00", "张三", "王五", "T1", 1, 90, 50, 90);
  answerEntry("-200");
  w->OpenCashDrawerEntry();
  const db::Recordset e = db().query("select BCSY, SCLC, NZZJ, SYZJ, XSPH from QXGL order by ID desc limit 1");
  EXPECT_EQ(e.number(0), 90);
  EXPECT_EQ(e.number(3), 890);
  EXPECT_EQ(e.integer(4), 6);
  EXPECT_EQ(position(w), "890+0=890");
}

// The newest ticket deleted after an entry counted it: its number is not given again, so the
// drawer still counts the next sale.
TEST_F(CashDrawer, ADeletedNewestTicketDoesNotHideTheNextSale) {
  buildShop();
  CashDrawerListWindow* w = open();
  answerEntry("-160");
  w->OpenCashDrawerEntry();
  EXPECT_EQ(scalar("select XSPH from QXGL").toLongLong(), 5);
  exec("delete from XSSJ where PH = 5");
  w->RefreshCashDrawerList();
  EXPECT_EQ(position(w), "1000+0=1000");  // a stored entry does not change
  sale(sales::NextTicketNumber(db()), "2024-03-20 11:00:00", "张三", "王五", "T1", 1, 90, 50, 90);
  EXPECT_EQ(scalar("select max(PH) from XSSJ").toLongLong(), 6);
  w->RefreshCashDrawerList();
  EXPECT_EQ(position(w), "1000+90=1090");
}

// Bad amounts and the edge values beside them: each is refused at the amount with the message
// that names it, and the database is byte for byte as before; a fraction to the fen is an
// amount, a third decimal is not, and moving nothing is no entry.
// Takings that cannot be read leave no balance shown as if it were whole: the boxes stay empty,
// the message names what was not read, and 钱箱操作 makes no entry from such a drawer.
TEST_F(CashDrawer, TakingsThatCannotBeReadShowNoBalance) {
  buildShop();
  entry("2024-03-01 10:00:00", 0, 0, 1000, 1000, 2);
  exec("drop table XSSJ");
  CashDrawerListWindow* w = open();
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].startsWith("钱箱的上次结余和销售收入没有读出来：")) << scripted.messageTexts()[0].toStdString();
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_EQ(position(w), "+=");
  EXPECT_EQ(w->listPane()->list()->rowCount(), 1);  // the entries themselves are listed
  scripted.records.clear();
  answerEntry("-100");
  w->OpenCashDrawerEntry();
  settle();
  EXPECT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scalar("select count(*) from QXGL").toInt(), 1);
  EXPECT_EQ(position(w), "+=");
}

TEST_F(CashDrawer, AnAmountThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
  CashDrawerListWindow* w = open();
  const QByteArray before = DatabaseFileBytes(app->DatabasePath);
  const QString refused = "拿走放入的金额必须是不为0的数字，最多99999999元，最多两位小数";
  for (const char* typed : {"", " ", "abc", "12,5", "--3", "1e9", "1e308", "NaN", "inf", "100000000", "-100000000",
                            "五十", "12.345", "-0.001", "0", "-0", "0.00", "０"}) {
    SCOPED_TRACE(typed);
    scripted.records.clear();
    CashDrawerEntryWindow dialog(w->balance());
    dialog.movedBox()->setText(QString::fromUtf8(typed));
    dialog.SaveCashDrawerEntry();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{refused});
    EXPECT_EQ(scripted.records[0].anchor, dialog.movedBox());
    EXPECT_EQ(DatabaseFileBytes(app->DatabasePath), before);
  }
  EXPECT_EQ(count("QXGL"), 0);
  // A fraction is an amount like any other, and so is all the drawer holds taken out.
  for (const char* typed : {" 12.5 ", "-12.5", "0.01", "12.340"}) {
    CashDrawerEntryWindow dialog(sales::ReadCashDrawerBalance(db()).value());
    dialog.movedBox()->setText(typed);
    dialog.SaveCashDrawerEntry();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
  }
  EXPECT_EQ(column("select NZZJ from QXGL order by ID"), (QStringList{"12.5", "-12.5", "0.01", "12.34"}));
  // The remark stops at the 200 characters its column holds: more pasted is not taken, the box
  // says so; 200 fit, one outside the basic plane among them.
  CashDrawerEntryWindow dialog(w->balance());
  scripted.records.clear();
  PasteInto(dialog.remarkBox(), QString(10000, QChar(0x94B1)));
  EXPECT_EQ(dialog.remarkBox()->toPlainText(), "");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"备注最多200个字"});
  const QString full = QString(199, QChar(0x94B1)) + QStringLiteral("\U00020000");
  PasteInto(dialog.remarkBox(), full);
  EXPECT_EQ(dialog.remarkBox()->toPlainText(), full);
  // A longer text the program puts in stays whole: the save refuses it at the box, writing nothing.
  const int entries = count("QXGL");
  CashDrawerEntryWindow entry(sales::ReadCashDrawerBalance(db()).value());
  scripted.records.clear();
  entry.remarkBox()->setPlainText(full + "钱");
  EXPECT_EQ(entry.remarkBox()->toPlainText(), full + "钱");
  EXPECT_TRUE(scripted.records.empty());
  entry.movedBox()->setText("1");
  entry.SaveCashDrawerEntry();
  EXPECT_NE(entry.result(), QDialog::Accepted);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"备注最多200个字"});
  EXPECT_EQ(scripted.records.back().anchor, entry.remarkBox());
  EXPECT_EQ(count("QXGL"), entries);
}

// Nobody takes out more than the drawer holds at that moment: refused at the amount with what it
// holds, and nothing is written; putting money in has no such bound.
TEST_F(CashDrawer, TakingMoreThanTheDrawerHoldsIsRefused) {
  buildShop();
  entry("2024-03-19 20:00:00", 0, 0, 0, 14306, 5);
  CashDrawerListWindow* w = open();
  const struct {
    const char* typed;
    double holds;  // what the drawer holds before
    bool saved;
  } cases[] = {
      {"-99999", 14306, false}, {"-14306.01", 14306, false}, {"-14306", 14306, true}, {"-1", 0, false},
      {"99999", 0, true},       {"-99999", 99999, true},     {"-0.01", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scripted.records.clear();
    const long long entries = count("QXGL");
    CashDrawerEntryWindow dialog(sales::ReadCashDrawerBalance(db()).value());
    dialog.movedBox()->setText(c.typed);
    dialog.SaveCashDrawerEntry();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.saved);
    if (c.saved) {
      EXPECT_TRUE(scripted.records.empty());
      EXPECT_EQ(count("QXGL"), entries + 1);
    } else {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{sales::TakenMoreThanHeldText(c.holds)});
      EXPECT_EQ(scripted.records[0].anchor, dialog.movedBox());
      EXPECT_EQ(count("QXGL"), entries);
    }
  }
  // A sale made since the list was shown is in the drawer the entry window opens on.
  sale(6, "2024-03-20 19:00:00", "张三", "王五", "T1", 1, 90, 50, 90);
  const long long entries = count("QXGL");
  answerEntry("-90");
  w->OpenCashDrawerEntry();
  EXPECT_EQ(count("QXGL"), entries + 1);
  EXPECT_EQ(scalar("select SYZJ from QXGL order by ID desc limit 1").toDouble(), 0);
}

// Amounts are kept to the fen: 14132.45 less 0.07 leaves 14132.38 (the binary sum is
// 14132.380000000001), taking all of that leaves exactly 0 (not 1.8e-12), and 100 put in
// afterwards is 100. Each step is stored as the window showed it, and every text shows it so.
TEST_F(CashDrawer, AmountsAreKeptToTheFenSoTheDrawerEmptiesToExactlyZero) {
  entry("2024-03-19 20:00:00", 0, 0, 0, 14132.45, 0);
  CashDrawerListWindow* w = open();
  const struct {
    const char* typed;
    const char* remaining;
    double balance;
  } steps[] = {{"-0.07", "14132.38", 14132.38}, {"-14132.38", "0", 0}, {"100", "100", 100}};
  double before = 14132.45;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    CashDrawerEntryWindow dialog(w->balance());
    EXPECT_EQ(dialog.cashBox()->text(), w->cashBox()->text());
    QTest::keyClicks(dialog.movedBox(), step.typed);
    EXPECT_EQ(dialog.remainingBox()->text(), step.remaining);
    QTest::mouseClick(dialog.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const db::Recordset e = db().query("select BCSY, SCLC, NZZJ, SYZJ from QXGL order by ID desc limit 1");
    EXPECT_EQ(e.number(0), 0);
    EXPECT_EQ(e.number(1), before);
    EXPECT_EQ(e.number(2), QString(step.typed).toDouble());
    EXPECT_EQ(e.number(3), step.balance);  // exactly, without a binary tail
    before = step.balance;

    w->RefreshCashDrawerList();
    EXPECT_EQ(position(w), QString("%1+0=%1").arg(step.remaining));
    EXPECT_EQ(w->listPane()->list()->text(0, 5), step.remaining);  // 剩余资金 of the newest entry
    EXPECT_EQ(w->listPane()->list()->text(0, 4), QString(step.typed).remove('+'));
  }
  CashDrawerEntryWindow next(w->balance());
  EXPECT_EQ(next.cashBox()->text(), "100");
  EXPECT_EQ(next.remainingBox()->text(), "100");
}

// An entry stored with a binary tail shows as the amount it is, and the next entry stores it
// to the fen.
TEST_F(CashDrawer, ABalanceStoredWithATailShowsAndCarriesOnToTheFen) {
  buildShop();
  entry("2024-03-19 20:00:00", 14132.380000000001, 0, -14132.38, 1.8189894035458565e-12, 5);
  sale(6, "2024-03-20 09:00:00", "张三", "王五", "T1", 1, 90, 50, 90);
  CashDrawerListWindow* w = open();
  EXPECT_EQ(position(w), "0+90=90");
  EXPECT_EQ(rows(w).first(), "2024-03-19 20:00:00|14132.38|0|-14132.38|0|5|");
  CashDrawerEntryWindow dialog(w->balance());
  EXPECT_EQ(dialog.cashBox()->text(), "90");
  QTest::keyClicks(dialog.movedBox(), "100.5");
  EXPECT_EQ(dialog.remainingBox()->text(), "190.5");
  QTest::mouseClick(dialog.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  const db::Recordset e = db().query("select BCSY, SCLC, NZZJ, SYZJ, XSPH from QXGL order by ID desc limit 1");
  EXPECT_EQ(e.number(0), 90);
  EXPECT_EQ(e.number(1), 0);
  EXPECT_EQ(e.number(2), 100.5);
  EXPECT_EQ(e.number(3), 190.5);
  EXPECT_EQ(e.integer(4), 6);
}

// The entry stores the drawer its window shows: a sale made after the window read it is left to
// the next entry; another entry saved meanwhile makes the window show the drawer as it is now,
// and only the next 确定 saves.
TEST_F(CashDrawer, TheEntrySavesTheDrawerItShowsOrSaysItChanged) {
  buildShop();  // 1160 over five tickets
  CashDrawerListWindow* w = open();
  CashDrawerEntryWindow dialog(w->balance());
  sale(6, "2024-03-20 10:30:00", "张三", "王五", "T1", 1, 90, 50, 90);
  QTest::keyClicks(dialog.movedBox(), "-160");
  EXPECT_EQ(dialog.remainingBox()->text(), "1000");
  QTest::mouseClick(dialog.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(rows(w).size(), 0);
  w->RefreshCashDrawerList();
  EXPECT_EQ(rows(w).first(), "2024-03-20 10:00:00|1160|0|-160|1000|5|");
  EXPECT_EQ(position(w), "1000+90=1090");

  CashDrawerEntryWindow stale(w->balance());
  ASSERT_EQ(sales::SaveCashDrawerEntry(db(), sales::ReadCashDrawerBalance(db()).value(), 10, "找零", now),
            sales::CashDrawerSave::Saved);
  QTest::keyClicks(stale.movedBox(), "-90");
  EXPECT_EQ(stale.remainingBox()->text(), "1000");
  scripted.records.clear();
  QTest::mouseClick(stale.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  EXPECT_NE(stale.result(), QDialog::Accepted);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{sales::DrawerChangedText(1100)});
  EXPECT_EQ(scripted.records[0].anchor, stale.movedBox());
  EXPECT_EQ(count("QXGL"), 2);
  EXPECT_EQ(stale.cashBox()->text(), "1100");
  EXPECT_EQ(stale.remainingBox()->text(), "1010");
  QTest::mouseClick(stale.findChild<QPushButton*>("按钮1"), Qt::LeftButton);
  EXPECT_EQ(stale.result(), QDialog::Accepted);
  EXPECT_EQ(scalar("select SYZJ from QXGL order by ID desc limit 1").toDouble(), 1010);
}

TEST_F(CashDrawer, PeriodsListTheirEntriesNewestFirstAndTheBalanceComesFromTheNewest) {
  entry("2024-03-20 08:00:00", 0, 0, 100, 100, 0, "今天");
  entry("2024-03-01 00:00:00", 0, 0, 50, 50, 0, "月初");
  entry("2024-02-29 23:59:59", 0, 0, 40, 40, 0, "二月");
  entry("2023-06-01 12:00:00", 0, 0, 30, 30, 0, "去年");
  CashDrawerListWindow* w = open();
  auto remarks = [&] {
    QStringList out;
    for (int r = 0; r < w->listPane()->list()->rowCount(); ++r) out << w->listPane()->list()->text(r, 7);
    return out;
  };
  auto choose = [&](int period) {
    w->periodBox()->setCurrentIndex(period);
    emit w->periodBox()->activated(period);
  };
  EXPECT_EQ(w->periodBox()->currentText(), "当月");
  EXPECT_EQ(remarks(), (QStringList{"今天", "月初"}));
  EXPECT_FALSE(w->fromBox()->isEnabled());
  choose(sales::DrawerToday);
  EXPECT_EQ(remarks(), QStringList{"今天"});
  choose(sales::DrawerThisYear);
  EXPECT_EQ(remarks(), (QStringList{"今天", "月初", "二月"}));
  choose(sales::DrawerAll);
  EXPECT_EQ(remarks(), (QStringList{"今天", "月初", "二月", "去年"}));
  EXPECT_EQ(position(w), "100+0=100");

  // 自定义: the whole end day, and the following midnight belongs to the following day.
  choose(sales::DrawerCustom);
  EXPECT_TRUE(w->fromBox()->isEnabled());
  w->fromBox()->setDate(QDate(2024, 2, 1));
  w->toBox()->setDate(QDate(2024, 2, 29));
  QTest::mouseClick(w->findChild<QPushButton*>("刷新按钮_钱箱"), Qt::LeftButton);
  EXPECT_EQ(remarks(), QStringList{"二月"});
  EXPECT_EQ(position(w), "100+0=100");  // the period shown changes nothing of the drawer
  w->toBox()->setDate(QDate(2024, 3, 1));
  QTest::mouseClick(w->findChild<QPushButton*>("刷新按钮_钱箱"), Qt::LeftButton);
  EXPECT_EQ(remarks(), (QStringList{"月初", "二月"}));
  choose(sales::DrawerThisMonth);
  EXPECT_FALSE(w->toBox()->isEnabled());
  saveShot(w->grab().toImage(), "cash_drawer_window.png");
}

TEST_F(CashDrawer, TheMenuAndTheButtonOpenTheEntryDialog) {
  buildShop();
  CashDrawerListWindow* w = open();
  QStringList captions;
  for (QAction* a : w->dataMenu()->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"钱箱操作", "刷新数据", "导出(F6)", "打印(F7)", "退出(Esc)"}));
  answerEntry("abc");  // refused, then left
  QTest::mouseClick(w->findChild<QToolButton*>("图形按钮1"), Qt::LeftButton);
  EXPECT_EQ(count("QXGL"), 0);
  answerEntry("-160");
  w->dataMenu()->actions().first()->trigger();
  EXPECT_EQ(count("QXGL"), 1);
  EXPECT_EQ(position(w), "1000+0=1000");
  EXPECT_EQ(rows(w).size(), 1);
}

}  // namespace
}  // namespace sk::test
