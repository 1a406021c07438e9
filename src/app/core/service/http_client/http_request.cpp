/*
 * Request-side helpers: ordered query parameters and their encoding, reading a file into an upload
 * part, a one-shot cancel flag with one listener, and header access that ignores case.
 */
#include "core/service/http_client/http_request.h"

#include <QFile>

#include <stdexcept>

namespace stocura {

QueryParams& QueryParams::add(const QString& key, const QString& value) {
    items_.emplace_back(key, value);
    return *this;
}

QueryParams& QueryParams::remove(const QString& key) {
    std::erase_if(items_, [&](const auto& item) { return item.first == key; });
    return *this;
}

QByteArray QueryParams::encoded() const {
    QByteArray out;
    for (const auto& [key, value] : items_) {
        if (!out.isEmpty()) out += '&';
        // Both key and value are percent-encoded, so "x&y" becomes "x%26y". With no items the
        // result is empty.
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

QString FilePart::nameFromPath(const QString& path) {
    // Either separator counts and the later one wins: "C:\dir/f.png" gives "f.png". With neither,
    // lastIndexOf yields -1 and the whole path is kept.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? path : path.mid(cut + 1);
}

FilePart FilePart::fromPath(const QString& path) {
    const QString name = nameFromPath(path);
    // A picked file may be gone or unreadable by the time it is sent: say
    // which, in words for the user, rather than send part of it.
    const auto unreadable = [&name](const QFile& file) {
        return std::runtime_error(QStringLiteral("Cannot upload \"%1\": the file cannot be read (%2).")
                                      .arg(name, file.errorString())
                                      .toStdString());
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw unreadable(file);
    FilePart part;
    part.fileName = name;
    part.bytes = file.readAll();
    // readAll may stop short on an error; checking after it keeps a partial file from being sent.
    if (file.error() != QFileDevice::NoError) throw unreadable(file);
    return part;
}

void CancelToken::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    // The listener is taken out before it runs, so it fires at most once.
    if (auto fn = std::exchange(listener_, nullptr)) fn();
}

void CancelToken::onCancel(std::function<void()> fn) {
    // Once cancelled, fn runs at once and is not kept; otherwise it replaces any earlier listener.
    if (cancelled_) {
        fn();
        return;
    }
    listener_ = std::move(fn);
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    removeHeader(name);
    headers.append({name, value});
}

void HttpRequest::removeHeader(const QByteArray& name) {
    headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<QByteArray> HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

}  // namespace stocura
