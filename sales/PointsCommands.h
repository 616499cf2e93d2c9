#pragma once
// The main window's member points commands: 积分兑换 (OpenPointsRedemption), 积分转账
// (OpenPointsTransfer) and 积分管理 (the points list).
namespace sk::sales {

void RegisterPointsCommands();

}  // namespace sk::sales
