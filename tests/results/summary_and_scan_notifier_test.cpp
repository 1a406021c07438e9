// The three summary holders and scan creation, driven through a repository
// double.
#include <gtest/gtest.h>

#include "fake_scan_repository.h"
#include "features/audit/provider/results/scan_notifier.h"
#include "features/audit/provider/results/summary_notifier.h"
#include "support/qt_printers.h"

namespace stocura::results {
namespace {

using testing::FakeScanRepository;
using testing::start;

GroupSummaryItem groupRow(const char* name, std::int64_t matched, std::int64_t expected) {
    GroupSummaryItem row;
    // Every row gets id 1, so rows differ only by name and counts.
    row.id = 1;
    row.name = QString::fromUtf8(name);
    row.matched = matched;
    row.expected = expected;
    return row;
}

class SummaryNotifierTest : public ::testing::Test {
protected:
    // Each test gets a fresh repository double, shared with the holder, so the test can inspect
    // the recorded calls and settle pending replies by hand through next.
    std::shared_ptr<FakeScanRepository> repo = std::make_shared<FakeScanRepository>();
};

TEST_F(SummaryNotifierTest, FailureKeepsTheEarlierDataAndTheNextSuccessClearsTheError) {
    GroupSummaryNotifier holder(repo);
    const std::vector<GroupSummaryItem> first{groupRow("A", 1, 2)};

    start(holder.fetchGroupSummary(5));
    EXPECT_TRUE(holder.state().isLoading);
    EXPECT_EQ(repo->calls.back().op, "getGroupSummary");
    EXPECT_EQ(repo->calls.back().scanId, 5);
    FakeScanRepository::next(repo->groups)->resolve(GroupSummaryResponse{first});
    // A holder stays loading until the test resolves the pending reply that next hands out.
    EXPECT_EQ(holder.state(), (GroupSummaryState{false, first, std::nullopt}));

    start(holder.fetchGroupSummary(5));
    // A new fetch sets isLoading but keeps the earlier rows visible.
    EXPECT_EQ(holder.state(), (GroupSummaryState{true, first, std::nullopt}));  // data stays while loading
    FakeScanRepository::next(repo->groups)->fail(std::runtime_error("offline"));
    // A failure keeps the last good data and stores the exception's text as the error.
    EXPECT_EQ(holder.state(), (GroupSummaryState{false, first, QStringLiteral("offline")}));

    const std::vector<GroupSummaryItem> second{groupRow("B", 3, 3)};
    start(holder.fetchGroupSummary(5));
    // Starting a fetch clears the old error at once, before any reply arrives.
    EXPECT_EQ(holder.state().error, std::nullopt);
    FakeScanRepository::next(repo->groups)->resolve(GroupSummaryResponse{second});
    EXPECT_EQ(holder.state(), (GroupSummaryState{false, second, std::nullopt}));
}

TEST_F(SummaryNotifierTest, EachSummaryCallsItsOwnOperation) {
    LocationSummaryNotifier locations(repo);
    ScanStatusSummaryNotifier statuses(repo);
    // Each holder records its own operation name with the scan id it was given, in call order.
    start(locations.fetchLocationSummary(3));
    start(statuses.fetchStatusSummary(4));
    ASSERT_EQ(repo->calls.size(), 2u);
    EXPECT_EQ(repo->calls[0].op, "getLocationSummary");
    EXPECT_EQ(repo->calls[0].scanId, 3);
    EXPECT_EQ(repo->calls[1].op, "getScanStatusSummary");
    EXPECT_EQ(repo->calls[1].scanId, 4);

    FakeScanRepository::next(repo->statuses)->resolve(ScanStatusSummaryResponse{{10, 6, 4, 1, 2}});
    EXPECT_EQ(statuses.state().data, (ScanStatusSummaryData{10, 6, 4, 1, 2}));
    FakeScanRepository::next(repo->locations)->resolve(LocationSummaryResponse{});
    EXPECT_EQ(locations.state().data, std::vector<LocationSummaryItem>{});
}

TEST_F(SummaryNotifierTest, ResetEmptiesAndDropsTheReplyStillOnItsWay) {
    ScanStatusSummaryNotifier holder(repo);
    start(holder.fetchStatusSummary(5));
    FakeScanRepository::next(repo->statuses)->resolve(ScanStatusSummaryResponse{{5, 5, 0, 0, 0}});
    start(holder.fetchStatusSummary(5));
    auto late = FakeScanRepository::next(repo->statuses);

    // reset returns the state to default. The reply to the request made before reset is then
    // ignored: after late resolves, the state is still loading for scan 7 with no data. Only the
    // newest request's reply is applied.
    holder.reset();
    EXPECT_EQ(holder.state(), ScanStatusSummaryState{});
    start(holder.fetchStatusSummary(7));
    late->resolve(ScanStatusSummaryResponse{{50, 50, 0, 0, 0}});
    EXPECT_TRUE(holder.state().isLoading);
    EXPECT_EQ(holder.state().data, std::nullopt);
    FakeScanRepository::next(repo->statuses)->resolve(ScanStatusSummaryResponse{{70, 1, 69, 0, 0}});
    EXPECT_EQ(holder.state(), (ScanStatusSummaryState{false, ScanStatusSummaryData{70, 1, 69, 0, 0}, std::nullopt}));
}

TEST_F(SummaryNotifierTest, LateFailureAfterResetLeavesNoError) {
    GroupSummaryNotifier holder(repo);
    start(holder.fetchGroupSummary(5));
    auto late = FakeScanRepository::next(repo->groups);
    holder.reset();
    // A failure from before reset also leaves the default state, with no error text.
    late->fail(std::runtime_error("old"));
    EXPECT_EQ(holder.state(), GroupSummaryState{});
}

TEST_F(SummaryNotifierTest, ReplyAfterTheHolderIsGoneIsIgnored) {
    auto holder = std::make_unique<LocationSummaryNotifier>(repo);
    start(holder->fetchLocationSummary(5));
    auto late = FakeScanRepository::next(repo->locations);
    // Here holder.reset() is the unique_ptr's reset, which destroys the holder while its reply is
    // still pending.
    holder.reset();
    late->resolve(LocationSummaryResponse{});
    SUCCEED();  // nothing touched the destroyed holder (the sanitizers watch)
}

TEST(ScanNotifierTest, CreatesTheScanFromTheAuditSelection) {
    auto repo = std::make_shared<FakeScanRepository>();
    ScanNotifier holder(repo);
    // The arguments map in order onto stockTakingId, groupIds, locationIds, keyword and rfids of
    // the recorded request.
    auto outcome = start(holder.createScan(12, {1, 2}, {}, std::nullopt, {"E1", "E2"}));
    EXPECT_TRUE(holder.state().isLoading);
    ASSERT_EQ(repo->createRequests.size(), 1u);
    EXPECT_EQ(repo->createRequests[0], (ScanRequest{12, {1, 2}, {}, std::nullopt, {"E1", "E2"}}));

    const ScanResponse reply{{QStringLiteral("error"), QStringLiteral("Stock taking closed"), QStringLiteral("E42")},
                             {99, QStringLiteral("SC-99")}};
    // A reply whose status reads "error" still counts as success: the outcome and the state both
    // hold it unchanged.
    FakeScanRepository::next(repo->creates)->resolve(reply);
    ASSERT_TRUE(outcome->done);
    EXPECT_EQ(outcome->value, std::optional<ScanResponse>(reply));  // the status is the caller's to judge
    EXPECT_EQ(holder.state(), (ScanState{false, reply, std::nullopt}));
}

TEST(ScanNotifierTest, FailureGivesNoneAndTheTextAndKeepsTheLastResponse) {
    auto repo = std::make_shared<FakeScanRepository>();
    ScanNotifier holder(repo);
    const ScanResponse first{{QStringLiteral("success"), QStringLiteral("ok"), std::nullopt}, {1, QStringLiteral("S")}};
    start(holder.createScan(1, {}, {}, QStringLiteral("k"), {}));
    FakeScanRepository::next(repo->creates)->resolve(first);

    auto outcome = start(holder.createScan(1, {}, {}, std::nullopt, {"E1"}));
    EXPECT_EQ(holder.state().error, std::nullopt);
    FakeScanRepository::next(repo->creates)->fail(std::runtime_error("no data in reply"));
    ASSERT_TRUE(outcome->done);
    EXPECT_FALSE(outcome->error);
    ASSERT_TRUE(outcome->value.has_value());
    // A failed create completes without an error; the outcome's value holds nullopt, while the
    // state keeps the earlier response alongside the error text.
    EXPECT_EQ(*outcome->value, std::nullopt);
    EXPECT_EQ(holder.state(), (ScanState{false, first, QStringLiteral("no data in reply")}));
}

}  // namespace
}  // namespace stocura::results
