#pragma once

#include "plugins/time_zone.h"

#include <stdexcept>

namespace stocura::testing {

class FakeTimeZone : public plugins::TimeZoneSource {
public:
    QCoro::Task<QString> localTimeZone() override {
        ++calls;
        if (fail) throw std::runtime_error("no zone");
        co_return QString(zone);  // a copy: co_return would move from the member
    }
    QString zone = QStringLiteral("Asia/Yangon");
    bool fail = false;
    int calls = 0;
};

}  // namespace stocura::testing
