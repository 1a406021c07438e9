// Every operation of the endpoint table against the real HTTPS test service:
// what the server received and what the operation read back.
#include "http/http_test_support.h"

#include <QDir>
#include <QFile>

#include "core/utils/error_extraction.h"

using namespace stocura;
using namespace stocura::testing;
using json::Json;

namespace {

using Call = std::function<QCoro::Task<std::string>(ApiService&)>;

// Shows status/message, plus /code only when a code is present; kRaw's envelope, for example,
// gives error/Nope/E9.
std::string show(const ResponseWrapper& r) {
    return r.status.toStdString() + "/" + r.message.toStdString() + (r.code ? "/" + r.code->toStdString() : "");
}
// Shown as id:name, for example 7:seven.
std::string show(const TestRecord& r) { return std::to_string(r.id) + ":" + r.name.toStdString(); }
std::string show(const Json& j) { return j.dump(); }
template <class T>
std::string show(const std::vector<T>& list) {
    std::string out = "[";
    // out holds only "[" until the first item is added, so size() > 1 puts a comma before every
    // item but the first; kList gives [1:a,2:b].
    for (const auto& item : list) out += (out.size() > 1 ? "," : "") + show(item);
    return out + "]";
}
template <class T>
std::string show(const ApiResponse<T>& r) {
    // data=none when the envelope carried no data, as the missing and null cases in
    // EnvelopeShapesOfListAndPayload expect.
    return show(r.response) + " data=" + (r.data ? show(*r.data) : std::string("none"));
}

// What the server saw of the body, in one line.
std::string bodyOf(const RecordedRequest& request) {
    // Multipart bodies are listed part by part as name[fileName]=data joined by " | ", form bodies
    // as k=v joined by "&", and any other body as raw text. A missing Content-Type gives an empty
    // type and so the raw body.
    const QByteArray type = request.header("Content-Type").value_or(QByteArray());
    std::string out;
    if (type.startsWith("multipart/form-data")) {
        for (const auto& part : request.parts()) {
            if (!out.empty()) out += " | ";
            out += part.name.toStdString();
            if (part.fileName) out += "[" + part.fileName->toStdString() + "]";
            out += "=" + part.data.toStdString();
        }
        return "multipart: " + out;
    }
    if (type.startsWith("application/x-www-form-urlencoded")) {
        for (const auto& [k, v] : request.formFields())
            out += (out.empty() ? "" : "&") + k.toStdString() + "=" + v.toStdString();
        return "form: " + out;
    }
    return request.body.toStdString();
}

std::string queryOf(const RecordedRequest& request) {
    std::string out;
    // Joins the recorded pairs in order with "&" and no escaping, so a decoded value that holds &
    // or = shows as written, which the getStocks row relies on.
    for (const auto& [k, v] : request.query) out += (out.empty() ? "" : "&") + k.toStdString() + "=" + v.toStdString();
    return out;
}

// kRecord carries one record, kList two records, kRaw an error envelope with a code and free-form
// data, and kWhole a bare record with no envelope, for operations that read the whole body.
const std::string kRecord =
    R"({"response": {"status": "success", "message": "OK"}, "data": {"id": 7, "name": "seven"}})";
const std::string kList =
    R"({"response": {"status": "success", "message": "OK"}, "data": [{"id": 1, "name": "a"}, {"id": 2, "name": "b"}]})";
const std::string kRaw = R"({"response": {"status": "error", "message": "Nope", "code": "E9"}, "data": {"k": [1, 2]}})";
const std::string kWhole = R"({"id": 3, "name": "whole"})";

// Builds a single file part; the multipart field name is added by the operation, such as avatar,
// stock_file or image.
std::vector<FilePart> files(const char* name, const char* bytes) {
    FilePart part;
    part.fileName = QString::fromUtf8(name);
    part.bytes = QByteArray(bytes);
    return {part};
}
std::vector<ApiService::Id> ids(ApiService::Id a, ApiService::Id b, ApiService::Id c) { return {a, b, c}; }
Json obj(const char* text) { return json::parse(text); }
TestRequest req(const char* text) { return TestRequest{json::parse(text)}; }

// One row of the endpoint table: the scripted reply, the call that drives the operation, what the
// server must have seen (query, and body in bodyOf's form) and what show makes of the result.
struct OperationCase {
    std::string operation;
    QByteArray method;
    QString path;
    std::string reply;  // JSON text of the scripted 200 reply
    Call call;
    std::string query;
    std::string body;
    std::string result;
};

// Prints only the operation name, which gtest uses when it reports a failing parameter.
std::ostream& operator<<(std::ostream& os, const OperationCase& c) { return os << c.operation; }

const std::string kRecordResult = "success/OK data=7:seven";
const std::string kListResult = "success/OK data=[1:a,2:b]";
const std::string kRawResult = R"(error/Nope/E9 data={"k":[1,2]})";

std::vector<OperationCase> operationCases() {
    return {
        {"login", "POST", "/api/auth/login", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // login sends the request JSON as the body and reads kRecord's data as a TestRecord.
             co_return show(co_await api.login<TestRecord>(req(R"({"email":"a@b.c","password":"pw"})")));
         },
         "", R"({"email":"a@b.c","password":"pw"})", kRecordResult},
        {"register", "POST", "/api/auth/register", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // registerUser keeps its data as raw Json, so kRaw's data is dumped back compactly in
             // the result.
             co_return show(co_await api.registerUser(
                 req(R"({"name":"N","email":"e","password":"p","password_confirmation":"p"})")));
         },
         "", R"({"name":"N","email":"e","password":"p","password_confirmation":"p"})", kRawResult},
        {"resendVerificationEmail", "POST", "/api/auth/verify-email/send", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The body must match the given JSON key for key, in the same order.
             co_return show(co_await api.resendVerificationEmail(obj(R"({"email":"e"})")));
         },
         "", R"({"email":"e"})", kRawResult},
        {"verifyEmail", "POST", "/api/auth/verify-email/verify", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.verifyEmail<TestRecord>(req(R"({"email":"e","otp":"123456"})")));
         },
         "", R"({"email":"e","otp":"123456"})", kRecordResult},
        {"forgotPassword", "POST", "/api/auth/forgot-password", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.forgotPassword(obj(R"({"email":"e"})")));
         },
         "", R"({"email":"e"})", kRawResult},
        {"verifyForgotPassword", "POST", "/api/auth/forgot-password/verify", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.verifyForgotPassword<TestRecord>(obj(R"({"email":"e","otp":"1"})")));
         },
         "", R"({"email":"e","otp":"1"})", kRecordResult},
        {"resetPassword", "POST", "/api/auth/reset-password", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.resetPassword(
                 obj(R"({"email":"e","token":"t","password":"p","password_confirmation":"p"})")));
         },
         "", R"({"email":"e","token":"t","password":"p","password_confirmation":"p"})", kRawResult},
        {"logout", "POST", "/api/logout", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.logout()); }, "", "",
         kRawResult},
        {"getProfile", "GET", "/api/profile", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.getProfile<TestRecord>()); }, "",
         "", kRecordResult},
        {"updateProfile", "POST", "/api/profile/update", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.updateProfile(obj(R"({"name":"Aung Aung"})")));
         },
         "", R"({"name":"Aung Aung"})", kRawResult},
        {"uploadAvatar", "POST", "/api/profile/avatar", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The file goes into a part named avatar, together with the part's fileName.
             co_return show(co_await api.uploadAvatar(files("me.png", "PNGDATA")));
         },
         "", "multipart: avatar[me.png]=PNGDATA", kRawResult},
        {"deleteProfile", "DELETE", "/api/profile", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.deleteProfile()); }, "", "",
         kRawResult},
        {"getInvitations", "GET", "/api/invitations", kList,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.getInvitations<TestRecord>()); },
         "", "", kListResult},
        {"acceptInvitation", "POST", "/api/invitations/a/b?c#d/accept", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The id holds /, ? and #. The expected path shows all of them intact after the
             // server decodes the path, so none of them may end the path early or start a query or
             // fragment.
             co_return show(co_await api.acceptInvitation<TestRecord>("a/b?c#d"));
         },
         "", "", kRecordResult},
        {"getHomeData", "GET", "/api/home", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.getHomeData<TestRecord>()); },
         "", "", kRecordResult},
        {"getStockTakings", "GET", "/api/stock-takings", kList,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getStockTakings<TestRecord>());
         },
         "", "", kListResult},
        {"createStockTaking", "POST", "/api/stock-takings", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.createStockTaking<TestRecord>(
                 obj(R"({"import_method":"google_sheet","google_sheet_link":"https://x/y"})")));
         },
         "", R"({"import_method":"google_sheet","google_sheet_link":"https://x/y"})", kRecordResult},
        {"createStockTakingFromFile", "POST", "/api/stock-takings", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // Creating from a file adds an import_method=file part before the file part, which is
             // named stock_file.
             co_return show(co_await api.createStockTakingFromFile<TestRecord>(files("stock.csv", "a,b\n1,2")));
         },
         "", "multipart: import_method=file | stock_file[stock.csv]=a,b\n1,2", kRecordResult},
        {"updateStockTaking", "POST", "/api/stock-takings/12/update", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The JSON body is sent as given, and the boolean stays a JSON true.
             co_return show(co_await api.updateStockTaking<TestRecord>(
                 12,
                 obj(R"({"import_method":"google_sheet","google_sheet_link":"l","preserve_unmatched_stocks":true})")));
         },
         "", R"({"import_method":"google_sheet","google_sheet_link":"l","preserve_unmatched_stocks":true})",
         kRecordResult},
        {"updateStockTakingFromFile", "POST", "/api/stock-takings/12/update", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The file form of update also sends preserve_unmatched_stocks=1, with the parts in
             // the order import_method, preserve_unmatched_stocks, stock_file.
             co_return show(co_await api.updateStockTakingFromFile<TestRecord>(12, files("s.xlsx", "XL")));
         },
         "", "multipart: import_method=file | preserve_unmatched_stocks=1 | stock_file[s.xlsx]=XL", kRecordResult},
        {"deleteStockTaking", "DELETE", "/api/stock-takings/12", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // deleteStockTaking returns the raw reply rather than an envelope, so this row checks
             // the status code and the dumped body.
             const RawReply r = co_await api.deleteStockTaking(12);
             co_return std::to_string(r.statusCode) + " " + (r.body.json() ? r.body.json()->dump() : "none");
         },
         "", "", R"(200 {"response":{"status":"error","message":"Nope","code":"E9"},"data":{"k":[1,2]}})"},
        {"mapStockTaking", "POST", "/api/stock-takings/12/map", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // kWhole has no envelope, so the result 3:whole shows that mapStockTaking reads the
             // whole body as the record.
             co_return show(co_await api.mapStockTaking<TestRecord>(
                 12, req(R"({"rfid_code_column":"A","stock_code_column":"B","group_column":null})")));
         },
         "", R"({"rfid_code_column":"A","stock_code_column":"B","group_column":null})", "3:whole"},
        {"getStocks", "GET", "/api/stocks", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             QueryParams q;
             // The keyword holds &, =, +, # and non-ASCII text. The expected query shows each
             // value reaching the server unchanged after decoding, with the pairs in the order of
             // the add calls.
             q.add("stock_taking_id", 4).add("page", 2).add("per_page", 50).add("keyword", "a&b=c+d#e မြန်");
             q.add("group_ids[0]", 9).add("location_ids[0]", 8).add("location_ids[1]", 7);
             co_return show(co_await api.getStocks<TestRecord>(q));
         },
         "stock_taking_id=4&page=2&per_page=50&keyword=a&b=c+d#e "
         "မြန်&group_ids[0]=9&location_ids[0]=8&location_ids[1]=7",
         "", "3:whole"},
        {"deleteStocks", "DELETE", "/api/stocks", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> { co_return show(co_await api.deleteStocks(ids(5, 3, 9))); },
         "", "form: ids[]=5&ids[]=3&ids[]=9", kRawResult},
        {"uploadStockImage", "POST", "/api/stocks/31/upload_image", kRaw,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.uploadStockImage(31, files("shoe.jpg", "JPEG")));
         },
         "", "multipart: image[shoe.jpg]=JPEG", kRawResult},
        {"getLocations", "GET", "/api/locations", kList,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // add returns the object, so the chained query can be passed inline.
             co_return show(co_await api.getLocations<TestRecord>(QueryParams().add("stock_taking_id", 4)));
         },
         "stock_taking_id=4", "", kListResult},
        {"getGroups", "GET", "/api/groups", kList,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getGroups<TestRecord>(QueryParams().add("stock_taking_id", 4)));
         },
         "stock_taking_id=4", "", kListResult},
        {"createScan", "POST", "/api/scans", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The null and empty-array fields must be sent as written, not dropped.
             co_return show(co_await api.createScan<TestRecord>(
                 req(R"({"stock_taking_id":4,"group_ids":[1],"location_ids":[],"keyword":null,"rfids":["E200"]})")));
         },
         "", R"({"stock_taking_id":4,"group_ids":[1],"location_ids":[],"keyword":null,"rfids":["E200"]})",
         kRecordResult},
        {"getScanDetails", "GET", "/api/scans/55", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // The scan id 55 goes into the path, followed by type, page and per_page in the
             // query; a nullopt type drops the type pair, as the next row shows.
             co_return show(co_await api.getScanDetails<TestRecord>(55, QString("missing"), 2, 20));
         },
         "type=missing&page=2&per_page=20", "", kRecordResult},
        {"getScanDetails without type", "GET", "/api/scans/55", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getScanDetails<TestRecord>(55, std::nullopt, 1, 20));
         },
         "page=1&per_page=20", "", kRecordResult},
        {"getStocksByLocationOrGroup", "GET", "/api/scans/55/by-locations-and-groups/stocks", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // A missing location drops location_id, as the next row shows. per_page is fixed at
             // 10 here and at 100 for getStocksByType.
             co_return show(co_await api.getStocksByLocationOrGroup<TestRecord>(55, 6, 7, 3));
         },
         "location_id=6&group_id=7&page=3&per_page=10", "", "3:whole"},
        {"getStocksByLocationOrGroup with a group only", "GET", "/api/scans/55/by-locations-and-groups/stocks", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getStocksByLocationOrGroup<TestRecord>(55, std::nullopt, 7, 1));
         },
         "group_id=7&page=1&per_page=10", "", "3:whole"},
        {"getStocksByType", "GET", "/api/scans/55/by-stocks/stocks", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getStocksByType<TestRecord>(55, QString("matched"), 2));
         },
         "type=matched&page=2&per_page=100", "", "3:whole"},
        {"getStocksByType without type", "GET", "/api/scans/55/by-stocks/stocks", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getStocksByType<TestRecord>(55, std::nullopt, 1));
         },
         "page=1&per_page=100", "", "3:whole"},
        {"getUnknownRfids", "GET", "/api/scans/55/unknown-rfids", kWhole,
         [](ApiService& api) -> QCoro::Task<std::string> {
             // No query and no body: the scan id only goes into the path.
             co_return show(co_await api.getUnknownRfids<TestRecord>(55));
         },
         "", "", "3:whole"},
        {"getGroupSummary", "GET", "/api/scans/55/group-summary", kList,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getGroupSummary<TestRecord>(55));
         },
         "", "", kListResult},
        {"getLocationSummary", "GET", "/api/scans/55/location-summary", kList,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getLocationSummary<TestRecord>(55));
         },
         "", "", kListResult},
        {"getScanStatusSummary", "GET", "/api/scans/55/status-summary", kRecord,
         [](ApiService& api) -> QCoro::Task<std::string> {
             co_return show(co_await api.getScanStatusSummary<TestRecord>(55));
         },
         "", "", kRecordResult},
    };
}

// Parameterised over operationCases, with one test per row.
class ApiServiceOperationTest : public HttpFixture, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ApiServiceOperationTest, SendsTheTableRequestAndReadsTheReply) {
    const OperationCase& c = GetParam();
    // The request must carry this token in its Authorization header as "Bearer tok-1".
    storeToken("tok-1");
    service.on(c.method, c.path, TestService::json(200, c.reply));

    std::string result;
    // runTask drives the coroutine to completion, and ASSERT_NO_THROW stops the row if the
    // operation throws.
    ASSERT_NO_THROW(result = runTask(c.call(api())));
    EXPECT_EQ(result, c.result);

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& r = requests[0];
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(queryOf(r), c.query);
    EXPECT_EQ(bodyOf(r), c.body);
    // Every operation must send these three headers, whatever its method.
    EXPECT_EQ(r.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(r.header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_EQ(r.header("X-Timezone"), QByteArray("Asia/Yangon"));
    const QByteArray type = r.header("Content-Type").value_or(QByteArray());
    // The prefix of the expected body picks the content type to check: multipart needs a boundary
    // parameter, while form and JSON need an exact type. Rows with an empty body, such as the GET
    // rows, are also expected to send application/json.
    if (c.body.rfind("multipart", 0) == 0)
        EXPECT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
    else if (c.body.rfind("form", 0) == 0)
        EXPECT_EQ(type, "application/x-www-form-urlencoded");
    else
        EXPECT_EQ(type, "application/json");
}

// Every non-alphanumeric character becomes _, so "getScanDetails without type" becomes
// getScanDetails_without_type, a name gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryOperation, ApiServiceOperationTest, ::testing::ValuesIn(operationCases()),
                         [](const auto& info) {
                             std::string name = info.param.operation;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

class ApiServiceTest : public HttpFixture {};

TEST_F(ApiServiceTest, ExportScanReturnsTheFileBytes) {
    // The explicit length keeps the bytes after the embedded zero, and those bytes must come back
    // unchanged.
    const QByteArray file("PK\x03\x04\x00\xff binary", 14);
    service.on("GET", "/api/scans/55/export",
               TestService::bytes(200, file, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
    const ExportReply reply = runTask(api().exportScan(55));
    EXPECT_EQ(reply.bytes, file);
    // exportScan returns the raw bytes together with the response head, so the Content-Type set by
    // the service can be read back.
    EXPECT_EQ(reply.response.statusCode, 200);
    EXPECT_TRUE(reply.response.header("Content-Type")->startsWith("application/vnd.openxml"));
}

TEST_F(ApiServiceTest, EnvelopeShapesOfListAndPayload) {
    struct Case {
        const char* reply;
        std::string expected;
    };
    // A missing or null data gives none, a single object where a list is expected gives an empty
    // list rather than a failure, and a failed status still returns its envelope.
    const Case cases[] = {
        {R"({"response": {"status": "success", "message": "OK"}})", "success/OK data=none"},
        {R"({"response": {"status": "success", "message": "OK"}, "data": null})", "success/OK data=none"},
        {R"({"response": {"status": "success", "message": "OK"}, "data": {"id": 1, "name": "x"}})",
         "success/OK data=[]"},
        {R"({"response": {"status": "failed", "message": "Later"}, "data": []})", "failed/Later data=[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        service.on("GET", "/api/invitations", TestService::json(200, c.reply));
        EXPECT_EQ(show(runTask(api().getInvitations<TestRecord>())), c.expected);
    }
}

TEST_F(ApiServiceTest, RegisterKeepsAnyPayloadShape) {
    // Both sides go through json::parse and dump, so the check is that the payload stays the same
    // JSON value, whether it is an array, a string, a number or an object.
    for (const char* data : {"[1,2]", "\"text\"", "7.5", "{\"b\":1,\"a\":2}"}) {
        SCOPED_TRACE(data);
        service.on("POST", "/api/auth/register", TestService::envelope(data));
        const auto reply = runTask(api().registerUser(TestRequest{Json::object()}));
        ASSERT_TRUE(reply.data.has_value());
        EXPECT_EQ(reply.data->dump(), json::parse(data).dump());
    }
}

TEST_F(ApiServiceTest, NotFoundFailsWithTheClientFailureNotAnEnvelope) {
    service.on("GET", "/api/home", TestService::json(404, R"({"response": {"status": "error", "message": "Gone"}})"));
    // A 404 must surface as an HttpFailure of kind badResponse that carries the response, not as
    // an envelope result, while extractErrMsg still finds the server's message.
    const auto failure = failureOf(api().getHomeData<TestRecord>());
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& e) {
        EXPECT_EQ(e.kind(), HttpFailureKind::badResponse);
        ASSERT_TRUE(e.response().has_value());
        EXPECT_EQ(e.response()->statusCode, 404);
        EXPECT_EQ(Utils::extractErrMsg(failure), "Gone");
    } catch (...) {
        FAIL() << "expected an HttpFailure";
    }
}

TEST_F(ApiServiceTest, BaseAddressCombination) {
    const QString client = "https://host.example:8443";
    // A missing or blank service base keeps the client's base, an absolute one replaces it, and a
    // relative one is appended, so .../api/ plus v2 gives .../api/v2.
    EXPECT_EQ(ApiService::combineBaseUrls(client, std::nullopt), client);
    EXPECT_EQ(ApiService::combineBaseUrls(client, QString("   ")), client);
    EXPECT_EQ(ApiService::combineBaseUrls(client, QString("https://other.example/v2")), "https://other.example/v2");
    EXPECT_EQ(ApiService::combineBaseUrls(client + "/api/", QString("v2")), client + "/api/v2");

    // With the service base equal to the client's, requests go to that base followed by the table path.
    service.on("GET", "/api/home", TestService::envelope(R"({"id": 1, "name": "x"})"));
    runTask(api().getHomeData<TestRecord>());
    // The service base equals the client's here, so combining keeps that base and the path on the
    // wire is exactly the table path.
    EXPECT_EQ(api().baseUrl(), service.baseUrl());
    EXPECT_EQ(service.requests().at(0).path, "/api/home");
}

TEST_F(ApiServiceTest, FilePartIsNamedAfterTheLastSeparator) {
    EXPECT_EQ(FilePart::nameFromPath("/tmp/x/stock list.csv"), "stock list.csv");
    EXPECT_EQ(FilePart::nameFromPath("C:\\Users\\me\\Stock.xlsx"), "Stock.xlsx");
    EXPECT_EQ(FilePart::nameFromPath("C:\\mixed/dir\\a.csv"), "a.csv");
    EXPECT_EQ(FilePart::nameFromPath("plain.csv"), "plain.csv");

    QTemporaryDir dir;
    // A non-ASCII file name checks that fromPath keeps the name as written while it reads the
    // file's bytes.
    const QString path = dir.filePath("ဈေး.csv");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("code,rfid\n");
    out.close();
    const FilePart part = FilePart::fromPath(path);
    EXPECT_EQ(part.fileName, "ဈေး.csv");
    EXPECT_EQ(part.bytes, "code,rfid\n");
    try {
        FilePart::fromPath(dir.filePath("missing.csv"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::runtime_error& e) {
        // A missing file throws a runtime_error that names only the file, not the folder, and adds
        // the system's reason text.
        EXPECT_STREQ(e.what(), "Cannot upload \"missing.csv\": the file cannot be read (No such file or directory).");
    }
}

// Ids above the range of int reach the request path and query whole.
TEST_F(ApiServiceTest, WideIdsAndPagesReachTheRequestWhole) {
    using Id = ApiService::Id;
    // Each case puts the same id in every place it can go; the expected text has {id} replaced by
    // the number written out in full.
    struct Case {
        const char* label;
        std::function<QCoro::Task<void>(ApiService&, Id)> call;
        std::string request;  // "{id}" stands for the id
    };
    // ignore wraps each typed task in a Task<void>, so that every case shares one std::function
    // type.
    const auto ignore = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    const std::vector<Case> cases{
        {"getScanDetails",
         [&](ApiService& a, Id id) { return ignore(a.getScanDetails<TestRecord>(id, std::nullopt, id, 100)); },
         "GET /api/scans/{id}?page={id}&per_page=100"},
        {"getStocksByLocationOrGroup",
         [&](ApiService& a, Id id) { return ignore(a.getStocksByLocationOrGroup<TestRecord>(id, id, id, id)); },
         "GET /api/scans/{id}/by-locations-and-groups/stocks?location_id={id}&group_id={id}&page={id}&per_page=10"},
        {"getStocksByType",
         [&](ApiService& a, Id id) { return ignore(a.getStocksByType<TestRecord>(id, std::nullopt, id)); },
         "GET /api/scans/{id}/by-stocks/stocks?page={id}&per_page=100"},
        {"getUnknownRfids", [&](ApiService& a, Id id) { return ignore(a.getUnknownRfids<TestRecord>(id)); },
         "GET /api/scans/{id}/unknown-rfids"},
        {"getGroupSummary", [&](ApiService& a, Id id) { return ignore(a.getGroupSummary<TestRecord>(id)); },
         "GET /api/scans/{id}/group-summary"},
        {"getLocationSummary", [&](ApiService& a, Id id) { return ignore(a.getLocationSummary<TestRecord>(id)); },
         "GET /api/scans/{id}/location-summary"},
        {"getScanStatusSummary", [&](ApiService& a, Id id) { return ignore(a.getScanStatusSummary<TestRecord>(id)); },
         "GET /api/scans/{id}/status-summary"},
        {"exportScan", [&](ApiService& a, Id id) { return ignore(a.exportScan(id)); }, "GET /api/scans/{id}/export"},
        {"updateStockTaking",
         [&](ApiService& a, Id id) { return ignore(a.updateStockTaking<TestRecord>(id, obj("{}"))); },
         "POST /api/stock-takings/{id}/update"},
        {"updateStockTakingFromFile",
         [&](ApiService& a, Id id) { return ignore(a.updateStockTakingFromFile<TestRecord>(id, files("a.csv", "x"))); },
         "POST /api/stock-takings/{id}/update"},
        {"deleteStockTaking", [&](ApiService& a, Id id) { return ignore(a.deleteStockTaking(id)); },
         "DELETE /api/stock-takings/{id}"},
        {"mapStockTaking", [&](ApiService& a, Id id) { return ignore(a.mapStockTaking<TestRecord>(id, req("{}"))); },
         "POST /api/stock-takings/{id}/map"},
        {"uploadStockImage", [&](ApiService& a, Id id) { return ignore(a.uploadStockImage(id, files("p.jpg", "x"))); },
         "POST /api/stocks/{id}/upload_image"},
        {"deleteStocks",
         [&](ApiService& a, Id id) {
             // The wide id goes first, so the form must read ids[]={id}&ids[]=1 in that order.
             return ignore(a.deleteStocks({id, 1}));
         },
         "DELETE /api/stocks form: ids[]={id}&ids[]=1"},
    };
    // Every request is answered with 404 so that each call fails; only the request that reached
    // the server is checked, and failureOf absorbs the failure.
    service.setHandler([](const RecordedRequest&) { return TestService::json(404, R"({"message": "none"})"); });
    // 2^31 + 5 = 2147483653 is just past the int range and 2^40 is far past it, so narrowing
    // either to 32 bits would show up as a different number.
    for (const Id id : {(Id(1) << 31) + 5, Id(1) << 40}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " " + std::to_string(id));
            // Clearing the requests keeps each case's check to its own single request.
            service.clearRequests();
            (void)failureOf(c.call(api(), id));
            const auto requests = service.requests();
            ASSERT_EQ(requests.size(), 1u);
            const RecordedRequest& r = requests[0];
            std::string seen = r.method.toStdString() + " " + r.path.toStdString();
            if (!r.query.empty()) seen += "?" + queryOf(r);
            // Only form bodies are added to the text, which is how deleteStocks's ids reach the
            // comparison.
            if (r.header("Content-Type").value_or("").startsWith("application/x-www-form-urlencoded"))
                seen += " " + bodyOf(r);
            QString expected = QString::fromStdString(c.request);
            expected.replace(QStringLiteral("{id}"), QString::number(id));
            EXPECT_EQ(seen, expected.toStdString());
        }
    }
}

}  // namespace
