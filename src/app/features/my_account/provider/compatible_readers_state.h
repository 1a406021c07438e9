#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "features/my_account/data/models/compatible_reader.h"

namespace stocura {

struct CompatibleReadersState {
    std::vector<CompatibleReader> readers;
    bool isLoading = false;     // a first load is running
    bool isRefreshing = false;  // a load while data was loaded
    bool hasLoaded = false;     // a load has finished, with or without success
    std::optional<QString> error;
    std::optional<int> loadingReaderId;  // the reader whose detail is being fetched

    bool operator==(const CompatibleReadersState&) const = default;

    // Fields left out keep their value; the clear flags win over given values.
    struct Changes {
        std::optional<std::vector<CompatibleReader>> readers = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
        std::optional<bool> isRefreshing = std::nullopt;
        std::optional<bool> hasLoaded = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<int> loadingReaderId = std::nullopt;
        bool clearError = false;
        bool clearLoadingReaderId = false;
    };
    CompatibleReadersState copyWith(Changes changes) const {
        CompatibleReadersState next = *this;
        if (changes.readers) next.readers = std::move(*changes.readers);
        if (changes.isLoading) next.isLoading = *changes.isLoading;
        if (changes.isRefreshing) next.isRefreshing = *changes.isRefreshing;
        if (changes.hasLoaded) next.hasLoaded = *changes.hasLoaded;
        if (changes.clearError)
            next.error.reset();
        else if (changes.error)
            next.error = std::move(changes.error);
        if (changes.clearLoadingReaderId)
            next.loadingReaderId.reset();
        else if (changes.loadingReaderId)
            next.loadingReaderId = changes.loadingReaderId;
        return next;
    }
};

}  // namespace stocura
