#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::results {

// The created scan: its id and display code.
struct ScanData {
    std::int64_t id = 0;
    QString code;

    bool operator==(const ScanData&) const = default;
    static ScanData fromJson(const json::ObjectReader& json);
};

// The reply header of the scan creation, copied from the envelope.
struct ScanResponseStatus {
    QString status;  // "success" on success
    QString message;
    std::optional<QString> code;

    bool operator==(const ScanResponseStatus&) const = default;
};

// What the scan creation gives its caller; the caller judges the status.
struct ScanResponse {
    ScanResponseStatus status;
    ScanData data;

    bool operator==(const ScanResponse&) const = default;
};

}  // namespace stocura::results
