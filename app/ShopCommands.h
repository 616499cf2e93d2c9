#pragma once
// Wires the windows of goods, stock and sales into the main window's command table. main() and
// the start-up benchmark's probe both call it, so the probe starts the program exactly as it is.
namespace sk {

void RegisterShopCommands();

}  // namespace sk
