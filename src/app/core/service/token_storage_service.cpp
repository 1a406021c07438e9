#include "core/service/token_storage_service.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include "async/detached.h"
#include "core/service/plugins_provider.h"

Q_LOGGING_CATEGORY(lcTokenStorage, "stocura.token")

namespace stocura {

namespace {
struct SharedTokenState {
    std::optional<QString> memory;
    bool unusable = false;
};
SharedTokenState& shared() {
    static SharedTokenState state;
    return state;
}
std::optional<QString> nonEmpty(std::optional<QString> token) {
    if (token && token->isEmpty()) return std::nullopt;
    return token;
}
}  // namespace

const Provider<TokenStorageService> tokenStorageProvider{
    "tokenStorage",
    [](ProviderContainer& c) { return std::make_shared<TokenStorageService>(plugin<plugins::SecureStore>(c)); }};

TokenStorageService::TokenStorageService(std::shared_ptr<plugins::SecureStore> store, Options options)
    : store_(std::move(store)), options_(std::move(options)) {}

TokenStorageService::Options TokenStorageService::defaultOptions() {
    Options options;
#if defined(_WIN32)
    options.clearCorruptStoreFile = true;
#endif
    return options;
}

bool TokenStorageService::storeUnusable() { return shared().unusable; }
std::optional<QString> TokenStorageService::memoryCopy() { return shared().memory; }
void TokenStorageService::resetForTesting() { shared() = {}; }

QCoro::Task<std::optional<QString>> TokenStorageService::getToken() {
    // The memory copy is returned as a copy: QCoro 0.8 moves from an lvalue
    // given to co_return.
    if (shared().unusable) co_return std::optional<QString>(shared().memory);
    try {
        auto value = nonEmpty(co_await store_->read(QString::fromLatin1(kTokenKey)));
        shared().memory = value;
        co_return std::move(value);
    } catch (...) {
        shared().unusable = true;
        qCWarning(lcTokenStorage).noquote().nospace()
            << "TokenStorageService.getToken failed: " << describeException(std::current_exception());
    }
    if (options_.clearCorruptStoreFile) co_await clearCorruptStoreFile();
    co_return std::optional<QString>(shared().memory);
}

QCoro::Task<> TokenStorageService::saveToken(QString token) {
    shared().memory = token;
    if (shared().unusable) co_return;
    try {
        co_await store_->write(QString::fromLatin1(kTokenKey), token);
    } catch (...) {
        shared().unusable = true;
        qCWarning(lcTokenStorage).noquote().nospace()
            << "TokenStorageService.saveToken failed: " << describeException(std::current_exception());
    }
}

QCoro::Task<> TokenStorageService::deleteToken() {
    shared().memory.reset();
    // Sign-out must not leave a token behind that would open the next run as
    // the old user, so the store is asked even when it was marked unusable
    // earlier in this run (an old token may still sit in it after a failed
    // save). Failures are never raised.
    const bool wasUnusable = shared().unusable;
    try {
        co_await store_->remove(QString::fromLatin1(kTokenKey));
        co_return;
    } catch (...) {
        shared().unusable = true;
        if (!wasUnusable)
            qCWarning(lcTokenStorage).noquote().nospace()
                << "TokenStorageService.deleteToken failed: " << describeException(std::current_exception());
    }
    // The entry could not be deleted: overwrite it with an empty text, which
    // reads as no token.
    try {
        co_await store_->write(QString::fromLatin1(kTokenKey), QString());
    } catch (...) {
        if (!wasUnusable)
            qCWarning(lcTokenStorage).noquote().nospace()
                << "TokenStorageService.deleteToken could not blank the token: "
                << describeException(std::current_exception());
    }
}

QCoro::Task<> TokenStorageService::clearCorruptStoreFile() {
    try {
        const QString appData = qEnvironmentVariable("APPDATA");
        if (appData.isEmpty()) co_return;
        const QString path = QDir(appData).filePath(options_.companyFolder + QLatin1Char('/') + options_.productFolder +
                                                    QLatin1Char('/') + options_.storeFileName);
        QFile file(path);
        if (!file.exists()) co_return;
        if (!file.remove()) throw std::runtime_error(file.errorString().toStdString());
        qCWarning(lcTokenStorage) << "Deleted corrupt Windows secure storage file";
    } catch (...) {
        qCWarning(lcTokenStorage).noquote().nospace()
            << "Unable to clear corrupt Windows secure storage file: " << describeException(std::current_exception());
    }
}

}  // namespace stocura
