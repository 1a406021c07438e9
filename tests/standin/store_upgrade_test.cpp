// A data folder written by the stand-in's earlier version, which kept a
// column given to a core field also among the other columns (a second
// header, a copy in each stock's additional data and in its scans), reads
// like a new one once the service opens it again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "sim/simulated_reader_tags.h"
#include "standin_service/standin_service.h"
#include "support/xlsx_cells.h"

using namespace stocura;
using Json = nlohmann::ordered_json;

namespace {

// Requests straight over TLS, signed in as the demo account.
class Caller {
public:
    explicit Caller(int port) : client_("localhost", port) {
        client_.enable_server_certificate_verification(false);
        const Json signIn = call(client_.Post(
            "/api/auth/login", Json{{"email", standin::kDemoEmail}, {"password", standin::kDemoPassword}}.dump(),
            "application/json"));
        headers_ = {{"Authorization", "Bearer " + signIn.at("data").at("access_token").get<std::string>()},
                    {"Accept", "application/json"}};
    }
    Json get(const std::string& path) { return call(client_.Get(path, headers_)); }
    // Returns the raw body, for binary downloads such as the workbook. When there is no reply it
    // returns an empty string.
    std::string bytes(const std::string& path) {
        const auto reply = client_.Get(path, headers_);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        return reply ? reply->body : std::string();
    }
    Json post(const std::string& path, const Json& body) {
        return call(client_.Post(path, headers_, body.dump(), "application/json"));
    }
    // Sends an import_method field plus the CSV as a file part named stock_file, with its file
    // name and content type.
    Json upload(const std::string& path, const std::string& csv) {
        const httplib::MultipartFormDataItems items{{"import_method", "file", "", ""},
                                                    {"stock_file", csv, "stock_list.csv", "text/csv"}};
        return call(client_.Post(path, headers_, items));
    }

private:
    // A non-200 reply is reported but still parsed. Parsing runs with exceptions off, so a
    // malformed body yields a discarded value instead of throwing.
    static Json call(const httplib::Result& reply) {
        EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : std::string("no reply"));
        return reply ? Json::parse(reply->body, nullptr, false) : Json();
    }
    httplib::SSLClient client_;
    httplib::Headers headers_;
};

std::string sampleCsv() {
    // Opened in binary mode so the sample's bytes reach the upload unchanged.
    std::ifstream in(standin::StandinService::sampleStockListFile(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> names(const Json& headers) {
    std::vector<std::string> out;
    for (const auto& header : headers) out.push_back(header.at("name").get<std::string>());
    return out;
}

// Runs in three phases: a current service writes the data, raw SQL then rewrites it into the
// earlier layout, and a new service opens the result.
TEST(StandinStoreUpgrade, AnEarlierStoreReadsEachColumnOnce) {
    QTemporaryDir dir;
    standin::StandinService::Options options;
    options.databaseFile = dir.filePath(QStringLiteral("standin.db")).toStdString();
    std::int64_t stockTakingId = 0;
    std::int64_t scanId = 0;
    {
        // The block scope closes this service before the database is edited directly.
        standin::StandinService service(options);
        Caller caller(service.port());
        stockTakingId = caller.upload("/api/stock-takings", sampleCsv()).at("data").at("stock_taking_id");
        caller.post("/api/stock-takings/" + std::to_string(stockTakingId) + "/map",
                    {{"rfid_code_column", "RFID code"},
                     {"stock_code_column", "Stock code"},
                     {"group_column", "Group"},
                     {"location_column", "Location"},
                     {"sold_out_column", "Sold out"},
                     {"showing_columns", {"Name", "Group", "RFID code"}}});
        // Scanning the simulated reader tags creates scan items, whose stored data is edited below
        // too.
        const std::vector<std::string> reads(sim::kSimulatedReaderTags.begin(), sim::kSimulatedReaderTags.end());
        scanId = caller.post("/api/scans", {{"stock_taking_id", stockTakingId}, {"rfids", reads}}).at("data").at("id");
    }
    {
        // What the earlier version wrote for the shown "Group" and "RFID code".
        SQLite::Database db(options.databaseFile.string(), SQLite::OPEN_READWRITE);
        // Each '$[#]' path appends at the end of the array, so one json_insert adds both header
        // copies, after the existing headers.
        const char* const copies =
            R"(json('{"name":"Group","type":"text","key":"group_2","is_core":false}'), )"
            R"('$[#]', json('{"name":"RFID code","type":"text","key":"rfid_code","is_core":false}'))";
        db.exec(std::string("UPDATE stock_takings SET stock_headers = json_insert(stock_headers, '$[#]', ") + copies +
                ")");
        db.exec(std::string("UPDATE scans SET stock_headers = json_insert(stock_headers, '$[#]', ") + copies + ")");
        // Copies each stock's group name and RFID into its additional data under the keys of the
        // added headers.
        db.exec(
            "UPDATE stocks SET additional = json_set(additional, '$.group_2', (SELECT name FROM stock_groups g "
            "WHERE g.id = group_id), '$.rfid_code', rfid)");
        // Does the same for each scan item, taking the RFID from its core data.
        db.exec(
            "UPDATE scan_items SET item = json_set(item, '$.additional_data.group_2', group_name, "
            "'$.additional_data.rfid_code', json_extract(item, '$.core_data.rfid'))");
        // Stores user_version 1 in the file, so the reopened service finds that version number.
        db.exec("PRAGMA user_version = 1");
        // Expects the scan's original 6 headers plus the 2 appended copies, confirming the edit
        // took effect before reopening.
        ASSERT_EQ(db.execAndGet("SELECT json_array_length(stock_headers) FROM scans").getInt(), 8);
    }

    standin::StandinService service(options);
    Caller caller(service.port());
    // Each column name must appear exactly once, in this order.
    const std::vector<std::string> columns{"RFID code", "Stock code", "Group", "Location", "Sold out", "Name"};
    const Json page = caller.get("/api/stocks?stock_taking_id=" + std::to_string(stockTakingId));
    EXPECT_EQ(names(page.at("data").at("headers")), columns);
    EXPECT_EQ(page.at("meta").at("total"), 7);  // sold-out STK-0005 left out
    // Each stock must have exactly one additional entry, so neither copied key survives the
    // reopening.
    for (const auto& stock : page.at("data").at("stocks"))
        EXPECT_EQ(stock.at("additional_data").size(), 1u) << stock.at("additional_data").dump();

    const std::string scan = "/api/scans/" + std::to_string(scanId);
    const Json items = caller.get(scan + "/by-stocks/stocks?type=all");
    EXPECT_EQ(names(items.at("data").at("headers")), columns);
    for (const auto& item : items.at("data").at("stocks"))
        EXPECT_EQ(item.at("additional_data").size(), 1u) << item.at("additional_data").dump();
    // The export is parsed into rows, and only its header row is checked. That row has its own
    // column order and ends with Status.
    const QList<QStringList> sheet =
        stocura::testing::xlsxSheetRows(QByteArray::fromStdString(caller.bytes(scan + "/export")));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet[0], (QStringList{"Stock code", "RFID code", "Group", "Location", "Name", "Sold out", "Status"}));
}

}  // namespace
