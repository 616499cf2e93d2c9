#pragma once
// What main() sets on the application before the splash: name, Qt's Chinese texts, font,
// icon, and that the program ends only through its own paths.

namespace sk {

void PrepareApplication();

}  // namespace sk
