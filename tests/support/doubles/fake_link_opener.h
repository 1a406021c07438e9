/*
 * Stands in for LinkOpener. canOpen and open record their argument before checking for failure, so
 * failed calls still appear in `asked` and `opened`. canOpen answers `openable`, and open answers
 * true unless failOpening makes it throw.
 */
#pragma once

#include <QList>
#include <QUrl>

#include <stdexcept>
#include <utility>

#include "plugins/link_opener.h"

namespace stocura::testing {

// Records what was asked and opened; answers as configured.
class FakeLinkOpener : public plugins::LinkOpener {
public:
    QCoro::Task<bool> canOpen(const QUrl& url) override {
        asked.push_back(url);
        if (failAsking) throw std::runtime_error("cannot ask");
        co_return openable;
    }
    QCoro::Task<bool> open(const QUrl& url, LaunchMode mode) override {
        opened.push_back({url, mode});
        if (failOpening) throw std::runtime_error("cannot open");
        co_return true;
    }

    bool openable = true;
    bool failAsking = false;
    bool failOpening = false;
    QList<QUrl> asked;
    QList<std::pair<QUrl, LaunchMode>> opened;
};

}  // namespace stocura::testing
