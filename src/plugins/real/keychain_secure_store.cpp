/*
 * Maps each secure-store call to a qtkeychain job for this store's service name and the given key.
 * Each call starts the job, awaits its finished signal, and turns the job's error code into an
 * empty result, success or SecureStoreError.
 */
#include "keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

namespace stocura::plugins {

namespace {

struct JobDeleter {
    // The job is deleted later because the frame resumes from inside the job's finished signal.
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <class J>
std::unique_ptr<J, JobDeleter> makeJob(const QString& service, const QString& key) {
    std::unique_ptr<J, JobDeleter> job(new J(service));
    // Auto-delete is off so that the unique_ptr alone decides when the job goes.
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> run(QKeychain::Job* job) {
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QKeychain::Job& job) {
    // The message is the job's error text followed by its numeric error code in parentheses.
    throw SecureStoreError(QStringLiteral("%1 (%2)").arg(job.errorString()).arg(int(job.error())).toStdString());
}

}  // namespace

KeychainSecureStore::KeychainSecureStore(QString serviceName) : service_(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key) {
    auto job = makeJob<QKeychain::ReadPasswordJob>(service_, key);
    co_await run(job.get());
    // A key that was never written is an empty result, not an error.
    if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job->error() != QKeychain::NoError) fail(*job);
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value) {
    auto job = makeJob<QKeychain::WritePasswordJob>(service_, key);
    job->setTextData(value);
    co_await run(job.get());
    if (job->error() != QKeychain::NoError) fail(*job);
}

QCoro::Task<> KeychainSecureStore::remove(QString key) {
    auto job = makeJob<QKeychain::DeletePasswordJob>(service_, key);
    co_await run(job.get());
    // Removing a missing key counts as success, so removing the same key twice does not throw.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) fail(*job);
}

}  // namespace stocura::plugins
