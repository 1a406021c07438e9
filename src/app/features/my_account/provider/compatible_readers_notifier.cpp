/*
 * Keeps the reader catalogue in CompatibleReadersState: load fills the list, and fetchDetail swaps
 * one reader for its fetched detail. Repository failures come back from attempt and are stored as
 * text. An operation whose holder has gone publishes nothing.
 */
#include "features/my_account/provider/compatible_readers_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/utils/error_extraction.h"

namespace stocura {

CompatibleReadersNotifier::CompatibleReadersNotifier(std::shared_ptr<CompatibleReaderRepository> repository)
    : StateNotifier<CompatibleReadersState>(CompatibleReadersState{}), repository_(std::move(repository)) {}

QCoro::Task<> CompatibleReadersNotifier::load(bool silent) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    // A silent load always shows as refreshing. Otherwise it is a first load until one has
    // finished: for example, a non-silent call with hasLoaded false sets isLoading.
    const bool firstLoad = silent ? false : !state().hasLoaded;
    setState(state().copyWith({.isLoading = firstLoad, .isRefreshing = !firstLoad, .clearError = true}));

    auto [readers, failure] = co_await attempt(repository->fetchReaders());
    if (alive.expired()) co_return;
    // The readers already shown are kept, and hasLoaded becomes true even on failure.
    if (failure) {
        setState(state().copyWith(
            {.isLoading = false, .isRefreshing = false, .hasLoaded = true, .error = Utils::extractErrMsg(failure)}));
        co_return;
    }
    setState(state().copyWith({.readers = std::move(*readers),
                               .isLoading = false,
                               .isRefreshing = false,
                               .hasLoaded = true,
                               .clearError = true}));
}

// Before any load has finished, this is a full first load; after that, it is a silent one.
QCoro::Task<> CompatibleReadersNotifier::refresh() { return load(state().hasLoaded); }

QCoro::Task<std::optional<CompatibleReader>> CompatibleReadersNotifier::fetchDetail(int id) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    setState(state().copyWith({.loadingReaderId = id, .clearError = true}));

    auto [reader, failure] = co_await attempt(repository->fetchReaderDetail(id));
    if (alive.expired()) co_return std::nullopt;
    if (failure) {
        setState(state().copyWith({.error = Utils::extractErrMsg(failure), .clearLoadingReaderId = true}));
        co_return std::nullopt;
    }
    std::vector<CompatibleReader> readers = state().readers;
    // Every entry with the same id is replaced; a reader missing from the list is not added.
    for (CompatibleReader& r : readers)
        if (r.id == reader->id) r = *reader;
    setState(state().copyWith({.readers = std::move(readers), .clearLoadingReaderId = true}));
    co_return reader;
}

}  // namespace stocura
