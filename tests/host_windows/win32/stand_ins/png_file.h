#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stocura::stand_in {

// Writes 8-bit RGB pixels (rows top to bottom) as an uncompressed PNG file.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace stocura::stand_in
