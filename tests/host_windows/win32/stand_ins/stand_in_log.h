#pragma once

#include <string>

namespace stocura::stand_in {

// Appends a line to the file named by STOCURA_STANDIN_LOG (UTF-8); nothing
// when the variable is unset.
void Log(const std::string& line);

// The value of an environment variable as UTF-8 ("" when unset).
std::string Environment(const wchar_t* name);
std::wstring WideEnvironment(const wchar_t* name);

std::string ToUtf8(const std::wstring& text);
std::string Hex(const std::string& bytes);
std::string PointerText(const void* pointer);

}  // namespace stocura::stand_in
