// Content types of upload parts, from the file name alone.
#include <gtest/gtest.h>

#include "core/service/http_client/media_type.h"

namespace stocura {
namespace {

// The extension decides the type whatever its case ("photo.JPG" gives image/jpeg), and a Windows
// path with backslashes still resolves. No extension, an unknown one or an empty name all fall
// back to application/octet-stream.
TEST(MediaType, StandardTypeOfTheExtensionElseOctetStream) {
    const std::pair<const char*, const char*> cases[] = {
        {"stock.csv", "text/csv"},
        {"stock.xls", "application/vnd.ms-excel"},
        {"stock.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"C:\\Users\\me\\photo.JPG", "image/jpeg"},
        {"avatar.png", "image/png"},
        {"README", "application/octet-stream"},
        {"data.unknownextension", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    // On a mismatch the file name is printed to show which case failed.
    for (const auto& [name, type] : cases) EXPECT_EQ(mediaTypeFor(QString::fromLatin1(name)), QByteArray(type)) << name;
}

}  // namespace
}  // namespace stocura
