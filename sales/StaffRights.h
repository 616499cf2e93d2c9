#pragma once
// Who may change the staff. The operator's department is the operator's role: 管理员 may do
// everything, 营业员 may not add, change or delete staff, any other department (店长) may, but
// only an administrator gives or takes a department. The shop never loses its last
// administrator: that staff member cannot be deleted or moved to another department, and the
// department 管理员 cannot be renamed while it holds administrators.
#include <QList>
#include <QString>

class QWidget;

namespace sk::sales {

inline const QString SalesClerkRole = QStringLiteral("营业员");

// True (after the rights message) when the operator is a 营业员.
bool RefuseSalesClerk(QWidget* parent);
// Staff of the department 管理员, leaving out the given IDs.
long long CountAdministrators(const QList<qint64>& except = {});
// The message of a refused staff change (exclamation, "提示信息：").
void ShowStaffRefusal(QWidget* parent, const QString& text);

inline const QString LastAdministratorDeleteText =
    QStringLiteral("不能删除最后一位管理员！系统中至少要保留一位管理员。");
inline const QString LastAdministratorMoveText =
    QStringLiteral("不能把最后一位管理员改到其他部门！系统中至少要保留一位管理员。");
inline const QString AdministratorOnlyText = QStringLiteral("不好意思，只有管理员才能把同事设为管理员！");
inline const QString AdministratorDepartmentRenameText =
    QStringLiteral("管理员部门还有同事，改名后系统中将没有管理员，所以此操作无效！");

}  // namespace sk::sales
