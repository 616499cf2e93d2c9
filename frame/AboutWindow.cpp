/*
 * Builds a fixed 710 × 415 modal dialog on white from labels placed at set positions rather than
 * in a layout: a blue gradient band across the top 110 pixels, a logo tile, the title and version
 * cut from AppTitle, and a word-wrapped block of text below.
 */
#include "frame/AboutWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"

#include <QLabel>

namespace sk {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutWindow"));
  setWindowTitle(QStringLiteral("关于"));
  setFixedSize(710, 415);
  setModal(true);
  setStyleSheet(QStringLiteral("QDialog { background: white; }"));

  // Created first, so the logo and title labels created after it are stacked above it; their
  // transparent backgrounds let the gradient show through.
  auto* band = new QLabel(this);
  band->setGeometry(0, 0, 710, 110);
  band->setStyleSheet(QStringLiteral(
      "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f5f9f, stop:1 #5fa0d8);"));

  auto* logo = new QLabel(this);
  logo->setGeometry(36, 23, 64, 64);
  // "澄" has no entry in the command colour table, so the tile gets the default blue-grey.
  logo->setPixmap(CommandIcon(QStringLiteral("澄")).pixmap(64, 64));

  // section(" ", 0, 0) keeps the text before the first double space, and section(..., 1) below
  // keeps everything after it; "Name  No.1" gives "Name" and "No.1".
  auto* title = new QLabel(AppTitle.section(QStringLiteral("  "), 0, 0), this);
  title->setGeometry(120, 26, 560, 36);
  title->setStyleSheet(QStringLiteral("color: white; font-size: 24px; font-weight: bold; background: transparent;"));

  auto* version = new QLabel(AppTitle.section(QStringLiteral("  "), 1), this);
  version->setGeometry(122, 66, 560, 24);
  version->setStyleSheet(QStringLiteral("color: #e3eefa; font-size: 14px; background: transparent;"));

  auto* text = new QLabel(this);
  text->setGeometry(40, 135, 630, 240);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setStyleSheet(QStringLiteral("font-size: 14px; color: #333; line-height: 150%;"));
  // The <br> tags make the label, with its default automatic text format, render this as rich
  // text.
  text->setText(QStringLiteral(
      "服装店的后台管理与前台收银，一台电脑，一个数据文件。<br><br>"
      "· 商品、条码、供应商、进货、退货、出库与盘库<br>"
      "· 销售单、收银、小票打印与钱箱<br>"
      "· 会员、积分兑换与转账、生日关怀、待办事项与业务日记<br>"
      "· 统计图表、列表打印与导出、数据备份与还原<br><br>"
      "数据保存在程序目录的 data.mdb 中，每次退出时自动备份到“备份”文件夹。"));
}

}  // namespace sk
