#pragma once

#include <string>
#include <vector>

namespace stocura::host {

// The program's arguments without the program name, in order, as UTF-8
// texts; an argument that is not valid UTF-8 becomes an empty text.
std::vector<std::string> collectEntryArguments(int argc, char** argv);

}  // namespace stocura::host
