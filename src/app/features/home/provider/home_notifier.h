#pragma once

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>

#include "async/alive_token.h"
#include "features/home/data/repo/home_repository.h"
#include "features/home/provider/home_state.h"
#include "state/state_notifier.h"

namespace stocura {

// State of the home tab: the last home data and which view to show. Loads
// nothing by itself.
class HomeNotifier : public StateNotifier<HomeState> {
public:
    explicit HomeNotifier(std::shared_ptr<home::HomeRepository> repository);

    // Never raises; a failure is stored as text. Overlapping loads each
    // publish their own steps; each completion copies the state of its time.
    QCoro::Task<> load(bool silent = false);
    QCoro::Task<> refresh() { return load(true); }
    // Nothing happens when the flag already has that value.
    void setShowDashboard(bool show);
    // Back to the initial state (sign-out); replies of loads started before
    // are dropped.
    void reset();

private:
    std::uint64_t resets_ = 0;
    std::shared_ptr<home::HomeRepository> repository_;
    AliveToken alive_;
};

}  // namespace stocura
