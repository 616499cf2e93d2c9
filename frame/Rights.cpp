/*
 * Only the administrator role passes; anyone else sees the rights message with an exclamation
 * icon, and the function returns false.
 */
#include "frame/Rights.h"

#include "frame/App.h"
#include "platform/prompts/Prompts.h"

namespace sk {

bool RequireAdministrator(QWidget* parent) {
  if (app().CurrentOperatorRole == AdministratorRole) return true;
  prompts::prompts().message(parent, QStringLiteral("不好意思，您没有操作此项功能的权限！"),
                             QStringLiteral("提示信息："), prompts::Icon::Exclamation);
  return false;
}

}  // namespace sk
