/*
 * Builds one sample row from a reply row object, keyed by the import headers, and looks up its
 * values by header text.
 */
#include "features/audit/data/models/stock_taking/sample_row.h"

namespace stocura::stock_taking {

namespace {
// value() returns this static null by reference for a missing header, so the reference it returns
// always stays valid.
const json::Json kNull = nullptr;
}

SampleRow SampleRow::fromRowObject(const json::Json& row, const QStringList& headers) {
    SampleRow out;
    for (const QString& header : headers) {
        const std::string key = header.toStdString();
        // A repeated header is skipped, so its only entry keeps its first place.
        if (out.values.contains(key)) continue;
        // A row that is not an object gives null for every header.
        const auto it = row.is_object() ? row.find(key) : row.end();
        out.values[key] = (row.is_object() && it != row.end()) ? *it : json::Json(nullptr);
    }
    return out;
}

const json::Json& SampleRow::value(const QString& header) const {
    const auto it = values.find(header.toStdString());
    return it == values.end() ? kNull : *it;
}

bool SampleRow::has(const QString& header) const { return values.contains(header.toStdString()); }

}  // namespace stocura::stock_taking
