/*
 * Looks up customers (KHSJ) and staff (TSSJ) by name, and keeps the remembered salesperson in the
 * settings under the sales ticket's caption. Renames and deletions are passed on to a loaded sales
 * ticket window. Every lookup trims the name first, so stray spaces never miss a match.
 */
#include "sales/RememberedSalesperson.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "sales/SalesTicketWindow.h"

namespace sk::sales {

namespace {
const QString kKey = QStringLiteral("销售员");

bool nameExists(const QString& table, const QString& name) {
  // A blank name belongs to no one, and no query is run for it.
  if (name.trimmed().isEmpty()) return false;
  // XM compares without regard to case (COLLATE NOCASE), as everywhere names are looked up.
  return CountRows(table, QStringLiteral("XM = ?"), {name.trimmed()}) > 0;
}

std::optional<QString> spelt(const QString& sql, const QString& name) {
  if (name.trimmed().isEmpty()) return std::nullopt;
  const QVariant v = app().DbConnection.query(sql, {name.trimmed()}).scalar();
  // When no row matches, the scalar is null, so nothing is returned rather than an empty name.
  if (v.isNull()) return std::nullopt;
  return v.toString();
}
}  // namespace

bool IsCustomer(const QString& name) { return nameExists(QStringLiteral("KHSJ"), name); }
bool IsStaffMember(const QString& name) { return nameExists(QStringLiteral("TSSJ"), name); }

std::optional<QString> CustomerNamed(const QString& name) {
  return spelt(QStringLiteral("select XM from KHSJ where XM = ? limit 1"), name);
}
std::optional<QString> StaffNamed(const QString& name) {
  return spelt(QStringLiteral("select XM from TSSJ where XM = ? limit 1"), name);
}

QString RememberedSalesperson() {
  const QString name = app().Settings.read(SalesTicketCaption, kKey);
  return IsStaffMember(name) ? name : QString();
}

void RememberSalesperson(const QString& name) { app().Settings.write(SalesTicketCaption, kKey, name); }

void FollowSalespersonRename(const QString& oldName, const QString& newName) {
  if (oldName == newName) return;
  // The stored name is compared without case, as the database compares names, so a stored "ok"
  // follows a rename of "OK"; names that differ only in case pass the check above and take the new
  // spelling.
  if (app().Settings.read(SalesTicketCaption, kKey).compare(oldName, Qt::CaseInsensitive) == 0)
    RememberSalesperson(newName);
  if (SalesTicketWindow* w = LoadedSalesTicketWindow()) w->staffChanged(oldName, newName);
}

void FollowCustomerRename(const QString& oldName, const QString& newName) {
  if (SalesTicketWindow* w = LoadedSalesTicketWindow()) w->customerRenamed(oldName, newName);
}

void ForgetDeletedSalespersons() {
  const QString stored = app().Settings.read(SalesTicketCaption, kKey);
  // An empty stored name is left alone; the window is told with two empty names, whoever was
  // deleted.
  if (!stored.isEmpty() && !IsStaffMember(stored)) RememberSalesperson(QString());
  if (SalesTicketWindow* w = LoadedSalesTicketWindow()) w->staffChanged({}, {});
}

}  // namespace sk::sales
