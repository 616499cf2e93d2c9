-- The shop database: 18 tables and 9 views, plus ZDPH (the sales ticket numbers used). Built
-- once into the blank database; at run time the schema changes only when a file of an older
-- version is brought up to this one.
--
-- Conventions:
--   AutoNumber        ID INTEGER PRIMARY KEY AUTOINCREMENT (IDs are never reused)
--   Date/Time         TEXT 'YYYY-MM-DD HH:MM:SS' (a date alone carries 00:00:00)
--   Yes/No            INTEGER 0/1
--   Decimal(18,0)     ANY, rounded half away from zero to an integer by the XSSJ triggers
--   Text(n)           TEXT with a length CHECK; only the five required texts refuse ''
-- Names that rows refer to (people, categories) compare without regard to case, as they
-- always did; barcodes, article numbers and mnemonics stay binary.
-- There are no foreign keys: rows link by value and deletes never cascade.

-- Goods, one row per barcode.
CREATE TABLE SPSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TM TEXT NOT NULL CHECK (TM <> '' AND length(TM) <= 13),
  MC TEXT COLLATE NOCASE CHECK (length(MC) <= 50),
  ZJ TEXT CHECK (length(ZJ) <= 50),
  LB TEXT COLLATE NOCASE CHECK (length(LB) <= 50),
  BJ REAL DEFAULT 0,
  CBJ REAL DEFAULT 0,
  JF REAL DEFAULT 0,
  BZ TEXT,
  HH TEXT NOT NULL CHECK (HH <> '' AND length(HH) <= 6),
  JJ TEXT CHECK (length(JJ) <= 2),
  PZ TEXT CHECK (length(PZ) <= 10),
  YS TEXT CHECK (length(YS) <= 10),
  CM TEXT CHECK (length(CM) <= 5),
  ZK REAL DEFAULT 1
) STRICT;
CREATE UNIQUE INDEX SPSJ_TM ON SPSJ (TM);
CREATE INDEX SPSJ_TM1 ON SPSJ (HH);
CREATE INDEX SPSJ_MC ON SPSJ (MC);
CREATE INDEX SPSJ_LB ON SPSJ (LB);
CREATE INDEX SPSJ_ZJ ON SPSJ (ZJ);

-- The four category tables share one shape; members hold LBMC, not the key.
CREATE TABLE SPLB (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  LBMC TEXT COLLATE NOCASE CHECK (length(LBMC) <= 50),
  LBWZ INTEGER DEFAULT 0
) STRICT;

CREATE TABLE GYSLB (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  LBMC TEXT COLLATE NOCASE CHECK (length(LBMC) <= 50),
  LBWZ INTEGER DEFAULT 0
) STRICT;

CREATE TABLE KHLB (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  LBMC TEXT COLLATE NOCASE CHECK (length(LBMC) <= 50),
  LBWZ INTEGER DEFAULT 0
) STRICT;

CREATE TABLE TSLB (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  LBMC TEXT COLLATE NOCASE CHECK (length(LBMC) <= 50),
  LBWZ INTEGER DEFAULT 0
) STRICT;

-- Stock movements: one row per line of a stock document; SL is signed.
CREATE TABLE CKSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  PH INTEGER DEFAULT 0,
  GYSXM TEXT COLLATE NOCASE CHECK (length(GYSXM) <= 50),
  DJLX TEXT CHECK (length(DJLX) <= 50),
  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  TM TEXT CHECK (length(TM) <= 13),
  BJ REAL DEFAULT 0,
  CBJ REAL DEFAULT 0,
  SL REAL DEFAULT 0
) STRICT;
CREATE INDEX CKSJ_KHXM ON CKSJ (GYSXM);
-- SL rides along, so the stock of a barcode is read from the index alone.
CREATE INDEX CKSJ_SPMC ON CKSJ (TM, SL);
-- A stock document is the lines of one PH: the stock document window reads them, and its
-- first, last and neighbouring numbers, by it.
CREATE INDEX CKSJ_PH ON CKSJ (PH);

-- Stock-take lines. KCS is the book stock as it stood, a fraction too (stock documents take
-- fractional quantities); PDS the whole count.
CREATE TABLE PDSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  PH INTEGER DEFAULT 0,
  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  SPTM TEXT CHECK (length(SPTM) <= 13),
  KCS REAL DEFAULT 0,
  PDS INTEGER DEFAULT 0
) STRICT;
-- A sheet is the lines of one PH: the stock-take sheet reads them, and its first, last and
-- neighbouring numbers, by it; the warehouse window lists the lines newest sheet first.
CREATE INDEX PDSJ_PH ON PDSJ (PH);

-- Suppliers.
CREATE TABLE GYSSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  XM TEXT NOT NULL COLLATE NOCASE CHECK (XM <> '' AND length(XM) <= 50),
  ZJ TEXT CHECK (length(ZJ) <= 50),
  XB TEXT CHECK (length(XB) <= 2),
  BM TEXT COLLATE NOCASE CHECK (length(BM) <= 50),
  QQ TEXT CHECK (length(QQ) <= 50),
  EMAIL TEXT CHECK (length(EMAIL) <= 50),
  DH TEXT CHECK (length(DH) <= 50),
  SJ TEXT CHECK (length(SJ) <= 50),
  SFZ TEXT CHECK (length(SFZ) <= 50),
  DZ TEXT CHECK (length(DZ) <= 255),
  BZ TEXT,
  WZ TEXT CHECK (length(WZ) <= 50)
) STRICT;
CREATE UNIQUE INDEX GYSSJ_XM ON GYSSJ (XM);
CREATE INDEX GYSSJ_BM ON GYSSJ (BM);
CREATE INDEX GYSSJ_ZJ ON GYSSJ (ZJ);

-- Sales lines; the lines of one ticket share PH. The money and quantity columns keep
-- no fraction: ANY lets 12.5 in, the triggers below round it, and 'abc' is refused.
CREATE TABLE XSSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  KHXM TEXT COLLATE NOCASE CHECK (length(KHXM) <= 50),
  SPTM TEXT CHECK (length(SPTM) <= 13),
  TSXM TEXT COLLATE NOCASE CHECK (length(TSXM) <= 50),
  XSRQ TEXT CHECK (XSRQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  DJ ANY DEFAULT 0 CHECK ((typeof(DJ) = 'integer' OR typeof(DJ) = 'real' OR DJ IS NULL) AND abs(DJ) < 1e18),
  CBJ ANY DEFAULT 0 CHECK ((typeof(CBJ) = 'integer' OR typeof(CBJ) = 'real' OR CBJ IS NULL) AND abs(CBJ) < 1e18),
  SL ANY DEFAULT 0 CHECK ((typeof(SL) = 'integer' OR typeof(SL) = 'real' OR SL IS NULL) AND abs(SL) < 1e18),
  JE ANY DEFAULT 0 CHECK ((typeof(JE) = 'integer' OR typeof(JE) = 'real' OR JE IS NULL) AND abs(JE) < 1e18),
  JF ANY DEFAULT 0 CHECK ((typeof(JF) = 'integer' OR typeof(JF) = 'real' OR JF IS NULL) AND abs(JF) < 1e18),
  PH INTEGER DEFAULT 0,
  SKFS TEXT CHECK (length(SKFS) <= 4),
  ZK REAL DEFAULT 0
) STRICT;
-- SL and JE ride along: the stock of a barcode and the home page's rankings (sums of JE
-- per customer, salesperson and barcode) are read from the indexes alone.
CREATE INDEX XSSJ_KHXM ON XSSJ (KHXM, JE);
CREATE INDEX XSSJ_SPMC ON XSSJ (SPTM, SL, JE);
CREATE INDEX XSSJ_TSXM ON XSSJ (TSXM, JE);
-- A ticket is the lines of one PH: the till reads tickets, and the bounds, by it.
CREATE INDEX XSSJ_PH ON XSSJ (PH);
-- The sales list and the statistics select days, months and years as ranges of XSRQ. The
-- statistics' sums ride along, so statistics by date read the index alone, in date order,
-- whatever share of the lines their range holds.
CREATE INDEX XSSJ_XSRQ ON XSSJ (XSRQ, ID, SL, JE, CBJ, JF);

-- The largest ticket number ever given to a sale (one row, ID 1). Deleting the newest ticket
-- does not lower it, so a new ticket never takes a number that a receipt or a cash-drawer
-- entry already names. Kept by the triggers below, whoever writes the lines.
CREATE TABLE ZDPH (
  ID INTEGER PRIMARY KEY CHECK (ID = 1),
  PH INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TRIGGER XSSJ_PH_INSERT AFTER INSERT ON XSSJ
WHEN NEW.PH > coalesce((SELECT PH FROM ZDPH WHERE ID = 1), 0)
BEGIN
  INSERT OR REPLACE INTO ZDPH (ID, PH) VALUES (1, NEW.PH);
END;

CREATE TRIGGER XSSJ_PH_UPDATE AFTER UPDATE OF PH ON XSSJ
WHEN NEW.PH > coalesce((SELECT PH FROM ZDPH WHERE ID = 1), 0)
BEGIN
  INSERT OR REPLACE INTO ZDPH (ID, PH) VALUES (1, NEW.PH);
END;

-- Half away from zero, exactly: x - trunc(x) has no rounding error, unlike x + 0.5,
-- which turns 0.49999999999999994 into 1. Integers and NULL pass through unchanged.
CREATE TRIGGER XSSJ_ROUND_INSERT AFTER INSERT ON XSSJ
WHEN typeof(NEW.DJ) = 'real' OR typeof(NEW.CBJ) = 'real' OR typeof(NEW.SL) = 'real'
  OR typeof(NEW.JE) = 'real' OR typeof(NEW.JF) = 'real'
BEGIN
  UPDATE XSSJ SET
    DJ = CAST(DJ AS INTEGER) + (DJ - CAST(DJ AS INTEGER) >= 0.5) - (DJ - CAST(DJ AS INTEGER) <= -0.5),
    CBJ = CAST(CBJ AS INTEGER) + (CBJ - CAST(CBJ AS INTEGER) >= 0.5) - (CBJ - CAST(CBJ AS INTEGER) <= -0.5),
    SL = CAST(SL AS INTEGER) + (SL - CAST(SL AS INTEGER) >= 0.5) - (SL - CAST(SL AS INTEGER) <= -0.5),
    JE = CAST(JE AS INTEGER) + (JE - CAST(JE AS INTEGER) >= 0.5) - (JE - CAST(JE AS INTEGER) <= -0.5),
    JF = CAST(JF AS INTEGER) + (JF - CAST(JF AS INTEGER) >= 0.5) - (JF - CAST(JF AS INTEGER) <= -0.5)
  WHERE ID = NEW.ID;
END;

CREATE TRIGGER XSSJ_ROUND_UPDATE AFTER UPDATE OF DJ, CBJ, SL, JE, JF ON XSSJ
WHEN typeof(NEW.DJ) = 'real' OR typeof(NEW.CBJ) = 'real' OR typeof(NEW.SL) = 'real'
  OR typeof(NEW.JE) = 'real' OR typeof(NEW.JF) = 'real'
BEGIN
  UPDATE XSSJ SET
    DJ = CAST(DJ AS INTEGER) + (DJ - CAST(DJ AS INTEGER) >= 0.5) - (DJ - CAST(DJ AS INTEGER) <= -0.5),
    CBJ = CAST(CBJ AS INTEGER) + (CBJ - CAST(CBJ AS INTEGER) >= 0.5) - (CBJ - CAST(CBJ AS INTEGER) <= -0.5),
    SL = CAST(SL AS INTEGER) + (SL - CAST(SL AS INTEGER) >= 0.5) - (SL - CAST(SL AS INTEGER) <= -0.5),
    JE = CAST(JE AS INTEGER) + (JE - CAST(JE AS INTEGER) >= 0.5) - (JE - CAST(JE AS INTEGER) <= -0.5),
    JF = CAST(JF AS INTEGER) + (JF - CAST(JF AS INTEGER) >= 0.5) - (JF - CAST(JF AS INTEGER) <= -0.5)
  WHERE ID = NEW.ID;
END;

-- Customers (members). ID is typed by the user, defaults to 0 and is required, so it is
-- declared INT: an INTEGER key would alias the rowid and silently number an omitted or
-- NULL ID instead.
CREATE TABLE KHSJ (
  ID INT NOT NULL DEFAULT 0 PRIMARY KEY,
  XM TEXT NOT NULL COLLATE NOCASE CHECK (XM <> '' AND length(XM) <= 50),
  ZJ TEXT CHECK (length(ZJ) <= 50),
  XB TEXT CHECK (length(XB) <= 2),
  FL TEXT COLLATE NOCASE CHECK (length(FL) <= 50),
  QQ TEXT CHECK (length(QQ) <= 50),
  EMAIL TEXT CHECK (length(EMAIL) <= 50),
  WW TEXT CHECK (length(WW) <= 50),
  MSN TEXT CHECK (length(MSN) <= 50),
  DH TEXT CHECK (length(DH) <= 50),
  CZ TEXT CHECK (length(CZ) <= 50),
  SJ TEXT CHECK (length(SJ) <= 50),
  SFZ TEXT CHECK (length(SFZ) <= 50),
  DZ TEXT CHECK (length(DZ) <= 255),
  YB TEXT CHECK (length(YB) <= 50),
  BZ TEXT,
  GLSR TEXT CHECK (GLSR GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  NLSR TEXT CHECK (NLSR GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')
) STRICT;
CREATE UNIQUE INDEX KHSJ_XM ON KHSJ (XM);
CREATE INDEX KHSJ_FL ON KHSJ (FL);
CREATE INDEX KHSJ_ZJ ON KHSJ (ZJ);

-- Member points journal; a member's points are this plus the amounts of his sales lines.
CREATE TABLE JFGL (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  SM TEXT CHECK (length(SM) <= 50),
  JF REAL DEFAULT 0,
  MC TEXT COLLATE NOCASE CHECK (length(MC) <= 50),
  CZY TEXT COLLATE NOCASE CHECK (length(CZY) <= 50)
) STRICT;
-- The points list reads the journal by date, a member's points read it by name.
CREATE INDEX JFGL_RQ ON JFGL (RQ);
CREATE INDEX JFGL_MC ON JFGL (MC);

-- Staff and operators. ID as in KHSJ. MM holds a password hash, hence 128.
CREATE TABLE TSSJ (
  ID INT NOT NULL DEFAULT 0 PRIMARY KEY,
  XM TEXT NOT NULL COLLATE NOCASE CHECK (XM <> '' AND length(XM) <= 50),
  ZJ TEXT CHECK (length(ZJ) <= 50),
  XB TEXT CHECK (length(XB) <= 2),
  BM TEXT COLLATE NOCASE CHECK (length(BM) <= 50),
  QQ TEXT CHECK (length(QQ) <= 50),
  EMAIL TEXT CHECK (length(EMAIL) <= 50),
  DH TEXT CHECK (length(DH) <= 50),
  SJ TEXT CHECK (length(SJ) <= 50),
  SFZ TEXT CHECK (length(SFZ) <= 50),
  DZ TEXT CHECK (length(DZ) <= 255),
  BZ TEXT,
  GLSR TEXT CHECK (GLSR GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  NLSR TEXT CHECK (NLSR GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  MM TEXT CHECK (length(MM) <= 128)
) STRICT;
CREATE UNIQUE INDEX TSSJ_XM ON TSSJ (XM);
CREATE INDEX TSSJ_BM ON TSSJ (BM);
CREATE INDEX TSSJ_ZJ ON TSSJ (ZJ);

-- Cash-drawer entries.
CREATE TABLE QXGL (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  BCSY REAL DEFAULT 0,
  SCLC REAL DEFAULT 0,
  NZZJ REAL DEFAULT 0,
  SYZJ REAL DEFAULT 0,
  XSPH INTEGER DEFAULT 0,
  BZ TEXT CHECK (length(BZ) <= 200)
) STRICT;

-- To-do items.
CREATE TABLE DBSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  NR TEXT,
  TXSJ TEXT CHECK (TXSJ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  TQSJ INTEGER DEFAULT 0,
  CLSJ TEXT CHECK (CLSJ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  CLQK TEXT CHECK (length(CLQK) <= 255),
  SHTX TEXT CHECK (length(SHTX) <= 10)
) STRICT;

-- Birthday-care records; DXLX 1 customer, 2 staff.
CREATE TABLE SRCLSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  XM TEXT COLLATE NOCASE CHECK (length(XM) <= 50),
  CLFF TEXT CHECK (length(CLFF) <= 255),
  CLSJ TEXT CHECK (CLSJ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  DXLX INTEGER DEFAULT 0
) STRICT;
CREATE INDEX SRCLSJ_XM ON SRCLSJ (XM);
CREATE INDEX SRCLSJ_CLFF ON SRCLSJ (CLFF);

-- Business diary.
CREATE TABLE RJSJ (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
  BT TEXT CHECK (length(BT) <= 255),
  NR TEXT,
  TQ INTEGER DEFAULT 0
) STRICT;
CREATE INDEX RJSJ_BT ON RJSJ (BT);
CREATE INDEX RJSJ_NR ON RJSJ (NR);

-- Saved search schemes; ZSX is the SQL condition built from NR.
CREATE TABLE ZSX (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  BT TEXT CHECK (length(BT) <= 100),
  NR TEXT,
  ZSX TEXT,
  LB INTEGER DEFAULT 0,
  WZ INTEGER DEFAULT 0
) STRICT;

-- List columns of every report-style list; read only. No key. A Yes/No column never
-- holds NULL, so an omitted flag is 0.
CREATE TABLE "窗口设置" (
  "标题" TEXT CHECK (length("标题") <= 30),
  "列宽" INTEGER DEFAULT 80,
  "对齐" INTEGER DEFAULT 0,
  "图片索引" INTEGER DEFAULT -1,
  "类型" INTEGER DEFAULT 0,
  "字段名" TEXT CHECK (length("字段名") <= 50),
  "显示否" INTEGER NOT NULL DEFAULT 0 CHECK ("显示否" IN (0, 1)),
  "位置" INTEGER DEFAULT 0,
  "显示否1" INTEGER NOT NULL DEFAULT 0 CHECK ("显示否1" IN (0, 1)),
  "位置1" INTEGER DEFAULT 0,
  "选择夹id" INTEGER DEFAULT 1
) STRICT;

-- Views. Joins are inner: a row whose barcode or name has no match is left out.

-- Stock per barcode: stock lines minus sales. Barcodes without a goods row are listed too.
-- The rows of "SELECT TM, sum(CKSL) FROM (CKSJ's TM, SL UNION ALL XSSJ's SPTM, -SL) GROUP BY
-- TM", written so that a condition on TM reaches the indexes: SQLite does not push it through
-- the grouped form, which totals every barcode to answer one. The barcodes are those of the
-- stock lines and those only sold; IS keeps the NULL barcode's row.
-- Stock quantities keep three decimals: the sum is rounded to them, so the binary adding leaves
-- no tail (0.1 + 0.2 - 0.3 is 0, not 5.55e-17). It is a REAL, as the stock lines' SL makes it.
CREATE VIEW V_KCSJ AS
SELECT K.TM AS TM,
       (SELECT round(sum(CKSL), 3)
        FROM (SELECT SL AS CKSL FROM CKSJ WHERE CKSJ.TM IS K.TM
              UNION ALL
              SELECT -SL FROM XSSJ WHERE XSSJ.SPTM IS K.TM)) AS KCS
FROM (SELECT TM FROM (SELECT DISTINCT TM FROM CKSJ)
      UNION ALL
      SELECT SPTM FROM (SELECT DISTINCT SPTM FROM XSSJ) AS S
      WHERE NOT EXISTS (SELECT 1 FROM CKSJ WHERE CKSJ.TM IS S.SPTM)) AS K;

-- The rows of V_KCSJ joined with SPSJ on TM, computed per goods row instead: SQLite
-- cannot push a condition or a LIMIT through the grouped V_KCSJ, so the join would total
-- every barcode for each page, filter or tree of the stock list. Rounded as V_KCSJ.
CREATE VIEW V_KCSJ_XX AS
SELECT (SELECT round(sum(CKSL), 3)
        FROM (SELECT SL AS CKSL FROM CKSJ WHERE CKSJ.TM = SPSJ.TM
              UNION ALL
              SELECT -SL FROM XSSJ WHERE XSSJ.SPTM = SPSJ.TM)) AS KCS,
       SPSJ.*
FROM SPSJ
WHERE EXISTS (SELECT 1 FROM CKSJ WHERE CKSJ.TM = SPSJ.TM)
   OR EXISTS (SELECT 1 FROM XSSJ WHERE XSSJ.SPTM = SPSJ.TM);

CREATE VIEW V_CKSJ_SP AS
SELECT SPSJ.LB AS FL, SPSJ.MC, SPSJ.JJ, SPSJ.PZ, SPSJ.YS, SPSJ.CM, SPSJ.JF AS JF1, CKSJ.*
FROM SPSJ, CKSJ
WHERE CKSJ.TM = SPSJ.TM;

CREATE VIEW V_CKSJ_GYS AS
SELECT GYSSJ.BM AS FL, CKSJ.*
FROM GYSSJ, CKSJ
WHERE CKSJ.GYSXM = GYSSJ.XM;

CREATE VIEW V_XSSJ_SP AS
SELECT SPSJ.LB AS FL, SPSJ.MC, SPSJ.BJ, SPSJ.JJ, SPSJ.PZ, SPSJ.YS, SPSJ.CM, SPSJ.JF AS JF1, XSSJ.*
FROM SPSJ, XSSJ
WHERE XSSJ.SPTM = SPSJ.TM;

CREATE VIEW V_XSSJ_KH AS
SELECT KHSJ.FL AS FL, XSSJ.*
FROM KHSJ, XSSJ
WHERE XSSJ.KHXM = KHSJ.XM;

CREATE VIEW V_XSSJ_TS AS
SELECT TSSJ.BM AS FL, XSSJ.*
FROM TSSJ, XSSJ
WHERE XSSJ.TSXM = TSSJ.XM;

-- Points: the journal plus one 消费积分 entry per sales line worth its amount JE.
-- No row can repeat (each keeps its ID, and DJLX 1 journal / 2 sale keeps the sources
-- apart), so UNION ALL gives the same rows as a duplicate-removing union, and lets a
-- filter on MC reach the indexes.
CREATE VIEW V_JFSJ AS
SELECT ID, RQ, SM, JF, 0 AS JE, MC, CZY, 1 AS DJLX FROM JFGL
UNION ALL
SELECT ID, XSRQ, '消费积分', JE, JE, KHXM, TSXM, 2 FROM XSSJ;

-- V_KCSJ with the sum named BB.
CREATE VIEW "测试" AS
SELECT TM, KCS AS BB FROM V_KCSJ;

-- The version of this schema. A file of an older version is brought up to it when it is
-- opened (tables added since created, tables whose columns changed type built anew with their
-- rows, views and triggers replaced, indexes added); a newer one
-- is refused. 1: covering indexes and the stock views per barcode; 2: the index on CKSJ.PH;
-- 3: the index on XSSJ.PH; 4: ZDPH with its triggers, the index on XSSJ.XSRQ;
-- 5: the points journal's indexes by date and by member; 6: the index on PDSJ.PH;
-- 7: the statistics' sums in the index on XSSJ.XSRQ; 8: the same index in date and ID order,
-- so lists newest first page through it without sorting the lines of one time; 9: PDSJ.KCS
-- keeps a fractional book stock (REAL); 10: the stock views round to the stock's three
-- decimals, the sales lists' 利润 is the amount less the cost.
PRAGMA user_version = 10;
