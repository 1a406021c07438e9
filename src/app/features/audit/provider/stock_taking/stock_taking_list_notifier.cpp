/*
 * Holds the list of earlier stock takings for a screen and keeps it current. The constructor
 * starts a detached first load, and both loadList and deleteStockTaking run as coroutines that
 * publish loading, data or error through setState. Each coroutine takes an alive watch and its own
 * copy of the repository pointer before it awaits. The watch lets it skip publishing when the
 * notifier is gone by the time the await returns.
 */
#include "features/audit/provider/stock_taking/stock_taking_list_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"

namespace stocura::stock_taking {

namespace {
// Gives the void deletion task a value so it can go through attempt as an Attempt<bool>; the
// failure still arrives as outcome.failure.
QCoro::Task<bool> asDone(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}
}  // namespace

StockTakingListNotifier::StockTakingListNotifier(std::shared_ptr<StockTakingRepository> repository)
    : StateNotifier(StockTakingListState::loading()), repository_(std::move(repository)) {
    // The constructor does not wait: the state stays loading until this detached load publishes,
    // and the label names the task for the detached runner.
    runDetached(loadList(), QStringLiteral("stock takings: first load"));
}

const std::vector<StockTakingSummary>& StockTakingListNotifier::listOrEmpty() const {
    // A static empty vector, so the returned reference stays valid while the state is loading or
    // an error.
    static const std::vector<StockTakingSummary> kEmpty;
    return state().hasValue() ? state().value() : kEmpty;
}

QCoro::Task<> StockTakingListNotifier::loadList() {
    const auto watch = alive_.watch();
    // A local copy keeps the repository alive across the await even if the notifier is destroyed
    // meanwhile.
    const auto repository = repository_;
    setState(StockTakingListState::loading());
    auto fetch = repository->fetchStockTakingList();
    Attempt<std::vector<StockTakingSummary>> outcome = co_await attempt(std::move(fetch));
    // The notifier may have been destroyed during the fetch; setState must not be reached then.
    if (watch.expired()) co_return;
    if (outcome.failure)
        setState(StockTakingListState::error(outcome.failure));
    else
        setState(StockTakingListState::data(std::move(*outcome.value)));
}

QCoro::Task<> StockTakingListNotifier::deleteStockTaking(int id, bool reload) {
    const auto watch = alive_.watch();
    const auto repository = repository_;
    auto removal = asDone(repository->deleteStockTaking(id));
    auto tried = attempt(std::move(removal));
    Attempt<bool> outcome = co_await std::move(tried);
    if (outcome.failure) {
        // The failure is rethrown even when the notifier is gone, so the caller always learns that
        // the deletion failed.
        if (!watch.expired()) setState(StockTakingListState::error(outcome.failure));
        std::rethrow_exception(outcome.failure);
    }
    if (watch.expired()) co_return;
    if (!reload) {
        // Without a reload, the list is replaced by an empty one rather than fetched again.
        setState(StockTakingListState::data({}));
        co_return;
    }
    auto load = loadList();
    co_await std::move(load);
}

}  // namespace stocura::stock_taking
