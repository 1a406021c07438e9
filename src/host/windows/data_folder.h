#pragma once

#include <string>

namespace stocura::host {

// The full path of the running executable, however long it is.
std::wstring ExecutablePath();

// The folder "data" beside the executable: the path without its last
// component and the separators before it (backslash and slash both count),
// followed by "\data".
std::wstring DataFolderFor(const std::wstring& executablePath);

}  // namespace stocura::host
