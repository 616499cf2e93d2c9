#pragma once
// The main window's commands of the daily business: 待办事项, 业务日记 and the reminder hooks.
namespace sk::sales {

void RegisterDailyBusinessCommands();

}  // namespace sk::sales
