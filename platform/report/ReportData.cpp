/*
 * Holds the text a report is filled with: named boxes of one value each, and records built one at
 * a time through append, setField and post. Every name is trimmed and case-folded first, so "
 * Total" and "total" are the same field.
 */
#include "platform/report/ReportData.h"

#include "platform/text/NumberText.h"

#include <QLocale>

namespace sk::report {

namespace {
QString key(const QString& name) { return name.trimmed().toCaseFolded(); }
}  // namespace

ReportData::ReportData(const QStringList& boxNames) {
  for (const QString& name : boxNames) known_.append(key(name));
}

// The text is stored even for an unknown name. The result only tells whether the name was among
// those given.
bool ReportData::setBoxText(const QString& name, const QString& text) {
  boxes_.insert(key(name), text);
  return known_.contains(key(name));
}

// A record started but not yet posted is dropped.
void ReportData::append() { pending_ = Fields(); }

void ReportData::setField(const QString& name, const QString& text) {
  if (pending_) pending_->insert(key(name), text);
}

void ReportData::post() {
  if (!pending_) return;
  records_.append(*pending_);
  pending_.reset();
}

QString ReportData::boxText(const QString& name) const { return boxes_.value(key(name)); }

bool ReportData::hasBoxText(const QString& name) const { return boxes_.contains(key(name)); }

QString ReportData::field(int record, const QString& name) const {
  if (record < 0 || record >= records_.size()) return {};
  return records_[record].value(key(name));
}

// An index out of range, or a record with no fields, counts as blank.
bool ReportData::isBlank(int record) const {
  if (record < 0 || record >= records_.size()) return true;
  for (const QString& value : records_[record])
    if (!value.isEmpty()) return false;
  return true;
}

int ReportData::filledCount() const {
  int n = 0;
  for (int i = 0; i < records_.size(); ++i)
    if (!isBlank(i)) ++n;
  return n;
}

double ReportData::sum(const QString& name) const {
  const QString k = key(name);
  values::NumberSum total;
  for (const Fields& record : records_) {
    bool ok = false;
    // Values that the C locale cannot read are skipped: "12.5" and " 3 " add up to 15.5.
    const double v = QLocale::c().toDouble(record.value(k).trimmed(), &ok);
    if (ok) total.add(v);
  }
  return total.value();
}

}  // namespace sk::report
