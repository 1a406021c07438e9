/*
 * Loads the identity client's options from a JSON file and checks them against a FlatBuffers
 * schema compiled into the program. parse first builds the parser from that schema. It then
 * rejects input nested too deeply and requires Qt to read the bytes as one JSON object. Only after
 * that does the FlatBuffers parser build a buffer, which enforces the declared keys. Each of the
 * six strings is then read back from its table slot, and each must be non-empty. Every failure
 * surfaces as an IdentityOptionsError.
 */
#include "core/service/identity_options_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <flatbuffers/idl.h>

#include "text/json_nesting.h"

namespace stocura {

namespace {

// The required attribute makes the FlatBuffers parser refuse a file that lacks any of these keys.
constexpr const char* kSchema = R"(
table IdentityOptions {
  api_key: string (required);
  app_id: string (required);
  messaging_sender_id: string (required);
  project_id: string (required);
  auth_domain: string (required);
  storage_bucket: string (required);
}
root_type IdentityOptions;
)";

// Field slots of the table above, in declaration order.
enum Field : flatbuffers::voffset_t {
    // FlatBuffers puts field i at vtable offset 4 + 2·i, so these values must follow the schema's
    // field order; reordering one without the other reads the wrong strings.
    kApiKey = 4,
    kAppId = 6,
    kMessagingSenderId = 8,
    kProjectId = 10,
    kAuthDomain = 12,
    kStorageBucket = 14,
};

QString field(const flatbuffers::Table* table, Field slot, const char* name) {
    const auto* text = table->GetPointer<const flatbuffers::String*>(slot);
    // An absent string and a zero-length string both count as empty.
    if (!text || text->size() == 0) throw IdentityOptionsError(std::string("identity option '") + name + "' is empty");
    return QString::fromUtf8(text->c_str(), static_cast<qsizetype>(text->size()));
}

}  // namespace

plugins::IdentityOptions IdentityOptionsFile::parse(const QByteArray& json) {
    flatbuffers::IDLOptions idl;
    idl.strict_json = true;
    flatbuffers::Parser parser(idl);
    // Failing here means the embedded schema itself is broken, not the file.
    if (!parser.Parse(kSchema)) throw IdentityOptionsError("built-in schema: " + parser.error_);
    // The file is data only: one JSON object and nothing after it. The
    // FlatBuffers parser would also take schema declarations from it.
    if (jsonNestsDeeperThan(std::string_view(json.constData(), static_cast<std::size_t>(json.size()))))
        throw IdentityOptionsError("invalid identity options: nested deeper than " + std::to_string(kMaxJsonNesting) +
                                   " levels");
    QJsonParseError jsonError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &jsonError);
    if (jsonError.error != QJsonParseError::NoError)
        throw IdentityOptionsError("invalid identity options: " + jsonError.errorString().toStdString());
    if (!document.isObject()) throw IdentityOptionsError("invalid identity options: not a JSON object");
    // Copied into a std::string so the parser receives a NUL-terminated C string.
    const std::string text = json.toStdString();
    if (!parser.Parse(text.c_str())) throw IdentityOptionsError("invalid identity options: " + parser.error_);

    // The root table of the buffer the parser has just built from the file.
    const auto* table = flatbuffers::GetRoot<flatbuffers::Table>(parser.builder_.GetBufferPointer());
    plugins::IdentityOptions options;
    options.apiKey = field(table, kApiKey, "api_key");
    options.appId = field(table, kAppId, "app_id");
    options.messagingSenderId = field(table, kMessagingSenderId, "messaging_sender_id");
    options.projectId = field(table, kProjectId, "project_id");
    options.authDomain = field(table, kAuthDomain, "auth_domain");
    options.storageBucket = field(table, kStorageBucket, "storage_bucket");
    return options;
}

plugins::IdentityOptions IdentityOptionsFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IdentityOptionsError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    // The whole file is read into memory and checked by parse.
    return parse(file.readAll());
}

}  // namespace stocura
