/*
 * Imports a new stock taking from a file path or a sheet link and publishes the import's progress.
 * Each sync sets loading, then hands its import task to finish, which waits for the task and turns
 * any failure into an ApiException. finish publishes the error or the data only while the notifier
 * is alive and no reset has happened since the import began. reset bumps the generation counter
 * that finish compares against.
 */
#include "features/audit/provider/stock_taking/stock_taking_notifier.h"

#include "async/attempt.h"

namespace stocura::stock_taking {

QCoro::Task<bool> validateGoogleSheetLink(QString) { co_return true; }

StockTakingNotifier::StockTakingNotifier(std::shared_ptr<StockTakingRepository> repository, LinkValidator validator)
    : StateNotifier(StockTakingState::data(std::nullopt)),
      repository_(std::move(repository)),
      validator_(std::move(validator)) {}

void StockTakingNotifier::reset() {
    // Bumping the generation makes every import already in flight see itself as stale in finish.
    ++generation_;
    setState(StockTakingState::data(std::nullopt));
}

QCoro::Task<StockTakingData> StockTakingNotifier::finish(QCoro::Task<StockTakingData> import) {
    const auto watch = alive_.watch();
    // The generation is read before the await so a reset during the import can be detected
    // afterwards.
    const std::uint64_t generation = generation_;
    Attempt<StockTakingData> outcome = co_await attempt(std::move(import));
    const bool current = !watch.expired() && generation == generation_;
    if (outcome.failure) {
        // Every failure is converted, so callers only ever see ApiException; it is thrown even
        // when the import is stale and nothing is published.
        const ApiException error = ApiException::fromFailure(outcome.failure);
        if (current) setState(StockTakingState::error(std::make_exception_ptr(error)));
        throw error;
    }
    // The value is copied into the state and then moved out to the caller.
    if (current) setState(StockTakingState::data(*outcome.value));
    co_return std::move(*outcome.value);
}

QCoro::Task<StockTakingData> StockTakingNotifier::syncFromFile(QString path) {
    setState(StockTakingState::loading());
    auto import = repository_->createFromFile(path);
    auto task = finish(std::move(import));
    co_return co_await std::move(task);
}

QCoro::Task<StockTakingData> StockTakingNotifier::syncFromGoogleSheet(QString link) {
    setState(StockTakingState::loading());
    // Copies are taken so the import does not read members through this once it is suspended.
    const auto repository = repository_;
    const auto validator = validator_;
    // The lambda captures nothing and takes its inputs as parameters, which the coroutine frame
    // copies, so nothing depends on the lambda object's lifetime.
    auto import = [](std::shared_ptr<StockTakingRepository> repository, LinkValidator validator,
                     QString link) -> QCoro::Task<StockTakingData> {
        auto check = validator(link);
        // A rejected link fails before the repository is called, and finish publishes this message
        // as the error.
        if (!co_await std::move(check))
            throw ApiException(QStringLiteral("Google Sheet link is not valid or not published correctly."));
        auto create = repository->createFromGoogleSheet(link);
        co_return co_await std::move(create);
    };
    auto task = finish(import(repository, validator, link));
    co_return co_await std::move(task);
}

}  // namespace stocura::stock_taking
