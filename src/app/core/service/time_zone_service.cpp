/*
 * Caches the device's time-zone name in a function-local static shared by all callers. initialize
 * asks the TimeZoneSource plugin only while the cache is empty, and resolve calls it on a miss. An
 * empty answer or a thrown error leaves the cache empty, so a later call asks again.
 */
#include "core/service/time_zone_service.h"

#include <QLoggingCategory>

#include "async/detached.h"
#include "core/service/plugins_provider.h"
#include "plugins/time_zone.h"

Q_LOGGING_CATEGORY(lcTimeZone, "stocura.timezone")

namespace stocura {

namespace {
QString& cache() {
    static QString zone;
    return zone;
}
}  // namespace

QCoro::Task<> TimeZoneService::initialize() {
    if (!cache().isEmpty()) co_return;
    try {
        auto source = plugin<plugins::TimeZoneSource>(ProviderContainer::current());
        const QString zone = co_await source->localTimeZone();
        if (zone.isEmpty()) {
            qCDebug(lcTimeZone) << "[TimeZoneService] empty timezone from device";
            co_return;
        }
        cache() = zone;
    } catch (...) {
        qCDebug(lcTimeZone).noquote().nospace()
            << "[TimeZoneService] getLocalTimezone error: " << describeException(std::current_exception());
    }
}

QCoro::Task<QString> TimeZoneService::resolve() {
    // Returned as copies: QCoro 0.8 moves from an lvalue given to co_return,
    // which would empty the cache.
    if (!cache().isEmpty()) co_return QString(cache());
    co_await initialize();
    co_return QString(cache());
}

QString TimeZoneService::cached() { return cache(); }

// Clearing the cache makes the next resolve ask the device again.
void TimeZoneService::resetForTesting() { cache().clear(); }

}  // namespace stocura
