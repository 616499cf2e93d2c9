/*
 * Draws the program's icons at run time. Each command icon is a rounded tile with a vertical
 * gradient and the caption's first character in white. The colour comes from a table keyed by
 * caption, so related commands share a colour. CommandIcon adds four sizes, each with a normal
 * pixmap and a flat grey one for the disabled mode, and QIcon picks among them by size and state.
 * BusyPicture draws one still frame of a ring of twelve fading dots.
 */
#include "frame/CommandIcons.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sk {

namespace {

QColor colourFor(const QString& caption) {
  // Related commands share a colour, so the bars read as groups.
  static const QHash<QString, QColor> colours = {
      {QStringLiteral("主页"), QColor(0x2e, 0x7d, 0xd2)},     {QStringLiteral("换班"), QColor(0x5c, 0x6b, 0xc0)},
      {QStringLiteral("换操作员"), QColor(0x5c, 0x6b, 0xc0)}, {QStringLiteral("修改密码"), QColor(0x7e, 0x57, 0xc2)},
      {QStringLiteral("销售单"), QColor(0xe5, 0x39, 0x35)},   {QStringLiteral("销售管理"), QColor(0xe5, 0x39, 0x35)},
      {QStringLiteral("积分兑换"), QColor(0xfb, 0x8c, 0x00)}, {QStringLiteral("积分转账"), QColor(0xf4, 0x51, 0x1e)},
      {QStringLiteral("积分管理"), QColor(0xfb, 0x8c, 0x00)}, {QStringLiteral("登记会员"), QColor(0x00, 0x89, 0x7b)},
      {QStringLiteral("客户管理"), QColor(0x00, 0x89, 0x7b)}, {QStringLiteral("钱箱管理"), QColor(0xf9, 0xa8, 0x25)},
      {QStringLiteral("业务日记"), QColor(0x6d, 0x4c, 0x41)}, {QStringLiteral("待办事项"), QColor(0x8e, 0x24, 0xaa)},
      {QStringLiteral("计算器"), QColor(0x54, 0x6e, 0x7a)},   {QStringLiteral("退出"), QColor(0x75, 0x75, 0x75)},
      {QStringLiteral("仓库管理"), QColor(0x43, 0xa0, 0x47)}, {QStringLiteral("厂商管理"), QColor(0x00, 0x83, 0x8f)},
      {QStringLiteral("同事管理"), QColor(0x39, 0x49, 0xab)}, {QStringLiteral("商品管理"), QColor(0x7c, 0xb3, 0x42)},
      {QStringLiteral("条码打印"), QColor(0x45, 0x5a, 0x64)}, {QStringLiteral("备份数据"), QColor(0x1e, 0x88, 0xe5)},
      {QStringLiteral("还原数据"), QColor(0x03, 0x9b, 0xe5)}, {QStringLiteral("数据压缩"), QColor(0x00, 0xac, 0xc1)},
      {QStringLiteral("清空数据"), QColor(0xc6, 0x28, 0x28)},
  };
  // A caption not in the table gets blue-grey 0x607d8b.
  return colours.value(caption, QColor(0x60, 0x7d, 0x8b));
}

// A disabled command is one flat grey for every caption: a greyed colour keeps its brightness,
// and light colours would look half enabled beside dark ones.
QPixmap tile(const QString& caption, const QColor& colour, int size, bool enabled = true) {
  QPixmap pm(size, size);
  // Transparent, so the corners outside the rounded rectangle stay see-through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor base = enabled ? colour : QColor(0xb4, 0xb8, 0xbc);
  QLinearGradient g(0, 0, 0, size);
  // Lighter at the top and darker at the bottom of the same base colour.
  g.setColorAt(0, base.lighter(135));
  g.setColorAt(1, base.darker(110));
  QPainterPath path;
  // The margin is 6% of the size and the corner radius 22%; at 32 px that gives m = 1.92 and a
  // radius of 7.04.
  const qreal m = size * 0.06;
  path.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size * 0.22, size * 0.22);
  p.fillPath(path, g);
  // The outline is size / 32 wide but at least 1: 1 px at 16, 1.5 px at 48.
  p.setPen(QPen(base.darker(140), qMax(1.0, size / 32.0)));
  p.drawPath(path);
  QFont f(QStringLiteral("Noto Sans CJK SC"));
  // The glyph is 52% of the tile: int(48 × 0.52) = 24 px.
  f.setPixelSize(int(size * 0.52));
  f.setBold(true);
  p.setFont(f);
  p.setPen(enabled ? QColor(Qt::white) : QColor(0xf4, 0xf5, 0xf6));
  // Only the first character is drawn: "销售单" shows "销"; an empty caption draws no glyph.
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, caption.left(1));
  return pm;
}

}  // namespace

QIcon CommandIcon(const QString& caption) { return CommandIcon(caption, colourFor(caption)); }

QIcon CommandIcon(const QString& caption, const QColor& colour) {
  QIcon icon;
  // Both the enabled and the disabled pixmap are added at each of the four sizes.
  for (int size : {16, 24, 32, 48}) {
    icon.addPixmap(tile(caption, colour, size));
    icon.addPixmap(tile(caption, colour, size, false), QIcon::Disabled);
  }
  return icon;
}

QPixmap BusyPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(size / 2.0, size / 2.0);
  const qreal r = size * 0.36;
  for (int i = 0; i < 12; ++i) {
    // save and restore keep each dot's translate and rotate from adding up.
    p.save();
    p.translate(c);
    p.rotate(i * 30.0);
    QColor dot(0x2e, 0x7d, 0xd2);
    // Opacity rises from 0.15 at the first dot to 1.0 at the twelfth, giving a bright head with a
    // fading tail.
    dot.setAlphaF(0.15 + 0.85 * i / 11.0);
    p.setBrush(dot);
    p.setPen(Qt::NoPen);
    // Each dot sits at 36% of the size from the centre, with a radius of 7%; at 32 px that is
    // 11.52 and 2.24.
    p.drawEllipse(QPointF(0, -r), size * 0.07, size * 0.07);
    p.restore();
  }
  return pm;
}

}  // namespace sk
