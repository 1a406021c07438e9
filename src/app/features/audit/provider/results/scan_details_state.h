#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

#include "features/audit/data/models/results/field_titles.h"
#include "features/audit/data/models/results/result_stock_item.h"
#include "features/audit/data/models/results/scan_details.h"

namespace stocura::results {

// One paged list of stock items of a scan.
struct ScanDetailsState {
    bool isLoading = false;                       // a first page is being loaded
    bool isLoadingMore = false;                   // a further page is being loaded
    std::optional<ScanDetailsResponse> response;  // last reply of the scan-details list
    std::optional<QString> error;
    std::optional<std::int64_t> scanId;
    QList<StockItem> allItems;  // all pages so far, in the order received
    std::int64_t currentPage = 1;
    bool hasMore = true;
    FieldTitles fieldTitles;

    bool operator==(const ScanDetailsState&) const = default;
};

}  // namespace stocura::results
