// The column-mapping holders and the wizard's derived values, and the
// mapping submission over real HTTPS.
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/provider/stock_taking/wizard_rules.h"
#include "http/http_test_support.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using K = QStringList;

// Each header is trimmed and blank ones are dropped. Later repeats of a name get " (2)", " (3)" in
// order of appearance. Matching is case-sensitive, so "a" and "A" stay distinct. A suffixed name
// is not compared with a header that already reads "A (2)", so that name appears twice.
TEST(AssignFieldsHolder, NumbersRepeatsAndTrims) {
    struct Case {
        QStringList headers;
        QStringList columns;
    };
    for (const Case& c : std::vector<Case>{
             {{"Price", " Price ", "Price", "   "}, {"Price", "Price (2)", "Price (3)"}},
             {{"A", "A", "A (2)"}, {"A", "A (2)", "A (2)"}},
             {{"a", "A", "\tB\n"}, {"a", "A", "B"}},
             {{}, {}},
         })
        EXPECT_EQ(AssignFieldsNotifier::numberedColumns(c.headers), c.columns) << c.headers.join('|').toStdString();
}

TEST(AssignFieldsHolder, MappingCarriesOverOnlyForColumnsOfTheSameName) {
    // A fresh holder has nothing mapped. Both the rfid and the stock-code columns must be set
    // before the mandatory fields count as filled.
    AssignFieldsNotifier holder;
    EXPECT_FALSE(holder.state().areMandatoryFieldsFilled());
    holder.initializeColumns({"EPC", "SKU", "Photo", "Name"});
    holder.updateMapping(MappingKeys::kRfid, QStringLiteral("EPC"));
    EXPECT_FALSE(holder.state().areMandatoryFieldsFilled());
    // The column given is trimmed before it is stored, so " SKU " maps to "SKU".
    holder.updateMapping(MappingKeys::kStockCode, QStringLiteral(" SKU "));
    EXPECT_TRUE(holder.state().areMandatoryFieldsFilled());
    EXPECT_EQ(holder.state().column(MappingKeys::kStockCode), "SKU");
    // A blank column clears the key to no column.
    holder.updateMapping(MappingKeys::kImage, QStringLiteral("   "));
    EXPECT_EQ(holder.state().column(MappingKeys::kImage), std::nullopt);
    holder.updateMapping(MappingKeys::kImage, QStringLiteral(" Photo "));
    EXPECT_EQ(holder.state().column(MappingKeys::kImage), "Photo");

    // Offered columns: all but those of the other keys; a key keeps its own.
    EXPECT_EQ(holder.getAvailableColumnsFor(MappingKeys::kLocation), (K{"Name"}));
    // A key is offered its own column back ("EPC" for rfid), plus the columns no other key holds.
    EXPECT_EQ(holder.getAvailableColumnsFor(MappingKeys::kRfid), (K{"EPC", "Name"}));
    holder.updateMapping(MappingKeys::kImage, std::nullopt);
    // Clearing the image key frees "Photo". It comes back in its original column position, before
    // "Name".
    EXPECT_EQ(holder.getAvailableColumnsFor(MappingKeys::kLocation), (K{"Photo", "Name"}));

    // The next import keeps "EPC" and "SKU" where they are again, by exact name.
    holder.initializeColumns({"epc", "SKU"});
    // Reinitializing keeps a mapping only where the exact column name is still present. "epc" does
    // not match "EPC", so rfid is cleared while "SKU" stays.
    EXPECT_EQ(holder.state().column(MappingKeys::kRfid), std::nullopt);
    EXPECT_EQ(holder.state().column(MappingKeys::kStockCode), "SKU");
    // "SKU" is gone now and rfid was already cleared, so the mapping equals the initial one, which
    // has six keys.
    holder.initializeColumns({"EPC"});
    EXPECT_EQ(holder.state().mapping, AssignFieldsState::initialMapping());
    EXPECT_EQ(holder.state().mapping.size(), 6u);
}

TEST(PreviewStockHolder, AttributeListOperations) {
    PreviewStockNotifier holder;
    // With three headers, all of them are visible and none are unselected.
    holder.initFromHeadersAndSamples(std::nullopt, {"A", "B", "C"}, {});
    EXPECT_EQ(holder.state().visibleAttributes, (K{"A", "B", "C"}));
    EXPECT_TRUE(holder.state().unselectedAttributes.isEmpty());

    const QStringList eight{"A", "B", "C", "D", "E", "F", "G", "H"};
    // Only the first five headers start visible; the other three go to the unselected list.
    holder.initFromHeadersAndSamples(std::nullopt, eight, {});
    EXPECT_EQ(holder.state().visibleAttributes, (K{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(holder.state().unselectedAttributes, (K{"F", "G", "H"}));

    // Clamping to the same set publishes nothing.
    int published = 0;
    // The subscription is kept alive in sub. It counts the state publications caused by the clamps
    // below.
    const auto sub = holder.listen([&](const auto&, const auto&) { ++published; });
    holder.clampAttributesTo(eight);
    EXPECT_EQ(published, 0);
    // A name allowed again comes back at the end of the visible list.
    holder.clampAttributesTo({"B", "C", "D", "E", "F", "G", "H"});
    holder.clampAttributesTo(eight);
    EXPECT_EQ(holder.state().visibleAttributes, (K{"B", "C", "D", "E", "A"}));
    EXPECT_EQ(published, 2);

    // Toggling moves a name from one list to the end of the other. A name in neither list is
    // ignored.
    holder.toggleAttribute("G");  // unselected -> end of visible
    holder.toggleAttribute("C");  // visible -> end of unselected
    holder.toggleAttribute("nowhere");
    EXPECT_EQ(holder.state().visibleAttributes, (K{"B", "D", "E", "A", "G"}));
    EXPECT_EQ(holder.state().unselectedAttributes, (K{"F", "H", "C"}));
}

TEST(PreviewStockHolder, ReorderAndGroupTabs) {
    PreviewStockNotifier holder;
    holder.initFromHeadersAndSamples(std::nullopt, {"A", "X", "B", "C"}, {});
    // Only the positions held by the subset take part in the reorder: "X" stays at index 1. Moving
    // subset index 0 to 3 turns A,B,C into B,C,A, written back into slots 0, 2 and 3.
    holder.reorderVisibleSubset({"A", "B", "C"}, 0, 3);
    EXPECT_EQ(holder.state().visibleAttributes, (K{"B", "X", "C", "A"}));
    holder.reorderVisibleSubset({"B", "C", "A"}, 2, 0);
    EXPECT_EQ(holder.state().visibleAttributes, (K{"A", "X", "B", "C"}));
    // An empty subset leaves the order unchanged.
    holder.reorderVisibleSubset({}, 0, 1);
    EXPECT_EQ(holder.state().visibleAttributes, (K{"A", "X", "B", "C"}));

    const QStringList headers{"Type", "Name"};
    const auto rows = [&](const char* text) {
        std::vector<SampleRow> out;
        for (const auto& r : json::parse(text)) out.push_back(SampleRow::fromRowObject(r, headers));
        return out;
    };
    // With "Type" as the group column, the tabs are "All" followed by distinct values. " shoe "
    // and "shoe" merge after trimming, the number 3 becomes "3", and null is dropped. All five
    // sample rows stay in the preview.
    holder.initFromHeadersAndSamples(
        QStringLiteral("Type"), headers,
        rows(R"([{"Type": " shoe "}, {"Type": "Bag"}, {"Type": null}, {"Type": "shoe"}, {"Type": 3}])"));
    EXPECT_EQ(holder.state().groupTabs, (K{"All", "3", "Bag", "shoe"}));
    EXPECT_EQ(holder.state().selectedCategory, "All");
    EXPECT_EQ(holder.state().previewRows.size(), 5u);
}

TEST(PreviewStockHolder, RepeatedHeadersStandOncePerList) {
    PreviewStockNotifier holder;
    // Repeated headers are removed before the five-visible cap applies. So A,B,C,D,E are visible,
    // and only F is left unselected.
    holder.initFromHeadersAndSamples(std::nullopt, {"A", "A", "B", "C", "D", "B", "E", "F"}, {});
    EXPECT_EQ(holder.state().visibleAttributes, (K{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(holder.state().unselectedAttributes, (K{"F"}));
}

// Step 1's set-up and a field change, as the wizard runs them.
struct WizardHolders {
    AssignFieldsNotifier assign;
    PreviewStockNotifier preview;

    // Replays step 1: the columns are initialized first because the preview takes its group column
    // from the assign state. The preview is then clamped to the columns allowed at set-up. It is
    // built from the raw headers, so a spaced " Name " does not match the trimmed column.
    void setUp(const StockTakingData& data) {
        assign.initializeColumns(data.headers);
        preview.initFromHeadersAndSamples(assign.state().column(MappingKeys::kGroup), data.headers, data.sampleRows);
        preview.clampAttributesTo(wizard::setupAllowedColumns(data.headers, assign.state()));
    }
    // Replays a field change. Only a change of the group key rebuilds the preview, because the
    // tabs depend on it. The rebuild uses the trimmed csvColumns. Every change then reclamps the
    // attribute lists.
    void choose(const QString& key, std::optional<QString> column, const StockTakingData& data) {
        assign.updateMapping(key, column);
        if (key == MappingKeys::kGroup)
            preview.initFromHeadersAndSamples(assign.state().column(MappingKeys::kGroup), assign.state().csvColumns,
                                              data.sampleRows);
        preview.clampAttributesTo(wizard::reclampAllowedColumns(assign.state()));
    }
};

// Builds a StockTakingData from reply-shaped JSON with stock_taking_id 5, the given headers and
// sample rows, so the tests get the same parsing as a real import.
StockTakingData importOf(const QStringList& headers, const char* rows = "[]") {
    json::Json body = json::Json::object();
    json::Json h = json::Json::array();
    for (const QString& s : headers) h.push_back(s.toStdString());
    body["stock_taking_id"] = 5;
    body["headers"] = h;
    body["sample_rows"] = json::parse(rows);
    return StockTakingData::fromJson(json::ObjectReader(body));
}

TEST(WizardRules, ThePartsExampleSendsTheseShowingColumns) {
    const auto data = importOf({"EPC", "SKU", "Name", "Colour", "Size", "Price", "Brand"});
    WizardHolders h;
    h.setUp(data);
    h.choose(MappingKeys::kRfid, QStringLiteral("EPC"), data);
    h.choose(MappingKeys::kStockCode, QStringLiteral("SKU"), data);
    // With EPC and SKU mapped, the lists show only the remaining attributes. Name, Colour and Size
    // come from the first five headers, and Price and Brand stay unselected.
    EXPECT_EQ(wizard::listedAttributes(h.preview.state().visibleAttributes, h.assign.state()),
              (K{"Name", "Colour", "Size"}));
    EXPECT_EQ(wizard::listedAttributes(h.preview.state().unselectedAttributes, h.assign.state()),
              (K{"Price", "Brand"}));
    const MapRequest request = wizard::mapRequestFor(h.assign.state(), h.preview.state());
    // Showing columns are the listed visible attributes, followed by the rfid and stock-code
    // columns.
    EXPECT_EQ(request.showingColumns, (K{"Name", "Colour", "Size", "EPC", "SKU"}));
    EXPECT_EQ(request.rfidCodeColumn, "EPC");
    EXPECT_EQ(request.groupColumn, std::nullopt);

    // The image column X back to none joins the end of the visible list.
    h.choose(MappingKeys::kImage, QStringLiteral("Price"), data);
    // Mapping Price as the image takes it out of the unselected list and adds it at the end of the
    // showing columns.
    EXPECT_EQ(h.preview.state().unselectedAttributes, (K{"Brand"}));
    EXPECT_EQ(wizard::showingColumns(h.assign.state(), h.preview.state()),
              (K{"Name", "Colour", "Size", "EPC", "SKU", "Price"}));
    h.choose(MappingKeys::kImage, std::nullopt, data);
    // Clearing the image key puts Price back at the end of the visible list.
    EXPECT_EQ(h.preview.state().visibleAttributes, (K{"Name", "Colour", "Size", "Price"}));

    // Back on step 1 the lists start afresh; the mapping stays.
    h.preview.reorderVisibleSubset({"Name", "Colour", "Size", "Price"}, 3, 0);
    // Setting up again rebuilds the lists from the headers, so the reordering and Price's return
    // are lost. The mapping survives because the headers are the same.
    h.setUp(data);
    EXPECT_EQ(h.preview.state().visibleAttributes, (K{"Name", "Colour", "Size"}));
    EXPECT_EQ(h.assign.state().column(MappingKeys::kRfid), "EPC");
}

TEST(WizardRules, LowerCaseCoreNamesAndSpacedHeaders) {
    // The headers differ only by case ("rfid" and "RFID"), and one has spaces around it (" Name
    // "). The single sample row is keyed by those raw names.
    const auto data =
        importOf({"rfid", "RFID", "Code", " Name "}, R"([{"rfid": "1", "RFID": "2", "Code": "C", " Name ": "N"}])");
    WizardHolders h;
    h.setUp(data);
    EXPECT_EQ(h.assign.state().csvColumns, (K{"rfid", "RFID", "Code", "Name"}));
    // ' Name ' is no column name: left out until a field changes.
    // Before any choice "Code" and "RFID" stand for the core columns.
    EXPECT_EQ(wizard::listedAttributes(h.preview.state().visibleAttributes, h.assign.state()), (K{"rfid"}));
    h.choose(MappingKeys::kRfid, QStringLiteral("rfid"), data);
    h.choose(MappingKeys::kStockCode, QStringLiteral("Code"), data);
    // 'RFID' in lower case is the rfid column: not listed, but still sent.
    EXPECT_EQ(wizard::listedAttributes(h.preview.state().visibleAttributes, h.assign.state()), (K{"Name"}));
    // The non-core columns come first ("RFID", then "Name"), followed by the rfid and stock-code
    // columns.
    EXPECT_EQ(wizard::showingColumns(h.assign.state(), h.preview.state()), (K{"RFID", "Name", "rfid", "Code"}));
    const auto stock = wizard::previewStock(data.sampleRows.at(0), h.assign.state(), K{"Name", "RFID"});
    EXPECT_EQ(stock.coreData.rfid, "1");
    EXPECT_EQ(stock.coreData.code, "C");
    EXPECT_EQ(stock.coreData.image, std::nullopt);
    EXPECT_EQ(stock.additionalData.dump(), R"({"RFID":"2"})");  // the row knows only ' Name '
}

TEST(WizardRules, PreviewStockKeepsValuesButDropsBlankTexts) {
    const QStringList headers{"EPC", "SKU", "A", "B", "C", "D", "Img"};
    // The sample row mixes a number, a blank text, a text with spaces, a null and a decimal.
    const auto data = importOf(
        headers, R"([{"EPC": 12345, "SKU": "S", "A": "  ", "B": " keep ", "C": null, "D": 4.5, "Img": "http://x"}])");
    WizardHolders h;
    h.setUp(data);
    h.choose(MappingKeys::kRfid, QStringLiteral("EPC"), data);
    h.choose(MappingKeys::kStockCode, QStringLiteral("SKU"), data);
    h.choose(MappingKeys::kImage, QStringLiteral("Img"), data);
    // The rfid value 12345 arrives as a number and comes out as the text "12345". Additional data
    // follows the order given. It keeps 4.5 and " keep " as they are, drops "  " and null, and
    // lists "D" before "B".
    const auto stock = wizard::previewStock(data.sampleRows.at(0), h.assign.state(), K{"D", "A", "B", "C"});
    EXPECT_EQ(stock.coreData.rfid, "12345");
    EXPECT_EQ(stock.coreData.image, "http://x");
    EXPECT_EQ(stock.additionalData.dump(), R"({"D":4.5,"B":" keep "})");
    // One header comes out per column. The test pins the header of the plain column "A".
    const auto headersOut = wizard::previewHeaders(h.assign.state());
    ASSERT_EQ(headersOut.size(), headers.size());
    EXPECT_EQ(headersOut[2], (StockHeader{"A", std::nullopt, "A", false}));
}

class MappingOverService : public HttpFixture {
protected:
    // The MappingNotifier read here is the one held by the fixture's container, so state persists
    // across the submits in a test.
    MappingNotifier& mapping() { return *env.container().read(mappingProvider); }
};

// A submit posts to /api/stock-takings/12/map and publishes two states: loading, then not loading
// with the result. The id 12.0 in the reply reads as the integer 12. The posted body is exactly
// request.toJson().
TEST_F(MappingOverService, SubmitPostsTheRequestAndKeepsTheOutcome) {
    service.enqueue("POST", "/api/stock-takings/12/map",
                    TestService::json(200, R"({"response": {"status": "success", "message": "Mapped"},
                                              "data": {"stock_taking": {"id": 12.0, "code": "ST-1"}}})"));
    MapRequest request;
    request.rfidCodeColumn = "EPC";
    request.showingColumns = {"Name"};
    std::vector<MappingState> seen;
    // The subscription is kept in sub so it receives both states of the first submit.
    const auto sub = mapping().listen([&](const auto&, const MappingState& s) { seen.push_back(s); });
    const auto reply = runTask(mapping().submit(request, 12));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->data->stockTaking->id, 12);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].loading);
    EXPECT_FALSE(seen[1].loading);
    EXPECT_EQ(seen[1].result, reply);
    EXPECT_EQ(service.requests().at(0).jsonBody().dump(), request.toJson().dump());

    // A reply whose response is a text: none, an error text, the last result kept.
    service.enqueue("POST", "/api/stock-takings/12/map", TestService::json(200, R"({"response": "ok"})"));
    // A response that is a text rather than an object yields no result. The error names the JSON
    // path "$.response", the previous result is kept, and loading is cleared.
    EXPECT_EQ(runTask(mapping().submit(request, 12)), std::nullopt);
    EXPECT_NE(mapping().state().error->indexOf("$.response"), -1);
    EXPECT_EQ(mapping().state().result, reply);
    EXPECT_FALSE(mapping().state().loading);

    service.enqueue("POST", "/api/stock-takings/12/map",
                    TestService::json(422, R"({"response": {"status": "error", "message": "Unknown column"}})"));
    // A 422 reply's response message becomes the error text.
    EXPECT_EQ(runTask(mapping().submit(request, 12)), std::nullopt);
    EXPECT_EQ(mapping().state().error, "Unknown column");
    // An empty 200 body also yields no result and sets some error.
    service.enqueue("POST", "/api/stock-takings/12/map", TestService::text(200, ""));
    EXPECT_EQ(runTask(mapping().submit(request, 12)), std::nullopt);
    EXPECT_TRUE(mapping().state().error.has_value());
}

}  // namespace
}  // namespace stocura::testing
