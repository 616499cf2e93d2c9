// The text boxes of the daily windows, typed or pasted and then saved: what is saved is what was
// typed up to a line break, as the box shows it, or the box refuses it and nothing is written. A
// character outside the basic plane (𠀀, as in a rare name) counts as one and is never cut.
#include "tests/sales/CustomerFixture.h"

#include "sales/CashDrawerEntryWindow.h"
#include "sales/CustomerEditWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/ReminderWindow.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/RefusalChecks.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

namespace sk::test {
namespace {

const QString kRare = QStringLiteral("\U00020000");
QString rare(int n) { return kRare.repeated(n); }

// A window with one text box under test: opened with its other boxes filled, saved by its
// button, and the value it stored read back (nothing stored: no value).
struct Form {
  const char* name;
  std::function<QWidget*()> open;
  const char* box;
  const char* button;
  std::function<std::optional<QString>()> stored;
};

class TextBoxes : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    addCustomer(1, "张三");
    addLine("张三", "T1", 1, 300);
    exec("insert into DBSJ (NR,TXSJ,TQSJ,SHTX,CLQK) values ('盘点','2024-05-07 10:00:00',5,'是','待办')");
    task = db().lastInsertId();
  }
  std::optional<QString> value(const QString& sql, const QVariantList& args = {}) {
    const db::Recordset rs = db().query(sql, args);
    if (rs.RecordCount() == 0) return std::nullopt;
    return rs.text(0);
  }

  std::vector<Form> forms() {
    return {
        {"提醒 处理情况",
         [this] {
           return static_cast<QWidget*>(
               sales::ReminderWindow::open(QString::number(task), "盘点", QDateTime(QDate(2024, 5, 7), QTime(10, 0))));
         },
         "编辑框2", "按钮1",
         [this]() -> std::optional<QString> {
           const QString state = db().query("select CLQK from DBSJ where ID = ?", {task}).text(0);
           if (state == "待办") return std::nullopt;
           return state;
         }},
        {"积分操作 原因",
         [this] {
           auto* w = activate(new sales::PointsRedeemWindow(nullptr, "积分操作"));
           w->customerBox()->setText("张三");
           control<QLineEdit>(w, "所需积分框")->setText("50");
           return static_cast<QWidget*>(w);
         },
         "组合框1", "确定按钮_积分兑换", [this] { return value("select SM from JFGL"); }},
        {"客户 姓名", [this] { return static_cast<QWidget*>(activate(new sales::CustomerEditWindow(nullptr, "添加", 0))); },
         "姓名框", "确定按钮客户", [this] { return value("select XM from KHSJ where ID <> 1"); }},
        {"钱箱 备注",
         [this] {
           auto* w = activate(new sales::CashDrawerEntryWindow(sales::ReadCashDrawerBalance(db()).value()));
           w->movedBox()->setText("100");
           return static_cast<QWidget*>(w);
         },
         "备注框4", "按钮1", [this] { return value("select BZ from QXGL"); }},
    };
  }

  qint64 task = 0;
};

enum class After { Saved, RefusedAtBox, RefusedAtSave };

TEST_F(TextBoxes, WhatIsTypedOrPastedIsSavedAsShownOrRefusedAtItsBox) {
  const QString blankName = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  const struct {
    const char* form;
    bool paste;  // else typed (put in as an input method commits it)
    QString text;
    After after;
    QString result;  // the value saved, or the refusal
  } cases[] = {
      {"提醒 处理情况", true, "已打电话\r\n明天再打", After::Saved, "已打电话"},
      {"提醒 处理情况", false, "a" + rare(30), After::Saved, "a" + rare(30)},
      {"提醒 处理情况", true, rare(256), After::RefusedAtBox, "处理情况最多255个字"},
      {"积分操作 原因", true, "介绍客户\r\n王芳", After::Saved, "介绍客户"},
      {"积分操作 原因", false, "a" + rare(30), After::Saved, "a" + rare(30)},
      {"积分操作 原因", true, rare(50), After::Saved, rare(50)},
      {"积分操作 原因", true, "a" + rare(50), After::RefusedAtBox, "原因最多50个字"},
      {"积分操作 原因", false, "   ", After::RefusedAtSave, "原因不能为空"},
      {"积分操作 原因", false, "\u3000", After::RefusedAtSave, "原因不能为空"},
      {"积分操作 原因", true, QStringLiteral("\u200B"), After::RefusedAtSave, "原因不能为空"},
      {"积分操作 原因", true, "\n介绍客户", After::RefusedAtSave, "原因不能为空"},
      {"客户 姓名", true, "王芳\r\n13800000000", After::Saved, "王芳"},
      {"客户 姓名", false, "a" + rare(30), After::Saved, "a" + rare(30)},
      {"客户 姓名", false, "王" + rare(49), After::Saved, "王" + rare(49)},
      {"客户 姓名", true, "王" + rare(50), After::RefusedAtBox, "姓名最多50个字"},
      {"客户 姓名", true, QStringLiteral("\u200B"), After::RefusedAtSave, blankName},
      {"客户 姓名", true, QStringLiteral("\u200C\u200D\uFEFF\u2060"), After::RefusedAtSave, blankName},
      {"钱箱 备注", false, "a" + rare(30), After::Saved, "a" + rare(30)},
      {"钱箱 备注", true, "找零\n换零钱", After::Saved, "找零\n换零钱"},
      {"钱箱 备注", true, rare(201), After::RefusedAtBox, "备注最多200个字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.paste ? " pasted " : " typed ") + c.text.left(12).toStdString());
    // A shop as before the case: the customer and the pending task only.
    exec("delete from JFGL");
    exec("delete from QXGL");
    exec("delete from KHSJ where ID <> 1");
    exec("update DBSJ set CLQK = '待办', CLSJ = null");
    Form form;
    for (const Form& f : forms())
      if (QString(f.name) == c.form) form = f;
    ASSERT_TRUE(form.open);
    QPointer<QWidget> w = form.open();
    QWidget* box = control<QWidget>(w, form.box);
    QWidget* line = box;
    if (auto* combo = qobject_cast<QComboBox*>(box)) line = combo->lineEdit();
    if (auto* e = qobject_cast<QLineEdit*>(line)) e->clear();
    if (auto* p = qobject_cast<QPlainTextEdit*>(line)) p->clear();
    scripted.records.clear();
    if (c.paste) {
      PasteInto(line, c.text);
    } else {
      line->setFocus();
      QInputMethodEvent typed;
      typed.setCommitString(c.text);
      QApplication::sendEvent(line, &typed);
    }
    settle();
    const QByteArray before = DatabaseFileBytes(app->DatabasePath);
    if (c.after == After::RefusedAtBox) {
      EXPECT_EQ(ui::FieldText(box), "");
      ASSERT_EQ(scripted.balloonTexts(), QStringList{c.result});
      EXPECT_EQ(scripted.records[0].anchor, line);
      delete w.data();
      continue;
    }
    QTest::mouseClick(control<QPushButton>(w, form.button), Qt::LeftButton);
    settle();
    if (c.after == After::RefusedAtSave) {
      ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtField(scripted, w, box, c.result, app->DatabasePath, before));
      EXPECT_EQ(form.stored(), std::nullopt);
    } else {
      EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
      EXPECT_EQ(form.stored(), c.result);
    }
    delete w.data();  // a saved reminder has closed itself
  }
}

}  // namespace
}  // namespace sk::test
