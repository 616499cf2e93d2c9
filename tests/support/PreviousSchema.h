#pragma once
// The parts of the schema that differ in files written before schema versions existed
// (version 0): the grouped stock views and single-column indexes, no ZDPH with its triggers,
// no index on the ticket number or the sale date, the book stock of PDSJ a whole number. Tests and benchmarks make
// such files from the blank database with makePreviousSchemaSql().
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

// Turns a database of this version into one of version 0 (rows untouched).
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
      .arg(QLatin1String(kPreviousStockView), QLatin1String(kPreviousTestView), QLatin1String(kPreviousStocktakeTable));
}

}  // namespace sk::test
