// The matcher's cost for reads that are not expected codes themselves: a
// new read shorter than the expected codes (a 24-digit EPC inside 32-digit
// codes, a 64-bit EPC inside 24-digit codes), half of them found inside some
// expected code and half found nowhere; and the cost of setting the
// expected list, from 1,000 to 1,000,000 codes.
#include "features/audit/provider/scan/tag_matcher.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace stocura {
namespace {

std::string randomHex(std::mt19937_64& rng, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s(std::size_t(digits), '0');
    for (auto& c : s) c = kDigits[rng() & 0x0F];
    return s;
}

QStringList randomCodes(int count, int digits, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    QStringList codes;
    codes.reserve(count);
    for (int i = 0; i < count; ++i) codes.append(QString::fromStdString(randomHex(rng, digits)));
    return codes;
}

struct ShortReads {
    QStringList expected;
    // Reads as the frames carry them: bytes, read after read.
    std::vector<std::uint8_t> bytes;
    int readBytes = 0;
    int reads = 0;
};

// `reads` distinct reads of readDigits digits: even ones taken from inside a
// random expected code (at an even digit offset; never the last code, so the
// match lock cannot engage), odd ones random.
ShortReads shortReads(int expectedCount, int codeDigits, int readDigits, int reads) {
    ShortReads w;
    w.expected = randomCodes(expectedCount, codeDigits, std::uint64_t(expectedCount) * 31 + std::uint64_t(codeDigits));
    w.readBytes = readDigits / 2;
    w.reads = reads;
    std::mt19937_64 rng(99);
    for (int i = 0; i < reads; ++i) {
        std::string text;
        if (i % 2 == 0) {
            const QString code = w.expected[qsizetype(rng() % std::uint64_t(expectedCount - 1))];
            const int offset = 2 * int(rng() % std::uint64_t((codeDigits - readDigits) / 2 + 1));
            text = code.mid(offset, readDigits).toStdString();
        } else {
            text = randomHex(rng, readDigits);
        }
        const QByteArray raw = QByteArray::fromHex(QByteArray::fromStdString(text));
        w.bytes.insert(w.bytes.end(), raw.begin(), raw.end());
    }
    return w;
}

void runShortReads(benchmark::State& state, int codeDigits, int readDigits) {
    static std::map<std::pair<int, int>, ShortReads> cache;
    const int n = int(state.range(0));
    const auto key = std::make_pair(n, codeDigits);
    if (!cache.count(key)) cache.emplace(key, shortReads(n, codeDigits, readDigits, 4000));
    const ShortReads& w = cache.at(key);
    std::int64_t accepted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto matcher = std::make_unique<TagMatcher>();
        matcher->setExpectedRfids(w.expected);
        state.ResumeTiming();
        QString recorded;
        for (int i = 0; i < w.reads; ++i) {
            const auto outcome = matcher->acceptBytes(w.bytes.data() + std::size_t(i) * std::size_t(w.readBytes),
                                                      std::size_t(w.readBytes), recorded);
            accepted += outcome == TagMatcher::Outcome::accepted;
        }
        state.PauseTiming();
        matcher.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(accepted);
    state.SetItemsProcessed(state.iterations() * w.reads);
    state.counters["per_read"] = benchmark::Counter(double(state.iterations() * w.reads),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NewShortRead_24In32Digits(benchmark::State& state) { runShortReads(state, 32, 24); }
BENCHMARK(BM_NewShortRead_24In32Digits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_NewShortRead_16In24Digits(benchmark::State& state) { runShortReads(state, 24, 16); }
BENCHMARK(BM_NewShortRead_16In24Digits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void runSetExpected(benchmark::State& state, int digits) {
    static std::map<std::pair<int, int>, QStringList> cache;
    const int n = int(state.range(0));
    const auto key = std::make_pair(n, digits);
    if (!cache.count(key)) cache.emplace(key, randomCodes(n, digits, 5));
    const QStringList& codes = cache.at(key);
    for (auto _ : state) {
        state.PauseTiming();
        auto matcher = std::make_unique<TagMatcher>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(matcher->setExpectedRfids(codes));
        state.PauseTiming();
        matcher.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SetExpectedRfids_24Digits(benchmark::State& state) { runSetExpected(state, 24); }
BENCHMARK(BM_SetExpectedRfids_24Digits)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_SetExpectedRfids_32Digits(benchmark::State& state) { runSetExpected(state, 32); }
BENCHMARK(BM_SetExpectedRfids_32Digits)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stocura

BENCHMARK_MAIN();
