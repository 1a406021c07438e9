/*
 * Fetches the reader catalogue and single readers with GETs on the shared HTTP client. Each reply
 * is read through asMap, an ApiResponse envelope and a CompatibleReader converter. Every failure
 * of either operation, including a malformed body, is caught and turned into ApiException by
 * raiseAsApiException after the try block.
 */
#include "features/my_account/data/repo/compatible_reader_repository.h"

#include "core/data/models/api_response.h"
#include "core/error/api_exception.h"
#include "core/service/http_client/http_failure.h"
#include "features/my_account/data/repo/transport_error.h"

namespace stocura {

namespace {

[[noreturn]] void raiseAsApiException(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& transport) {
        // Passes blankIsNone, so a client message made only of spaces becomes "Request failed".
        throw account::wrapTransportError(transport, true);
    } catch (const ApiException&) {
        throw;
    } catch (const std::exception& other) {
        throw ApiException(QString::fromUtf8(other.what()));
    } catch (...) {
        throw ApiException(QStringLiteral("unknown error"));
    }
}

// A value that is not an array yields an empty vector. One bad element fails the whole read, so no
// partial list comes back. Element paths get the index appended: the third element under path p is
// read as p[2].
DataConverter<std::vector<CompatibleReader>> readerList() {
    return [](const json::Json& value, const std::string& path) {
        std::vector<CompatibleReader> out;
        if (!value.is_array()) return out;
        for (std::size_t i = 0; i < value.size(); ++i)
            out.push_back(
                CompatibleReader::fromJson(json::ObjectReader(value[i], path + "[" + std::to_string(i) + "]")));
        return out;
    };
}

}  // namespace

CompatibleReaderRepository::CompatibleReaderRepository(std::shared_ptr<HttpClient> client)
    : client_(std::move(client)) {}

const json::Json& CompatibleReaderRepository::asMap(const HttpResponse& reply) {
    const json::Json* object = reply.body.object();
    if (!object) throw ApiException(QStringLiteral("Invalid server response."));
    return *object;
}

QCoro::Task<std::vector<CompatibleReader>> CompatibleReaderRepository::fetchReaders() {
    // Copied into the frame so the client is held across the await without touching the member
    // after resuming.
    const auto client = client_;
    std::exception_ptr failure;
    try {
        const HttpResponse reply = co_await client->get(QStringLiteral("/api/rfid-readers"));
        auto envelope = ApiResponse<std::vector<CompatibleReader>>::fromJson(asMap(reply), readerList());
        co_return envelope.data.value_or(std::vector<CompatibleReader>{});
    } catch (...) {
        failure = std::current_exception();
    }
    raiseAsApiException(failure);
}

QCoro::Task<CompatibleReader> CompatibleReaderRepository::fetchReaderDetail(int id) {
    const auto client = client_;
    std::exception_ptr failure;
    try {
        const HttpResponse reply = co_await client->get(QStringLiteral("/api/rfid-readers/") + QString::number(id));
        auto envelope = ApiResponse<CompatibleReader>::fromJson(asMap(reply), converters::record<CompatibleReader>());
        // Raised here as ApiException and passed through unchanged by raiseAsApiException.
        if (!envelope.data) throw ApiException(QStringLiteral("Reader detail is not available."));
        co_return *envelope.data;
    } catch (...) {
        failure = std::current_exception();
    }
    raiseAsApiException(failure);
}

}  // namespace stocura
