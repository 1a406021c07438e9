/*
 * Every ScanRepository call shown here is logged into calls, and a new Deferred is parked on the
 * queue for that call's reply type; the calling coroutine then suspends on it. The test takes the
 * oldest parked reply with next(queue) and resolves or fails it, which resumes the caller right
 * there. Each queue is first in, first out, so with two getScanDetails calls in flight, the first
 * next(details) answers the earlier call. createScan also keeps every request it was given.
 */
#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "deferred_reply.h"
#include "features/audit/data/repo/scan_repository.h"

namespace stocura::testing {

// Records every call and hands back replies the test resolves by hand.
class FakeScanRepository : public results::ScanRepository {
public:
    // There is one record per call. Fields an op does not carry stay 0 or empty, so tests can
    // compare whole Calls with the defaulted ==.
    struct Call {
        QString op;
        std::int64_t scanId = 0;
        std::int64_t page = 0;
        int perPage = 0;
        std::optional<QString> type;
        std::optional<std::int64_t> groupId;
        std::optional<std::int64_t> locationId;
        bool operator==(const Call&) const = default;
    };

    // The pointers are shared because a Deferred cannot be copied and must stay at one address
    // while an Awaiter points to it.
    template <class T>
    using Pending = std::deque<std::shared_ptr<Deferred<T>>>;

    // Records calls of every op in the order they were made.
    std::vector<Call> calls;
    std::vector<results::ScanRequest> createRequests;
    Pending<results::ScanResponse> creates;
    Pending<results::ScanDetailsResponse> details;
    Pending<results::FilteredStocksResponse> filtered;
    Pending<results::ByStocksResponse> byType;
    Pending<results::UnknownRfidsResponse> unknown;
    Pending<results::GroupSummaryResponse> groups;
    Pending<results::LocationSummaryResponse> locations;
    Pending<results::ScanStatusSummaryResponse> statuses;
    Pending<ExportReply> exports;

    // The oldest reply still waiting in a queue, taken out of it.
    template <class T>
    static std::shared_ptr<Deferred<T>> next(Pending<T>& queue) {
        // Asking for a reply that no call has requested throws instead of handing back an empty
        // pointer.
        if (queue.empty()) throw std::logic_error("no request is waiting");
        auto d = queue.front();
        // Popping drops only the queue's share. The suspended call keeps the shared_ptr returned
        // by push alive for its whole co_await expression, so the Deferred outlives its removal.
        queue.pop_front();
        return d;
    }

    QCoro::Task<results::ScanResponse> createScan(results::ScanRequest request) override {
        createRequests.push_back(request);
        // The record is pushed before the coroutine suspends, so a test sees the call as soon as
        // the task has started.
        calls.push_back({"createScan", 0, 0, 0, {}, {}, {}});
        co_return co_await push(creates)->reply();
    }
    QCoro::Task<results::ScanDetailsResponse> getScanDetails(std::int64_t scanId, std::int64_t page, int perPage,
                                                             std::optional<QString> type) override {
        calls.push_back({"getScanDetails", scanId, page, perPage, type, {}, {}});
        co_return co_await push(details)->reply();
    }
    QCoro::Task<results::FilteredStocksResponse> getStocksByLocationOrGroup(std::int64_t scanId,
                                                                            std::optional<std::int64_t> groupId,
                                                                            std::optional<std::int64_t> locationId,
                                                                            std::int64_t page) override {
        // This op takes no page size, so the record carries kFilteredPageSize, and a test's
        // expected Call must use the same constant.
        calls.push_back({"getStocksByLocationOrGroup", scanId, page, kFilteredPageSize, {}, groupId, locationId});
        co_return co_await push(filtered)->reply();
    }
    QCoro::Task<results::ByStocksResponse> getStocksByType(std::int64_t scanId, std::int64_t page,
                                                           QString type) override {
        // The record uses kByTypePageSize, since no page size is passed in.
        calls.push_back({"getStocksByType", scanId, page, kByTypePageSize, type, {}, {}});
        co_return co_await push(byType)->reply();
    }
    QCoro::Task<results::UnknownRfidsResponse> getUnknownRfids(std::int64_t scanId) override {
        // Summary-style ops take only the scan id, so page and perPage are recorded as 0.
        calls.push_back({"getUnknownRfids", scanId, 0, 0, {}, {}, {}});
        co_return co_await push(unknown)->reply();
    }
    QCoro::Task<results::GroupSummaryResponse> getGroupSummary(std::int64_t scanId) override {
        calls.push_back({"getGroupSummary", scanId, 0, 0, {}, {}, {}});
        co_return co_await push(groups)->reply();
    }
    QCoro::Task<results::LocationSummaryResponse> getLocationSummary(std::int64_t scanId) override {
        calls.push_back({"getLocationSummary", scanId, 0, 0, {}, {}, {}});
        co_return co_await push(locations)->reply();
    }
    QCoro::Task<results::ScanStatusSummaryResponse> getScanStatusSummary(std::int64_t scanId) override {
        calls.push_back({"getScanStatusSummary", scanId, 0, 0, {}, {}, {}});
        co_return co_await push(statuses)->reply();
    }

    QCoro::Task<ExportReply> exportScan(std::int64_t scanId) override {
        calls.push_back({"exportScan", scanId, 0, 0, {}, {}, {}});
        co_return co_await push(exports)->reply();
    }

private:
    template <class T>
    static std::shared_ptr<Deferred<T>> push(Pending<T>& queue) {
        // A new Deferred has no value, so the caller's co_await always suspends until the test
        // resolves or fails it.
        queue.push_back(std::make_shared<Deferred<T>>());
        return queue.back();
    }
};

}  // namespace stocura::testing
