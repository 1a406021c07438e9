#pragma once

#include <QStringList>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/paged_stocks_response.h"

namespace stocura::results {

// The scanned codes that match no stock of the stock taking; read from the
// whole reply body.
struct UnknownRfidsResponse {
    ResponseStatus response;
    QStringList data;

    bool operator==(const UnknownRfidsResponse&) const = default;
    static UnknownRfidsResponse fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

}  // namespace stocura::results
