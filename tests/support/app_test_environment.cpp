/*
 * Builds and tears down the per-test application environment. The constructor first clears
 * process-wide singletons. It then registers each double, plus the identity bridges, in a plugin
 * registry and overrides the plugins, scheduler and asset providers in a fresh container. Finally
 * it installs that container through ScopedProviderContainer. The destructor undoes this in
 * reverse and clears the singletons again, so neither the previous nor the next test sees this
 * test's state.
 */
#include "app_test_environment.h"

#include "core/service/asset_bundle.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/service/plugins_provider.h"
#include "core/service/time_zone_service.h"
#include "core/service/token_storage_service.h"
#include "core/utils/responsive_scale.h"
#include "real/identity_bridges.h"
#include "support/test_paths.h"

namespace stocura::testing {

AppTestEnvironment::AppTestEnvironment()
    : registry_(std::make_shared<engine::PluginRegistry>()),
      clock_(std::make_shared<ManualScheduler>()),
      container_(std::make_unique<ProviderContainer>()) {
    resetProcessState();
    registry_->set<plugins::SecureStore>(secureStore);
    registry_->set<plugins::PreferencesStore>(preferences);
    registry_->set<plugins::TimeZoneSource>(timeZone);
    // Created in the body rather than in the header because it needs clock_, which exists only
    // once the initializer list has run.
    bleCentral = std::make_shared<sim::SimulatedBleCentral>(clock_);
    registry_->set<plugins::BleCentral>(bleCentral);
    registry_->set<plugins::LinkOpener>(linkOpener);
    registry_->set<plugins::StandardFolders>(folders);
    registry_->set<plugins::FileOpener>(fileOpener);
    registry_->set<plugins::ImagePicker>(imagePicker);
    registry_->set<plugins::AudioPlayer>(audioPlayer);
    registry_->set<plugins::SaveFileDialog>(saveFileDialog);
    registry_->set<plugins::FilePicker>(filePicker);
    registry_->set<plugins::IdentityCore>(std::make_shared<plugins::IdentityCoreBridge>());
    registry_->set<plugins::IdentityAuth>(std::make_shared<plugins::IdentityAuthBridge>());
    container_->overrideWithValue(pluginsProvider, registry_);
    container_->overrideWithValue<Scheduler>(schedulerProvider, clock_);
    // The assets as the source tree has them (the engine's asset folder is a copy).
    container_->overrideWithValue(assetBundleProvider,
                                  std::make_shared<AssetBundle>(paths::sourceAssets()));
    // Created last, after every override, and it holds a reference to *container_.
    scope_ = std::make_unique<ScopedProviderContainer>(*container_);
}

AppTestEnvironment::~AppTestEnvironment() {
    // The scope refers to the container, so it has to go before the container is destroyed.
    scope_.reset();
    container_.reset();
    resetProcessState();
}

void AppTestEnvironment::resetProcessState() {
    TokenStorageService::resetForTesting();
    TimeZoneService::resetForTesting();
    ResponsiveMetrics::instance().reset();
    AuthInterceptor::resetForTesting();
}

}  // namespace stocura::testing
