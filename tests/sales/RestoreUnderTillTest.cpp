// Restoring a backup while the till builds a ticket: every window is closed first as the
// operator would close it, so the unsaved ticket is asked about before anything is replaced,
// and no two sales end up under one ticket number.
#include "frame/Database.h"
#include "sales/PaymentWindow.h"
#include "sales/SalesTicketWindow.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/FirstColumn.h"
#include "ui/HotkeyRegistry.h"

#include <QCheckBox>
#include <QFile>
#include <QTimer>

namespace sk::test {
namespace {

const QString kShirt = QStringLiteral("1000010121508");
const QString kTrousers = QStringLiteral("1000020231807");
const QString kAsk = QStringLiteral("票据已经改动，是否保存？");

class RestoreUnderTill : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    start();
    exec("insert into SPSJ (TM, HH, MC, BJ, ZK) values (?, '100001', '衬衫', 100, 1), (?, '100002', '长裤', 150, 1)",
         {kShirt, kTrousers});
    // The backup holds ticket 1 (another day's sale); the shop's file has no sale since.
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, SL, JE, PH, SKFS, ZK) "
         "values ('非会员', ?, 'OK', '2026-03-01 10:00:00', 150, 1, 150, 1, '现金', 1)",
         {kTrousers});
    backup = home.file("备份/一号.bf");
    scripted.files = {backup};
    BackupDatabase(main);
    exec("delete from XSSJ");
    exec("delete from ZDPH");
    scripted.records.clear();
  }
  void TearDown() override {
    delete till.data();  // and whatever it owns
    ui::ClearGlobalHotkeys();
    SalesFixture::TearDown();
  }

  // The till owned by the main window, a new ticket started (F3) and a shirt scanned.
  void startTicket(const QString& number) {
    till = sales::OpenSalesTicketWindow(main);
    till->findChild<QCheckBox*>(QStringLiteral("选择框1"))->setChecked(false);  // no receipts
    activateTill();
    till->NewTicket();  // F3
    ASSERT_EQ(till->ticket().numberText(), number);
    auto* barcode = till->findChild<QLineEdit*>(QStringLiteral("条码框"));
    barcode->setFocus();
    QTest::keyClicks(barcode, kShirt);
    ASSERT_EQ(till->ticket().lineCount(), 1);
  }
  void activateTill() {
    till->show();
    till->activateWindow();
    QApplication::setActiveWindow(till);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The payment window, once it is up, handled by f.
  static void whenPaymentOpens(std::function<void(sales::PaymentWindow*)> f) {
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<sales::PaymentWindow*>(w); p && p->isVisible()) {
          timer->stop();
          timer->deleteLater();
          f(p);
          return;
        }
    });
    timer->start();
  }
  QByteArray databaseBytes() {
    EXPECT_TRUE(db().checkpoint(true));
    QFile f(home.file("data.mdb"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  QStringList column(const QString& sql) { return firstColumn(db(), sql, {}); }

  QString backup;
  QPointer<sales::SalesTicketWindow> till;
};

TEST_F(RestoreUnderTill, TheUnsavedTicketIsAskedAboutFirstAndNumbersStayDistinct) {
  startTicket("NO.1");
  scripted.answers = {prompts::Answer::No};  // the ticket being built is not kept
  scripted.files = {backup};
  main->runCommand(QStringLiteral("还原数据"));
  QApplication::processEvents();

  ASSERT_GE(scripted.records.size(), 3u);
  EXPECT_EQ(scripted.records[0].text, kAsk);
  EXPECT_EQ(scripted.records[1].kind, prompts::PromptRecord::Kind::OpenFile);
  EXPECT_EQ(scripted.messageTexts().last(), "数据恢复成功，恭喜！恭喜！");
  EXPECT_TRUE(till.isNull());
  EXPECT_EQ(column("select PH from XSSJ"), QStringList{"1"});

  // The till opened again starts after the restored ticket and settles under its own number.
  startTicket("NO.2");
  whenPaymentOpens([](sales::PaymentWindow* p) {
    auto* received = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    QTest::keyClicks(received, QStringLiteral("100"));
    QTest::keyClick(received, Qt::Key_Return);
  });
  till->OpenPaymentWindow();  // F2
  EXPECT_EQ(column("select PH || ' ' || SPTM from XSSJ order by ID"), (QStringList{"1 " + kTrousers, "2 " + kShirt}));
}

// Asked about the ticket, the operator chooses to save it and then cancels the payment: the
// ticket stays being built, and the restore, the compaction or the clearing does not happen.
TEST_F(RestoreUnderTill, AKeptTicketCancelsWhatWouldReplaceTheFile) {
  struct Case {
    const char* command;
    std::deque<prompts::Answer> answers;  // the clearing asks its own question first
  };
  const Case cases[] = {{"还原数据", {prompts::Answer::Yes}},
                        {"数据压缩", {prompts::Answer::Yes}},
                        {"清空数据", {prompts::Answer::Yes, prompts::Answer::Yes}}};
  for (const Case& c : cases) {
    if (!till) startTicket("NO.1");
    const QByteArray before = databaseBytes();
    scripted.records.clear();
    scripted.answers = c.answers;
    scripted.files = {backup};
    whenPaymentOpens([](sales::PaymentWindow* p) { p->reject(); });
    main->runCommand(QString::fromUtf8(c.command));
    QApplication::processEvents();
    EXPECT_EQ(scripted.messageTexts().last(), kAsk) << c.command;
    EXPECT_TRUE(till && till->isVisible() && till->isEditMode()) << c.command;
    EXPECT_EQ(till ? till->ticket().lineCount() : 0, 1) << c.command;
    EXPECT_TRUE(db().isOpen()) << c.command;
    EXPECT_EQ(databaseBytes(), before) << c.command;
    EXPECT_FALSE(QFile::exists(home.file("备份/清空前备份.bf"))) << c.command;
  }
}

}  // namespace
}  // namespace sk::test
