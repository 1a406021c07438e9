// The scanning view's match test, kept incrementally, against the plain set
// test over whole states.
#include "features/audit/provider/scan/match_progress.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>

#include "features/audit/provider/scan/rfid_normalizer.h"

namespace stocura::testing {
namespace {

// Every normalised, non-empty expected code is among the normalised,
// non-empty codes of the tags; false when none is expected.
bool setTest(const AuditScanState& state) {
    QSet<QString> expected;
    for (const QString& e : state.expectedRfids)
        if (const QString n = normalizeRfid(e); !n.isEmpty()) expected.insert(n);
    if (expected.isEmpty()) return false;
    QSet<QString> read;
    for (const ScannedTag& t : state.scannedTags)
        if (const QString n = normalizeRfid(t.rfid); !n.isEmpty()) read.insert(n);
    return read.contains(expected);
}

TEST(MatchProgressTest, AgreesWithTheSetTestOverRandomScans) {
    const QStringList pool = {"A1", "B2", "c3", "D-4", "E5", "F6", "", "XYZ", "a1", "0007"};
    std::mt19937 rng(16);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    for (int run = 0; run < 300; ++run) {
        SCOPED_TRACE(run);
        MatchProgress progress;
        AuditScanState state;
        for (int step = 0; step < 40; ++step) {
            const int action = pick(20);
            if (action == 0) {  // a clear
                state = state.copyWith({.scannedTags = ScannedTagList{}});
            } else if (action == 1) {  // new expected codes
                QStringList expected;
                for (int i = pick(4); i > 0; --i) expected << pool[pick(pool.size())];
                state = state.copyWith({.expectedRfids = expected});
            } else if (action == 2) {  // an older state value comes again
                AuditScanState older = state;
                older.scannedTags = ScannedTagList{};
                for (const auto& t : state.scannedTags)
                    if (t.index <= int(state.scannedTags.size()) / 2) older.scannedTags = older.scannedTags.appended(t);
                state = older;
            } else {  // tags published, one or several between two observations
                for (int i = 1 + pick(3); i > 0; --i) {
                    const int index = int(state.scannedTags.size()) + 1;
                    state =
                        state.copyWith({.scannedTags = state.scannedTags.appended({index, pool[pick(pool.size())]})});
                }
            }
            ASSERT_EQ(progress.update(state), setTest(state)) << "step " << step;
        }
    }
}

TEST(MatchProgressTest, EdgeCases) {
    MatchProgress progress;
    AuditScanState state;
    EXPECT_FALSE(progress.update(state));  // nothing expected, nothing read
    state = state.copyWith({.scannedTags = ScannedTagList{{1, "AA"}}});
    EXPECT_FALSE(progress.update(state));  // nothing expected: never matched
    state = state.copyWith({.expectedRfids = QStringList{"aa", "--"}});
    EXPECT_TRUE(progress.update(state));  // blanks and case do not count
    state = state.copyWith({.expectedRfids = QStringList{"AA", "BB"}});
    EXPECT_FALSE(progress.update(state));
    EXPECT_EQ(progress.matchedCount(), 1);
    state = state.copyWith({.scannedTags = state.scannedTags.appended({2, "BB"})});
    EXPECT_TRUE(progress.update(state));
}

}  // namespace
}  // namespace stocura::testing
