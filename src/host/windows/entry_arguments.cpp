#include "entry_arguments.h"

#include <windows.h>

#include <shellapi.h>

namespace stocura::host {

std::string WideToUtf8(const wchar_t* text) {
    if (!text) return {};
    const int withNull = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (withNull <= 1) return {};  // empty, or the conversion failed
    // The second conversion takes the counted text, so the buffer needs no
    // room for the terminating null.
    std::string out(static_cast<std::size_t>(withNull - 1), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(wcslen(text)),
                                            out.data(), withNull - 1, nullptr, nullptr);
    if (written != withNull - 1) return {};
    return out;
}

std::vector<std::string> CollectEntryArguments() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return arguments;
}

}  // namespace stocura::host
