// The stand-in service through the application's real HTTP client and its
// reply readers: accounts, an import, audits of the sample list and the
// service's refusals of bad input (which change nothing).
#include "standin/standin_test_support.h"

#include <QTemporaryDir>

#include <httplib.h>

#include "core/data/models/validation_error_response.h"
#include "features/audit/data/models/results/paged_stocks_response.h"
#include "features/audit/data/models/results/scan_details.h"
#include "features/audit/data/models/results/scan_request.h"
#include "features/audit/data/models/results/scan_response.h"
#include "features/audit/data/models/results/scan_summaries.h"
#include "features/audit/data/models/results/unknown_rfids_response.h"
#include "features/home/data/models/home_data.h"
#include "sim/simulated_reader_tags.h"
#include "support/xlsx_cells.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Copies the shared simulated-reader tags, in order, into the list type ScanRequest::rfids takes.
// The last tag is the one the audits below expect as unknown.
QStringList simulatedReaderTags() {
    QStringList tags;
    for (const char* tag : sim::kSimulatedReaderTags) tags << QString::fromLatin1(tag);
    return tags;
}

using StandinAccounts = StandinFixture;

// The steps depend on each other's effect on the service: register, verify with the recorded code,
// sign out, reset the password, then sign in with the new one.
TEST_F(StandinAccounts, SignUpVerifySignOutAndResetThePassword) {
    runTask(api().registerUser(JsonBodyOf{{{"name", "Aye Aye"},
                                           {"email", "aye@example.com"},
                                           {"password", "secret-12"},
                                           {"password_confirmation", "secret-12"}}}));
    const auto code = standin.latestCode("aye@example.com", standin::MailPurpose::Verification);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 6u);

    // Not verified yet: the sign-in says so and gives no token.
    const auto early =
        runTask(api().login<JsonObject>(JsonBodyOf{{{"email", "aye@example.com"}, {"password", "secret-12"}}}));
    EXPECT_EQ(early.data->value.at("is_email_verified"), false);
    EXPECT_TRUE(early.data->value.at("access_token").is_null());
    // Read again after the unverified sign-in, so that the verification below uses the newest code
    // recorded for the address.
    const std::string code2 = standin.latestCode("aye@example.com", standin::MailPurpose::Verification).value();

    // The wrong code is chosen to differ from the real one: "111111" if the real code is "000000",
    // otherwise "000000".
    const Refusal wrong = refusalOf(api().verifyEmail<JsonObject>(
        JsonBodyOf{{{"email", "aye@example.com"}, {"otp", code2 == "000000" ? "111111" : "000000"}}}));
    EXPECT_EQ(wrong.status, 422);
    EXPECT_EQ(wrong.message, QStringLiteral("The verification code is invalid or has expired."));

    const auto verified =
        runTask(api().verifyEmail<JsonObject>(JsonBodyOf{{{"email", "aye@example.com"}, {"otp", code2}}}));
    // The token from verification authorises the profile and invitation calls that follow.
    useToken(QString::fromStdString(verified.data->value.at("access_token").get<std::string>()));
    const auto profile = runTask(api().getProfile<JsonObject>());
    EXPECT_EQ(profile.data->value.at("name"), "Aye Aye");
    EXPECT_EQ(runTask(api().getInvitations<JsonObject>()).data->size(), 1u);

    // After logout the same token must be refused, which shows that the service revoked it rather
    // than the client dropping it.
    runTask(api().logout());
    const Refusal revoked = refusalOf(api().getProfile<JsonObject>());
    EXPECT_EQ(revoked.status, 401);
    EXPECT_EQ(revoked.message, QStringLiteral("Unauthenticated."));

    // Wrong password: a successful reply whose flags say the credentials are wrong.
    const auto refused =
        runTask(api().login<JsonObject>(JsonBodyOf{{{"email", "aye@example.com"}, {"password", "nope-nope"}}}));
    // runTask returns normally here. The bad credentials show only in is_credential_valid and in
    // the reply message.
    EXPECT_EQ(refused.data->value.at("is_credential_valid"), false);
    EXPECT_EQ(refused.response.message, QStringLiteral("Invalid email or password."));

    // The reset takes three calls in order: ask for a code, exchange the code for a reset token,
    // then send that token with the new password.
    runTask(api().forgotPassword({{"email", "aye@example.com"}}));
    const auto resetCode = standin.latestCode("aye@example.com", standin::MailPurpose::PasswordReset).value();
    const auto reset =
        runTask(api().verifyForgotPassword<JsonObject>({{"email", "aye@example.com"}, {"otp", resetCode}}));
    runTask(api().resetPassword({{"email", "aye@example.com"},
                                 {"token", reset.data->value.at("token")},
                                 {"password", "better-34"},
                                 {"password_confirmation", "better-34"}}));
    // Signing in with the new password only succeeds if the reset took effect.
    signIn("aye@example.com", "better-34");
    EXPECT_EQ(runTask(api().getProfile<JsonObject>()).data->value.at("email"), "aye@example.com");
}

TEST_F(StandinAccounts, DemoAccountReadersAndInvitation) {
    signIn(standin::kDemoEmail, standin::kDemoPassword);
    const auto readers = runTask(client().get(QStringLiteral("/api/rfid-readers")));
    const auto& list = readers.body.object()->at("data");
    // The demo account has three readers. The first one's id is used to check that the detail
    // route returns the same name as the list.
    ASSERT_EQ(list.size(), 3u);
    const int id = list.at(0).at("id").get<int>();
    const auto detail = runTask(client().get(QStringLiteral("/api/rfid-readers/%1").arg(id)));
    EXPECT_EQ(detail.body.object()->at("data").at("name"), list.at(0).at("name"));

    const auto invitations = runTask(api().getInvitations<JsonObject>());
    ASSERT_EQ(invitations.data->size(), 1u);
    const QString token = QString::fromStdString(invitations.data->at(0).value.at("token").get<std::string>());
    // Accepting the invitation joins the named organisation, gives the account the Auditor role
    // and removes the invitation from the pending list.
    const auto accepted = runTask(api().acceptInvitation<JsonObject>(token));
    EXPECT_EQ(accepted.data->value.at("organization").at("name"), "Golden Shelf Retail");
    EXPECT_EQ(runTask(api().getProfile<JsonObject>()).data->value.at("role").at("name"), "Auditor");
    EXPECT_TRUE(runTask(api().getInvitations<JsonObject>()).data->empty());
}

using StandinAudit = StandinFixture;

// Two scans of the imported sample use every simulated tag. Counts run in the order expected,
// matched, missing, exceeded, unknown; the all-read check in the sold-out test fixes that order.
// For the whole list, 7 in-stock stocks are expected, 3 are read and 4 are missing, the sold-out
// STK-0005 exceeds and the last tag is unknown. For Showcase A, 3 are expected, 2 matched and 1
// missing, with 2 exceeding.
TEST_F(StandinAudit, AuditsOfTheSampleListReadByTheApplicationsRecords) {
    signIn(standin::kDemoEmail, standin::kDemoPassword);
    const int stockTakingId = importSample();
    const auto locations = locationIds(stockTakingId);
    ASSERT_TRUE(locations.count(QStringLiteral("Showcase A")));

    // Expected codes of one location, read the way the scan page reads them.
    QueryParams query;
    query.add("stock_taking_id", stockTakingId).addEach("location_ids[]", {locations.at(QStringLiteral("Showcase A"))});
    // get-rfids is the route the scan page uses for the expected tags. Its 3 codes are the same 3
    // expected by the Showcase A audit below.
    const auto expected = runTask(client().get(QStringLiteral("/api/scans/get-rfids"), query));
    EXPECT_EQ(expected.body.object()->at("data").at("rfids").size(), 3u);

    // STK-0005 is sold out: never expected, and exceeding when its tag is read.
    struct AuditCase {
        const char* name;
        QList<int> locationIds;
        results::ScanStatusSummaryData counts;
        QStringList exceeding;
    };
    const AuditCase audits[] = {
        {"whole list", {}, {7, 3, 4, 1, 1}, {QStringLiteral("STK-0005")}},
        {"Showcase A",
         {locations.at(QStringLiteral("Showcase A"))},
         {3, 2, 1, 2, 1},
         {QStringLiteral("STK-0004"), QStringLiteral("STK-0005")}},
    };
    for (const auto& audit : audits) {
        results::ScanRequest request;
        request.stockTakingId = stockTakingId;
        request.locationIds = audit.locationIds;
        request.rfids = simulatedReaderTags();
        const auto created = runTask(api().createScan<results::ScanData>(request));
        ASSERT_TRUE(created.data) << audit.name;
        // The created scan's id is narrowed to int for the scan routes below.
        const int scanId = static_cast<int>(created.data->id);
        EXPECT_TRUE(created.data->code.startsWith(QStringLiteral("SC-")));

        const auto status = runTask(api().getScanStatusSummary<results::ScanStatusSummaryData>(scanId));
        EXPECT_EQ(status.data.value(), audit.counts) << audit.name;
        const auto details = runTask(api().getScanDetails<results::ScanDetailsData>(scanId, std::nullopt, 1, 100));
        EXPECT_EQ(details.data->summary.match, audit.counts.matched) << audit.name;
        // The unfiltered details hold one row per stock with a result: each expected stock plus
        // each exceeding one. For the whole list that is 7 + 1 = 8 rows, which fits on one page of
        // 100.
        EXPECT_EQ(details.data->stocks->list.size(), static_cast<size_t>(audit.counts.expected + audit.counts.exceeded))
            << audit.name;
        const auto missing =
            runTask(api().getScanDetails<results::ScanDetailsData>(scanId, QStringLiteral("missing"), 1, 10));
        // pagination.total counts every missing stock, even though a page holds at most 10.
        EXPECT_EQ(missing.data->stocks->pagination.total, audit.counts.missing) << audit.name;
        const auto matched =
            runTask(api().getStocksByType<results::ByStocksResponse>(scanId, QStringLiteral("matched"), 1));
        EXPECT_EQ(static_cast<std::int64_t>(matched.data.size()), audit.counts.matched) << audit.name;
        for (const auto& item : matched.data) EXPECT_EQ(item.status, QStringLiteral("matched"));
        // The exceeding stocks' cards: core fields, and the other shown column alone besides.
        const auto exceeded =
            runTask(api().getStocksByType<results::ByStocksResponse>(scanId, QStringLiteral("exceeded"), 1));
        QStringList exceeding;
        for (const auto& item : exceeded.data) {
            exceeding << item.coreData.code;
            EXPECT_TRUE(item.coreData.group && item.coreData.location) << item.coreData.code.toStdString();
            // Core fields sit in coreData. additionalData holds only the shown non-core column,
            // "name".
            EXPECT_EQ(item.additionalData.size(), 1u) << item.additionalData.dump();
            EXPECT_TRUE(item.additionalData.contains("name")) << item.additionalData.dump();
        }
        EXPECT_EQ(exceeding, audit.exceeding) << audit.name;
        const auto byLocation = runTask(api().getStocksByLocationOrGroup<results::FilteredStocksResponse>(
            scanId, locations.at(QStringLiteral("Showcase B")), std::nullopt, 1));
        // In Showcase B, 3 stocks have a result in the whole-list audit and 2 in the Showcase A
        // audit, hence 3 - 1.
        EXPECT_EQ(byLocation.data.size(), 3u - (audit.locationIds.isEmpty() ? 0u : 1u)) << audit.name;
        EXPECT_FALSE(byLocation.headers.empty());
        const auto unknown = runTask(api().getUnknownRfids<results::UnknownRfidsResponse>(scanId));
        // The last simulated tag matches no row of the sample list, so it is the only unknown in
        // both audits.
        EXPECT_EQ(unknown.data, QStringList{QString::fromLatin1(sim::kSimulatedReaderTags.back())}) << audit.name;
        const auto groups = runTask(api().getGroupSummary<results::GroupSummaryItem>(scanId));
        const auto areas = runTask(api().getLocationSummary<results::LocationSummaryItem>(scanId));
        EXPECT_FALSE(groups.data->empty());
        EXPECT_FALSE(areas.data->empty());
        // The export: each column once, the sold-out column before the status.
        const auto exported = runTask(api().exportScan(scanId));
        const QList<QStringList> sheet = xlsxSheetRows(exported.bytes);
        // One title row plus one row per stock with a result, the same count as the details list.
        ASSERT_EQ(sheet.size(), audit.counts.expected + audit.counts.exceeded + 1) << audit.name;
        EXPECT_EQ(sheet[0], (QStringList{"Stock code", "RFID code", "Group", "Location", "Name", "Sold out", "Status"}))
            << audit.name;
        const auto sold = std::find_if(sheet.begin(), sheet.end(),
                                       [](const QStringList& row) { return row.value(0) == "STK-0005"; });
        ASSERT_NE(sold, sheet.end()) << audit.name;
        // The sold-out stock's row carries its file values, "Yes" under Sold out and its status
        // "exceeded".
        EXPECT_EQ(*sold, (QStringList{"STK-0005", "E28068940000501234567893", "Necklaces", "Showcase B",
                                      "Gold chain 22K", "Yes", "exceeded"}))
            << audit.name;
    }

    // Home data reports the most recent scan, the Showcase A audit: 2 exceeded and 1 unknown. The
    // stock count of 8 still includes the sold-out stock.
    const auto home = runTask(api().getHomeData<home::HomeData>());
    ASSERT_TRUE(home.data && home.data->lastScan && home.data->lastStockTaking);
    EXPECT_EQ(home.data->lastStockTaking->stockCount, 8);
    EXPECT_EQ(home.data->lastScan->summary->exceed->count, 2);
    EXPECT_EQ(home.data->lastScan->summary->unknown->count, 1);
}

TEST_F(StandinAudit, StockListPagesFiltersDeletionAndPictures) {
    signIn(standin::kDemoEmail, standin::kDemoPassword);
    const int stockTakingId = importSample();
    // Fetches page 1 with 50 per page and any extra filters, and returns the raw JSON.
    auto page = [&](QueryParams extra) {
        QueryParams query;
        query.add("stock_taking_id", stockTakingId).add("page", 1).add("per_page", 50);
        for (const auto& [key, value] : extra.items()) query.add(key, value);
        return runTask(api().getStocks<JsonObject>(query)).value;
    };
    // Each column once: the core fields under their own keys, "Name" alone besides them.
    const auto first = page({});
    std::vector<std::string> headers;
    // Each header is flattened to "title key", with " +" marking a non-core column, e.g. "Name +
    // name".
    for (const auto& header : first.at("data").at("headers"))
        headers.push_back(header.at("name").get<std::string>() + (header.at("is_core").get<bool>() ? "" : " +") +
                          " " + header.at("key").get<std::string>());
    EXPECT_EQ(headers, (std::vector<std::string>{"RFID code rfid", "Stock code code", "Group group",
                                                 "Location location", "Image URL image", "Sold out soldout",
                                                 "Name + name"}));
    for (const auto& stock : first.at("data").at("stocks"))
        EXPECT_EQ(stock.at("additional_data").size(), 1u) << stock.at("additional_data").dump();
    EXPECT_EQ(first.at("data").at("stocks").at(0).at("additional_data"), (json::Json{{"name", "Gold ring 18K"}}));

    // STK-0005 is sold out: not in the list, a search or a location.
    EXPECT_EQ(first.at("meta").at("total"), 7);
    EXPECT_EQ(page(QueryParams().add("keyword", "gold")).at("meta").at("total"), 1);
    const auto locations = locationIds(stockTakingId);
    const auto inB = page(QueryParams().add("location_ids[0]", locations.at(QStringLiteral("Showcase B"))));
    EXPECT_EQ(inB.at("meta").at("total"), 2);
    // "SILVER" in capitals still finds one stock, so the keyword ignores case. That stock's id is
    // used for the picture and the deletion below.
    const auto silver =
        page(QueryParams().add("location_ids[0]", locations.at(QStringLiteral("Showcase A"))).add("keyword", "SILVER"));
    ASSERT_EQ(silver.at("meta").at("total"), 1);
    const int stockId = silver.at("data").at("stocks").at(0).at("id").get<int>();

    // A picture: kept, served back on the same host without a token.
    QTemporaryDir dir;
    QFile png(dir.filePath(QStringLiteral("shelf.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    // Writes the image bytes to a file so the upload goes through the same multipart path as a
    // picked file.
    png.write(QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    png.close();
    auto picture = FilePart::fromPath(png.fileName());
    picture.contentType = "image/png";
    const auto uploaded = runTask(api().uploadStockImage(stockId, {picture}));
    const QString url = QString::fromStdString(uploaded.data->at("image_url").get<std::string>());
    // The returned URL must be on the service's own host, under /storage/stocks/.
    EXPECT_TRUE(url.startsWith(QString::fromStdString(standin.baseUrl() + "/storage/stocks/")));
    // Without a token, the fetch proves the picture is served publicly. Signing in again restores
    // the token the later calls need.
    dropToken();
    HttpRequest fetch;
    fetch.path = url;
    fetch.responseType = ResponseType::bytes;
    EXPECT_TRUE(runTask(client().send(fetch)).body.bytes()->startsWith("\x89PNG"));
    signIn(standin::kDemoEmail, standin::kDemoPassword);

    runTask(api().deleteStocks({stockId}));
    // Deleting the one stock drops the total from 7 to 6.
    EXPECT_EQ(page({}).at("meta").at("total"), 6);

    // A new file for the same stock taking: a stock whose code stays keeps
    // its id; the others stay too (the update preserves unmatched stocks).
    // The sold-out marks are the new file's: STK-0005 is back, the new STK-0100 sold.
    const int firstId = page({}).at("data").at("stocks").at(0).at("id").get<int>();
    QFile csv(dir.filePath(QStringLiteral("update.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(
        "RFID code,Stock code,Name,Group,Location,Image URL,Sold out\n"
        "E28068940000501234567890,STK-0001,Gold ring 18K,Rings,Showcase A,,No\n"
        "E28068940000501234567893,STK-0005,Gold chain 22K,Necklaces,Showcase B,,no\n"
        "E28068940000501234567899,STK-0100,New brooch,Brooches,Showcase C,,Yes\n");
    csv.close();
    const auto updated =
        runTask(api().updateStockTakingFromFile<JsonObject>(stockTakingId, {FilePart::fromPath(csv.fileName())}));
    // The update only reads the file and returns its 3 sample rows. The new stocks take effect
    // once mapStockTaking applies the mapping.
    EXPECT_EQ(updated.data->value.at("sample_rows").size(), 3u);
    runTask(api().mapStockTaking<JsonObject>(stockTakingId, JsonBodyOf{{{"rfid_code_column", "RFID code"},
                                                                        {"stock_code_column", "Stock code"},
                                                                        {"location_column", "Location"},
                                                                        {"sold_out_column", "Sold out"}}}));
    const auto codes = [&] {
        QStringList listed;
        const json::Json reply = page({});
        for (const auto& stock : reply.at("data").at("stocks"))
            listed << QString::fromStdString(stock.at("core_data").at("code").get<std::string>());
        return listed;
    };
    const auto after = page({});
    // STK-0001's "No" from the new file becomes its sold-out value.
    EXPECT_EQ(after.at("data").at("stocks").at(0).at("id"), firstId);
    EXPECT_EQ(after.at("data").at("stocks").at(0).at("core_data").at("soldout"), "No");
    // STK-0005 is listed again because the new file marks it "no". STK-0100 is left out as sold,
    // and the kept stocks follow the file's rows.
    EXPECT_EQ(codes(), (QStringList{"STK-0001", "STK-0005", "STK-0003", "STK-0004", "STK-0006", "STK-0007",
                                    "STK-0008"}));
    // Showcase C is created from the new file even though its only stock is sold out.
    EXPECT_EQ(locationIds(stockTakingId).count(QStringLiteral("Showcase C")), 1u);
    // Mapped again without a sold-out column: every stock of the file is in
    // stock (the stocks kept from before the update go with this mapping).
    runTask(api().mapStockTaking<JsonObject>(
        stockTakingId, JsonBodyOf{{{"rfid_code_column", "RFID code"}, {"stock_code_column", "Stock code"}}}));
    // Without a sold-out column STK-0100 is listed, and only the file's three stocks remain.
    EXPECT_EQ(codes(), (QStringList{"STK-0001", "STK-0005", "STK-0100"}));

    runTask(api().deleteStockTaking(stockTakingId));
    const Refusal gone = refusalOf(api().getStocks<JsonObject>(QueryParams().add("stock_taking_id", stockTakingId)));
    // The stock list of a deleted stock taking is refused with 404.
    EXPECT_EQ(gone.status, 404);
}

// The sold-out column is free text in the user's sheet: a cell marks its
// stock sold when, trimmed and ignoring case, it says yes in one of a few
// ways; anything else leaves the stock in stock and never fails the import.
TEST_F(StandinAudit, SoldOutCellsDecideWhatIsInStock) {
    signIn(standin::kDemoEmail, standin::kDemoPassword);
    struct Cell {
        const char* text;
        bool sold;
    };
    // Of the marks tried, "yes", "y", "true", "1", "sold out" and "sold" count as sold in any case
    // and with surrounding blanks. Near misses such as "soldout", "1.0", "yes please" or "N" leave
    // the stock in stock.
    const Cell cells[] = {
        {"Yes", true},        {"YES ", true},  {" y", true},   {"TRUE", true},        {"1", true},
        {"Sold Out", true},   {"sold\t", true}, {"no", false},  {"", false},           {"n/a", false},
        {"0", false},         {"12", false},   {"1.0", false}, {"yes please", false}, {"soldout", false},
        {"sold-out", false},  {"N", false},    {"false", false},
    };
    QByteArray csv = "RFID code,Stock code,Sold out,Status\n";
    QStringList inStock, sold, inStockTags, allTags;
    for (size_t i = 0; i < std::size(cells); ++i) {
        const QString code = QStringLiteral("C-%1").arg(i);
        // The tag is "E2" followed by the index padded with zeros to 22 digits, e.g. index 3 gives
        // "E2", 21 zeros and "3". The 24-character tags are distinct and ordered like the rows.
        const QString tag = QStringLiteral("E2%1").arg(i, 22, 10, QLatin1Char('0'));
        // Each mark is quoted so a tab or spaces reach the service unchanged. The fourth column
        // "Status" is an ordinary file column, shown later.
        csv += (tag + "," + code + ",\"" + QString::fromLatin1(cells[i].text) + "\",on shelf\n").toUtf8();
        (cells[i].sold ? sold : inStock) << code;
        if (!cells[i].sold) inStockTags << tag;
        allTags << tag;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("marks.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const auto imported = runTask(api().createStockTakingFromFile<JsonObject>({FilePart::fromPath(file.fileName())}));
    const int stockTakingId = imported.data->value.at("stock_taking_id").get<int>();
    runTask(api().mapStockTaking<JsonObject>(stockTakingId, JsonBodyOf{{{"rfid_code_column", "RFID code"},
                                                                        {"stock_code_column", "Stock code"},
                                                                        {"sold_out_column", "Sold out"},
                                                                        {"showing_columns", {"Status"}}}}));

    QueryParams query;
    query.add("stock_taking_id", stockTakingId).add("page", 1).add("per_page", 50);
    QStringList listed;
    const json::Json stocks = runTask(api().getStocks<JsonObject>(query)).value;
    for (const auto& stock : stocks.at("data").at("stocks"))
        listed << QString::fromStdString(stock.at("core_data").at("code").get<std::string>());
    EXPECT_EQ(listed, inStock);
    QueryParams expectedQuery;
    expectedQuery.add("stock_taking_id", stockTakingId);
    QStringList expected;
    const auto expectedReply = runTask(client().get(QStringLiteral("/api/scans/get-rfids"), expectedQuery));
    for (const auto& tag : expectedReply.body.object()->at("data").at("rfids"))
        expected << QString::fromStdString(tag.get<std::string>());
    // A scan expects only the tags of in-stock stocks, in file order.
    EXPECT_EQ(expected, inStockTags);

    // Every tag read: the sold ones exceed.
    results::ScanRequest request;
    request.stockTakingId = stockTakingId;
    request.rfids = allTags;
    const int scanId = static_cast<int>(runTask(api().createScan<results::ScanData>(request)).data->id);
    const std::int64_t inCount = inStock.size();
    const std::int64_t soldCount = sold.size();
    EXPECT_EQ(runTask(api().getScanStatusSummary<results::ScanStatusSummaryData>(scanId)).data.value(),
              (results::ScanStatusSummaryData{inCount, inCount, 0, soldCount, 0}));
    QStringList exceeding;
    const auto exceeded =
        runTask(api().getStocksByType<results::ByStocksResponse>(scanId, QStringLiteral("exceeded"), 1));
    for (const auto& item : exceeded.data) exceeding << item.coreData.code;
    EXPECT_EQ(exceeding, sold);
    // The export: no group or location mapped, a column of the file titled as the result's status.
    const QList<QStringList> sheet = xlsxSheetRows(runTask(api().exportScan(scanId)).bytes);
    ASSERT_FALSE(sheet.isEmpty());
    // The export has no Group or Location column because neither was mapped.
    EXPECT_EQ(sheet[0], (QStringList{"Stock code", "RFID code", "Status", "Sold out", "Status (2)"}));
}

// Every class of bad input: refused with the service's text, and the
// database is exactly as before.
TEST_F(StandinAudit, BadInputIsRefusedAndChangesNothing) {
    // Two accounts each import the sample. The demo account's first stock and the other account's
    // first stock give an owned id and a foreign id for the deletion case.
    const QString otherToken = signUp("Other User", "other@example.com", "other-pass-1");
    const int otherStockTaking = importSample();
    const QString demoToken = signIn(standin::kDemoEmail, standin::kDemoPassword);
    const int stockTakingId = importSample();
    QueryParams firstPage;
    firstPage.add("stock_taking_id", stockTakingId);
    const int ownStock =
        runTask(api().getStocks<JsonObject>(firstPage)).value.at("data").at("stocks").at(0).at("id").get<int>();
    QueryParams otherPage;
    otherPage.add("stock_taking_id", otherStockTaking);
    // The foreign stock id can only be read with the other account's token. The demo token is
    // restored straight after.
    useToken(otherToken);
    const int foreignStock =
        runTask(api().getStocks<JsonObject>(otherPage)).value.at("data").at("stocks").at(0).at("id").get<int>();
    useToken(demoToken);

    QTemporaryDir dir;
    // Writes the bytes to the temporary directory and returns them as an upload part, so each file
    // case controls the exact content.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        return FilePart::fromPath(out.fileName());
    };
    // Builds the request by hand, so a form body can be sent to a route that expects JSON.
    auto post = [&](const QString& path, RequestBody body) {
        HttpRequest request;
        request.method = "POST";
        request.path = path;
        request.body = std::move(body);
        return client().send(request);
    };

    struct BadInput {
        const char* name;
        std::function<Refusal()> send;
        int status;
        QString message;
    };
    const std::vector<BadInput> cases = {
        {"form body where JSON is expected",
         [&] {
             return refusalOf(post(QStringLiteral("/api/scans"), FormBody{{{"stock_taking_id", "1"}}}));
         },
         422, QStringLiteral("The request body must be JSON.")},
        {"missing fields", [&] { return refusalOf(api().registerUser(JsonBodyOf{json::Json::object()})); }, 422,
         QStringLiteral("The name field is required.")},
        {"mistyped id",
         [&] {
             // The id is sent as a JSON string, not a number.
             return refusalOf(api().createScan<JsonObject>(
                 JsonBodyOf{{{"stock_taking_id", std::to_string(stockTakingId)}, {"rfids", json::Json::array()}}}));
         },
         422, QStringLiteral("The stock taking id field must be an integer.")},
        {"mistyped list",
         [&] {
             return refusalOf(
                 api().createScan<JsonObject>(JsonBodyOf{{{"stock_taking_id", stockTakingId}, {"rfids", {"E1", 7}}}}));
         },
         422, QStringLiteral("Each rfids entry must be a string.")},
        {"mapping to a column the file lacks",
         [&] {
             return refusalOf(api().mapStockTaking<JsonObject>(
                 stockTakingId, JsonBodyOf{{{"rfid_code_column", "EPC"}, {"stock_code_column", "Stock code"}}}));
         },
         422, QStringLiteral("The rfid code column \"EPC\" is not a column of the file.")},
        {"unknown scan", [&] { return refusalOf(api().getScanDetails<JsonObject>(999, std::nullopt, 1, 10)); }, 404,
         QStringLiteral("Scan not found.")},
        {"foreign stock taking", [&] { return refusalOf(api().getStocks<JsonObject>(otherPage)); }, 404,
         QStringLiteral("Stock taking not found.")},
        {"foreign group in a scan",
         [&] {
             return refusalOf(api().createScan<JsonObject>(
                 JsonBodyOf{{{"stock_taking_id", stockTakingId}, {"group_ids", {123456}}, {"rfids", {"E1"}}}}));
         },
         404, QStringLiteral("Group not found.")},
        {"deletion that fails half-way is undone",
         [&] {
             // The first id is the caller's own and the second belongs to the other account. The
             // whole request is refused, and the unchanged digest shows the caller's own stock was
             // not deleted either.
             return refusalOf(api().deleteStocks({ownStock, foreignStock}));
         },
         404, QStringLiteral("Stock not found.")},
        {"spreadsheet that is not CSV",
         [&] { return refusalOf(api().createStockTakingFromFile<JsonObject>({file("list.xlsx", "PK\x03\x04")})); }, 422,
         QStringLiteral("The stand-in service reads CSV files only. Save the sheet as CSV and import that file.")},
        {"binary data named .csv",
         [&] {
             return refusalOf(
                 api().createStockTakingFromFile<JsonObject>({file("list.csv", QByteArray("\x00\x01\x02", 3))}));
         },
         422, QStringLiteral("The file is not a readable CSV file.")},
        {"no header row",
         [&] { return refusalOf(api().createStockTakingFromFile<JsonObject>({file("empty.csv", "\r\n\r\n")})); }, 422,
         QStringLiteral("The file has no header row.")},
        {"no rows",
         [&] {
             return refusalOf(api().updateStockTakingFromFile<JsonObject>(
                 stockTakingId, {file("head.csv", "RFID code,Stock code\n")}));
         },
         422, QStringLiteral("The file has no stock rows.")},
        {"Google Sheet link",
         [&] {
             return refusalOf(api().createStockTaking<JsonObject>(
                 {{"import_method", "google_sheet"},
                  {"google_sheet_link", "https://docs.google.com/spreadsheets/d/x"}}));
         },
         422,
         QStringLiteral("The stand-in service cannot fetch Google Sheet links (it has no network). Download the sheet "
                        "as CSV and import the file.")},
        {"no token",
         [&] {
             // The token cases change the client's token. The loop restores the demo token before
             // each case.
             dropToken();
             return refusalOf(api().getHomeData<JsonObject>());
         },
         401, QStringLiteral("Unauthenticated.")},
        {"made-up token",
         [&] {
             useToken(QStringLiteral("0123456789abcdef"));
             return refusalOf(api().getHomeData<JsonObject>());
         },
         401, QStringLiteral("Unauthenticated.")},
    };
    // Each case starts with the demo token. It must get exactly the given status and text, and the
    // content digest taken before must equal the one taken after, so a refusal that still wrote
    // data fails here.
    for (const auto& c : cases) {
        useToken(demoToken);
        const std::string before = standin.contentDigest();
        const Refusal refusal = c.send();
        EXPECT_EQ(refusal.status, c.status) << c.name;
        EXPECT_EQ(refusal.message, c.message) << c.name;
        EXPECT_EQ(standin.contentDigest(), before) << c.name << ": the request changed the data";
        AuthInterceptor::resetForTesting();
    }

    // The validation shape the sign-up page reads: data.errors by field.
    useToken(demoToken);
    const Refusal signUp = refusalOf(api().registerUser(JsonBodyOf{
        {{"name", "X"}, {"email", "not-an-address"}, {"password", "short"}, {"password_confirmation", "other"}}}));
    // The sign-up page reads field errors from data.errors. The formatted text joins one message
    // per line, here the email message and then the password message.
    const auto errors = ValidationErrorResponse::fromJson(json::ObjectReader(signUp.body.at("data")));
    EXPECT_EQ(errors.getFormattedErrors(), QStringLiteral("The email field must be a valid email address.\n"
                                                          "The password field must be at least 8 characters."));

    // Broken JSON, which the application's client never sends, straight over TLS.
    const std::string before = standin.contentDigest();
    // A raw TLS client on the service's port sends a body the application's client cannot produce.
    // Certificate checks are off for this local connection.
    httplib::SSLClient raw("localhost", standin.port());
    raw.enable_server_certificate_verification(false);
    // The body stops after the first key, so it is not valid JSON.
    const auto reply = raw.Post("/api/auth/login", "{\"email\": ", "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 422);
    EXPECT_NE(reply->body.find("The request body is not valid JSON."), std::string::npos);
    // The broken request must also leave the data unchanged.
    EXPECT_EQ(standin.contentDigest(), before);
}

}  // namespace
