#pragma once
class QWidget;

namespace sk {

// Refuses with the rights message unless the operator's department is 管理员.
bool RequireAdministrator(QWidget* parent);

}  // namespace sk
