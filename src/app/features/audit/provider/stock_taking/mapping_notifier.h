#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>
#include <optional>

#include "core/data/api/api_service.h"
#include "features/audit/data/models/stock_taking/map_request.h"
#include "features/audit/data/models/stock_taking/map_response.h"
#include "state/state_notifier.h"

namespace stocura::stock_taking {

struct MappingState {
    bool loading = false;
    std::optional<QString> error;       // text of the last failed submission
    std::optional<MapResponse> result;  // reply of the last successful one

    bool operator==(const MappingState&) const = default;
};

// Sends the mapping to the service. Kept for the run and never reset.
class MappingNotifier : public StateNotifier<MappingState> {
public:
    // The endpoint table is taken on the first submission and kept.
    explicit MappingNotifier(std::function<std::shared_ptr<ApiService>()> api);

    // The reply, or none on any failure (its text then is in `error`); never fails.
    QCoro::Task<std::optional<MapResponse>> submit(MapRequest request, int stockTakingId);

private:
    std::function<std::shared_ptr<ApiService>()> apiSource_;
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::stock_taking
