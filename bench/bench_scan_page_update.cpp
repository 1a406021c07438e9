// UI cost per tag while tags stream into a shown scanning view: tags are
// published one state each, as the engine does, 16 per frame (about 800 tags
// per second at 50-60 frames per second); a frame applies them to the title,
// the strip and the list and paints the view. Measured with 1,000, 10,000 and
// 100,000 tags already listed; the cost per tag must not grow with the list.
// Offscreen, diagnostics silenced as in the running program.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "core/service/asset_bundle.h"
#include "core/service/plugins_provider.h"
#include "engine/plugin_registry.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/widgets/scan_state_follower.h"
#include "features/audit/ui/widgets/scanning_view.h"
#include "log/log.h"
#include "sim/simulated_ble_central.h"

namespace stocura {
namespace {

constexpr int kTagsPerFrame = 16;

// An engine whose tags the benchmark publishes.
class BenchEngine : public AuditScanEngine {
public:
    BenchEngine() { setState(state().copyWith({.status = AuditScanStatus::scanning})); }
    void startCountdown() override {}
    void setExpectedRfids(const QStringList&) override {}
    QCoro::Task<> startScanning(std::optional<int>) override { co_return; }
    QCoro::Task<> stopScanning() override { co_return; }
    void pauseScanning() override {}
    void clearScannedList() override {}
    void cancelProcess(QObject*) override {}
    void dispose() override {}

    void publish(ScannedTagList tags) { setState(state().copyWith({.scannedTags = std::move(tags)})); }
    void add(int count) {
        for (int i = 0; i < count; ++i) {
            const ScannedTagList& tags = state().scannedTags;
            const int index = int(tags.size()) + 1;
            publish(tags.appended({index, QStringLiteral("E2806915%1").arg(index, 16, 10, QLatin1Char('0'))}));
        }
    }
};

struct Setup {
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<BenchEngine> engine = std::make_shared<BenchEngine>();
    ProviderContainer container;
    std::unique_ptr<ScanningView> view;

    Setup() {
        auto registry = std::make_shared<engine::PluginRegistry>();
        registry->set<plugins::BleCentral>(std::make_shared<sim::SimulatedBleCentral>(clock));
        container.overrideWithValue(pluginsProvider, registry);
        container.overrideWithValue<Scheduler>(schedulerProvider, clock);
        container.overrideWithValue(assetBundleProvider, std::make_shared<AssetBundle>(QStringLiteral(STOCURA_ASSETS_DIR)));
        container.overrideWith(realAuditScanProvider, [this](ProviderContainer&) { return engine; });
        view = std::make_unique<ScanningView>(container, AuditScanArgs(1));
        view->resize(360, 690);
        view->show();
        frame();
    }
    void frame() {
        clock->advance(ScanStateFollower::kFrameInterval);
        view->repaint();
        QCoreApplication::processEvents();
    }
    void listed(int count) {
        engine->publish(ScannedTagList{});
        frame();
        ScannedTagList tags;
        for (int i = 1; i <= count; ++i) tags = tags.appended({i, QStringLiteral("E2806915%1").arg(i, 16, 10, QLatin1Char('0'))});
        engine->publish(tags);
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
        setup.engine->add(kTagsPerFrame);
        setup.frame();
    }
    state.SetItemsProcessed(state.iterations() * kTagsPerFrame);
    state.counters["ns_per_tag"] = benchmark::Counter(double(state.iterations() * kTagsPerFrame),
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
