// A page looks the same at one window width however it got there: built in a
// wide window and then narrowed, it shows its named texts at the font sizes
// and its controls at the heights of the same page built in the narrow
// window. One row of kPages per page, opened through the route table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <map>

#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/utils/responsive_scale.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/dashboard/ui/pages/dashboard_page.h"
#include "my_account/account_test_support.h"
#include "resizing/resizing_fixture.h"
#include "results_pages/scripted_scan_service.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing::built_wide {
namespace {

// Both builds use this height, so only the width differs: the page is built at kWide (1600 px),
// narrowed to kNarrow (400 px), and then built again at 400 px.
constexpr int kHeight = 720;
constexpr int kWide = 1600;
constexpr int kNarrow = 400;

// Declared ahead because PageRow's open takes the fixture, while the fixture derives from
// ResizingFixture<PageRow>.
class BuiltWideThenNarrowed;

// The name is both the printed parameter and the test-name suffix given by
// INSTANTIATE_TEST_SUITE_P, so it must hold only letters, digits and underscores.
struct PageRow {
    const char* name;
    // Scripts the service and opens the page through its route; returns it
    // once it shows its content.
    std::function<QWidget*(BuiltWideThenNarrowed&)> open;
};

// gtest calls this to print a parameter, so a failure names the row instead of dumping the
// struct's bytes.
void PrintTo(const PageRow& row, std::ostream* out) { *out << row.name; }

// SetUp opens the stage at the wide size, so each row's first open builds its page wide.
class BuiltWideThenNarrowed : public ResizingFixture<PageRow> {
public:
    void SetUp() override { openStage(QSize(kWide, kHeight)); }
    // Scans every request recorded by the service for this exact path; the page openers use it to
    // wait until a page has fetched its data.
    bool asked(const QString& path) const {
        for (const auto& r : service.requests())
            if (r.path == path) return true;
        return false;
    }
};

// Tab 0 is the row named home and tab 1 is my_account. Each call scripts the three endpoints the
// dashboard reads before pushing the route, so the second open in a test gets the same replies.
QWidget* openDashboardTab(BuiltWideThenNarrowed& t, int tab) {
    t.service.on("GET", "/api/home",
                 TestService::envelope(R"({"last_stock_taking": {"id": 4, "code": "ST-4", "created_at":
                     "2025-03-05T14:07:00", "stock_count": 12345}, "last_scan": null})"));
    t.service.on("GET", "/api/profile", TestService::envelope(profileJson(7, "Mya Thandar Aung")));
    t.service.on("GET", "/api/invitations", TestService::envelope("[]"));
    t.ui->navigator().pushNamed(QString::fromLatin1(Routes::kDashboard), tab);
    auto* dashboard = qobject_cast<DashboardPage*>(t.ui->navigator().currentPage());
    // This is EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
    // that return void; a null page is caught by the test's ASSERT_NE.
    EXPECT_NE(dashboard, nullptr);
    EXPECT_TRUE(t.waitFor([&] { return t.asked(QStringLiteral("/api/profile")); }));
    // A recorded request does not mean its reply is on screen, so a short real wait and a drain
    // follow before the page is measured.
    QTest::qWait(100);
    t.drain();
    return dashboard;
}

// No service calls are scripted here. The wizard gets its StockTakingData, with four headers and
// one sample row, as a QVariant route argument. A null comes back if the current page is not the
// wizard.
QWidget* openAssignFields(BuiltWideThenNarrowed& t) {
    json::Json body = json::Json::object();
    body["stock_taking_id"] = 12;
    body["headers"] = json::Json::array({"EPC", "SKU", "Name", "Colour"});
    body["sample_rows"] = json::parse(R"([{"EPC": "E200001", "SKU": "SKU-1", "Name": "Runner", "Colour": "Blue"}])");
    const auto data = stock_taking::StockTakingData::fromJson(json::ObjectReader(body));
    t.ui->navigator().pushNamed(QStringLiteral("/assign-preview-wizard"), QVariant::fromValue(data));
    t.drain();
    return qobject_cast<stock_taking::AssignAndPreviewWizard*>(t.ui->navigator().currentPage());
}

// Every request is answered by a ScanScript through one handler. The page counts as ready once it
// shows its main view and its all-items list holds at least one card.
QWidget* openResults(BuiltWideThenNarrowed& t) {
    t.service.setHandler([script = ScanScript()](const RecordedRequest& r) { return script.replyFor(r); });
    t.ui->navigator().pushNamed(QStringLiteral("/match-items"),
                                MatchItemsArgs::forScan(5, AuditScanArgs(12, {1}, {2}, QStringLiteral("kw"))));
    auto* page = qobject_cast<results::MatchItemPage*>(t.ui->navigator().currentPage());
    EXPECT_TRUE(t.waitFor([&] {
        // The page is checked for null inside the lambda because waitFor keeps calling it, and a
        // failed cast would otherwise be dereferenced.
        return page && page->shown() == results::MatchItemPage::Shown::main && page->allList()->cardCount() > 0;
    }));
    t.drain();
    return page;
}

// The test calls each row's open twice: first in the wide stage, then at the narrow width.
const PageRow kPages[] = {
    {"home", [](BuiltWideThenNarrowed& t) { return openDashboardTab(t, 0); }},
    {"assign_data_fields", openAssignFields},
    {"my_account", [](BuiltWideThenNarrowed& t) { return openDashboardTab(t, 1); }},
    {"results", openResults},
};

// Only these Qt control bases count, so containers and frames, whose heights follow their content,
// stay out of the comparison.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The font pixel size of every visible named label and the height of every
// visible named control, by class, name and occurrence.
std::map<QString, int> looks(const QWidget* page) {
    // Counts occurrences per class and name, so duplicates get their own keys in findChildren
    // order. For example, two visible QPushButton named save give "QPushButton#save#0 height" and
    // "QPushButton#save#1 height".
    std::map<QString, int> out;
    std::map<QString, int> seen;
    for (const QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisible()) continue;
        const bool label = qobject_cast<const QLabel*>(w) != nullptr;
        if (!label && !isControl(w)) continue;
        QString key = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        key += QLatin1Char('#') + QString::number(seen[key]++);
        // Labels are compared by the pixel size of the font actually resolved (QFontInfo), and
        // controls by their height.
        out[key + (label ? QStringLiteral(" font") : QStringLiteral(" height"))] =
            label ? QFontInfo(w->font()).pixelSize() : w->height();
    }
    return out;
}

// Parts that differ by more than a pixel, or that only one page shows.
QStringList differences(const std::map<QString, int>& narrowed, const std::map<QString, int>& fresh) {
    QStringList out;
    // The tolerance is one pixel: 14 against 15 passes, but 14 against 16 is listed. Keys found in
    // only one map are listed from either side.
    for (const auto& [key, value] : narrowed) {
        const auto it = fresh.find(key);
        if (it == fresh.end())
            out << key + QStringLiteral(": only when narrowed");
        else if (std::abs(it->second - value) > 1)
            out << QStringLiteral("%1: %2 px narrowed, %3 px built narrow").arg(key).arg(value).arg(it->second);
    }
    for (const auto& [key, value] : fresh)
        if (!narrowed.count(key)) out << key + QStringLiteral(": only when built narrow");
    return out;
}

TEST_P(BuiltWideThenNarrowed, LooksAsIfBuiltNarrow) {
    const PageRow& row = GetParam();
    QWidget* wide = row.open(*this);
    ASSERT_NE(wide, nullptr);
    ui->resize(QSize(kNarrow, kHeight));
    drain();
    const std::map<QString, int> narrowed = looks(wide);
    // An empty map means no visible named part, which would make the comparison pass with nothing
    // checked.
    ASSERT_FALSE(narrowed.empty());
    ui->screenshot(QStringLiteral("narrowed_%1").arg(QString::fromLatin1(row.name)));

    // Popping returns to the stage's base page, so the second open builds a new page at the narrow
    // size instead of reusing the narrowed one.
    ui->navigator().pop();
    drain();
    QWidget* fresh = row.open(*this);
    ASSERT_NE(fresh, nullptr);
    ui->screenshot(QStringLiteral("built_narrow_%1").arg(QString::fromLatin1(row.name)));
    // The expected value is an empty list, so a failure prints every part that differs.
    EXPECT_EQ(differences(narrowed, looks(fresh)), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Pages, BuiltWideThenNarrowed, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stocura::testing::built_wide
