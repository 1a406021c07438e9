/*
 * Runs a keyword search for one stock taking through the repository and pages through its results.
 * search opens a new generation and replaces the rows. loadNext reuses the current generation and
 * appends the next page. clear opens a generation and empties the state, so a reply to any earlier
 * request fails the isCurrent check and is dropped. After each await the alive watch is checked
 * first, so a reply that arrives once the holder is gone changes nothing.
 */
#include "features/audit/provider/stock_list/stock_search_notifier.h"

#include "async/attempt.h"
#include "core/utils/error_extraction.h"

namespace stocura::stock_list {

StockSearchNotifier::StockSearchNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId)
    : StateNotifier<StockSearchState>(StockSearchState{}),
      repository_(std::move(repository)),
      stockTakingId_(stockTakingId) {}

QCoro::Task<> StockSearchNotifier::search(QString query) {
    const QString keyword = query.trimmed();
    if (keyword.isEmpty()) {
        clear();
        co_return;
    }
    const auto alive = alive_.watch();
    // The repository pointer is copied to a local, so the repository stays alive for the request
    // even if this holder goes away meanwhile.
    const auto repository = repository_;
    const auto generation = generation_.next();
    StockSearchState start = state();
    start.loading = true;
    start.error.reset();
    start.keyword = keyword;
    start.page = 1;
    // Rows are emptied before the reply arrives, so no rows of the previous keyword show while
    // loading.
    start.items = {};
    setState(std::move(start));

    auto request = repository->fetchStocks(stockTakingId_, 1, keyword);
    auto [reply, failure] = co_await attempt(std::move(request));
    // Example: search "a" takes generation 1, and then "ab" takes generation 2 before "a" replies;
    // the reply for "a" sees 1 is not current and returns.
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    StockSearchState next = state();
    next.loading = false;
    if (failure) {
        next.error = Utils::extractErrMsg(failure);
    } else {
        next.error.reset();
        next.items = StockRows(std::move(reply->data.stocks));
        next.headers = std::move(reply->data.headers);
        next.hasNext = reply->meta.hasNextPage;
        next.page = 1;
    }
    setState(std::move(next));
}

QCoro::Task<> StockSearchNotifier::loadNext() {
    // Nothing to do when there is no further page, a load is running, or there is no keyword
    // (after clear).
    if (!state().hasNext || state().loading || state().keyword.isEmpty()) co_return;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    // current(), not next(): the page belongs to the search that built the list, so a later search
    // or clear drops it.
    const auto generation = generation_.current();
    const int page = state().page;
    const QString keyword = state().keyword;
    StockSearchState start = state();
    start.loading = true;
    start.error.reset();
    setState(std::move(start));

    auto request = repository->fetchStocks(stockTakingId_, page + 1, keyword);
    auto [reply, failure] = co_await attempt(std::move(request));
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    StockSearchState next = state();
    next.loading = false;
    // On failure the items and page stay as they were, so the next loadNext asks for the same page
    // again.
    if (failure) {
        next.error = Utils::extractErrMsg(failure);
    } else {
        next.error.reset();
        next.items = next.items.appended(std::move(reply->data.stocks));
        next.headers = std::move(reply->data.headers);
        next.hasNext = reply->meta.hasNextPage;
        next.page = page + 1;
    }
    setState(std::move(next));
}

void StockSearchNotifier::clear() {
    // Opening a generation makes any search or page still in flight drop its reply.
    generation_.next();
    setState(StockSearchState{});
}

}  // namespace stocura::stock_list
