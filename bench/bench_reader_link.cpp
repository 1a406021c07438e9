// Frames per second through the whole reader path (simulated reader -> BLE
// central -> the real link -> reader channel -> scan engine): 10,000
// expected codes read with 90 % repeats, sent one frame per notification and
// cut into random pieces of 1 to 20 bytes. Target: 5,000,000 frames/s with
// one frame per notification.
#include <benchmark/benchmark.h>

#include "reader_link_setup.h"
#include "scan_workload.h"

namespace stocura {
namespace {

const bench::Workload& repeatedReads() {
    static const bench::Workload w = bench::repeatedReads(10000);
    return w;
}

template <class Sizes>
void runThroughTheLink(benchmark::State& state, const Sizes& sizes) {
    const bench::Workload& w = repeatedReads();
    bench::ReaderLinkSetup setup;
    std::size_t tags = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RealAuditScanNotifier& engine = setup.scanningEngine(w.expected);
        state.ResumeTiming();
        setup.send(w.stream, sizes);
        state.PauseTiming();
        tags = engine.state().scannedTags.size();
        state.ResumeTiming();
    }
    if (tags != std::size_t(w.distinctCodes)) state.SkipWithError("not every code became a tag");
    state.SetItemsProcessed(state.iterations() * w.frames);
    state.counters["frames"] = double(w.frames);
    state.counters["tags"] = double(tags);
    state.counters["per_frame"] = benchmark::Counter(double(state.iterations() * w.frames),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LinkOneFramePerNotification(benchmark::State& state) { runThroughTheLink(state, repeatedReads().frameSizes); }
BENCHMARK(BM_LinkOneFramePerNotification)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LinkRandomPieces(benchmark::State& state) { runThroughTheLink(state, repeatedReads().pieceSizes); }
BENCHMARK(BM_LinkRandomPieces)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stocura

BENCHMARK_MAIN();
