/*
 * Builds a PNG image in memory and writes it to a file. Each RGB row gets a filter byte, and the
 * rows are wrapped in a zlib stream of stored blocks with an Adler-32 checksum. That stream goes
 * into IHDR, IDAT and IEND chunks after the signature. Chunk frames each piece with its big-endian
 * length and a CRC-32 over the type and data, and WritePng returns false when the file cannot be
 * created or fully written.
 */
#include "png_file.h"

#include <windows.h>

namespace stocura::stand_in {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only then, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts only the data, while the CRC covers the four type bytes plus the data.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBigEndian(out, Crc32(body.data(), body.size()));
}

}  // namespace

// rgb must hold at least width * height * 3 bytes, with row y starting at byte y * width * 3.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> raw;  // each row: filter byte 0, then the pixels
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
    }
    // zlib stream of stored (uncompressed) blocks.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t offset = 0;
    do {
        // Stored blocks hold at most 65535 bytes, so 140000 raw bytes become blocks of 65535,
        // 65535 and 8930. The do-while still writes one empty final block when height is 0.
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + size == raw.size();
        z.push_back(last ? 1 : 0);
        // LEN is written little-endian, followed by its one's complement NLEN, as a stored block
        // requires.
        z.push_back(static_cast<std::uint8_t>(size));
        z.push_back(static_cast<std::uint8_t>(size >> 8));
        z.push_back(static_cast<std::uint8_t>(~size));
        z.push_back(static_cast<std::uint8_t>(~size >> 8));
        z.insert(z.end(), raw.begin() + offset, raw.begin() + offset + size);
        offset += size;
    } while (offset < raw.size());
    // Adler-32 sums the uncompressed data modulo 65521 and is appended big-endian, with b in the
    // high half.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(z, (b << 16) | a);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", z);
    Chunk(file, "IEND", {});

    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(out, file.data(), static_cast<DWORD>(file.size()), &written, nullptr) && written == file.size();
    CloseHandle(out);
    return ok;
}

}  // namespace stocura::stand_in
