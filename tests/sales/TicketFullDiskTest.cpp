// A ticket settled on a disk that refuses the write: the full disk is said in Chinese, without
// the engine's words and without calling it a program error; nothing is written and the same
// ticket is saved once there is room.
#include "tests/sales/TillFixture.h"
#include "tests/support/FullDisk.h"

#include <QRegularExpression>

namespace sk::test {
namespace {

class TicketFullDisk : public TillFixture {
 protected:
  // Settles with Enter in 实收金额框; a payment window that stays open is closed.
  void settle(const QString& received) {
    whenOpen<sales::PaymentWindow>([received](sales::PaymentWindow* p) {
      auto* box = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
      type(box, received);
      QTest::keyClick(box, Qt::Key_Return);
      if (p->isVisible()) p->reject();
    });
    press(Qt::Key_F2);
  }
};

TEST_F(TicketFullDisk, AFullDiskIsSaidInChineseAndTheTicketCanBeSavedLater) {
  addExampleShop();
  open();
  control<QCheckBox>("选择框1")->click();  // no receipts
  press(Qt::Key_F3);
  type(box("条码框"), GoodsA);
  ASSERT_EQ(lines()->rowCount(), 1);
  ASSERT_TRUE(db().checkpoint(true));
  {
    FileSizeLimit full(4096);
    settle("100");
  }
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  const QString text = scripted.messageTexts()[0];
  EXPECT_EQ(text, "磁盘已满（或数据库文件已达到系统允许的大小），请腾出磁盘空间后再试");
  EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]")));
  EXPECT_EQ(count("XSSJ"), 0);
  ASSERT_EQ(lines()->rowCount(), 1);

  scripted.records.clear();
  settle("100");
  EXPECT_TRUE(scripted.messageTexts().isEmpty()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_EQ(count("XSSJ"), 1);
}

}  // namespace
}  // namespace sk::test
