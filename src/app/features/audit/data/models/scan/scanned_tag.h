#pragma once

#include <QString>

namespace stocura {

// One accepted tag: its 1-based position in the scan and the recorded code
// (the expected code the read resolved to, or the normalised read itself).
struct ScannedTag {
    int index = 0;
    QString rfid;

    bool operator==(const ScannedTag&) const = default;
};

}  // namespace stocura
