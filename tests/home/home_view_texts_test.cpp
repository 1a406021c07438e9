// The texts of the home views that are computed rather than fixed: the
// "Last updated" time, the greeting word and the grouped stock count.
#include <gtest/gtest.h>

#include <QByteArray>

#include <ctime>

#include "features/home/provider/home_view_texts.h"
#include "support/qt_printers.h"

namespace stocura::home {
namespace {

// Runs a test under a fixed time zone (+06:30, no daylight saving).
class FixedZone : public ::testing::Test {
protected:
    // Saves both the old value and whether TZ was set at all, since qgetenv gives an empty value
    // for an unset variable too; tzset makes the C library reread TZ, so local-time conversions in
    // every case use Yangon's +06:30.
    void SetUp() override {
        previous_ = qgetenv("TZ");
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Asia/Yangon");
        tzset();
    }
    // Puts TZ back exactly as it was, unsetting it when it had no value before, and calls tzset
    // again so later tests do not run in Yangon time.
    void TearDown() override {
        if (hadZone_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    bool hadZone_ = false;
};

// One table row: `label` only names the case in gtest output, `createdAt` is the stored timestamp
// (absent, empty or text), and `expected` is the exact text shown.
struct LastUpdatedCase {
    const char* label;
    std::optional<QString> createdAt;
    const char* expected;
};
// gtest finds this overload through the argument type and prints just the label on failure,
// instead of the raw bytes of the struct.
void PrintTo(const LastUpdatedCase& c, std::ostream* os) { *os << c.label; }

class LastUpdatedText : public FixedZone, public ::testing::WithParamInterface<LastUpdatedCase> {};

TEST_P(LastUpdatedText, Formats) {
    // "Now" is a fixed local moment: 10 June 2025, 09:00 in Yangon.
    const QDateTime now(QDate(2025, 6, 10), QTime(9, 0), Qt::LocalTime);
    // Zoned inputs are moved to +06:30 before formatting: 07:37Z becomes 14:07, 03:07-04:00 is
    // 07:07 UTC and so 13:37, and 20:00+00:00 crosses midnight to 02:30 on 6 March.
    EXPECT_EQ(formatLastUpdatedText(GetParam().createdAt, now), QString::fromUtf8(GetParam().expected));
}

// Only a moment falling on the same local day as `now` gives "Today": 2025-06-09T20:00Z is 02:30
// on 10 June, while 23:59 on 9 June keeps its full date.
INSTANTIATE_TEST_SUITE_P(
    Table, LastUpdatedText,
    ::testing::Values(
        LastUpdatedCase{"absent", std::nullopt, "-"}, LastUpdatedCase{"empty", QString(), "-"},
        LastUpdatedCase{"garbage", QStringLiteral("yesterday"), "-"},
        LastUpdatedCase{"impossible date", QStringLiteral("2025-02-30T10:00:00"), "-"},
        LastUpdatedCase{"local, without zone", QStringLiteral("2025-03-05T14:07:00"), "05 Mar 2025 14:07"},
        LastUpdatedCase{"blank instead of T", QStringLiteral("2025-03-05 14:07:00"), "05 Mar 2025 14:07"},
        LastUpdatedCase{"UTC, converted", QStringLiteral("2025-03-05T07:37:00Z"), "05 Mar 2025 14:07"},
        LastUpdatedCase{"microseconds and Z", QStringLiteral("2025-03-05T07:37:00.000000Z"), "05 Mar 2025 14:07"},
        LastUpdatedCase{"negative offset", QStringLiteral("2025-03-05T03:07:00-04:00"), "05 Mar 2025 13:37"},
        LastUpdatedCase{"offset across midnight", QStringLiteral("2025-03-05T20:00:00+00:00"), "06 Mar 2025 02:30"},
        LastUpdatedCase{"today, local", QStringLiteral("2025-06-10T00:01:00"), "Today"},
        LastUpdatedCase{"today once converted", QStringLiteral("2025-06-09T20:00:00Z"), "Today"},
        LastUpdatedCase{"yesterday late", QStringLiteral("2025-06-09T23:59:00"), "09 Jun 2025 23:59"}));

// Only the first space-separated word is kept; an empty name stays empty, and only an absent name
// falls back to "User".
TEST(HomeGreeting, FirstWordOrUser) {
    EXPECT_EQ(greetingName(QStringLiteral("Ann Lee")), QStringLiteral("Ann"));
    EXPECT_EQ(greetingName(QStringLiteral("Ann")), QStringLiteral("Ann"));
    EXPECT_EQ(greetingName(QString()), QString());
    EXPECT_EQ(greetingName(std::nullopt), QStringLiteral("User"));
}

// A comma goes between each group of three digits, counted from the right; numbers under 1000,
// like 0, get none.
TEST(HomeCounts, GroupedWithCommas) {
    EXPECT_EQ(groupedCount(12345), QStringLiteral("12,345"));
    EXPECT_EQ(groupedCount(0), QStringLiteral("0"));
    EXPECT_EQ(groupedCount(1234567), QStringLiteral("1,234,567"));
}

}  // namespace
}  // namespace stocura::home
