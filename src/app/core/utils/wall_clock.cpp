/*
 * Reads the real calendar time from Qt and registers a provider that builds that clock.
 */
#include "core/utils/wall_clock.h"

#include <QDateTime>

namespace stocura {

qint64 WallClock::msSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch(); }

// Under the key "wallClock", each build returns a new WallClock.
const Provider<WallClock> wallClockProvider{"wallClock",
                                            [](ProviderContainer&) { return std::make_shared<WallClock>(); }};

}  // namespace stocura
