// Frames per second through the scan engine's hot loop: notification bytes
// -> frame feed -> code extraction -> resolution -> repeat filter -> published
// state, on one core, with diagnostics silenced as in the running program.
#include "features/audit/provider/scan/real_audit_scan_notifier.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>

#include "async/detached.h"
#include "log/log.h"

namespace stocura {
namespace {

// A reader link that accepts every write at once and hands notifications
// straight to the engine's listener.
class BenchChannel : public ReaderChannel {
public:
    bool readyForScanning() const override { return true; }
    bool canWrite() const override { return true; }
    QCoro::Task<> sendCommand(QByteArray) override { co_return; }
    Subscription listenNotifications(std::function<void(const QByteArray&)> onBytes) override {
        listener = std::move(onBytes);
        return Subscription([this] { listener = nullptr; });
    }
    std::function<void(const QByteArray&)> listener;
};

using Code = std::vector<std::uint8_t>;

Code randomCode(std::mt19937_64& rng) {
    Code code(12);  // 24 hexadecimal digits
    for (auto& b : code) b = static_cast<std::uint8_t>(rng());
    return code;
}

QString hexText(const Code& code) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(code.data()), qsizetype(code.size())).toHex().toUpper());
}

QByteArray tagReply(const Code& epc) {
    QByteArray frame;
    frame.append(char(0xF0));
    frame.append(char(epc.size() + 2));
    frame.append(char(0xE1));
    for (auto b : epc) frame.append(char(b));
    unsigned sum = 0;
    for (char c : frame) sum += static_cast<std::uint8_t>(c);
    frame.append(char(-sum & 0xFF));
    return frame;
}

// The notifications are kept compactly: the whole byte stream in one block
// and the size of each notification. Timed runs hand out views into the
// block (no copy, no allocation), so a large workload is read front to back
// instead of from a million scattered small arrays, and what is measured is
// the engine rather than the benchmark's own input.
struct Workload {
    QStringList expected;
    QByteArray stream;
    std::vector<std::uint8_t> chunkSizes;
    std::int64_t frames = 0;
};

std::vector<std::uint8_t> cutAtRandom(const QByteArray& stream, std::mt19937_64& rng) {
    std::vector<std::uint8_t> chunks;
    std::uniform_int_distribution<int> size(1, 20);
    for (qsizetype pos = 0; pos < stream.size();) {
        const qsizetype n = std::min<qsizetype>(size(rng), stream.size() - pos);
        chunks.push_back(static_cast<std::uint8_t>(n));
        pos += n;
    }
    return chunks;
}

// Reads of the expected codes: every tenth frame a code not read before, the
// others a repeat of one already read; ends when every code has been read.
Workload repeatedReads(int expectedCount) {
    std::mt19937_64 rng(expectedCount);
    std::vector<Code> codes;
    Workload w;
    for (int i = 0; i < expectedCount; ++i) {
        codes.push_back(randomCode(rng));
        w.expected.append(hexText(codes.back()));
    }
    QByteArray stream;
    std::size_t read = 0;
    for (std::int64_t i = 0; read < codes.size(); ++i) {
        const std::size_t pick = (i % 10 == 0) ? read++ : std::size_t(rng() % std::max<std::size_t>(read, 1));
        stream.append(tagReply(codes[pick]));
        ++w.frames;
    }
    w.chunkSizes = cutAtRandom(stream, rng);
    w.stream = std::move(stream);
    return w;
}

// Distinct reads that match none of 10,000 expected codes: every one is a new tag.
Workload unknownReads(int readCount) {
    std::mt19937_64 rng(4242);
    Workload w;
    for (int i = 0; i < 10000; ++i) w.expected.append(hexText(randomCode(rng)));
    QByteArray stream;
    for (int i = 0; i < readCount; ++i) stream.append(tagReply(randomCode(rng)));
    w.frames = readCount;
    w.chunkSizes = cutAtRandom(stream, rng);
    w.stream = std::move(stream);
    return w;
}

void runWorkload(benchmark::State& state, const Workload& w) {
    silenceDiagnostics();
    auto channel = std::make_shared<BenchChannel>();
    std::size_t lastTags = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            ProviderContainer container;
            container.overrideWithValue<Scheduler>(schedulerProvider, std::make_shared<ManualScheduler>());
            container.overrideWithValue<ReaderChannel>(readerChannelProvider, channel);
            auto engine = std::make_shared<RealAuditScanNotifier>(container);
            engine->setExpectedRfids(w.expected);
            std::size_t published = 0;
            auto observer = engine->listen([&](const AuditScanState&, const AuditScanState&) { ++published; });
            runDetached(engine->startScanning());
            state.ResumeTiming();

            const char* next = w.stream.constData();
            for (const std::uint8_t size : w.chunkSizes) {
                channel->listener(QByteArray::fromRawData(next, size));
                next += size;
            }

            state.PauseTiming();
            lastTags = engine->state().scannedTags.size();
            benchmark::DoNotOptimize(published);
            observer.cancel();
            engine.reset();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * w.frames);
    state.counters["frames"] = double(w.frames);
    state.counters["tags"] = double(lastTags);
}

void BM_RepeatedReads(benchmark::State& state) {
    static std::map<int, Workload> cache;
    const int n = int(state.range(0));
    if (!cache.count(n)) cache.emplace(n, repeatedReads(n));
    runWorkload(state, cache.at(n));
}
BENCHMARK(BM_RepeatedReads)->Arg(10000)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DistinctUnknownReads(benchmark::State& state) {
    static const Workload w = unknownReads(100000);
    runWorkload(state, w);
}
BENCHMARK(BM_DistinctUnknownReads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace stocura

BENCHMARK_MAIN();
