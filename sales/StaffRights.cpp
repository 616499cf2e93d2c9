/*
 * Backs the staff rights: it refuses a 营业员 with a message, counts the administrators in TSSJ while
 * leaving out given IDs, and shows refusals as exclamation messages.
 */
#include "sales/StaffRights.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/prompts/Prompts.h"

namespace sk::sales {

bool RefuseSalesClerk(QWidget* parent) {
  if (app().CurrentOperatorRole != SalesClerkRole) return false;
  ShowStaffRefusal(parent, QStringLiteral("不好意思，您没有操作此项功能的权限！"));
  return true;
}

long long CountAdministrators(const QList<qint64>& except) {
  QString condition = QStringLiteral("BM = ?");
  QVariantList args{AdministratorRole};
  // Each ID gets its own placeholder: {3,7} makes "BM = ? and ID not in (?,?)" with the args 管理员,
  // 3, 7, and an empty list adds no condition.
  if (!except.isEmpty()) {
    QStringList marks;
    for (qint64 id : except) {
      marks << QStringLiteral("?");
      args << id;
    }
    condition += QStringLiteral(" and ID not in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  return CountRows(QStringLiteral("TSSJ"), condition, args);
}

void ShowStaffRefusal(QWidget* parent, const QString& text) {
  prompts::prompts().message(parent, text, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
}

}  // namespace sk::sales
