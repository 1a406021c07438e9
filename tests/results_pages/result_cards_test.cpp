// What the result cards and badges show, and the results page's width rules.
#include <gtest/gtest.h>

#include <QTest>

#include "core/utils/responsive_scale.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"
#include "features/audit/ui/widgets/results/status_badge_widget.h"
#include "features/audit/ui/widgets/results/summary_card.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::results::card_rules;

namespace {

// An item with a fixed id, code and rfid. Only additional data, group, location and status vary
// per case.
StockItem itemWith(json::Json additional, std::optional<QString> group = std::nullopt,
                   std::optional<QString> location = std::nullopt, std::optional<QString> status = std::nullopt) {
    StockItem item;
    item.id = 1;
    item.coreData.code = QStringLiteral("C-1");
    item.coreData.rfid = QStringLiteral("R1");
    item.coreData.group = std::move(group);
    item.coreData.location = std::move(location);
    item.additionalData = std::move(additional);
    item.status = std::move(status);
    return item;
}

// Flattens fields into "key=text" strings in their order, so the table checks both the order and
// the rendering.
std::vector<std::string> keysAndTexts(const OtherFields& fields) {
    std::vector<std::string> out;
    for (const auto& [k, v] : fields) out.push_back(k.toStdString() + "=" + valueText(v).toStdString());
    return out;
}

TEST(ResultCardRules, OtherFieldsTable) {
    struct Case {
        const char* name;
        StockItem item;
        std::vector<std::string> fields;
    };
    // Blank strings, nulls and a blank group are hidden. The core keys code, rfid and image are
    // hidden only in lower case ("Code" shows). Of the sold-out spellings, only "SoldOut" and
    // "soldout_flag" are hidden. Objects show as compact JSON.
    const Case cases[] = {
        {"nothing to show", itemWith(json::Json::object()), {}},
        {"group and location first, then additional data in reply order",
         itemWith(json::Json::parse(R"({"size": "L", "weight": 7, "ratio": 1.5, "new": true, "dims": {"w": 2}})"),
                  QStringLiteral("Shoes"), QStringLiteral("Front")),
         {"group=Shoes", "location=Front", "size=L", "weight=7", "ratio=1.5", "new=true", R"(dims={"w":2})"}},
        {"blank, null, core keys and sold-out marks hidden; other spellings shown",
         itemWith(json::Json::parse(R"({"note": "  ", "x": null, "code": "c", "rfid": "r", "image": "i",
                                       "SoldOut": "1", "soldout_flag": "y", "sold_out": "no", "Sold Out": "n",
                                       "Code": "kept"})"),
                  QStringLiteral(" "), std::nullopt),
         {"sold_out=no", "Sold Out=n", "Code=kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keysAndTexts(otherFields(c.item)), c.fields);
    }
}

TEST(ResultCardRules, FieldTitles) {
    // A set title wins over a derived one, matched regardless of case ("Serial_No"). An empty set
    // title falls back to deriving and gives "Empty". Derived titles split camel case, split a run
    // of capitals letter by letter, and turn "-", "_" and backslash runs into one space.
    FieldTitles titles;
    titles.set(QStringLiteral("serial_no"), QStringLiteral("Serial No."));
    titles.set(QStringLiteral("empty"), QString());
    const std::pair<const char*, const char*> cases[] = {
        {"serial_no", "Serial No."},       {"Serial_No", "Serial No."}, {"itemColor", "Item Color"}, {"SKU", "S K U"},
        {"IMEI-number", "I M E I Number"}, {"empty", "Empty"},          {"a\\b__c", "A B C"},
    };
    for (const auto& [key, title] : cases) EXPECT_EQ(fieldTitle(QString::fromLatin1(key), titles), title) << key;
}

TEST(ResultCardRules, ColoursAndBadgeTexts) {
    struct Case {
        std::optional<QString> status;
        std::optional<QString> fallback;
        const char* text;
        QRgb colour;
    };
    // Badge text is the status in upper case, and the fallback is used only when status is absent.
    // An unrecognised status ("odd") still beats a recognised fallback and takes 0xFF616161, as
    // does having neither.
    const Case cases[] = {
        {QStringLiteral("MISSING"), std::nullopt, "MISSING", 0xFFF44336},
        {QStringLiteral("Matched"), std::nullopt, "MATCHED", 0xFF4CAF50},
        {QStringLiteral("match"), std::nullopt, "MATCH", 0xFF4CAF50},
        {QStringLiteral("exceed"), std::nullopt, "EXCEED", 0xFFFF9800},
        {QStringLiteral("Exceeded"), std::nullopt, "EXCEEDED", 0xFFFF9800},
        {QStringLiteral("unknown"), std::nullopt, "UNKNOWN", 0xFF9C27B0},
        {std::nullopt, QStringLiteral("missing"), "MISSING", 0xFFF44336},
        {QStringLiteral("odd"), QStringLiteral("missing"), "ODD", 0xFF616161},
        {std::nullopt, std::nullopt, "UNKNOWN", 0xFF616161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StatusBadgeWidget badge(c.status, c.fallback);
        EXPECT_EQ(badge.text(), c.text);
        EXPECT_EQ(badge.color(), QColor(c.colour));
        // Every badge background is its text colour at 0.1 alpha.
        EXPECT_NEAR(statusBackground(badge.color()).alphaF(), 0.1, 0.001);
    }
    EXPECT_TRUE(isMissing(itemWith({}, {}, {}, QStringLiteral("MISSING"))));
}

TEST(ResultCards, ACardThatCannotOpenIgnoresTapsAndShowsItsBadgeOnly) {
    stocura::testing::AppTestEnvironment env;
    int toggles = 0;
    // A blank note and no group or location leave nothing to expand. The options' status gives the
    // trailing badge its text.
    ExpandableStockCard plain(
        itemWith(json::Json::parse(R"({"note": " "})")), {}, [&](bool) { ++toggles; },
        ExpandableStockCard::Options{nullptr, QStringLiteral("match")});
    EXPECT_FALSE(plain.canExpand());
    // Both tap() and a real click on the tile are tried; neither expands the card nor calls the
    // toggle callback.
    plain.tap();
    QTest::mouseClick(plain.tile(), Qt::LeftButton);
    EXPECT_FALSE(plain.isExpanded());
    EXPECT_EQ(toggles, 0);
    auto* badge = qobject_cast<StatusBadgeWidget*>(plain.trailing());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "MATCH");

    // A group alone is enough to make a card expandable, and one tap calls the callback once.
    ExpandableStockCard open(itemWith({}, QStringLiteral("Shoes")), {}, [&](bool) { ++toggles; }, {});
    EXPECT_TRUE(open.canExpand());
    open.tap();
    EXPECT_TRUE(open.isExpanded());
    EXPECT_EQ(toggles, 1);

    SummaryCard zero(0, QStringLiteral("Exceed"), Qt::black, {});
    EXPECT_FALSE(zero.hasChevron());
}

TEST(ResultsPageWidths, ContentWidthTable) {
    // Below 900 the content is the window capped at 700; from 900 it is 860, from 1100 it is 980,
    // and from 1400 it is 1100. At 900 the list inset is (900 - 860) / 2 = 20, and the horizontal
    // inset with base 16 is 36.
    const std::pair<double, double> cases[] = {{699, 699},  {700, 700},  {899, 700},  {900, 860},
                                               {1099, 860}, {1100, 980}, {1399, 980}, {1400, 1100}};
    // Resets the shared metrics singleton so the table is computed from its defaults.
    ResponsiveMetrics::instance().reset();
    for (const auto& [window, content] : cases) {
        EXPECT_EQ(MatchItemPage::contentMaxWidth(window), content) << window;
        EXPECT_EQ(MatchItemPage::horizontalInset(window, 16), 16 + (window - content) / 2) << window;
        EXPECT_EQ(MatchItemPage::listOuterInset(window), (window - content) / 2) << window;
    }
}

}  // namespace
