// A stock document saved on a disk that refuses the write: the full disk is said in Chinese,
// without the engine's words and without calling it a program error; nothing is written and the
// document stays open to be saved once there is room.
#include "StockDocumentFixture.h"
#include "tests/support/FullDisk.h"

#include <QRegularExpression>

namespace sk::test {
namespace {

const QString kShirt = QStringLiteral("6010011030853");

class StockDocumentFullDisk : public StockDocumentFixture {
 protected:
  // The toolbar button of that caption.
  static QAction* button(QWidget* w, const QString& caption) {
    for (QAction* a : w->findChildren<QAction*>())
      if (a->objectName().startsWith("工具条1_") && a->text() == caption) return a;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
  }
  static void click(QWidget* w, const QString& caption) {
    if (QAction* a = button(w, caption)) a->trigger();
    settle();
  }
};

TEST_F(StockDocumentFullDisk, AFullDiskIsSaidInChineseAndTheDocumentCanBeSavedLater) {
  addGoods(kShirt, "纯棉衬衫");
  QWidget* w = open();
  click(w, "新建");
  type(edit(w, "条码框"), kShirt);
  leave(edit(w, "条码框"), edit(w, "数量框"));
  type(edit(w, "数量框"), "3");
  press(w, Qt::Key_F3);
  ASSERT_TRUE(db().checkpoint(true));
  {
    FileSizeLimit full(4096);
    click(w, "保存");
  }
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  const QString text = scripted.messageTexts()[0];
  EXPECT_EQ(text, "磁盘已满（或数据库文件已达到系统允许的大小），请腾出磁盘空间后再试");
  EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]")));
  EXPECT_EQ(count("CKSJ"), 0);
  ASSERT_TRUE(button(w, "保存")->isEnabled());

  scripted.records.clear();
  click(w, "保存");
  EXPECT_TRUE(scripted.messageTexts().isEmpty()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_EQ(column("select TM || '|' || SL from CKSJ"), QStringList{kShirt + "|3.0"});
}

}  // namespace
}  // namespace sk::test
