#pragma once
// A large shop for benchmarks: 100,000 goods, 100,000 customers, 1,000,000 sales lines, 200,000
// stock lines, built once into a cache folder and reused.
#include <QString>

namespace sk::bench {

struct ShopSize {
  int goods = 100000;
  int salesLines = 1000000;
  int stockLines = 200000;
  int customers = 100000;
  // The sales lines name the first of them only: regular customers buy, most members rarely.
  int buyingCustomers = 5000;
};

// Path of a data.mdb holding the large shop; generated on first use (a minute or so).
// The folder comes from SK_BENCH_DIR, else /tmp/storekeeper-bench.
QString largeShopDatabase(const ShopSize& size = {});

// A program directory holding a copy of the large shop's data.mdb, for benchmarks that write.
QString largeShopProgramDir();

// The large shop as the program before schema versions left it (grouped stock views,
// single-column indexes, version 0); made from largeShopDatabase() once.
QString previousVersionLargeShopDatabase();

// The barcode of goods number i (0-based) in the generated shop.
QString benchBarcode(int i);

}  // namespace sk::bench
