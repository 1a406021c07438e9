/*
 * Holds one stock taking's paged stock list and its query: keyword, groups and locations. Every
 * query change writes the query into state and reloads from page 1, and loadNext appends the
 * following page. Each first-page load opens a new request generation while loadNext reuses the
 * current one, so a reply that predates a newer reload or a reset is dropped. The alive token
 * likewise drops replies once the notifier is gone, and failures keep the current rows and set
 * error text.
 */
#include "features/audit/provider/stock_list/stock_list_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/error/api_exception.h"
#include "core/utils/error_extraction.h"

namespace stocura::stock_list {

namespace {
// An empty selection is sent as no filter at all (nullopt), not as an empty list.
std::optional<std::vector<int>> idsOrNone(const OrderedIdSet& set) {
    if (set.isEmpty()) return std::nullopt;
    return set.toVector();
}
}  // namespace

StockListNotifier::StockListNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId)
    : StateNotifier<StockListState>(StockListState{}),
      repository_(std::move(repository)),
      stockTakingId_(stockTakingId) {
    // The first load starts from the constructor as a detached task, showing loading over an
    // emptied list.
    runDetached(loadInitial(true), QStringLiteral("stock list: first load"));
}

void StockListNotifier::reset() {
    generation_.next();
    setState(StockListState{});
}

QCoro::Task<> StockListNotifier::loadInitial(bool showLoading) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const auto generation = generation_.next();
    StockListState start = state().copy();
    start.loading = showLoading;
    // Without showLoading the old rows stay visible until the reply replaces them.
    if (showLoading) start.items = {};
    start.page = 1;
    setState(std::move(start));
    // The query is read from state after setState, so a keyword or filters just written by search
    // or applyFilters go into this request.
    auto request = repository->fetchStocks(stockTakingId_, 1, state().keyword, idsOrNone(state().selectedGroupIds),
                                           idsOrNone(state().selectedLocationIds));
    auto [reply, failure] = co_await attempt(std::move(request));
    // A newer loadInitial or reset advanced the generation; this older reply must not overwrite
    // its state.
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        fail(failure);
        co_return;
    }
    StockListState next = state().copy();
    next.loading = false;
    next.items = StockRows(std::move(reply->data.stocks));
    next.headers = std::move(reply->data.headers);
    next.hasNext = reply->meta.hasNextPage;
    next.page = 1;
    setState(std::move(next));
}

void StockListNotifier::fail(std::exception_ptr failure) {
    StockListState next = state().copy();
    next.loading = false;
    next.error = Utils::extractErrMsg(failure);
    next.errorCode = Utils::extractErrCode(failure);
    setState(std::move(next));
}

QCoro::Task<> StockListNotifier::loadNext() {
    // Nothing is fetched at the end of the list or while loading is set, so repeated scroll
    // triggers cannot fetch the same page twice.
    if (!state().hasNext || state().loading) co_return;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    // current() rather than next(): a page fetch does not stale a pending first-page load, but a
    // reload started during it stales this reply.
    const auto generation = generation_.current();
    // Captured before the await: with page 2 shown, page 3 is requested and page becomes 3 only if
    // the reply is still current.
    const int page = state().page;
    StockListState start = state().copy();
    start.loading = true;
    setState(std::move(start));
    auto request = repository->fetchStocks(stockTakingId_, page + 1, state().keyword,
                                           idsOrNone(state().selectedGroupIds), idsOrNone(state().selectedLocationIds));
    auto [reply, failure] = co_await attempt(std::move(request));
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        fail(failure);
        co_return;
    }
    StockListState next = state().copy();
    next.loading = false;
    next.items = next.items.appended(std::move(reply->data.stocks));
    next.headers = std::move(reply->data.headers);
    next.hasNext = reply->meta.hasNextPage;
    next.page = page + 1;
    setState(std::move(next));
}

QCoro::Task<> StockListNotifier::search(QString keyword) {
    StockListState next = state().copy();
    next.keyword = std::move(keyword);
    setState(std::move(next));
    co_await loadInitial(true);
}

QCoro::Task<> StockListNotifier::clearSearch() {
    StockListState next = state().copy();
    next.keyword.reset();
    setState(std::move(next));
    co_await loadInitial(true);
}

QCoro::Task<> StockListNotifier::applyFilters(QList<int> groupIds, QList<int> locationIds) {
    StockListState next = state().copy();
    next.selectedGroupIds = OrderedIdSet(groupIds);
    next.selectedLocationIds = OrderedIdSet(locationIds);
    setState(std::move(next));
    co_await loadInitial(true);
}

QCoro::Task<> StockListNotifier::resetFilters() {
    StockListState next = state().copy();
    next.keyword.reset();
    next.selectedGroupIds = {};
    next.selectedLocationIds = {};
    setState(std::move(next));
    co_await loadInitial(true);
}

QCoro::Task<> StockListNotifier::deleteOne(int stockId) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    std::exception_ptr failure;
    std::vector<int> ids{stockId};
    try {
        const ApiResponse<json::Json> reply = co_await repository->deleteStocks(std::move(ids));
        // A refused removal arrives with 2xx: it must not read as success.
        if (reply.response.status != QLatin1String("success")) {
            const QString message = reply.response.message.isEmpty() ? Utils::kRequestFailed : reply.response.message;
            throw ApiException(message, std::nullopt, reply.response.code);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Once the notifier is gone the failure still reaches the awaiting caller, but state is not
    // touched.
    if (alive.expired()) {
        if (failure) std::rethrow_exception(failure);
        co_return;
    }
    StockListState next = state().copy();
    if (failure) {
        next.error = Utils::extractErrMsg(failure);
        setState(std::move(next));
        // The error is both published in state and rethrown to the caller, and the row stays in
        // the list.
        std::rethrow_exception(failure);
    }
    // On success the row is removed locally; the list is not reloaded from the service.
    next.items = next.items.without(stockId);
    setState(std::move(next));
}

void StockListNotifier::updateStockImage(int stockId, const QString& imageUrl) {
    StockListState next = state().copy();
    // The callback copies the matching row and swaps in the new image URL through its core data's
    // copyWith, leaving other fields as they were.
    next.items = next.items.replacingId(stockId, [&](const StockItem& row) {
        StockItem changed = row;
        changed.coreData = row.coreData.copyWith(imageUrl);
        return changed;
    });
    setState(std::move(next));
}

}  // namespace stocura::stock_list
