#pragma once
// The parts of the schema that differ in files written before schema versions existed
// (version 0): the grouped stock views and single-column indexes, no ZDPH with its triggers,
// no index on the ticket number or the sale date, the book stock of PDSJ a whole number, the
// sales lists' 利润 from the unit price. Tests and benchmarks make such files from the blank
// database with previousSchemaSql(); version9Sql() makes one of the version before this.
#include <QString>

namespace sk::test {

inline const char* const kPreviousStockView =
    "SELECT TM, sum(CKSL) AS KCS FROM (SELECT TM, SL AS CKSL FROM CKSJ UNION ALL SELECT SPTM, -SL FROM XSSJ) AS PDB "
    "GROUP BY TM";
inline const char* const kPreviousStocktakeTable =
    "CREATE TABLE PDSJ (\n"
    "  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "  PH INTEGER DEFAULT 0,\n"
    "  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),\n"
    "  SPTM TEXT CHECK (length(SPTM) <= 13),\n"
    "  KCS INTEGER DEFAULT 0,\n"
    "  PDS INTEGER DEFAULT 0\n"
    ") STRICT";
inline const char* const kPreviousTestView =
    "SELECT TM, sum(CKSL) AS BB FROM (SELECT TM, SL AS CKSL FROM CKSJ UNION ALL SELECT SPTM, -SL FROM XSSJ) AS PDB "
    "GROUP BY TM";

// The sales lists' 利润 row as files before version 10 hold it, and as they hold it now.
inline const char* const kPreviousProfitRow = "(XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL as[利润]";
inline const char* const kProfitRow = "XSSJ.JE-XSSJ.CBJ*XSSJ.SL as[利润]";
inline QString previousProfitRowsSql() {
  return QStringLiteral("UPDATE 窗口设置 SET 字段名 = '%1' WHERE 字段名 = '%2';")
      .arg(QString::fromUtf8(kPreviousProfitRow), QString::fromUtf8(kProfitRow));
}

// The stock views of version 9: per barcode, not rounded.
inline const char* const kVersion9StockViews =
    "DROP VIEW V_KCSJ; CREATE VIEW V_KCSJ AS SELECT K.TM AS TM, (SELECT sum(CKSL) FROM (SELECT SL AS CKSL FROM CKSJ "
    "WHERE CKSJ.TM IS K.TM UNION ALL SELECT -SL FROM XSSJ WHERE XSSJ.SPTM IS K.TM)) AS KCS FROM (SELECT TM FROM "
    "(SELECT DISTINCT TM FROM CKSJ) UNION ALL SELECT SPTM FROM (SELECT DISTINCT SPTM FROM XSSJ) AS S WHERE NOT EXISTS "
    "(SELECT 1 FROM CKSJ WHERE CKSJ.TM IS S.SPTM)) AS K;"
    "DROP VIEW V_KCSJ_XX; CREATE VIEW V_KCSJ_XX AS SELECT (SELECT sum(CKSL) FROM (SELECT SL AS CKSL FROM CKSJ WHERE "
    "CKSJ.TM = SPSJ.TM UNION ALL SELECT -SL FROM XSSJ WHERE XSSJ.SPTM = SPSJ.TM)) AS KCS, SPSJ.* FROM SPSJ WHERE "
    "EXISTS (SELECT 1 FROM CKSJ WHERE CKSJ.TM = SPSJ.TM) OR EXISTS (SELECT 1 FROM XSSJ WHERE XSSJ.SPTM = SPSJ.TM);";

// Turns a database of this version into one of version 9 (rows other than 利润's untouched).
inline QString version9Sql() {
  return QLatin1String(kVersion9StockViews) + previousProfitRowsSql() + QStringLiteral("PRAGMA user_version = 9;");
}

// Turns a database of this version into one of version 0 (rows other than 利润's untouched).
inline QString previousSchemaSql() {
  return QStringLiteral(
             "DROP VIEW V_KCSJ; CREATE VIEW V_KCSJ AS %1;"
             "DROP VIEW 测试; CREATE VIEW 测试 AS %2;"
             "DROP INDEX CKSJ_SPMC; CREATE INDEX CKSJ_SPMC ON CKSJ (TM);"
             "DROP INDEX XSSJ_KHXM; CREATE INDEX XSSJ_KHXM ON XSSJ (KHXM);"
             "DROP INDEX XSSJ_SPMC; CREATE INDEX XSSJ_SPMC ON XSSJ (SPTM);"
             "DROP INDEX XSSJ_TSXM; CREATE INDEX XSSJ_TSXM ON XSSJ (TSXM);"
             "DROP TRIGGER XSSJ_PH_INSERT; DROP TRIGGER XSSJ_PH_UPDATE; DROP TABLE ZDPH;"
             "DROP INDEX XSSJ_PH; DROP INDEX XSSJ_XSRQ;"
             "ALTER TABLE PDSJ RENAME TO PDSJ_NEW; %3; INSERT INTO PDSJ SELECT * FROM PDSJ_NEW; DROP TABLE PDSJ_NEW;"
             "PRAGMA user_version = 0;")
             .arg(QLatin1String(kPreviousStockView), QLatin1String(kPreviousTestView),
                  QLatin1String(kPreviousStocktakeTable)) +
         previousProfitRowsSql();
}

}  // namespace sk::test
