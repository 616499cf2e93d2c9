// A box with a list turns with the wheel only while it has the focus; the wheel over any other
// goes on to what lies under it (here a scroll area, which scrolls) and takes no focus. Every
// combo box of the program is so from the start, Qt's own ones too, without asking.
#include "tests/support/QueuedInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace sk::test {
namespace {

class WheelFocusTest : public ::testing::Test {
 protected:
  WheelFocusTest() {
    area.resize(300, 200);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    edit = new QLineEdit(page);
    plain = new QComboBox(page);
    plain->addItems({"春", "夏", "秋", "冬"});
    editable = new QComboBox(page);
    editable->setEditable(true);
    editable->addItems({"29", "39", "49"});
    layout->addWidget(edit);
    layout->addWidget(plain);
    layout->addWidget(editable);
    layout->addSpacing(1000);  // room to scroll
    area.setWidget(page);
    area.show();
    area.activateWindow();
    QApplication::setActiveWindow(&area);
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  int scrolled() const { return area.verticalScrollBar()->value(); }

  QScrollArea area;
  QLineEdit* edit = nullptr;
  QComboBox* plain = nullptr;
  QComboBox* editable = nullptr;
};

TEST_F(WheelFocusTest, OnlyTheBoxWithTheFocusTurnsTheOthersLetTheAreaScroll) {
  const struct {
    const char* how;
    bool editableBox;
    bool focused;
    bool overEdit;  // the pointer over the editable box's edit
  } cases[] = {
      {"a list box, the operator in another box", false, false, false},
      {"an editable box, over its edit, the operator in another box", true, false, true},
      {"an editable box, over its arrow, the operator in another box", true, false, false},
      {"a list box the operator is in", false, true, false},
      {"an editable box the operator is in, over its edit", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QComboBox* box = c.editableBox ? editable : plain;
    area.verticalScrollBar()->setValue(0);
    box->setCurrentIndex(0);
    QWidget* focus = c.focused ? static_cast<QWidget*>(box) : edit;
    focus->setFocus();
    settle();
    EXPECT_NE(box->focusPolicy(), Qt::WheelFocus);
    QWidget* under = c.overEdit ? static_cast<QWidget*>(box->lineEdit()) : box;
    if (c.overEdit) queued::wheel(under);
    else queued::wheelAt(box, QPoint(box->width() - 6, box->height() / 2));
    settle();
    EXPECT_EQ(box->currentIndex(), c.focused ? 1 : 0);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    if (c.focused) EXPECT_EQ(scrolled(), 0);
    else EXPECT_GT(scrolled(), 0);
  }
}

}  // namespace
}  // namespace sk::test
