#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/data/json/json_reader.h"
#include "core/service/http_client/http_response.h"

namespace stocura {

// Query parameters in the order they are sent. Keys may repeat (lists go out
// as one parameter per element). Keys and values are percent-encoded on the
// wire, so any text arrives as it was given.
class QueryParams {
public:
    QueryParams() = default;
    QueryParams& add(const QString& key, const QString& value);
    // Whole numbers of any width go out in decimal, as they are.
    template <std::integral I>
    requires(!std::same_as<I, bool>) QueryParams& add(const QString& key, I value) {
        return add(key, QString::number(static_cast<std::conditional_t<std::is_signed_v<I>, qint64, quint64>>(value)));
    }
    QueryParams& add(const QString& key, const char* value) { return add(key, QString::fromUtf8(value)); }
    // One parameter of the same name per element; an empty list adds nothing.
    template <std::integral I>
    QueryParams& addEach(const QString& key, const std::vector<I>& values) {
        for (I v : values) add(key, v);
        return *this;
    }
    QueryParams& addEach(const QString& key, const std::vector<std::int64_t>& values) {
        return addEach<std::int64_t>(key, values);
    }
    // Drops every parameter of that name.
    QueryParams& remove(const QString& key);

    const std::vector<std::pair<QString, QString>>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // "a=1&b=x%26y"
    QByteArray encoded() const;

    bool operator==(const QueryParams&) const = default;

private:
    std::vector<std::pair<QString, QString>> items_;
};

// One file of a multipart body: its bytes and the name the server sees.
struct FilePart {
    QString fileName;
    QByteArray bytes;
    QByteArray contentType = "application/octet-stream";

    // Reads the file at the path; the part is named after the text that
    // follows the last "/" or "\" of the path (the whole path when it has
    // neither). Fails with std::runtime_error when the file cannot be read
    // whole: 'Cannot upload "<name>": the file cannot be read (<reason>).'.
    static FilePart fromPath(const QString& path);
    static QString nameFromPath(const QString& path);
};

struct MultipartBody {
    std::vector<std::pair<QString, QString>> fields;  // text fields, in order
    std::vector<std::pair<QString, FilePart>> files;  // part name and file, in order
};

// "ids[]=1&ids[]=2", sent as application/x-www-form-urlencoded.
struct FormBody {
    std::vector<std::pair<QString, QString>> fields;
};

using RequestBody = std::variant<std::monostate, json::Json, MultipartBody, FormBody>;

// What the caller expects back: JSON (decoded when the reply says it is
// JSON), plain text, or the raw bytes.
enum class ResponseType { json, plain, bytes };

// Cancels a request that is waiting to be sent or in flight. The request
// then fails with the cancel kind.
class CancelToken {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // Runs fn on cancel (at once when already cancelled). One listener.
    void onCancel(std::function<void()> fn);
    void clearListener() { listener_ = nullptr; }

private:
    bool cancelled_ = false;
    std::function<void()> listener_;
};

struct HttpRequest {
    QByteArray method = "GET";
    // Relative to the client's base address, or an absolute address.
    QString path;
    QueryParams query;
    HeaderList headers;  // set by the caller and the hooks; replace the defaults of the same name
    RequestBody body;
    ResponseType responseType = ResponseType::json;
    std::optional<std::chrono::milliseconds> connectTimeout;  // default: the client's
    std::optional<std::chrono::milliseconds> receiveTimeout;  // default: the client's
    // Most bytes of the reply body; default by responseType: ReplyLimits::kJson, or kImage for bytes.
    std::optional<qint64> maxReplyBytes;
    std::shared_ptr<CancelToken> cancelToken;

    // Filled by the client before its hooks run: the address the request goes to.
    QUrl url;

    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    std::optional<QByteArray> header(const QByteArray& name) const;
};

}  // namespace stocura
