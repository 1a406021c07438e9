#pragma once

#include <windows.h>

namespace stocura::host {

enum class TitleBarTheme { Dark, Light, Unchanged };

// The user's app theme as read from "AppsUseLightTheme": 0 is dark, any other
// number light; a failed read (missing value, not a DWORD) changes nothing.
TitleBarTheme TitleBarThemeFor(LSTATUS readStatus, DWORD appsUseLightTheme);

// Reads the value under HKEY_CURRENT_USER, accepting only a DWORD.
TitleBarTheme ReadTitleBarTheme();

}  // namespace stocura::host
