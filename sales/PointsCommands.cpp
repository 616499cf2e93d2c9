#include "sales/PointsCommands.h"

#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "sales/PointsListWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"

namespace sk::sales {

void RegisterPointsCommands() {
  commands().add(QStringLiteral("积分兑换"), [] { OpenPointsRedemption(); });
  commands().add(QStringLiteral("积分转账"), [] { OpenPointsTransfer(); });
  commands().add(QStringLiteral("积分管理"), [] {
    // Opened or brought to the front, the list shows its filter's first page anew.
    if (auto* w = OpenMdiChild<PointsListWindow>()) w->RefreshPointsList();
  });
}

}  // namespace sk::sales
