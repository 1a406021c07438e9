#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/stock_taking/sample_row.h"

namespace stocura::stock_taking {

// The reply of an import or an update: the argument of the mapping wizard's
// route "/assign-preview-wizard".
struct StockTakingData {
    std::optional<int> stockTakingId;  // a JSON integer when present (7.0 fails)
    // The sheet's column headers: nulls and empty texts removed, other values
    // in their text form; blanks and repeats stay.
    QStringList headers;
    std::optional<QString> code;
    std::optional<QString> importSource;
    std::optional<QString> createdAt;
    std::optional<int> stockCount;  // any number, fraction dropped
    std::vector<SampleRow> sampleRows;

    bool operator==(const StockTakingData&) const = default;

    static StockTakingData fromJson(const json::ObjectReader& json);
    json::Json toJson() const;

    static QStringList headersFromJson(const json::Json& value);
    // Each element as a row object; anything that is not an object becomes
    // {"_raw": element}.
    static std::vector<json::Json> rowsToMapList(const json::Json& value);
};

}  // namespace stocura::stock_taking

namespace stocura {
// A shared type: the route table and the home page pass it on.
using stock_taking::StockTakingData;
}  // namespace stocura

Q_DECLARE_METATYPE(stocura::stock_taking::StockTakingData)
