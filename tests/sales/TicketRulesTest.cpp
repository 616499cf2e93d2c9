// The till's ticket on its own: what a line box accepts, how an edit recomputes the line, the
// totals, the ticket numbers, what settling refuses and what the receipt receives.
#include "sales/ReceiptReport.h"
#include "sales/Ticket.h"
#include "sales/TicketSequence.h"

#include <gtest/gtest.h>

namespace sk::sales {
namespace {

// A line of price, discount, quantity, amount, points and points per piece.
TicketLine lineOf(double price, double discount, double quantity, double amount, double points, double perPiece) {
  TicketLine l;
  l.price = price;
  l.discount = discount;
  l.quantity = quantity;
  l.amount = amount;
  l.points = points;
  l.pointsPerPiece = perPiece;
  return l;
}
// A line of 100 at 0.9 with 100 points per piece, one piece.
TicketLine shirt() { return lineOf(100, 0.9, 1, 90, 100, 100); }

// The line's texts as its boxes show them: price, discount, quantity, amount, points.
QStringList shown(const TicketLine& l) {
  const QStringList c = LineCells(l, 0);
  return {c[ColPrice], c[ColDiscount], c[ColQuantity], c[ColAmount], c[ColPoints]};
}

const GoodsForLine kShirt{"衬衫", "白", "M", 100, 0.9, 40, 100};
const GoodsForLine kTrousers{"长裤", "黑", "L", 150, 1, 60, 50};

TEST(TicketRules, WhatEachLineBoxAccepts) {
  const QString longText(10000, QLatin1Char('9'));
  // Price, quantity and amount are whole, as the sales lines keep them; the discount is not.
  const QString quantity = "数量必须是不为0的整数，最多9999件";
  const QString discount = "折扣必须是0到1之间的数字，最多两位小数";
  const QString price = "单价必须是0到999999之间的整数";
  const QString amount = "金额必须是0到100之间的整数";
  struct Case {
    LineField field;
    QString typed;
    QString refusal;  // empty: accepted
  };
  const Case cases[] = {
      {LineField::Quantity, "2", ""},          {LineField::Quantity, "-1", ""},
      {LineField::Quantity, "9999", ""},       {LineField::Quantity, "-9999", ""},
      {LineField::Quantity, "0.5", quantity},  {LineField::Quantity, "0", quantity},
      {LineField::Quantity, "1.5", quantity},  {LineField::Quantity, "2.0", ""},
      {LineField::Quantity, "10000", quantity}, {LineField::Quantity, "1e9", quantity},
      {LineField::Quantity, "1000000000", quantity}, {LineField::Quantity, "1e308", quantity},
      {LineField::Quantity, "NaN", quantity},  {LineField::Quantity, "inf", quantity},
      {LineField::Quantity, "abc", quantity},  {LineField::Quantity, "", quantity},
      {LineField::Quantity, longText, quantity},
      {LineField::Discount, "0", ""},          {LineField::Discount, "1", ""},
      {LineField::Discount, "0.85", ""},       {LineField::Discount, "1.5", discount},
      {LineField::Discount, "-1", discount},   {LineField::Discount, "NaN", discount},
      {LineField::Discount, "一折", discount}, {LineField::Discount, "0.55", ""},
      // Two places, as a discount worked out from an amount has.
      {LineField::Discount, "0.333", discount}, {LineField::Discount, "0.005", discount},
      {LineField::Discount, "0.10", ""},
      {LineField::Price, "0", ""},             {LineField::Price, "999999", ""},
      {LineField::Price, "-1", price},         {LineField::Price, "1e9", price},
      {LineField::Price, "12345678901234567890", price}, {LineField::Price, "abc", price},
      {LineField::Price, "59.5", price},       {LineField::Price, "0.01", price},
      {LineField::Amount, "0", ""},            {LineField::Amount, "100", ""},
      {LineField::Amount, "80", ""},           {LineField::Amount, "-1", amount},
      {LineField::Amount, "101", amount},      {LineField::Amount, "1e308", amount},
      {LineField::Amount, "80.4", amount},     {LineField::Amount, "99.5", amount},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckLineValue(shirt(), c.field, c.typed), c.refusal) << c.typed.left(20).toStdString();
    const LineEdit e = EditLine(shirt(), c.field, c.typed);
    EXPECT_EQ(e.message, c.refusal);
    // A refused value leaves the line as it was.
    if (!c.refusal.isEmpty()) EXPECT_EQ(shown(e.line), shown(shirt()));
  }
  // A line that takes goods back: its amount lies between quantity × price and 0.
  const TicketLine back = lineOf(100, 1, -2, -200, -200, 100);
  EXPECT_EQ(CheckLineValue(back, LineField::Amount, "-150"), "");
  EXPECT_EQ(CheckLineValue(back, LineField::Amount, "150"), "金额必须是-200到0之间的整数");
}

TEST(TicketRules, AnEditRecomputesWhatFollowsFromIt) {
  struct Case {
    LineField field;
    const char* typed;
    std::vector<const char*> line;  // price, discount, quantity, amount, points
  };
  const Case cases[] = {
      {LineField::Quantity, "2", {"100", "0.9", "2", "180", "200"}},
      {LineField::Quantity, "-1", {"100", "0.9", "-1", "-90", "-100"}},
      {LineField::Discount, "0.85", {"100", "0.85", "1", "85", "100"}},
      {LineField::Amount, "80", {"100", "0.8", "1", "80", "100"}},
      {LineField::Price, "80", {"80", "0.9", "1", "72", "100"}},
      {LineField::Price, "99", {"99", "0.9", "1", "89", "100"}},
      // Full-width digits as an input method types them are kept as plain digits.
      {LineField::Quantity, "２", {"100", "0.9", "2", "180", "200"}},
  };
  for (const Case& c : cases) {
    const LineEdit e = EditLine(shirt(), c.field, QString::fromUtf8(c.typed));
    ASSERT_TRUE(e.ok()) << c.typed;
    QStringList want;
    for (const char* x : c.line) want << QString::fromUtf8(x);
    EXPECT_EQ(shown(e.line), want) << c.typed;
  }
  // A unit price of 0 leaves nothing to sell: the amount stays 0, no discount is derived.
  const TicketLine free = lineOf(0, 1, 1, 0, 0, 0);
  EXPECT_EQ(CheckLineValue(free, LineField::Amount, "500"), "金额必须是0到0之间的整数");
  EXPECT_EQ(shown(EditLine(free, LineField::Amount, "0").line)[1], "1");
  // No quantity or price to divide by, none divided: a quantity refused before it could be 0.
  EXPECT_FALSE(EditLine(shirt(), LineField::Quantity, "0").ok());
  // An amount rounded up to whole keeps the discount at 1, never above.
  const TicketLine cheap = lineOf(0.6, 1, 1, 1, 0, 0);
  EXPECT_EQ(CheckLineValue(cheap, LineField::Amount, "1"), "");
  EXPECT_EQ(shown(EditLine(cheap, LineField::Amount, "1").line)[1], "1");
}

Ticket exampleTicket() {
  Ticket t;
  t.startNew(42, "2026-03-01 10:00:00", "");
  t.addGoodsLine("1000010121508", kShirt);
  t.addGoodsLine("1000020231807", kTrousers);
  return t;
}

TEST(TicketRules, LinesAndTotals) {
  Ticket t = exampleTicket();
  EXPECT_EQ(LineCells(t.line(0), 0),
            (QStringList{"1", "1000010121508", "衬衫", "白", "M", "100", "0.9", "1", "90", "40", "100", "100"}));
  EXPECT_TRUE(t.editLine(0, LineField::Quantity, "2").ok());
  EXPECT_TRUE(t.editLine(1, LineField::Amount, "120").ok());
  // A refused edit leaves the line as it was.
  EXPECT_FALSE(t.editLine(1, LineField::Discount, "-0.5").ok());
  EXPECT_EQ(shown(t.line(1)), (QStringList{"150", "0.8", "1", "120", "50"}));
  TicketTotals totals = t.totals();
  EXPECT_EQ(totals.quantityText(), "3");
  EXPECT_EQ(totals.amountText(), "300");
  EXPECT_EQ(totals.undiscountedText(), "350");
  t.removeLine(0);
  EXPECT_EQ(t.totals().amountText(), "120");
  // Lines are numbered as they stand.
  t.addGoodsLine("1000010121508", kShirt);
  EXPECT_EQ(LineCells(t.line(0), 0)[ColLineNumber], "1");
  EXPECT_EQ(LineCells(t.line(1), 1)[ColLineNumber], "2");
}

TEST(TicketRules, TicketNumbers) {
  EXPECT_EQ(TicketNumberText(7), "NO.7");
  EXPECT_EQ(TypedTicketNumber("NO.12"), 12);
  EXPECT_EQ(TypedTicketNumber(" no.5 "), 5);
  // Read as every typed number is: full-width digits as an input method gives them.
  EXPECT_EQ(TypedTicketNumber("１２"), 12);
  EXPECT_EQ(TypedTicketNumber("NO.０７"), 7);
  for (const char* none : {"abc", "", "0", "-3", "1.5", "1e3", "NO."})
    EXPECT_EQ(TypedTicketNumber(QString::fromUtf8(none)), std::nullopt) << none;
  EXPECT_EQ(TicketNumberRuleText(), "票号必须是大于0的整数");
  // A new ticket: above the window's last ticket and above every number ever used.
  EXPECT_EQ(NewTicketNumber(0, 0), 1);
  EXPECT_EQ(NewTicketNumber(41, 45), 46);
  EXPECT_EQ(NewTicketNumber(50, 45), 51);
  // Saving: the shown number while free, else the next free one.
  EXPECT_EQ(TicketNumberToSave(1, 0), 1);
  EXPECT_EQ(TicketNumberToSave(1, 1), 2);
  EXPECT_EQ(TicketNumberToSave(3, 9), 10);
}

// Names compare without regard to case; a record spells its own.
std::optional<QString> namedIn(const QStringList& names, const QString& n) {
  for (const QString& name : names)
    if (name.compare(n, Qt::CaseInsensitive) == 0) return name;
  return std::nullopt;
}

TEST(TicketRules, SettlingNamesWhatStandsInTheWay) {
  const NameLookup customers = [](const QString& n) { return namedIn({"张三"}, n); };
  const NameLookup staff = [](const QString& n) { return namedIn({"李四", "Tom"}, n); };
  struct Case {
    QString customer, salesperson;
    TicketRefusal::Field field;
    QString message;  // empty: may be settled
  };
  const Case cases[] = {
      {"", "", TicketRefusal::Customer, ""},
      {"非会员", "OK", TicketRefusal::Customer, ""},
      {" 张三 ", "李四", TicketRefusal::Customer, ""},
      {"张伟6110013040956", "", TicketRefusal::Customer, "客户必须是已有的客户，没有“张伟6110013040956”这个客户"},
      {"nobody", "", TicketRefusal::Customer, "客户必须是已有的客户，没有“nobody”这个客户"},
      {QString(10000, QChar(u'张')), "", TicketRefusal::Customer, "客户最多50个字"},
      {"张三", "王五", TicketRefusal::Salesperson, "销售员必须是已有的同事，没有“王五”这个同事"},
  };
  for (const Case& c : cases) {
    Ticket t = exampleTicket();
    t.setCustomer(c.customer);
    t.setSalesperson(c.salesperson);
    const auto refusal = t.settleRefusal(customers, staff);
    if (c.message.isEmpty()) {
      EXPECT_FALSE(refusal.has_value()) << c.customer.left(20).toStdString();
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.customer.left(20).toStdString();
    EXPECT_EQ(refusal->field, c.field);
    EXPECT_EQ(refusal->message, c.message);
  }

  // A line holding what its rules refuse (goods data written before the rules), by line and box.
  Ticket t;
  t.startNew(42, {}, {});
  t.addGoodsLine("1000010121508", kShirt);
  t.addGoodsLine("1000020231807", {"长裤", "黑", "L", 150, 1.5, 60, 50});
  auto refusal = t.settleRefusal(customers, staff);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->row, 1);
  EXPECT_EQ(refusal->lineField, LineField::Discount);
  EXPECT_EQ(refusal->message, "第2行的折扣必须是0到1之间的数字，最多两位小数");
  // Goods values no line keeps (a price with fen, a discount beyond two places) are named when
  // the line is added, at the box where the cashier types one over them; settling names them by
  // their line, and they hold no line: another can be chosen.
  struct GoodsValue {
    GoodsForLine goods;
    LineField field;
    QString atScan, atSettling;
  };
  const GoodsValue goodsValues[] = {
      {{"外套", "", "", 12.5, 1, 10, 0}, LineField::Price,
       "这件商品的售价是12.5元，不是整数；单价必须是0到999999之间的整数，请输入整数单价",
       "第3行的单价必须是0到999999之间的整数"},
      {{"外套", "", "", 100, 0.555, 10, 0}, LineField::Discount,
       "这件商品的折扣是0.555，不能这样卖；折扣必须是0到1之间的数字，最多两位小数，请输入折扣",
       "第3行的折扣必须是0到1之间的数字，最多两位小数"},
  };
  for (const GoodsValue& g : goodsValues) {
    t = exampleTicket();
    EXPECT_FALSE(CheckGoodsValues(t.line(0)).has_value());
    const int row = t.addGoodsLine("1000030231803", g.goods);
    const std::optional<GoodsValueRefusal> atScan = CheckGoodsValues(t.line(row));
    ASSERT_TRUE(atScan.has_value()) << g.atScan.toStdString();
    EXPECT_EQ(atScan->field, g.field);
    EXPECT_EQ(atScan->message, g.atScan);
    refusal = t.settleRefusal(customers, staff);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->row, 2);
    EXPECT_EQ(refusal->lineField, g.field);
    EXPECT_EQ(refusal->message, g.atSettling);
    t.selectLine(0);
    EXPECT_EQ(t.selectedRow(), 0);
  }
  // A cost the sales lines cannot hold is named too, with no box to put it right in.
  t = exampleTicket();
  t.addGoodsLine("1000030231803", {"外套", "", "", 10, 1, 1e20, 0});
  refusal = t.settleRefusal(customers, staff);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_FALSE(refusal->lineField.has_value());
  EXPECT_EQ(refusal->message, "第3行商品的进价不是可以保存的数字，请先在商品资料里改正");

  // Settled, the names are saved as their records spell them, the defaults as themselves.
  struct Spelling {
    QString customer, salesperson, savedCustomer, savedSalesperson;
  };
  const Spelling spellings[] = {{"", "", "非会员", "OK"},
                                {" 非会员 ", "ok", "非会员", "OK"},
                                {"张三", "tom", "张三", "Tom"},
                                {"张三", " TOM ", "张三", "Tom"}};
  for (const Spelling& sp : spellings) {
    t = exampleTicket();
    t.setCustomer(sp.customer);
    t.setSalesperson(sp.salesperson);
    ASSERT_FALSE(t.settleRefusal(customers, staff).has_value()) << sp.salesperson.toStdString();
    // Taken from the box, a name is spelt as its record has it; an empty box stays empty.
    t.spellNames(customers, staff);
    EXPECT_EQ(t.customer(), sp.customer.trimmed().isEmpty() ? sp.customer : sp.savedCustomer);
    EXPECT_EQ(t.salesperson(), sp.salesperson.trimmed().isEmpty() ? sp.salesperson : sp.savedSalesperson);
    t.settleNames(customers, staff);
    EXPECT_EQ(t.customer(), sp.savedCustomer);
    EXPECT_EQ(t.salesperson(), sp.savedSalesperson);
    EXPECT_EQ(t.record().salesperson, sp.savedSalesperson);
  }
}

TEST(TicketRules, TheSavedRecordAndTheReceiptReadTheTicket) {
  Ticket t = exampleTicket();
  t.setPayment(CardPayment);
  t.setCustomerLevel("★☆[6·529]");
  // Costs and points are kept whole by the sales lines: the line holds them so.
  t.addGoodsLine("1000030231803", {"外套", "", "", 10, 1, 40.4, 12.5});
  EXPECT_EQ(LineCells(t.line(2), 2).mid(ColCost), (QStringList{"40", "13", "12.5"}));
  t.removeLine(2);
  TicketRecord r = t.record();
  EXPECT_EQ(r.number, 42);
  EXPECT_EQ(r.customer, "非会员");
  EXPECT_EQ(r.salesperson, "OK");
  EXPECT_EQ(r.payment, "刷卡");
  ASSERT_EQ(r.lines.size(), 2);
  EXPECT_EQ(r.lines[1].amount, 150);
  EXPECT_EQ(r.lines[1].cost, 60);

  // Another customer does not keep the level of the one before.
  t.setCustomer("张三");
  t.setSalesperson("李四");
  const ReceiptReport receipt = FillReceiptReport(t, "王店长");
  EXPECT_EQ(receipt.boxes, (ReceiptReport::Fields{{"MemoBox2", "NO.42"},
                                                 {"MemoBox4", "张三 [0·0]"},
                                                 {"MemoBox5", "2026-03-01 10:00:00"},
                                                 {"MemoBox10", "李四"},
                                                 {"MemoBox11", "王店长"}}));
  ASSERT_EQ(receipt.lines.size(), 2);
  EXPECT_EQ(receipt.lines[0].value(0), (QPair<QString, QString>{"TM", "1000010121508"}));
  EXPECT_EQ(receipt.lines[0].value(5), (QPair<QString, QString>{"JE", "90"}));
}

}  // namespace
}  // namespace sk::sales
