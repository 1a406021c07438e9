#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/api/api_service.h"
#include "features/audit/data/models/stock_list/stock_location.h"
#include "features/audit/data/models/stock_list/stocks_response.h"

namespace stocura::stock_list {

// The stock lists' way to the service: pages of stocks with keyword, group
// and location filters, the filter options, removal and photo upload. It
// keeps no state and passes failures on unchanged (transport failures as
// HttpFailure, unreadable replies as json::JsonReadError). Operations are
// virtual so holders can run over a double.
class StockRepository {
public:
    static constexpr int kPageSize = 50;

    explicit StockRepository(std::shared_ptr<ApiService> api);
    virtual ~StockRepository() = default;

    // Query, in this order: stock_taking_id, page, per_page 50, keyword
    // (only when not empty; sent as given), group_ids[i] and
    // location_ids[i] per element.
    virtual QCoro::Task<StocksResponse> fetchStocks(int stockTakingId, int page,
                                                    std::optional<QString> keyword = std::nullopt,
                                                    std::optional<std::vector<int>> groupIds = std::nullopt,
                                                    std::optional<std::vector<int>> locationIds = std::nullopt);
    virtual QCoro::Task<std::vector<StockLocation>> fetchLocations(int stockTakingId);
    virtual QCoro::Task<std::vector<NamedEntity>> fetchGroups(int stockTakingId);
    // The reply's envelope; its status is the caller's business.
    virtual QCoro::Task<ApiResponse<json::Json>> deleteStocks(std::vector<int> ids);
    // Sends the file at `path` as the part "image", named after the path's
    // last component, and gives the new address (data.image_url). Fails with
    // AppException("Image URL not found in response") when the reply has no
    // address, with JsonReadError when it has one of another kind.
    virtual QCoro::Task<QString> uploadStockImage(QString path, int stockId);

    static QueryParams stocksQuery(int stockTakingId, int page, const std::optional<QString>& keyword,
                                   const std::optional<std::vector<int>>& groupIds,
                                   const std::optional<std::vector<int>>& locationIds);

protected:
    StockRepository() = default;  // doubles

private:
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::stock_list
