#pragma once
// What a print's fill handler writes: the texts of named boxes and the detail records.
// Names of boxes and fields are compared without regard to case; every value is text.
//
// Records work like a recordset: append() starts one, setField() fills it, post() keeps it.
// A record appended but never posted is dropped (by the next append() or at the end of the
// fill), so a stray append leaves no empty row. A posted record with no field set is blank:
// its band stays empty, and on a label sheet it skips one label.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::report {

class ReportData {
 public:
  // boxNames: the boxes the template has (setBoxText says whether the name is one of them).
  explicit ReportData(const QStringList& boxNames = {});

  // Sets a named box's text as given. False when the template has no such box (the text is
  // kept all the same; the template simply does not show it).
  bool setBoxText(const QString& name, const QString& text);
  void append();
  void setField(const QString& name, const QString& text);  // on the appended record
  void post();

  QString boxText(const QString& name) const;
  bool hasBoxText(const QString& name) const;
  int recordCount() const { return int(records_.size()); }  // posted records
  QString field(int record, const QString& name) const;
  bool isBlank(int record) const;
  int filledCount() const;                                   // posted records not blank
  // Sum of a field over the posted records, read as numbers (a text that is no number adds 0).
  double sum(const QString& name) const;

 private:
  using Fields = QHash<QString, QString>;  // case-folded name → text
  QHash<QString, QString> boxes_;
  QStringList known_;
  QList<Fields> records_;
  std::optional<Fields> pending_;
};

}  // namespace sk::report
