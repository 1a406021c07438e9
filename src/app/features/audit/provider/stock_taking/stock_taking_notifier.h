#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "features/audit/data/repo/stock_taking/stock_taking_repository.h"
#include "state/async_value.h"
#include "state/state_notifier.h"

namespace stocura::stock_taking {

// Loading, the last imported data (nothing at first), or the last failure
// (an ApiException).
using StockTakingState = AsyncValue<std::optional<StockTakingData>>;

// Accepts every link: whether it is a published sheet is the service's to say.
QCoro::Task<bool> validateGoogleSheetLink(QString link);

// The import holder: a new stock taking from a file or a sheet link. Both
// operations publish loading, then the data or the error, and fail only with
// ApiException. Nothing guards against overlapping imports; the screens do.
class StockTakingNotifier : public StateNotifier<StockTakingState> {
public:
    using LinkValidator = std::function<QCoro::Task<bool>(QString)>;

    explicit StockTakingNotifier(std::shared_ptr<StockTakingRepository> repository,
                                 LinkValidator validator = &validateGoogleSheetLink);

    QCoro::Task<StockTakingData> syncFromFile(QString path);
    QCoro::Task<StockTakingData> syncFromGoogleSheet(QString link);

    // Back to "nothing imported" (sign-out); imports started before it
    // change nothing when they end.
    void reset();

private:
    QCoro::Task<StockTakingData> finish(QCoro::Task<StockTakingData> import);

    std::shared_ptr<StockTakingRepository> repository_;
    LinkValidator validator_;
    std::uint64_t generation_ = 0;
    AliveToken alive_;
};

}  // namespace stocura::stock_taking
