/*
 * Stock-taking calls to ApiService are wrapped here so that their failures leave as ApiException.
 * Most operations build their request, then run an inner lambda coroutine through guarded or
 * guardedVoid. Those wrappers catch whatever the coroutine throws and convert it with
 * asApiException: a transport failure keeps its status and body code through wrapTransportError,
 * and anything else keeps only the extracted message. createFromFile catches inline instead, so
 * that a JsonReadError passes through unchanged. uploadPart checks each upload file locally before
 * anything is sent.
 */
#include "features/audit/data/repo/stock_taking/stock_taking_repository.h"

#include <QFile>
#include <QFileInfo>

#include "async/detached.h"
#include "core/service/http_client/http_failure.h"
#include "core/service/http_client/media_type.h"
#include "core/utils/error_extraction.h"
#include "features/audit/provider/stock_taking/stock_taking_log.h"

namespace stocura::stock_taking {

namespace {
// This is the message used when a reply envelope has no data.
const QString kEmptyResponse = QStringLiteral("Empty response from server.");

bool isSpreadsheetName(const QString& name) {
    // section(-1) gives the text after the last dot. The contains check rejects names without a
    // dot, such as "csv", whose whole text would otherwise be taken as the suffix. "Report.XLSX"
    // gives "xlsx" and passes.
    const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
    return name.contains(QLatin1Char('.')) &&
           (suffix == QLatin1String("csv") || suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"));
}

ApiException refused(const QString& name, const QString& reason) {
    return ApiException(QStringLiteral("Cannot upload \"%1\": %2").arg(name, reason));
}

// The envelope is unwrapped here, and a missing data field becomes an ApiException with
// kEmptyResponse.
StockTakingData payloadOf(ApiResponse<StockTakingData> reply) {
    if (!reply.data) throw ApiException(kEmptyResponse);
    return std::move(*reply.data);
}

// Turns any failure into ApiException, the transport's with its status and code.
ApiException asApiException(std::exception_ptr failure) {
    // Rethrowing is how the dynamic type of an exception_ptr is tested. The catch-all falls
    // through, so the message is extracted from the original pointer.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& e) {
        return StockTakingRepository::wrapTransportError(e);
    } catch (...) {
    }
    return ApiException(Utils::extractErrMsg(failure));
}

// A successful result passes through unchanged. Any exception is captured, and after the handler
// has ended it is thrown again, converted by asApiException.
template <class T>
QCoro::Task<T> guarded(QCoro::Task<T> operation) {
    std::exception_ptr failure;
    try {
        co_return co_await std::move(operation);
    } catch (...) {
        failure = std::current_exception();
    }
    throw asApiException(failure);
}

// This is the same as guarded, for operations that have no result.
QCoro::Task<> guardedVoid(QCoro::Task<> operation) {
    std::exception_ptr failure;
    try {
        co_await std::move(operation);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    throw asApiException(failure);
}
}  // namespace

StockTakingRepository::StockTakingRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

// The failure is packed into an exception_ptr so that the shared extractErrMsg words it like any
// other error. Status and code stay none when there is no response. The code also stays none when
// the body is not an object.
ApiException StockTakingRepository::wrapTransportError(const HttpFailure& failure) {
    const auto pointer = std::make_exception_ptr(failure);
    std::optional<int> status;
    std::optional<QString> code;
    if (const auto& response = failure.response()) {
        status = response->statusCode;
        if (const json::Json* object = response->body.object()) code = Utils::bodyCode(*object);
    }
    return ApiException(Utils::extractErrMsg(pointer), status, code);
}

// The checks run in order: the name, opening the file, reading it, then emptiness. Each one throws
// before anything is sent; for example, "/tmp/a.txt" fails on its name and the file is never
// opened.
FilePart StockTakingRepository::uploadPart(const QString& path) {
    const QString name = FilePart::nameFromPath(path);
    if (!isSpreadsheetName(name)) throw refused(name, QStringLiteral("only CSV, XLS or XLSX files can be imported."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw refused(name, QStringLiteral("the file cannot be read (%1).").arg(file.errorString()));
    FilePart part;
    part.fileName = name;
    part.bytes = file.readAll();
    // readAll returns whatever it got, so the device error is what separates a failed read from a
    // short file.
    if (file.error() != QFileDevice::NoError)
        throw refused(name, QStringLiteral("the file cannot be read (%1).").arg(file.errorString()));
    // A file that reads cleanly but has zero bytes is refused here.
    if (part.bytes.isEmpty()) throw refused(name, QStringLiteral("the file is empty."));
    part.contentType = mediaTypeFor(name);
    return part;
}

QCoro::Task<std::vector<StockTakingSummary>> StockTakingRepository::fetchStockTakingList() {
    const auto api = api_;
    // The service is a parameter of the lambda, not a capture. Parameters are copied into the
    // coroutine frame, whereas captures live in the temporary closure, which is gone once guarded
    // starts awaiting.
    auto operation = [](std::shared_ptr<ApiService> api) -> QCoro::Task<std::vector<StockTakingSummary>> {
        auto reply = co_await api->getStockTakings<StockTakingSummary>();
        co_return reply.data ? std::move(*reply.data) : std::vector<StockTakingSummary>{};
    };
    auto task = guarded(operation(api));
    co_return co_await std::move(task);
}

QCoro::Task<> StockTakingRepository::deleteStockTaking(int id) {
    const auto api = api_;
    auto operation = [](std::shared_ptr<ApiService> api, int id) -> QCoro::Task<> {
        const RawReply reply = co_await api->deleteStockTaking(id);
        const int status = reply.statusCode;
        // Any status outside 2xx, such as 404 or 500, throws here with that status in its message.
        if (status < 200 || status > 299)
            throw ApiException(QStringLiteral("Delete failed with status code: ") + QString::number(status), status);
    };
    auto task = guardedVoid(operation(api, id));
    co_await std::move(task);
}

QCoro::Task<StockTakingData> StockTakingRepository::createFromFile(QString path) {
    const auto api = api_;
    // This is not run through guarded, so that json::JsonReadError escapes as it is. HttpFailure
    // and every other failure, including the ApiException from uploadPart, become ApiException.
    try {
        std::vector<FilePart> files;
        files.push_back(uploadPart(path));
        co_return payloadOf(co_await api->createStockTakingFromFile<StockTakingData>(std::move(files)));
    } catch (const HttpFailure& e) {
        throw wrapTransportError(e);
    } catch (const json::JsonReadError& e) {
        // Left as it is; the import holder words it.
        qCWarning(lcStockTaking).noquote() << QStringLiteral("[Model Parsing Error] ") + QString::fromUtf8(e.what());
        qCWarning(lcStockTaking).noquote()
            << QStringLiteral("(no stack trace: %1)").arg(QLatin1String(typeid(e).name()));
        // The same JsonReadError is rethrown, untouched.
        throw;
    } catch (...) {
        const auto failure = std::current_exception();
        qCWarning(lcStockTaking).noquote() << QStringLiteral("[Unexpected Error] ") + describeException(failure);
        // Any other failure keeps only its extracted message.
        throw ApiException(Utils::extractErrMsg(failure));
    }
}

QCoro::Task<StockTakingData> StockTakingRepository::updateFromFile(int id, QString path) {
    const auto api = api_;
    // The path is taken by value, so the coroutine frame owns its own copy.
    auto operation = [](std::shared_ptr<ApiService> api, int id, QString path) -> QCoro::Task<StockTakingData> {
        std::vector<FilePart> files;
        files.push_back(uploadPart(path));
        co_return payloadOf(co_await api->updateStockTakingFromFile<StockTakingData>(id, std::move(files)));
    };
    auto task = guarded(operation(api, id, path));
    co_return co_await std::move(task);
}

QCoro::Task<StockTakingData> StockTakingRepository::createFromGoogleSheet(QString link) {
    const auto api = api_;
    json::Json body = json::Json::object();
    body["import_method"] = "google_sheet";
    // toStdString converts the link to UTF-8 for the JSON body.
    body["google_sheet_link"] = link.toStdString();
    auto operation = [](std::shared_ptr<ApiService> api, json::Json body) -> QCoro::Task<StockTakingData> {
        co_return payloadOf(co_await api->createStockTaking<StockTakingData>(std::move(body)));
    };
    auto task = guarded(operation(api, std::move(body)));
    co_return co_await std::move(task);
}

QCoro::Task<StockTakingData> StockTakingRepository::updateFromGoogleSheet(int id, QString link,
                                                                          bool preserveUnmatched) {
    const auto api = api_;
    json::Json body = json::Json::object();
    body["import_method"] = "google_sheet";
    body["google_sheet_link"] = link.toStdString();
    // The flag is sent as a JSON boolean.
    body["preserve_unmatched_stocks"] = preserveUnmatched;
    auto operation = [](std::shared_ptr<ApiService> api, int id, json::Json body) -> QCoro::Task<StockTakingData> {
        co_return payloadOf(co_await api->updateStockTaking<StockTakingData>(id, std::move(body)));
    };
    auto task = guarded(operation(api, id, std::move(body)));
    co_return co_await std::move(task);
}

}  // namespace stocura::stock_taking
