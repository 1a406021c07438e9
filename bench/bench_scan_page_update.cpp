// UI cost per tag while tags stream into a shown scanning view: the reader
// engine publishes one state per new tag (each read arrives as a notification
// of its own), 16 per frame (about 800 tags
// per second at 50-60 frames per second); a frame applies them to the title,
// the strip and the list and paints the view. Measured with 1,000, 10,000 and
// 100,000 tags already listed; the cost per tag must not grow with the list.
// Offscreen, diagnostics silenced as in the running program.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "async/detached.h"
#include "core/service/asset_bundle.h"
#include "core/service/plugins_provider.h"
#include "engine/plugin_registry.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/widgets/scan/scan_state_follower.h"
#include "features/audit/ui/widgets/scan/scanning_view.h"
#include "log/log.h"
#include "sim/simulated_ble_central.h"

namespace stocura {
namespace {

constexpr int kTagsPerFrame = 16;

// A reader link that accepts every write at once and hands notifications
// straight to the engine.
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

// One inventory reply carrying the 12-byte code of tag number n.
QByteArray tagReply(quint64 n) {
    QByteArray frame;
    frame.append(char(0xF0));
    frame.append(char(14));  // LEN: the frame is LEN + 2 bytes
    frame.append(char(0xE1));
    frame.append(char(0xE2));
    frame.append(char(0x80));
    frame.append(char(0x69));
    frame.append(char(0x15));
    for (int shift = 56; shift >= 0; shift -= 8) frame.append(char((n >> shift) & 0xFF));
    quint8 sum = 0;
    for (char b : frame) sum = quint8(sum + quint8(b));
    frame.append(char(quint8(-sum)));
    return frame;
}

struct Setup {
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<BenchChannel> channel = std::make_shared<BenchChannel>();
    ProviderContainer container;
    std::shared_ptr<ActiveAuditScanState> scan;
    std::unique_ptr<ScanningView> view;
    quint64 next = 0;

    Setup() {
        auto registry = std::make_shared<engine::PluginRegistry>();
        registry->set<plugins::BleCentral>(std::make_shared<sim::SimulatedBleCentral>(clock));
        container.overrideWithValue(pluginsProvider, registry);
        container.overrideWithValue<Scheduler>(schedulerProvider, clock);
        container.overrideWithValue(assetBundleProvider,
                                    std::make_shared<AssetBundle>(QStringLiteral(STOCURA_ASSETS_DIR)));
        container.overrideWithValue<ReaderChannel>(readerChannelProvider, channel);
        scan = container.read(auditScanProvider);
        view = std::make_unique<ScanningView>(container, AuditScanArgs(1), std::function<void()>());
        view->resize(360, 690);
        view->show();
        frame();
    }
    void frame() {
        clock->advance(ScanStateFollower::kFrameInterval);
        view->repaint();
        QCoreApplication::processEvents();
    }
    // Tags the reader reads: each a notification of its own.
    void read(int count) {
        for (int i = 0; i < count; ++i) channel->listener(tagReply(++next));
    }
    // A scan with `count` tags listed.
    void listed(int count) {
        AuditScanNotifier facade(container);
        facade.clearScannedList();
        runDetached(facade.startScanning());
        clock->runDue();
        read(count);
        frame();
    }
};

void BM_ScanningViewUpdatePerTag(benchmark::State& state) {
    Setup setup;
    const int listed = int(state.range(0));
    setup.listed(listed);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 64 == 0) {  // keep the list near its size
            state.PauseTiming();
            setup.listed(listed);
            state.ResumeTiming();
        }
        setup.read(kTagsPerFrame);
        setup.frame();
    }
    state.SetItemsProcessed(state.iterations() * kTagsPerFrame);
    state.counters["time_per_tag"] = benchmark::Counter(double(state.iterations() * kTagsPerFrame),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanningViewUpdatePerTag)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stocura

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    stocura::silenceDiagnostics();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
