#pragma once
// The customers and staff that a ticket may name, and the salesperson the till remembers
// ([销售单] 销售员): read when the till opens, written when it closes. The remembered name
// follows a rename in 同事管理 and is forgotten once that person is deleted, so no ticket is
// booked to a salesperson who is no longer there; the till's customer follows a rename in 客户管理.
#include <QString>
#include <optional>

namespace sk::sales {

// A customer (KHSJ) or staff member (TSSJ) of this name, without regard to case as the names
// compare in the database.
bool IsCustomer(const QString& name);
bool IsStaffMember(const QString& name);
// The name as the record spells it ("ok" finds "OK"); nothing when no record has it.
std::optional<QString> CustomerNamed(const QString& name);
std::optional<QString> StaffNamed(const QString& name);

// The remembered salesperson while a staff member has that name; else empty.
QString RememberedSalesperson();
void RememberSalesperson(const QString& name);

// 同事管理 renamed a staff member: the remembered salesperson and the till's box follow.
void FollowSalespersonRename(const QString& oldName, const QString& newName);
// 客户管理 renamed a customer: a ticket in the till naming him follows, as his sales lines did.
void FollowCustomerRename(const QString& oldName, const QString& newName);
// 同事管理 deleted staff members: the till's box loses them and a remembered one is forgotten.
void ForgetDeletedSalespersons();

}  // namespace sk::sales
