#include "data_folder.h"

#include <windows.h>

#include <vector>

namespace stocura::host {

std::wstring ExecutablePath() {
    // A path cut to a fixed buffer could name another existing folder, so the
    // buffer grows until the whole path fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size() && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return std::wstring(buffer.data(), length);
        if (buffer.size() >= 0x100000) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring DataFolderFor(const std::wstring& executablePath) {
    auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    std::size_t end = executablePath.size();
    while (end > 0 && !isSeparator(executablePath[end - 1])) --end;  // the last component
    while (end > 0 && isSeparator(executablePath[end - 1])) --end;   // the separators before it
    std::wstring folder = executablePath.substr(0, end);
    if (folder.empty()) return L"data";
    return folder + L"\\data";
}

}  // namespace stocura::host
