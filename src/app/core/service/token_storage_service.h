#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "plugins/secure_store.h"
#include "state/provider.h"

namespace stocura {

// The single owner of the bearer token. It lives in the secure store under
// "auth_token"; when the store fails, it is marked unusable for the rest of
// the run and a process-wide memory copy serves reads, saves and deletes.
class TokenStorageService {
public:
    static constexpr const char* kTokenKey = "auth_token";

    struct Options {
        // Run the clean-up of a damaged store file after a failed read (Windows).
        bool clearCorruptStoreFile = false;
        // Folder under APPDATA that holds the store's data file, and the file.
        QString companyFolder = QStringLiteral("Stocura");
        QString productFolder = QStringLiteral("stocura");
        QString storeFileName = QStringLiteral("secure_storage.dat");
    };

    explicit TokenStorageService(std::shared_ptr<plugins::SecureStore> store, Options options = defaultOptions());
    static Options defaultOptions();

    // The token, or none; never fails. An empty stored text counts as none.
    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<> saveToken(QString token);
    // Also asks a store marked unusable; an entry that cannot be deleted is
    // overwritten with an empty text so the next run does not find it.
    QCoro::Task<> deleteToken();

    // Process-wide state, shared by every instance.
    static bool storeUnusable();
    static std::optional<QString> memoryCopy();
    static void resetForTesting();

    // Deletes the damaged store file under APPDATA, if there is one.
    QCoro::Task<> clearCorruptStoreFile();

private:
    std::shared_ptr<plugins::SecureStore> store_;
    Options options_;
};

extern const Provider<TokenStorageService> tokenStorageProvider;

}  // namespace stocura
