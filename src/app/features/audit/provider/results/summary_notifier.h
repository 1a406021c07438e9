/*
 * Gives each scan summary the same fetch cycle through one template: the virtual request names the
 * repository call, and SummaryState holds isLoading, the last data and an error. Each fetch
 * advances generation_, so a newer fetch or a reset drops replies still pending. alive_ lets a
 * reply that arrives after the holder is destroyed end the coroutine without touching members. The
 * three concrete notifiers only pick the repository call and expose fetch under their own names.
 */
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "async/attempt.h"
#include "features/audit/data/repo/scan_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "state/state_notifier.h"

namespace stocura::results {

// Data is the type of the response's data member, which SummarizeNotifier derives as
// decltype(Response::data).
template <class Data>
struct SummaryState {
    bool isLoading = false;
    std::optional<Data> data;
    std::optional<QString> error;

    bool operator==(const SummaryState&) const = default;
};

// Declared here and defined in summary_notifier.cpp.
QString summaryFailureText(std::exception_ptr failure);

// One summary of a scan. A failed fetch keeps the data of the last success
// and stores the failure text; nothing is raised. A reset, or a newer fetch,
// drops the replies still on their way.
template <class Response>
class SummaryNotifier : public StateNotifier<SummaryState<decltype(Response::data)>> {
public:
    using Data = decltype(Response::data);
    using State = SummaryState<Data>;
    explicit SummaryNotifier(std::shared_ptr<ScanRepository> repository)
        : StateNotifier<State>(State{}), repository_(std::move(repository)) {}

    // Fetches started before this are stale, so they leave the fresh state alone.
    void reset() {
        generation_.next();
        this->setState(State{});
    }

protected:
    // The repository operation of this summary.
    virtual QCoro::Task<Response> request(ScanRepository& repository, std::int64_t scanId) = 0;

    // The token, the repository copy and the new generation are all taken before the first
    // setState. The request gets the copy, which keeps the repository alive across the await.
    QCoro::Task<> fetch(std::int64_t scanId) {
        const auto alive = alive_.watch();
        const auto repository = repository_;
        const auto generation = generation_.next();
        State start = this->state();
        start.isLoading = true;
        start.error.reset();
        this->setState(std::move(start));

        auto [reply, failure] = co_await attempt(request(*repository, scanId));
        // alive is tested first, so a destroyed holder's generation_ is never read.
        if (alive.expired() || !generation_.isCurrent(generation)) co_return;
        State s = this->state();
        s.isLoading = false;
        // A failure keeps the data of the last success. On success the error was already cleared
        // when the fetch began.
        if (failure)
            s.error = summaryFailureText(failure);
        else
            s.data = std::move(reply->data);
        this->setState(std::move(s));
    }

private:
    std::shared_ptr<ScanRepository> repository_;
    RequestGeneration generation_;
    AliveToken alive_;
};

using GroupSummaryState = SummaryState<std::vector<GroupSummaryItem>>;
using LocationSummaryState = SummaryState<std::vector<LocationSummaryItem>>;
using ScanStatusSummaryState = SummaryState<ScanStatusSummaryData>;

class GroupSummaryNotifier : public SummaryNotifier<GroupSummaryResponse> {
public:
    explicit GroupSummaryNotifier(std::shared_ptr<ScanRepository> repository)
        : SummaryNotifier(std::move(repository)) {}
    QCoro::Task<> fetchGroupSummary(std::int64_t scanId) { return fetch(scanId); }

private:
    QCoro::Task<GroupSummaryResponse> request(ScanRepository& repository, std::int64_t scanId) override {
        return repository.getGroupSummary(scanId);
    }
};

class LocationSummaryNotifier : public SummaryNotifier<LocationSummaryResponse> {
public:
    explicit LocationSummaryNotifier(std::shared_ptr<ScanRepository> repository)
        : SummaryNotifier(std::move(repository)) {}
    QCoro::Task<> fetchLocationSummary(std::int64_t scanId) { return fetch(scanId); }

private:
    QCoro::Task<LocationSummaryResponse> request(ScanRepository& repository, std::int64_t scanId) override {
        return repository.getLocationSummary(scanId);
    }
};

class ScanStatusSummaryNotifier : public SummaryNotifier<ScanStatusSummaryResponse> {
public:
    explicit ScanStatusSummaryNotifier(std::shared_ptr<ScanRepository> repository)
        : SummaryNotifier(std::move(repository)) {}
    QCoro::Task<> fetchStatusSummary(std::int64_t scanId) { return fetch(scanId); }

private:
    QCoro::Task<ScanStatusSummaryResponse> request(ScanRepository& repository, std::int64_t scanId) override {
        return repository.getScanStatusSummary(scanId);
    }
};

}  // namespace stocura::results
