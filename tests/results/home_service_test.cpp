// The home holder over the shared client and the HTTPS test service: one
// holder through a run of loads, each answered by a scripted reply.
#include "http/http_test_support.h"

#include "features/home/provider/home_providers.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// "loaded dashboard error data=ST-4" with only the flags that are set.
std::string summary(const HomeState& s) {
    std::string out;
    if (s.loading) out += "loading ";
    if (s.refreshing) out += "refreshing ";
    if (s.hasLoaded) out += "loaded ";
    if (s.showDashboard) out += "dashboard ";
    if (s.error) out += "error ";
    out += "data=";
    if (!s.data) return out + "none";
    // With data present, a missing last stock taking prints as -, and a stock taking without a
    // code prints nothing after data=.
    return out + (s.data->lastStockTaking ? s.data->lastStockTaking->code.value_or(QString()).toStdString() : "-");
}

const std::string kWithStockTaking =
    R"({"last_stock_taking": {"id": 4, "code": "ST-4", "stock_count": 120},
        "last_scan": {"id": 9, "code": "SC-9", "summary": {"match": {"count": 3}}}})";

using HomeOverService = HttpFixture;

// Every step runs on the same holder, so each expected summary depends on the steps before. A
// failed first load leaves hasLoaded off, so the next load is a first load again. A reply without
// data, or with data lacking a stock taking, turns the dashboard off.
TEST_F(HomeOverService, ARunOfLoadsAndDashboardSwitches) {
    enum class Op { Load, Refresh, ShowDashboard };
    struct Step {
        const char* label;
        Op op;
        std::optional<ScriptedReply> reply;  // none: the step sends nothing
        std::string after;
    };
    const Step steps[] = {
        {"first load fails", Op::Load, TestService::json(500, R"({"message": "down"})"), "error data=none"},
        {"the next load is a first load again", Op::Load, TestService::envelope(kWithStockTaking), "loaded data=ST-4"},
        {"dashboard on", Op::ShowDashboard, std::nullopt, "loaded dashboard data=ST-4"},
        {"failed refresh keeps data and view", Op::Refresh, TestService::json(503, "{}"),
         "loaded dashboard error data=ST-4"},
        {"stock taking still there keeps the view", Op::Refresh, TestService::envelope(kWithStockTaking),
         "loaded dashboard data=ST-4"},
        {"reply without data keeps the data, back to welcome", Op::Refresh,
         TestService::json(200, R"({"response": {"status": "success", "message": "OK"}})"), "loaded data=ST-4"},
        {"dashboard on again", Op::ShowDashboard, std::nullopt, "loaded dashboard data=ST-4"},
        {"data without a stock taking, back to welcome", Op::Load, TestService::envelope(R"({"last_scan": null})"),
         "loaded data=-"},
    };

    const auto home = env.container().read(homeProvider);
    int sent = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        // A reply is queued only for steps that send, so a dashboard switch that reached the
        // service would find no reply and raise the request count.
        if (step.reply) service.enqueue("GET", "/api/home", *step.reply);
        switch (step.op) {
        case Op::Load:
            runTask(home->load());
            break;
        case Op::Refresh:
            runTask(home->refresh());
            break;
        case Op::ShowDashboard:
            home->setShowDashboard(true);
            break;
        }
        // sent counts the replies queued so far, so each load or refresh must make exactly one
        // request and each dashboard switch none.
        if (step.reply) ++sent;
        EXPECT_EQ(summary(home->state()), step.after);
        EXPECT_EQ(service.requestCount(), sent);
    }
    // Every request of the run must be a GET to the home endpoint.
    for (const auto& r : service.requests()) EXPECT_EQ(r.method + " " + r.path.toUtf8(), "GET /api/home");
}

// What a holder that never loaded publishes while its first reply is out.
struct FreshLoadCase {
    const char* label;
    // Passed to load; true asks for the silent form.
    bool silent;
    // The summary of the state published while the first reply is out.
    std::string whileOut;
};
// Lets gtest print a parameter by its label.
void PrintTo(const FreshLoadCase& c, std::ostream* os) { *os << c.label; }

class HomeFreshLoad : public HttpFixture, public ::testing::WithParamInterface<FreshLoadCase> {};

TEST_P(HomeFreshLoad, PublishesItsFlagThenTheData) {
    service.enqueue("GET", "/api/home", TestService::envelope(kWithStockTaking));
    const auto home = env.container().read(homeProvider);
    std::vector<std::string> seen;
    // Only the new state is summarised. The expected list has two entries, so a fresh load
    // publishes once while waiting and once with the data.
    const auto subscription = home->listen([&](const HomeState&, const HomeState& s) { seen.push_back(summary(s)); });
    runTask(home->load(GetParam().silent));
    EXPECT_EQ(seen, (std::vector<std::string>{GetParam().whileOut, "loaded data=ST-4"}));
}

// The prefix is empty and each instance is named after its label; the Refresh case is load called
// with silent set.
INSTANTIATE_TEST_SUITE_P(, HomeFreshLoad,
                         ::testing::Values(FreshLoadCase{"Load", false, "loading data=none"},
                                           FreshLoadCase{"Refresh", true, "refreshing data=none"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
