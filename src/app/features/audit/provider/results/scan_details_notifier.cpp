/*
 * Keeps one paged list of a scan's stock items in the state and fills it from the repository in
 * one of three ways, each with a first-page load and a load-more. A first-page load or reset()
 * advances generation_, so any reply that was asked for earlier is dropped when it arrives. A
 * further page takes a LoadMoreTicket, which records that generation and an id that owns
 * isLoadingMore until the reply is settled. Every coroutine watches alive_ and leaves at once if
 * the notifier died while it waited, and each one that calls the repository copies repository_
 * first. List loads store failure text in state.error; fetchUnknownRfids and exportScan log it and
 * throw AppException.
 */
#include "features/audit/provider/results/scan_details_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/error/app_exception.h"
#include "features/audit/provider/results/scan_results_log.h"

namespace stocura::results {

namespace {
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
QString num(std::int64_t n) { return QString::number(n); }

// Copies the repository's vector into a QList, keeping the order.
QList<StockItem> toList(const std::vector<StockItem>& items) { return QList<StockItem>(items.begin(), items.end()); }

// Builds a new list with old first and more after it; the reserve means one allocation.
QList<StockItem> appended(const QList<StockItem>& old, const QList<StockItem>& more) {
    QList<StockItem> out;
    out.reserve(old.size() + more.size());
    out.append(old);
    out.append(more);
    return out;
}

// Titles of a reply's headers; `fallback` when the reply has no headers.
FieldTitles titlesOr(const std::vector<StockHeader>& headers, const FieldTitles& fallback) {
    return headers.empty() ? fallback : FieldTitles::fromHeaders(headers);
}
}  // namespace

ScanDetailsNotifier::ScanDetailsNotifier(std::shared_ptr<ScanRepository> repository)
    : StateNotifier<ScanDetailsState>(ScanDetailsState{}), repository_(std::move(repository)) {}

// Advancing the generation makes every ticket taken earlier stale. Pending first pages then return
// without writing. Pending further pages reach endStaleLoadMore, which finds isLoadingMore already
// false in the fresh state and does nothing.
void ScanDetailsNotifier::reset() {
    generation_.next();
    setState(ScanDetailsState{});
}

// Starts from the current state, so fieldTitles and response stay until the new reply replaces
// them. isLoadingMore is left as it is; a pending further page clears it through endStaleLoadMore
// if it still owns the flag.
ScanDetailsState ScanDetailsNotifier::beginFirstPage(std::int64_t scanId) const {
    ScanDetailsState s = state();
    s.isLoading = true;
    s.error.reset();
    s.scanId = scanId;
    s.allItems = {};
    s.currentPage = 1;
    s.hasMore = true;
    return s;
}

// allItems stays empty as beginFirstPage left it, and the old response is kept.
void ScanDetailsNotifier::failFirstPage(std::exception_ptr failure) {
    ScanDetailsState s = state();
    s.isLoading = false;
    s.error = failureText(failure);
    setState(std::move(s));
}

// The counter is incremented before use, so ids start at 1 and a loadMoreOwner_ of 0 means no
// owner.
ScanDetailsNotifier::LoadMoreTicket ScanDetailsNotifier::beginLoadMore() {
    LoadMoreTicket ticket{generation_.current(), ++loadMoreCounter_};
    loadMoreOwner_ = ticket.id;
    ScanDetailsState s = state();
    s.isLoadingMore = true;
    setState(std::move(s));
    return ticket;
}

void ScanDetailsNotifier::endStaleLoadMore(const LoadMoreTicket& ticket) {
    // Only the request that last set the flag may clear it. Example: load-more A takes id 3 in
    // generation 5, then reset() moves to 6 and load-more B takes id 4. When A's reply comes, the
    // owner is 4, so A leaves B's flag alone.
    if (loadMoreOwner_ != ticket.id || !state().isLoadingMore) return;
    loadMoreOwner_ = 0;
    ScanDetailsState s = state();
    s.isLoadingMore = false;
    setState(std::move(s));
}

// The stale check comes before the failure check, so a failed reply from an old generation never
// writes an error into the newer state.
bool ScanDetailsNotifier::settleLoadMore(const LoadMoreTicket& ticket, std::exception_ptr failure) {
    if (!generation_.isCurrent(ticket.generation)) {
        endStaleLoadMore(ticket);
        return false;
    }
    if (failure) {
        failLoadMore(failure);
        return false;
    }
    return true;
}

// Keeps allItems and currentPage, so calling load-more again asks for the same next page.
void ScanDetailsNotifier::failLoadMore(std::exception_ptr failure) {
    loadMoreOwner_ = 0;
    ScanDetailsState s = state();
    s.isLoadingMore = false;
    s.error = failureText(failure);
    setState(std::move(s));
}

QCoro::Task<> ScanDetailsNotifier::fetchScanDetails(std::int64_t scanId, int perPage, std::optional<QString> type) {
    qCDebug(lcScanResults).noquote() << "Debug: Fetching scan details for scanId: " + num(scanId) +
                                            ", type: " + type.value_or(QStringLiteral("null")) + ", page: 1";
    // The token and the repository copy are taken before the first await. The generation is taken
    // before setState, so this call's ticket is the newest one.
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const auto generation = generation_.next();
    setState(beginFirstPage(scanId));

    auto [reply, failure] = co_await attempt(repository->getScanDetails(scanId, 1, perPage, type));
    // alive is tested first. Once the notifier is gone, the short-circuit keeps generation_ from
    // being read.
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        qCDebug(lcScanResults).noquote() << "Debug: Error fetching scan details: " + describeException(failure);
        failFirstPage(failure);
        co_return;
    }
    qCDebug(lcScanResults).noquote() << "Debug: Successfully got scan details: page 1";

    const auto& stocks = reply->data.stocks;
    ScanDetailsState s = state();
    s.isLoading = false;
    // With no stocks block, the list is empty, hasMore is false and the page is 1. Example:
    // current 1 and last 3 give hasMore true; current 3 and last 3 give false.
    s.allItems = stocks ? toList(stocks->list) : QList<StockItem>{};
    s.hasMore = stocks && stocks->pagination.currentPage < stocks->pagination.lastPage;
    s.currentPage = stocks ? stocks->pagination.currentPage : 1;
    // Titles change only when the reply has stocks with headers; otherwise the earlier ones stay.
    if (stocks) s.fieldTitles = titlesOr(stocks->headers, s.fieldTitles);
    if (stocks)
        qCDebug(lcScanResults).noquote() << "Debug: Pagination - current: " + num(stocks->pagination.currentPage) +
                                                ", last: " + num(stocks->pagination.lastPage) +
                                                ", hasMore: " + flag(s.hasMore);
    // The response is replaced only on success, so a failed load keeps the previous reply.
    s.response = std::move(*reply);
    setState(std::move(s));
}

QCoro::Task<> ScanDetailsNotifier::loadMoreItems(std::int64_t scanId, std::optional<QString> type) {
    const ScanDetailsState& now = state();
    qCDebug(lcScanResults).noquote() << "Debug: loadMoreItems called - isLoadingMore: " + flag(now.isLoadingMore) +
                                            ", hasMore: " + flag(now.hasMore) +
                                            ", currentPage: " + num(now.currentPage);
    // Blocks a second further page while one is pending, and any call after the last page.
    if (now.isLoadingMore || !now.hasMore) {
        qCDebug(lcScanResults).noquote() << "Debug: Skipping load more - isLoadingMore: " + flag(now.isLoadingMore) +
                                                ", hasMore: " + flag(now.hasMore);
        co_return;
    }
    // Example: currentPage 2 asks for page 3.
    const std::int64_t nextPage = now.currentPage + 1;
    qCDebug(lcScanResults).noquote() << "Debug: Loading more items for page: " + num(nextPage);
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const LoadMoreTicket ticket = beginLoadMore();

    // Further pages always use kMorePageSize, whatever perPage the first page was fetched with.
    auto [reply, failure] = co_await attempt(repository->getScanDetails(scanId, nextPage, kMorePageSize, type));
    if (alive.expired()) co_return;
    // Only failures of the current generation are logged.
    if (failure && generation_.isCurrent(ticket.generation))
        qCDebug(lcScanResults).noquote() << "Debug: Error loading more items: " + describeException(failure);
    if (!settleLoadMore(ticket, failure)) co_return;

    const auto& stocks = reply->data.stocks;
    const QList<StockItem> newItems = stocks ? toList(stocks->list) : QList<StockItem>{};
    ScanDetailsState s = state();
    s.isLoadingMore = false;
    s.hasMore = stocks && stocks->pagination.currentPage < stocks->pagination.lastPage;
    // Without a stocks block, the requested page number is taken as the current page.
    s.currentPage = stocks ? stocks->pagination.currentPage : nextPage;
    qCDebug(lcScanResults).noquote() << "Debug: Loaded page " + num(s.currentPage) + ", hasMore: " + flag(s.hasMore) +
                                            ", newItems: " + QString::number(newItems.size());
    s.allItems = appended(s.allItems, newItems);
    if (stocks) s.fieldTitles = titlesOr(stocks->headers, s.fieldTitles);
    s.response = std::move(*reply);
    // The success path gives up ownership itself; settleLoadMore does this for stale and failed
    // replies.
    loadMoreOwner_ = 0;
    setState(std::move(s));
}

QCoro::Task<> ScanDetailsNotifier::fetchScanDetailsByFilter(std::int64_t scanId, std::optional<std::int64_t> groupId,
                                                            std::optional<std::int64_t> locationId) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const auto generation = generation_.next();
    ScanDetailsState start = beginFirstPage(scanId);
    // Unlike fetchScanDetails, this clears the titles, so they come only from this reply's
    // headers.
    start.fieldTitles = {};
    setState(std::move(start));

    // Only a page number is sent; the page size is the repository's choice.
    auto [reply, failure] = co_await attempt(repository->getStocksByLocationOrGroup(scanId, groupId, locationId, 1));
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        failFirstPage(failure);
        co_return;
    }
    ScanDetailsState s = state();
    s.isLoading = false;
    s.allItems = toList(reply->data);
    s.currentPage = 1;
    s.hasMore = reply->meta.hasNextPage;
    s.fieldTitles = titlesOr(reply->headers, s.fieldTitles);
    setState(std::move(s));
}

QCoro::Task<> ScanDetailsNotifier::loadMoreByFilter(std::int64_t scanId, std::optional<std::int64_t> groupId,
                                                    std::optional<std::int64_t> locationId) {
    if (state().isLoadingMore || !state().hasMore) co_return;
    const std::int64_t nextPage = state().currentPage + 1;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const LoadMoreTicket ticket = beginLoadMore();

    auto [reply, failure] =
        co_await attempt(repository->getStocksByLocationOrGroup(scanId, groupId, locationId, nextPage));
    if (alive.expired()) co_return;
    if (!settleLoadMore(ticket, failure)) co_return;
    ScanDetailsState s = state();
    s.isLoadingMore = false;
    s.allItems = appended(s.allItems, toList(reply->data));
    // The requested page becomes current; this reply carries no page number, only hasNextPage.
    s.currentPage = nextPage;
    s.hasMore = reply->meta.hasNextPage;
    s.fieldTitles = titlesOr(reply->headers, s.fieldTitles);
    loadMoreOwner_ = 0;
    setState(std::move(s));
}

// Asks for "matched", then "missing", one after the other with no attempt, so a failure of either
// goes to the caller's attempt. An item whose status is absent or empty gets the list's type
// through copyWith. The titles come from the first reply whose headers give non-empty titles. more
// is true if either type has a next page; for example, matched false and missing true give true,
// and the next call asks both types for page 2.
QCoro::Task<std::optional<ScanDetailsNotifier::TypedPage>> ScanDetailsNotifier::loadTypedPage(
    std::int64_t scanId, std::int64_t page, RequestGeneration::Ticket generation) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    TypedPage out;
    for (const QString& type : {kMatchedType, kMissingType}) {
        ByStocksResponse reply = co_await repository->getStocksByType(scanId, page, type);
        // Checked after each reply, so a stale "matched" reply stops the "missing" request from
        // being sent.
        if (alive.expired() || !generation_.isCurrent(generation)) co_return std::nullopt;
        for (const StockItem& item : reply.data) {
            const bool hasStatus = item.status && !item.status->isEmpty();
            out.items.append(hasStatus ? item : item.copyWith(type));
        }
        if (out.titles.isEmpty()) out.titles = FieldTitles::fromHeaders(reply.headers);
        if (reply.meta.hasNextPage) out.more = true;
    }
    co_return out;
}

QCoro::Task<> ScanDetailsNotifier::fetchAllStocksByType(std::int64_t scanId) {
    const auto alive = alive_.watch();
    // No repository copy here; loadTypedPage takes its own.
    const auto generation = generation_.next();
    setState(beginFirstPage(scanId));

    auto [page, failure] = co_await attempt(loadTypedPage(scanId, 1, generation));
    if (alive.expired() || !generation_.isCurrent(generation)) co_return;
    if (failure) {
        failFirstPage(failure);
        co_return;
    }
    if (!page) co_return;
    ScanDetailsState s = state();
    s.isLoading = false;
    s.allItems = std::move(page->items);
    s.currentPage = 1;
    s.hasMore = page->more;
    // Titles are kept when neither reply gave any.
    if (!page->titles.isEmpty()) s.fieldTitles = std::move(page->titles);
    setState(std::move(s));
}

QCoro::Task<> ScanDetailsNotifier::loadMoreAllStocksByType(std::int64_t scanId) {
    if (state().isLoadingMore || !state().hasMore) co_return;
    const std::int64_t nextPage = state().currentPage + 1;
    const auto alive = alive_.watch();
    const LoadMoreTicket ticket = beginLoadMore();

    // Passing the ticket's generation lets loadTypedPage stop between its two requests once a
    // reset or a new first page happens.
    auto [page, failure] = co_await attempt(loadTypedPage(scanId, nextPage, ticket.generation));
    if (alive.expired()) co_return;
    if (!settleLoadMore(ticket, failure)) co_return;
    if (!page) co_return;
    ScanDetailsState s = state();
    s.isLoadingMore = false;
    s.allItems = appended(s.allItems, page->items);
    s.currentPage = nextPage;
    s.hasMore = page->more;
    if (!page->titles.isEmpty()) s.fieldTitles = std::move(page->titles);
    loadMoreOwner_ = 0;
    setState(std::move(s));
}

// Any exception from the repository is caught, kept as an exception_ptr, logged, and thrown again
// as AppException with failureText's message. The state is never read or written.
QCoro::Task<QStringList> ScanDetailsNotifier::fetchUnknownRfids(std::int64_t scanId) {
    const auto repository = repository_;
    std::exception_ptr failure;
    try {
        UnknownRfidsResponse reply = co_await repository->getUnknownRfids(scanId);
        co_return reply.data;
    } catch (...) {
        failure = std::current_exception();
    }
    qCDebug(lcScanResults).noquote() << "Debug: Error fetching unknown RFIDs: " + describeException(failure);
    throw AppException(failureText(failure));
}

// Works the same way as fetchUnknownRfids: returns the repository's reply unchanged, or logs and
// throws AppException.
QCoro::Task<ExportReply> ScanDetailsNotifier::exportScan(std::int64_t scanId) {
    const auto repository = repository_;
    std::exception_ptr failure;
    try {
        co_return co_await repository->exportScan(scanId);
    } catch (...) {
        failure = std::current_exception();
    }
    qCDebug(lcScanResults).noquote() << "Debug: Error exporting scan: " + describeException(failure);
    throw AppException(failureText(failure));
}

}  // namespace stocura::results
