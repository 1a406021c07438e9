#pragma once

#include <QString>

#include <optional>

#include "features/home/data/models/home_data.h"

namespace stocura {

struct HomeState {
    bool loading = false;        // the first load is running
    bool refreshing = false;     // a later load is running
    bool hasLoaded = false;      // a load has succeeded at least once
    bool showDashboard = false;  // dashboard view, while data has a last stock taking
    std::optional<QString> error;
    std::optional<home::HomeData> data;

    bool operator==(const HomeState&) const = default;

    // Fields left out keep their value, except `error`, which is always
    // replaced: leaving it out clears it. `data` cannot be cleared this way.
    struct Changes {
        std::optional<bool> loading = std::nullopt;
        std::optional<bool> refreshing = std::nullopt;
        std::optional<bool> hasLoaded = std::nullopt;
        std::optional<bool> showDashboard = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<home::HomeData> data = std::nullopt;
    };
    HomeState copyWith(Changes changes) const {
        HomeState next = *this;
        if (changes.loading) next.loading = *changes.loading;
        if (changes.refreshing) next.refreshing = *changes.refreshing;
        if (changes.hasLoaded) next.hasLoaded = *changes.hasLoaded;
        if (changes.showDashboard) next.showDashboard = *changes.showDashboard;
        next.error = std::move(changes.error);
        if (changes.data) next.data = std::move(changes.data);
        return next;
    }
};

}  // namespace stocura
