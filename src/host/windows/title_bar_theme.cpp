/*
 * Maps the registry's app theme value to a title bar theme; only a successful DWORD read changes
 * the title bar.
 */
#include "title_bar_theme.h"

namespace stocura::host {

TitleBarTheme TitleBarThemeFor(LSTATUS readStatus, DWORD appsUseLightTheme) {
    if (readStatus != ERROR_SUCCESS) return TitleBarTheme::Unchanged;
    return appsUseLightTheme == 0 ? TitleBarTheme::Dark : TitleBarTheme::Light;
}

TitleBarTheme ReadTitleBarTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // After a failed read the zero in value is ignored; a value of 1 read successfully gives
    // Light.
    return TitleBarThemeFor(status, value);
}

}  // namespace stocura::host
