#pragma once
// What main() sets on the application before the splash: name, font, icon, and that the
// program ends only through its own paths.

namespace sk {

void PrepareApplication();

}  // namespace sk
