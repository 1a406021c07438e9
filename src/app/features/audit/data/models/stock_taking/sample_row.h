#pragma once

#include <QString>
#include <QStringList>

#include "core/data/json/json_reader.h"

namespace stocura::stock_taking {

// One sample row of an import: exactly the import's headers, in header
// order, each with the row's value (any JSON value) or null when the row has
// none. A header that repeats stands once, at its first place.
struct SampleRow {
    json::Json values = json::Json::object();

    bool operator==(const SampleRow&) const = default;

    // Builds the row over `headers` from one row object of the reply; keys
    // that are not headers are dropped.
    static SampleRow fromRowObject(const json::Json& row, const QStringList& headers);
    // The value under `header`, or null when the row has no such header.
    const json::Json& value(const QString& header) const;
    bool has(const QString& header) const;
    json::Json toJson() const { return values; }
};

}  // namespace stocura::stock_taking
