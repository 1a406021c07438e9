#include "app_test_environment.h"

#include "core/service/http_client/auth_interceptor.h"
#include "core/service/plugins_provider.h"
#include "core/service/time_zone_service.h"
#include "core/service/token_storage_service.h"
#include "core/utils/responsive_scale.h"
#include "real/identity_bridges.h"

namespace stocura::testing {

AppTestEnvironment::AppTestEnvironment()
    : registry_(std::make_shared<engine::PluginRegistry>()),
      clock_(std::make_shared<ManualScheduler>()),
      container_(std::make_unique<ProviderContainer>()) {
    resetProcessState();
    registry_->set<plugins::SecureStore>(secureStore);
    registry_->set<plugins::PreferencesStore>(preferences);
    registry_->set<plugins::TimeZoneSource>(timeZone);
    bleCentral = std::make_shared<sim::SimulatedBleCentral>(clock_);
    registry_->set<plugins::BleCentral>(bleCentral);
    registry_->set<plugins::LinkOpener>(linkOpener);
    registry_->set<plugins::IdentityCore>(std::make_shared<plugins::IdentityCoreBridge>());
    registry_->set<plugins::IdentityAuth>(std::make_shared<plugins::IdentityAuthBridge>());
    container_->overrideWithValue(pluginsProvider, registry_);
    container_->overrideWithValue<Scheduler>(schedulerProvider, clock_);
    scope_ = std::make_unique<ScopedProviderContainer>(*container_);
}

AppTestEnvironment::~AppTestEnvironment() {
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
