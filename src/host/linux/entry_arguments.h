#pragma once

#include <string>
#include <vector>

namespace stocura::host {

// The program's arguments without the program name, as the bytes the system
// gave (UTF-8 on this platform), in order.
std::vector<std::string> collectEntryArguments(int argc, char** argv);

}  // namespace stocura::host
