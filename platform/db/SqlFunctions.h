#pragma once
// Jet's functions as SQLite functions, and the zh (pinyin order) collation from ICU.
//
// Dates are read from "YYYY-MM-DD[ HH:MM[:SS]]" texts ('/' '.' and 年月日 also separate the
// date; "YYYY-MM" is the first of the month, "MM-DD" a day of the current year; a time alone is
// on 1899-12-30) or from Jet date serials (numbers); dates come back as "YYYY-MM-DD HH:MM:SS".
// NULL in gives NULL out; a value that cannot be read as a date or number gives NULL too, so one
// odd row does not fail a whole list. A bad interval, first day or count is an SQL error.
//
// Format(value[, fmt]) understands:
//  - date parts yyyy yy y(day of year) q m mm d dd h hh n nn s ss w ww, with any other characters,
//    "quoted" text and \x kept as they stand; m/mm after an hour or before a second is minutes;
//  - "General Date" (yyyy-mm-dd hh:nn:ss, the time left out at midnight), "Short Date"
//    (yyyy-mm-dd), "Long Date" (yyyy年m月d日), "Long Time" (hh:nn:ss), "Short Time" (hh:nn);
//  - numbers built of 0 # . , % with text before and after ("0", "0.00", "#,##0.00", "0%",
//    "￥0.00"), up to three sections (positive;negative;zero), rounded half away from zero;
//    "General Number", "Fixed", "Standard", "Percent".
//  Month and weekday names (mmm, dddd), AM/PM and scientific number formats are not supported.
//  A value the format cannot take (text under a number format) comes back as text unchanged.
// Str(n) puts a blank before non-negative numbers and writes .5 without the zero (VBA).
// Val(text) skips blanks and reads the leading number (integer when it has no point/exponent).
// Mid, Len, JetLeft, JetRight count characters, not bytes.
struct sqlite3;

namespace sk::db {

// Registers Year Month Day Hour Minute Second Weekday DateAdd DateDiff DateValue Format Str Val
// Mid Len Now Date JetLeft JetRight IIf and the zh collation on db.
bool registerSqlFunctions(sqlite3* db);

}  // namespace sk::db
