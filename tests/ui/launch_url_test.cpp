/*
 * Checks what Utils::launchURL does with a link against the fake link opener that
 * AppTestEnvironment provides. Each table row sets what the fake answers and whether asking or
 * opening throws, runs the coroutine to its end, then compares the recorded questions and opens,
 * the launch mode and how many failures reached the uncaught-error handler. run turns an exception
 * that escapes launchURL into an exception_ptr, so each test can check it instead of crashing. The
 * fixture installs the counting handler when it is built and removes it when it is destroyed, so
 * the handler never outlives the counter it writes to.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include <optional>

#include "async/detached.h"
#include "core/utils/utils.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

using Mode = plugins::LinkOpener::LaunchMode;

// What the opener answers, and what launchURL must have done with the link.
struct LinkCase {
    const char* label;
    QString link;
    // What the fake answers when it is asked whether it can open the link.
    bool openable = true;
    // The question itself throws.
    bool failAsking = false;
    // The open call throws.
    bool failOpening = false;
    bool asked = false;             // the opener was asked whether it can open the link
    std::optional<QString> opened;  // none: nothing is opened
    // Checked only when opened is set; web rows that name no mode rely on this default.
    Mode mode = Mode::ExternalApplication;
    bool uncaught = false;  // a failure of an open nobody waits for reaches the handler
};

// Runs the coroutine to its end; the fake answers at once.
void run(QCoro::Task<> task, std::exception_ptr* error) {
    // The wrapper catches whatever awaiting the task throws and stores it in out. Nothing here
    // suspends, so error is filled in before run returns.
    [](QCoro::Task<> t, std::exception_ptr* out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            *out = std::current_exception();
        }
    }(std::move(task), error);
}

// The rows are positional: label, link, openable, failAsking, failOpening, asked, opened, mode,
// uncaught.
class LaunchUrl : public ::testing::TestWithParam<LinkCase> {
protected:
    LaunchUrl() {
        // Counts every failure that nobody awaits; the exception and its text are ignored.
        setUncaughtErrorHandler([this](std::exception_ptr, const QString&) { ++uncaught; });
    }
    // Reset here so that a later test's failure cannot write into a fixture that is gone.
    ~LaunchUrl() override { setUncaughtErrorHandler(nullptr); }

    // Built fresh for each row, so the fake's asked and opened lists start empty.
    AppTestEnvironment env;
    int uncaught = 0;
};

TEST_P(LaunchUrl, OpensByTheFirstRuleThatMatches) {
    const LinkCase& c = GetParam();
    env.linkOpener->openable = c.openable;
    env.linkOpener->failAsking = c.failAsking;
    env.linkOpener->failOpening = c.failOpening;
    std::exception_ptr error;
    // No row expects launchURL itself to throw: failures are either swallowed or sent to the
    // handler.
    run(Utils::launchURL(c.link), &error);
    EXPECT_FALSE(error);
    // asked is a list; any entry at all counts as having been asked.
    EXPECT_EQ(!env.linkOpener->asked.isEmpty(), c.asked);
    if (c.opened) {
        ASSERT_EQ(env.linkOpener->opened.size(), 1);
        EXPECT_EQ(env.linkOpener->opened[0].first, QUrl(*c.opened));
        // The fully encoded text is also compared, so an encoding such as the %20 in the mail row
        // must come through unchanged.
        EXPECT_EQ(env.linkOpener->opened[0].first.toString(QUrl::FullyEncoded),
                  QUrl(*c.opened).toString(QUrl::FullyEncoded));
        EXPECT_EQ(env.linkOpener->opened[0].second, c.mode);
    } else {
        EXPECT_TRUE(env.linkOpener->opened.isEmpty());
    }
    // For example, tel_unwaited_open_fails_to_handler (openable, opening throws) counts 1, while
    // tel_waited_open_fails_swallowed (not openable, opening throws) counts 0.
    EXPECT_EQ(uncaught, c.uncaught ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Links, LaunchUrl,
    ::testing::Values(
        // Phone links: asked first; the default mode when the system can open it.
        LinkCase{"tel_openable_default_mode", "tel:+95123456", true, false, false, true, QString("tel:+95123456"), Mode::PlatformDefault},
        LinkCase{"tel_not_openable_still_tried_externally", "tel:+95123456", false, false, false, true, QString("tel:+95123456"), Mode::ExternalApplication},
        LinkCase{"tel_asking_fails_swallowed", "tel:123", true, true, false, true, std::nullopt},
        LinkCase{"tel_waited_open_fails_swallowed", "tel:123", false, false, true, true, QString("tel:123"), Mode::ExternalApplication},
        LinkCase{"tel_unwaited_open_fails_to_handler", "tel:123", true, false, true, true, QString("tel:123"), Mode::PlatformDefault, true},
        LinkCase{"tel_unparsable_swallowed", "tel:1 2%zz", true, false, false, false, std::nullopt},
        // Mail links: opened as given, never asked about.
        LinkCase{"mailto_as_given", "mailto:a@example.com?subject=Reader%20VH88", false, false, false, false, QString("mailto:a@example.com?subject=Reader%20VH88"), Mode::PlatformDefault},
        LinkCase{"mailto_open_fails_to_handler", "mailto:a@example.com", true, false, true, false, QString("mailto:a@example.com"), Mode::PlatformDefault, true},
        // Web addresses.
        LinkCase{"www_gets_http", "www.example.com/reader", true, false, false, true, QString("http://www.example.com/reader")},
        LinkCase{"bare_host_gets_https", "example.com/vh88", true, false, false, true, QString("https://example.com/vh88")},
        LinkCase{"http_unchanged", "http://example.com", true, false, false, true, QString("http://example.com")},
        LinkCase{"https_unchanged", "https://example.com/a?b=1", true, false, false, true, QString("https://example.com/a?b=1")},
        LinkCase{"not_openable_skipped", "https://example.com", false, false, false, true, std::nullopt},
        LinkCase{"upper_case_www_is_a_host", "WWW.example.com", true, false, false, true, QString("https://WWW.example.com")},
        // Refused without a word: not asked, not opened.
        LinkCase{"empty_link", "", true, false, false, false, std::nullopt},
        LinkCase{"http_prefixed_other_scheme", "httpx://example.com", true, false, false, false, std::nullopt},
        LinkCase{"http_without_host", "http:/local/file", true, false, false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });
// clang-format on

TEST(LaunchUrlErrors, UnparsableWebAddressFailsTheOperation) {
    AppTestEnvironment env;
    std::exception_ptr error;
    // The space inside the host makes the address unparsable.
    run(Utils::launchURL(QStringLiteral("https://exa mple.com")), &error);
    EXPECT_TRUE(error);
    // The failure comes before the opener is asked anything.
    EXPECT_TRUE(env.linkOpener->asked.isEmpty());
}

}  // namespace
}  // namespace stocura::testing
