#include "entry_arguments.h"

namespace stocura::host {

std::vector<std::string> collectEntryArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return args;
}

}  // namespace stocura::host
