#pragma once

#include <QtGlobal>

#include "state/provider.h"

namespace stocura {

// Calendar time, for names and stamps (timers use the Scheduler's monotonic
// clock). Tests fix it by overriding wallClockProvider.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Whole milliseconds since the Unix epoch.
    virtual qint64 msSinceEpoch() const;
};

// A clock that always reads the same time.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(qint64 ms) : ms_(ms) {}
    qint64 msSinceEpoch() const override { return ms_; }
    void set(qint64 ms) { ms_ = ms; }

private:
    qint64 ms_;
};

extern const Provider<WallClock> wallClockProvider;

}  // namespace stocura
