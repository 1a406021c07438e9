#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace stocura {

// Process-wide cache of the device's IANA time-zone name, sent with every
// request. Asks the device again until it gets a name.
class TimeZoneService {
public:
    // Fills the cache when it is empty; never fails.
    static QCoro::Task<> initialize();
    // The cached name, asking the device first when none is cached; "" while unknown.
    static QCoro::Task<QString> resolve();
    // The cached name without asking ("" when none).
    static QString cached();
    static void resetForTesting();
};

}  // namespace stocura
