/*
 * A hand-driven StockRepository for tests. Each override records a Call, parks a new Deferred in
 * the queue for its reply type, and suspends until the test resolves it. The test takes the oldest
 * waiting Deferred with next and releases it, so within each queue replies follow request order.
 * calls and count let a test check which requests were made and with what arguments. Inline
 * builders make StocksResponse pages whose rows have predictable codes and RFIDs, and idsOf reads
 * back the ids a StockRows holds.
 */
#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "features/audit/data/models/stock_list/stock_rows.h"
#include "features/audit/data/repo/stock_list/stock_repository.h"
#include "results/deferred_reply.h"

namespace stocura::testing {

// Records every call and hands back replies the test releases by hand.
class FakeStockRepository : public stock_list::StockRepository {
public:
    struct Call {
        QString op;
        // Holds the stock-taking id for fetches, the first stock id for deletes (0 when the list
        // is empty) and the stock id for uploads.
        int id = 0;  // stock-taking id, stock id
        int page = 0;
        // For uploadStockImage this field carries the image path rather than a search keyword.
        std::optional<QString> keyword = std::nullopt;
        std::optional<std::vector<int>> groupIds = std::nullopt;
        std::optional<std::vector<int>> locationIds = std::nullopt;
        // Defaulted equality lets tests compare whole expected lists of calls.
        bool operator==(const Call&) const = default;
    };

    template <class T>
    using Pending = std::deque<std::shared_ptr<Deferred<T>>>;

    std::vector<Call> calls;
    Pending<stock_list::StocksResponse> stocks;
    Pending<std::vector<stock_list::StockLocation>> locations;
    Pending<std::vector<stock_list::NamedEntity>> groups;
    Pending<ApiResponse<json::Json>> deletes;
    Pending<QString> uploads;

    template <class T>
    static std::shared_ptr<Deferred<T>> next(Pending<T>& queue) {
        // Throwing here stops the test when it tries to release a reply no request is waiting for,
        // instead of calling front() on an empty deque.
        if (queue.empty()) throw std::logic_error("no request is waiting");
        auto d = queue.front();
        queue.pop_front();
        return d;
    }

    QCoro::Task<stock_list::StocksResponse> fetchStocks(int stockTakingId, int page, std::optional<QString> keyword,
                                                        std::optional<std::vector<int>> groupIds,
                                                        std::optional<std::vector<int>> locationIds) override {
        // The call is recorded before suspending, so tests can see it while its reply is still
        // pending.
        calls.push_back({"fetchStocks", stockTakingId, page, keyword, groupIds, locationIds});
        // The Deferred is queued before the await, so the test can reach it while this coroutine
        // is suspended.
        co_return co_await push(stocks)->reply();
    }
    QCoro::Task<std::vector<stock_list::StockLocation>> fetchLocations(int stockTakingId) override {
        calls.push_back({"fetchLocations", stockTakingId});
        co_return co_await push(locations)->reply();
    }
    QCoro::Task<std::vector<stock_list::NamedEntity>> fetchGroups(int stockTakingId) override {
        calls.push_back({"fetchGroups", stockTakingId});
        co_return co_await push(groups)->reply();
    }
    QCoro::Task<ApiResponse<json::Json>> deleteStocks(std::vector<int> ids) override {
        calls.push_back({"deleteStocks", ids.empty() ? 0 : ids.front()});
        co_return co_await push(deletes)->reply();
    }
    QCoro::Task<QString> uploadStockImage(QString path, int stockId) override {
        calls.push_back({"uploadStockImage", stockId, 0, path});
        co_return co_await push(uploads)->reply();
    }

    std::size_t count(const QString& op) const {
        std::size_t n = 0;
        // The comparison's bool adds 0 or 1 to the count.
        for (const auto& c : calls) n += c.op == op;
        return n;
    }

private:
    template <class T>
    static std::shared_ptr<Deferred<T>> push(Pending<T>& queue) {
        auto d = std::make_shared<Deferred<T>>();
        queue.push_back(d);
        return d;
    }
};

// Builders of typed replies.
inline stock_list::StockItem stockRow(int id, const QString& code, std::optional<QString> image = std::nullopt) {
    stock_list::StockItem item;
    item.id = id;
    item.coreData.code = code;
    // Derives the RFID from the id, so for example id 3 gets "R3".
    item.coreData.rfid = QStringLiteral("R") + QString::number(id);
    item.coreData.image = std::move(image);
    return item;
}

inline stock_list::StocksResponse stockPage(std::vector<stock_list::StockItem> rows, bool hasNext,
                                            std::vector<StockHeader> headers = {}) {
    stock_list::StocksResponse r;
    r.response.status = QStringLiteral("success");
    r.meta.hasNextPage = hasNext;
    // count is this page's row count, not a total across pages.
    r.meta.count = static_cast<int>(rows.size());
    r.data.stocks = std::move(rows);
    r.data.headers = std::move(headers);
    return r;
}

inline stock_list::StocksResponse codesPage(std::initializer_list<int> ids, bool hasNext) {
    std::vector<stock_list::StockItem> rows;
    // For example, ids {1, 2} give codes S1 and S2 with RFIDs R1 and R2, and no images or headers.
    for (int id : ids) rows.push_back(stockRow(id, QStringLiteral("S") + QString::number(id)));
    return stockPage(std::move(rows), hasNext);
}

inline std::vector<int> idsOf(const stock_list::StockRows& rows) {
    std::vector<int> out;
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows[i].id);
    return out;
}

}  // namespace stocura::testing
