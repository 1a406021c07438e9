// Frames per second through the scan engine's hot loop: notification bytes
// -> frame feed -> code extraction -> resolution -> repeat filter -> published
// state, on one core, with diagnostics silenced as in the running program.
#include "features/audit/provider/scan/real_audit_scan_notifier.h"

#include <benchmark/benchmark.h>

#include <map>

#include "async/detached.h"
#include "log/log.h"
#include "scan_workload.h"

namespace stocura {
namespace {

// A reader link that accepts every write at once and hands notifications
// straight to the engine's listener.
class BenchChannel : public ReaderChannel {
public:
    // Always reports a ready link that accepts writes, so the engine's start path has nothing to
    // wait for.
    bool readyForScanning() const override { return true; }
    bool canWrite() const override { return true; }
    QCoro::Task<> sendCommand(QByteArray) override { co_return; }
    // Keeps only the latest listener; cancelling the returned subscription clears it, so the next
    // engine's listener takes its place.
    Subscription listenNotifications(std::function<void(const QByteArray&)> onBytes) override {
        listener = std::move(onBytes);
        return Subscription([this] { listener = nullptr; });
    }
    std::function<void(const QByteArray&)> listener;
};

using bench::Workload;

// The channel outlives every iteration, while container, engine and observer are rebuilt untimed
// each round. Only feeding the pieces is timed. The feed calls the listener directly, so it must
// be set by the time timing resumes.
void runWorkload(benchmark::State& state, const Workload& w) {
    silenceDiagnostics();
    auto channel = std::make_shared<BenchChannel>();
    std::size_t lastTags = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ProviderContainer container;
            // A manual clock: nothing scheduled runs unless it is advanced, and this loop never
            // advances it.
            container.overrideWithValue<Scheduler>(schedulerProvider, std::make_shared<ManualScheduler>());
            container.overrideWithValue<ReaderChannel>(readerChannelProvider, channel);
            auto engine = std::make_shared<RealAuditScanNotifier>(container);
            engine->setExpectedRfids(w.expected);
            std::size_t published = 0;
            // Counts published states; DoNotOptimize below keeps the count from being discarded.
            auto observer = engine->listen([&](const AuditScanState&, const AuditScanState&) { ++published; });
            runDetached(engine->startScanning());
            state.ResumeTiming();

            // fromRawData does not copy, so each piece points into the stream. The piece sizes
            // must add up to its length; for example sizes 3 and 17 hand over bytes 0–2, then
            // 3–19.
            const char* next = w.stream.constData();
            for (const std::uint8_t size : w.pieceSizes) {
                channel->listener(QByteArray::fromRawData(next, size));
                next += size;
            }

            // Reading the tag count and tearing down observer and engine stay outside the timed
            // part.
            state.PauseTiming();
            lastTags = engine->state().scannedTags.size();
            benchmark::DoNotOptimize(published);
            observer.cancel();
            engine.reset();
        }
        state.ResumeTiming();
    }
    // Throughput is counted in frames, not in the pieces they were cut into.
    state.SetItemsProcessed(state.iterations() * w.frames);
    state.counters["frames"] = double(w.frames);
    state.counters["tags"] = double(lastTags);
}

void BM_RepeatedReads(benchmark::State& state) {
    // Built once per size and reused by every run with that argument.
    static std::map<int, Workload> cache;
    const int n = int(state.range(0));
    if (!cache.count(n)) cache.emplace(n, bench::repeatedReads(n));
    runWorkload(state, cache.at(n));
}
BENCHMARK(BM_RepeatedReads)->Arg(10000)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DistinctUnknownReads(benchmark::State& state) {
    static const Workload w = bench::distinctReads(10000, 100000, false);
    runWorkload(state, w);
}
BENCHMARK(BM_DistinctUnknownReads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stocura

BENCHMARK_MAIN();
