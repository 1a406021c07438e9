#pragma once

#include <string>
#include <vector>

namespace stocura::host {

// UTF-16 to UTF-8. No text, an empty text and a text that is not valid
// UTF-16 (an unpaired surrogate) give an empty text.
std::string WideToUtf8(const wchar_t* text);

// The program's command-line arguments without the program name, as UTF-8
// texts in order; none when the command line cannot be split.
std::vector<std::string> CollectEntryArguments();

}  // namespace stocura::host
