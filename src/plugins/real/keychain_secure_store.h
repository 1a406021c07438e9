#pragma once

#include "plugins/secure_store.h"

namespace stocura::plugins {

// The operating system's keyring (Secret Service on Linux, Credential
// Manager on Windows) through qtkeychain.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString serviceName = QStringLiteral("stocura"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString service_;
};

}  // namespace stocura::plugins
