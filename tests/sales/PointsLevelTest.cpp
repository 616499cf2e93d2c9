// Member points and level: journal points plus purchase amounts, one level per started 100,
// at most five symbols.
#include "sales/CustomerPointsLevel.h"
#include "tests/sales/TillFixture.h"

namespace sk::test {
namespace {

class PointsLevel : public TillFixture {
 protected:
  void purchase(const QString& name, double amount) { addSale(1, QStringLiteral("1000010121508"), name, amount); }
  void journal(const QString& name, double points) {
    exec("insert into JFGL (RQ, SM, JF, MC, CZY) values ('2026-03-02 09:00:00', '积分兑换', ?, ?, '系统管理员')",
         {points, name});
  }
};

TEST_F(PointsLevel, LabelTable) {
  struct Case {
    const char* name;
    std::vector<double> purchases;
    double journalPoints;
    const char* label;
  };
  const Case cases[] = {
      {"甲", {250}, 0, "☆☆☆[3·250]"},
      {"乙", {500, 200}, -100, "★☆☆[7·600]"},
      {"丙", {13000}, 0, "●★[130·13000]"},
      {"丁", {300}, 0, "☆☆☆[3·300]"},           // exactly 300 is level 3, not 4
      {"戊", {}, 0, "[0·0]"},                    // no rows at all
      {"己", {}, 50, "[0·50]"},                  // journal points make no level
      {"庚", {100.5}, 0, "☆☆[2·101]"},        // sales amounts are stored whole
  };
  for (const Case& c : cases) {
    for (double p : c.purchases) purchase(QString::fromUtf8(c.name), p);
    if (c.journalPoints != 0) journal(QString::fromUtf8(c.name), c.journalPoints);
    QLabel label;
    sales::CustomerPointsLevel(QString::fromUtf8(c.name), &label);
    EXPECT_EQ(label.text(), QString::fromUtf8(c.label)) << c.name;
  }
}

TEST_F(PointsLevel, ReturnsThePointsAndLeavesALabelAloneWhenNoneIsGiven) {
  purchase(QStringLiteral("张三"), 700);
  journal(QStringLiteral("张三"), -100);
  EXPECT_DOUBLE_EQ(sales::CustomerPointsLevel(QStringLiteral("张三")), 600);
  // Names compare as the sales lines hold them, without regard to case.
  purchase(QStringLiteral("Anna"), 80);
  EXPECT_DOUBLE_EQ(sales::CustomerPointsLevel(QStringLiteral("ANNA")), 80);
}

TEST_F(PointsLevel, SymbolsAreCutToFiveEvenForHugeLevels) {
  EXPECT_EQ(sales::LevelSymbols(124), "卍卍卍卍★");
  EXPECT_EQ(sales::LevelSymbols(125 + 25 + 5 + 1), "●卍★☆");
  EXPECT_EQ(sales::LevelSymbols(0), "");
  EXPECT_EQ(sales::LevelSymbols(4'000'000'000'000LL), "●●●●●");
  EXPECT_EQ(sales::PurchasesLevel(100.0000001), 1);  // a remainder up to 0.0000001 counts as none
  EXPECT_EQ(sales::PurchasesLevel(100.000001), 2);
  EXPECT_EQ(sales::PurchasesLevel(0.01), 1);
}

}  // namespace
}  // namespace sk::test
