// The stock-taking repository over real HTTPS: the requests as the service
// receives them and every failure turned into ApiException.
#include <QFile>
#include <QTemporaryDir>

#include "core/utils/error_extraction.h"
#include "features/audit/provider/stock_taking/stock_taking_log.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "http/http_test_support.h"
#include "stock_taking_replies.h"
#include "support/log_capture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

// Runs the stock-taking repository against the HTTPS test service, which records every request so
// the tests can inspect headers, JSON bodies and multipart parts.
class StockTakingRepositoryOverService : public HttpFixture {
protected:
    // Resolves the repository through the container's provider, so every test uses the same wiring
    // as the application.
    StockTakingRepository& repo() { return *env.container().read(stockTakingRepoProvider); }

    // Writes the bytes to a file in the temporary directory and returns its path. If the file
    // cannot be opened, a non-fatal failure is recorded and the path is returned anyway.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    template <class T>
    ApiException apiFailure(QCoro::Task<T> task) {
        const auto failure = failureOf(std::move(task));
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const ApiException& e) {
            return e;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not an ApiException: " << e.what();
        }
        ADD_FAILURE() << "no failure";
        return ApiException(QString());
    }

    // The temporary directory holds each written file and is removed together with the fixture.
    QTemporaryDir dir;
};

TEST_F(StockTakingRepositoryOverService, FileImportsSendFieldsInOrderThenTheNamedFile) {
    // A name with backslashes stands for a Windows path on this system.
    const QString path = writeFile(QStringLiteral("C:\\Users\\me\\Stock List.CSV"), "EPC,SKU\n1,2\n");
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(31))));
    service.on("POST", "/api/stock-takings/31/update", TestService::json(200, envelope(importData(31))));

    // Both endpoints reply with the same import for id 31. The create result is checked, and the
    // update only has to finish.
    const StockTakingData created = runTask(repo().createFromFile(path));
    EXPECT_EQ(created.stockTakingId, 31);
    EXPECT_EQ(created.headers, (QStringList{"EPC", "SKU", "Name"}));
    runTask(repo().updateFromFile(31, path));

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto createParts = requests[0].parts();
    // A file create sends two parts in order: the import_method field, with no file name, and then
    // the file itself.
    ASSERT_EQ(createParts.size(), 2u);
    EXPECT_EQ(createParts[0].name, "import_method");
    EXPECT_EQ(createParts[0].data, "file");
    EXPECT_FALSE(createParts[0].fileName.has_value());
    EXPECT_EQ(createParts[1].name, "stock_file");
    EXPECT_EQ(createParts[1].fileName, "Stock List.CSV");
    // The media type comes from the extension without regard to case: ".CSV" still gives text/csv.
    EXPECT_EQ(createParts[1].contentType, "text/csv");
    EXPECT_EQ(createParts[1].data, "EPC,SKU\n1,2\n");

    const auto updateParts = requests[1].parts();
    // An update adds preserve_unmatched_stocks as the text "1", placed between the method field
    // and the file.
    ASSERT_EQ(updateParts.size(), 3u);
    EXPECT_EQ(updateParts[0].name, "import_method");
    EXPECT_EQ(updateParts[1].name, "preserve_unmatched_stocks");
    EXPECT_EQ(updateParts[1].data, "1");
    EXPECT_EQ(updateParts[2].name, "stock_file");
}

TEST_F(StockTakingRepositoryOverService, FilePartsCarryTheirExtensionsMediaType) {
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(1))));
    const QStringList names{"a.xls", "b.XLSX", "sub/c.csv"};
    // The subfolder has to exist before writeFile can create "sub/c.csv" inside it.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    for (const QString& name : names) runTask(repo().createFromFile(writeFile(name, "x")));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    // ".xls" maps to the older Excel type, and the upper-case ".XLSX" maps to the Open XML
    // spreadsheet type.
    EXPECT_EQ(requests[0].parts().at(1).contentType, "application/vnd.ms-excel");
    EXPECT_EQ(requests[1].parts().at(1).contentType,
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    EXPECT_EQ(requests[2].parts().at(1).fileName, "c.csv");  // after the last "/"
}

TEST_F(StockTakingRepositoryOverService, LinkImportsSendTheLinkUnchangedAndTheFlagAsABoolean) {
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(4))));
    service.on("POST", "/api/stock-takings/4/update", TestService::json(200, envelope(importData(4))));
    // The surrounding spaces are deliberate. The body below shows that the repository sends the
    // link exactly as given.
    runTask(repo().createFromGoogleSheet(QStringLiteral(" https://docs/sheet?a=1 ")));
    runTask(repo().updateFromGoogleSheet(4, QStringLiteral("https://docs/x"), true));
    runTask(repo().updateFromGoogleSheet(4, QStringLiteral("https://docs/x"), false));
    const auto r = service.requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].header("content-type").value_or(""), "application/json");
    EXPECT_EQ(r[0].jsonBody().dump(),
              R"({"import_method":"google_sheet","google_sheet_link":" https://docs/sheet?a=1 "})");
    EXPECT_EQ(
        r[1].jsonBody().dump(),
        R"({"import_method":"google_sheet","google_sheet_link":"https://docs/x","preserve_unmatched_stocks":true})");
    EXPECT_EQ(r[2].jsonBody()["preserve_unmatched_stocks"], json::Json(false));
}

TEST_F(StockTakingRepositoryOverService, ListAndDelete) {
    // Queued replies for the same route are used in the order they were added. Here that is one
    // real list followed by four replies whose data is not a list.
    service.enqueue("GET", "/api/stock-takings",
                    TestService::json(200, envelope("[" + summary(2, "B") + "," + summary(1, "A") + "]")));
    for (const char* data : {"null", "{}", "5"})
        service.enqueue("GET", "/api/stock-takings", TestService::json(200, envelope(data)));
    service.enqueue("GET", "/api/stock-takings",
                    TestService::json(200, R"({"response": {"status": "success", "message": "OK"}})"));
    const auto list = runTask(repo().fetchStockTakingList());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, "B");  // the service's order
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(runTask(repo().fetchStockTakingList()).empty()) << i;

    // One bad element fails the whole list with the reader's text.
    service.enqueue(
        "GET", "/api/stock-takings",
        TestService::json(200, envelope("[" + summary(1, "A") + R"(, {"id": "2", "code": "B", "created_at": "x"}])")));
    const ApiException bad = apiFailure(repo().fetchStockTakingList());
    // The failing element is identified by its index in the data array, which makes a single bad
    // summary easy to locate.
    EXPECT_NE(bad.message().indexOf("data[1].id"), -1) << bad.message().toStdString();

    // A 204 reply with an empty body counts as a successful delete.
    service.enqueue("DELETE", "/api/stock-takings/9", TestService::text(204, ""));
    runTask(repo().deleteStockTaking(9));
    service.enqueue(
        "DELETE", "/api/stock-takings/9",
        TestService::json(404, R"({"response": {"status": "error", "message": "Not found", "code": "E404"}})"));
    // For an error status, the message, status code and error code are taken from the response
    // object of the envelope.
    const ApiException missing = apiFailure(repo().deleteStockTaking(9));
    EXPECT_EQ(missing.message(), "Not found");
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_EQ(missing.code(), "E404");
}

TEST_F(StockTakingRepositoryOverService, TransportFailuresBecomeApiExceptionsWithStatusAndCode) {
    const QString path = writeFile(QStringLiteral("s.csv"), "a");
    // Replies on the create route are consumed in order: the first is for the Google Sheet create,
    // the second for the first file create, and the HTML reply for the second file create.
    service.enqueue(
        "POST", "/api/stock-takings",
        TestService::json(422, R"({"response": {"status": "error", "message": "Bad sheet", "code": "SHEET"}})"));
    service.enqueue("POST", "/api/stock-takings", TestService::json(422, R"({"message": "Top", "code": 12})"));
    service.enqueue("POST", "/api/stock-takings/3/update",
                    TestService::json(422, R"({"message": "Top", "code": "T1"})"));
    service.enqueue("POST", "/api/stock-takings",
                    TestService::text(413, "<html><body>Too large</body></html>", "text/html"));

    const ApiException envelopeError = apiFailure(repo().createFromGoogleSheet("x"));
    EXPECT_EQ(envelopeError.message(), "Bad sheet");
    EXPECT_EQ(envelopeError.statusCode(), 422);
    EXPECT_EQ(envelopeError.code(), "SHEET");
    const ApiException numericCode = apiFailure(repo().createFromFile(path));
    EXPECT_EQ(numericCode.message(), "Top");
    // A numeric top-level code is dropped, leaving no code, while the text code "T1" in the update
    // case is kept.
    EXPECT_EQ(numericCode.code(), std::nullopt);
    EXPECT_EQ(apiFailure(repo().updateFromGoogleSheet(3, "x", true)).code(), "T1");
    const ApiException tooLarge = apiFailure(repo().createFromFile(path));
    // A body with no readable JSON falls back to a generic message built from the status.
    EXPECT_EQ(tooLarge.message(), "The server answered with status 413.");
    EXPECT_EQ(tooLarge.statusCode(), 413);
}

TEST_F(StockTakingRepositoryOverService, RepliesWithoutDataOrUnreadable) {
    const QString path = writeFile(QStringLiteral("s.xlsx"), "a");
    // A handler answers every request with an envelope whose data is null. All four import calls
    // must report that as an empty response.
    service.setHandler([](const RecordedRequest&) { return TestService::json(200, envelope("null")); });
    EXPECT_EQ(apiFailure(repo().createFromFile(path)).message(), "Empty response from server.");
    EXPECT_EQ(apiFailure(repo().updateFromFile(1, path)).message(), "Empty response from server.");
    EXPECT_EQ(apiFailure(repo().createFromGoogleSheet("l")).message(), "Empty response from server.");
    EXPECT_EQ(apiFailure(repo().updateFromGoogleSheet(1, "l", false)).message(), "Empty response from server.");

    // An unreadable reply: the file import passes the read failure on (and
    // logs it); the others turn it into ApiException with the reader's text.
    service.setHandler(
        [](const RecordedRequest&) { return TestService::json(200, envelope(R"({"stock_taking_id": "x"})")); });
    LogCapture log;
    const auto failure = failureOf(repo().createFromFile(path));
    EXPECT_THROW(std::rethrow_exception(failure), json::JsonReadError);
    // The logged path starts at "$.data", which shows that the record is read relative to the
    // whole envelope.
    EXPECT_TRUE(log.contains("[Model Parsing Error] $.data.stock_taking_id")) << log.lines().join("\n").toStdString();
    const ApiException other = apiFailure(repo().updateFromFile(1, path));
    EXPECT_NE(other.message().indexOf("$.data.stock_taking_id"), -1);
    // A body that is not valid JSON keeps the same split: the file create raises a read error, and
    // the link create raises an ApiException with a non-empty message.
    service.setHandler([](const RecordedRequest&) { return TestService::text(200, "{not json", "application/json"); });
    EXPECT_THROW(std::rethrow_exception(failureOf(repo().createFromFile(path))), json::JsonReadError);
    EXPECT_FALSE(apiFailure(repo().createFromGoogleSheet("l")).message().isEmpty());
}

TEST_F(StockTakingRepositoryOverService, BadFilesAreRefusedBeforeAnyRequest) {
    struct Case {
        const char* label;
        QString path;
        const char* message;
    };
    // The files are written while this list is built. The file named "csv" has no extension and is
    // refused even though its name is a valid extension.
    const std::vector<Case> cases{
        {"typed name of another kind", writeFile(QStringLiteral("notes.txt"), "a"),
         "Cannot upload \"notes.txt\": only CSV, XLS or XLSX files can be imported."},
        {"no extension", writeFile(QStringLiteral("csv"), "a"),
         "Cannot upload \"csv\": only CSV, XLS or XLSX files can be imported."},
        {"empty file", writeFile(QStringLiteral("empty.Csv"), ""), "Cannot upload \"empty.Csv\": the file is empty."},
        {"missing file", dir.filePath(QStringLiteral("gone.xlsx")),
         "Cannot upload \"gone.xlsx\": the file cannot be read"},
        {"a folder", dir.path() + QStringLiteral("/folder.xls"),
         "Cannot upload \"folder.xls\": the file cannot be read"},
    };
    // The folder is created before the loop runs, so that case finds a directory and not a missing
    // path.
    QDir(dir.path()).mkdir(QStringLiteral("folder.xls"));
    for (const Case& c : cases) {
        // startsWith is used because a read-failure message may add detail after the shared
        // prefix. Create and update are checked with the same expectations.
        EXPECT_TRUE(apiFailure(repo().createFromFile(c.path)).message().startsWith(c.message)) << c.label;
        EXPECT_TRUE(apiFailure(repo().updateFromFile(3, c.path)).message().startsWith(c.message)) << c.label;
    }
    // Every refusal happens before any request is sent, so the service has seen nothing.
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(StockTakingRepositoryOverService, AFiftyMegabyteFileArrivesByteExact) {
    // That is 52,428,800 bytes in all.
    QByteArray bytes(50 * 1024 * 1024, '\0');
    // The bytes are filled with a varying pattern, so a dropped, repeated or shifted chunk
    // produces a mismatch. A constant fill would hide such errors.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131 + i / 4099) & 0xFF);
    const QString path = writeFile(QStringLiteral("big.xlsx"), bytes);
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(8))));
    EXPECT_EQ(runTask(repo().createFromFile(path)).stockTakingId, 8);
    const auto parts = service.requests().at(0).parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].data.size(), bytes.size());
    // The full content is compared, not only the size, so corruption that keeps the size is still
    // caught.
    EXPECT_TRUE(parts[1].data == bytes);
}

}  // namespace
}  // namespace stocura::testing
