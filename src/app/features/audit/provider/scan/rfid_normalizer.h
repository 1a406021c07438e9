#pragma once

#include <QString>
#include <QStringView>

#include <string>

namespace stocura {

// The one rule for tag codes (reads, expected codes, the match test):
// upper-case, then keep only 0-9 and A-F.
QString normalizeRfid(QStringView text);

// The same rule, producing the ASCII text the matcher works on.
std::string normalizeRfidAscii(QStringView text);
// The same into a given string (emptied first), so a loop reuses one buffer.
void normalizeRfidAscii(QStringView text, std::string& out);

}  // namespace stocura
