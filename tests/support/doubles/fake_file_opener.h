#pragma once

#include <QSet>
#include <QStringList>

#include <stdexcept>

#include "plugins/file_opener.h"

namespace stocura::testing {

// Records what was to be opened; opens only the paths a test allows (all
// by default), or fails on demand.
class FakeFileOpener : public plugins::FileOpener {
public:
    QCoro::Task<bool> open(QString path) override {
        opened.append(path);
        if (fail) throw std::runtime_error("opener failed");
        co_return refused.isEmpty() ? true : !refused.contains(path);
    }

    QStringList opened;
    QSet<QString> refused;  // paths the system refuses to open
    bool fail = false;
};

}  // namespace stocura::testing
