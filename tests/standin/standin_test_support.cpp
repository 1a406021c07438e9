#include "standin/standin_test_support.h"

#include "core/utils/error_extraction.h"

namespace stocura::testing {

QString StandinFixture::signIn(const std::string& email, const std::string& password) {
    const auto reply = runTask(api().login<JsonObject>(JsonBodyOf{{{"email", email}, {"password", password}}}));
    // reply.data is a std::optional, so value() throws if the login gave no data; the test then
    // fails rather than reading an empty token.
    const QString token = QString::fromStdString(reply.data.value().value.at("access_token").get<std::string>());
    useToken(token);
    return token;
}

QString StandinFixture::signUp(const std::string& name, const std::string& email, const std::string& password) {
    runTask(api().registerUser(
        JsonBodyOf{{{"name", name}, {"email", email}, {"password", password}, {"password_confirmation", password}}}));
    const auto code = standin.latestCode(email, standin::MailPurpose::Verification);
    EXPECT_TRUE(code.has_value());
    const auto reply =
        runTask(api().verifyEmail<JsonObject>(JsonBodyOf{{{"email", email}, {"otp", code.value_or("")}}}));
    const QString token = QString::fromStdString(reply.data.value().value.at("access_token").get<std::string>());
    useToken(token);
    return token;
}

int StandinFixture::importStockList(const QString& path) {
    auto file = FilePart::fromPath(path);
    file.contentType = "text/csv";
    // The upload creates the stock taking. Its id, read from the reply, is what the mapping call
    // and the caller need.
    const auto data = runTask(api().createStockTakingFromFile<JsonObject>({file})).data.value().value;
    const int id = data.at("stock_taking_id").get<int>();
    runTask(api().mapStockTaking<JsonObject>(id, JsonBodyOf{{{"rfid_code_column", "RFID code"},
                                                             {"stock_code_column", "Stock code"},
                                                             {"group_column", "Group"},
                                                             {"location_column", "Location"},
                                                             {"image_column", "Image URL"},
                                                             {"sold_out_column", "Sold out"},
                                                             // As the mapping wizard sends them: the
                                                             // core columns among the shown ones.
                                                             {"showing_columns",
                                                              {"Name", "Group", "Location", "RFID code",
                                                               "Stock code", "Image URL"}}}}));
    return id;
}

std::map<QString, int> StandinFixture::locationIds(int stockTakingId) {
    QueryParams query;
    query.add("stock_taking_id", stockTakingId);
    const auto reply = runTask(api().getLocations<JsonObject>(query));
    std::map<QString, int> out;
    // Keys the map by location name. If two locations share a name, the later id overwrites the
    // earlier one.
    for (const auto& location : reply.data.value())
        out[QString::fromStdString(location.value.at("name").get<std::string>())] = location.value.at("id").get<int>();
    return out;
}

Refusal StandinFixture::refusalFrom(std::exception_ptr failure) {
    Refusal refusal;
    // The message is extracted first, the way the application would show it. The rethrow then
    // fills status and body only for an HttpFailure that carries a response. Any other exception
    // leaves status at 0 and the body empty.
    refusal.message = Utils::extractErrMsg(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& f) {
        if (f.response()) {
            refusal.status = f.response()->statusCode;
            // The body is copied only when the reply's body is a JSON object.
            if (const auto* body = f.response()->body.object()) refusal.body = *body;
        }
    } catch (...) {
    }
    return refusal;
}

}  // namespace stocura::testing
