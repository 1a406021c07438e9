#include <gtest/gtest.h>

#include <QUrl>

#include <optional>

#include "async/detached.h"
#include "core/utils/utils.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

struct LinkCase {
    const char* label;
    QString link;
    bool openable;
    std::optional<QString> opened;  // none: nothing is opened
};

class LaunchUrl : public ::testing::TestWithParam<LinkCase> {
protected:
    AppTestEnvironment env;
};

// Runs the coroutine to its end; the fake answers at once.
void run(QCoro::Task<> task, std::exception_ptr* error) {
    [](QCoro::Task<> t, std::exception_ptr* out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            *out = std::current_exception();
        }
    }(std::move(task), error);
}

TEST_P(LaunchUrl, OpensOnlyWebAddressesInTheBrowser) {
    const LinkCase& c = GetParam();
    env.linkOpener->openable = c.openable;
    std::exception_ptr error;
    run(Utils::launchURL(c.link), &error);
    EXPECT_FALSE(error);
    if (c.opened) {
        ASSERT_EQ(env.linkOpener->opened.size(), 1);
        EXPECT_EQ(env.linkOpener->opened[0].first, QUrl(*c.opened));
        EXPECT_EQ(env.linkOpener->opened[0].second, plugins::LinkOpener::LaunchMode::ExternalApplication);
    } else {
        EXPECT_TRUE(env.linkOpener->opened.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LaunchUrl,
    ::testing::Values(
        LinkCase{"www_gets_http", "www.example.com/reader", true, QString("http://www.example.com/reader")},
        LinkCase{"bare_host_gets_https", "example.com/vh88", true, QString("https://example.com/vh88")},
        LinkCase{"http_unchanged", "http://example.com", true, QString("http://example.com")},
        LinkCase{"https_unchanged", "https://example.com/a?b=1", true, QString("https://example.com/a?b=1")},
        LinkCase{"not_openable_skipped", "https://example.com", false, std::nullopt},
        LinkCase{"empty_link_skipped", "", true, std::nullopt},
        LinkCase{"tel_refused", "tel:+95123456", true, std::nullopt},
        LinkCase{"mailto_refused", "mailto:a@example.com", true, std::nullopt},
        LinkCase{"http_prefixed_other_scheme_refused", "httpx://example.com", true, std::nullopt},
        LinkCase{"upper_case_www_is_a_host", "WWW.example.com", true, QString("https://WWW.example.com")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LaunchUrlErrors, UnparsableLinkFailsTheOperation) {
    AppTestEnvironment env;
    std::exception_ptr error;
    run(Utils::launchURL(QStringLiteral("https://exa mple.com")), &error);
    EXPECT_TRUE(error);
    EXPECT_TRUE(env.linkOpener->asked.isEmpty());
}

TEST(LaunchUrlErrors, RefusedLinksAreNotEvenAskedAbout) {
    AppTestEnvironment env;
    std::exception_ptr error;
    run(Utils::launchURL(QStringLiteral("tel:123")), &error);
    run(Utils::launchURL(QStringLiteral("mailto:x@y.z")), &error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(env.linkOpener->asked.isEmpty());
}

}  // namespace
}  // namespace stocura::testing
