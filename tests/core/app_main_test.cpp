// The start-up sequence against a stand-in engine, and the root view.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <stdexcept>

#include "async/detached.h"
#include "core/app/app.h"
#include "core/app/app_main.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/service/time_zone_service.h"
#include "core/theme/light_theme.h"
#include "engine/engine_application.h"
#include "engine/entry_point.h"
#include "log/log.h"
#include "plugins/identity.h"
#include "support/app_test_environment.h"
#include "support/fake_engine_context.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace stocura {
namespace {

using testing::AppTestEnvironment;
using testing::FakeEngineContext;
using testing::LogCapture;
using testing::runTask;

// Each test runs the whole start-up through appMain against FakeEngineContext, whose root view the
// tests then inspect.
class AppMainTest : public ::testing::Test {
protected:
    // Start-up sets process-wide error handlers and silences diagnostics, as the first test
    // checks, so both are undone here for later tests.
    void TearDown() override {
        setUncaughtErrorHandler(nullptr);
        engine::EngineApplication::setEventErrorHandler(nullptr);
        enableDiagnostics();
    }

    AppTestEnvironment env;
    QTemporaryDir dataDir;  // no identity options file: identity start-up fails
    // Members are built in declaration order, and the context needs env's plugins and dataDir's
    // path, so it must stay declared after both.
    FakeEngineContext context{env.plugins(), dataDir.path()};
};

TEST_F(AppMainTest, RootViewIsInstalledEvenWhenIdentityStartUpFails) {
    env.timeZone->zone = QStringLiteral("Asia/Yangon");
    runTask(appMain(context, env.container()));

    auto* app = qobject_cast<App*>(context.root());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->windowTitle(), QStringLiteral("STOCURA"));
    // The locale is set during start-up.
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(TimeZoneService::cached(), QStringLiteral("Asia/Yangon"));
    // There is no options file in dataDir, so the identity client has no default app, yet the root
    // view is still installed.
    EXPECT_FALSE(env.plugins().get<plugins::IdentityCore>()->hasDefaultApp());

    ASSERT_NE(Config::navigatorKey().currentState(), nullptr);
    // The global navigator key resolves to the App's own navigator.
    EXPECT_EQ(Config::navigatorKey().currentState(), app->navigator());
    // The first route ("/") is open; page routes keep no settings.
    EXPECT_EQ(Config::navigatorKey().currentState()->depth(), 1);
    EXPECT_TRUE(diagnosticsSilenced());
    // Start-up makes the container it was given the current one.
    EXPECT_EQ(&ProviderContainer::current(), &env.container());
}

TEST_F(AppMainTest, StartUpGoesOnWithoutATimeZone) {
    // A failing time-zone lookup leaves the cache empty but start-up still sets a root view.
    env.timeZone->fail = true;
    runTask(appMain(context, env.container()));
    EXPECT_NE(context.root(), nullptr);
    EXPECT_EQ(TimeZoneService::cached(), QString());
}

// The key follows the root view: it is empty before start-up, set after it, and empty again once
// the root view is cleared.
TEST_F(AppMainTest, NavigatorKeyIsEmptyBeforeTheRootViewAndAfterItIsGone) {
    EXPECT_EQ(Config::navigatorKey().currentState(), nullptr);
    EXPECT_EQ(Config::navigatorKey().currentContext(), nullptr);
    runTask(appMain(context, env.container()));
    EXPECT_NE(Config::navigatorKey().currentContext(), nullptr);
    context.setRootView(nullptr);
    EXPECT_EQ(Config::navigatorKey().currentState(), nullptr);
}

// After start-up, an exception thrown inside detached work must appear in the log with its
// message, and the navigator must remain in place.
TEST_F(AppMainTest, FailureOfDetachedWorkAfterStartUpIsSwallowedAndLogged) {
    runTask(appMain(context, env.container()));
    LogCapture log;
    runDetached(
        []() -> QCoro::Task<> {
            throw std::runtime_error("handler failed");
            co_return;
        }(),
        QStringLiteral("tap"));
    EXPECT_TRUE(log.contains(QStringLiteral("handler failed"))) << log.lines().join('\n').toStdString();
    // The application is still usable afterwards.
    EXPECT_NE(Config::navigatorKey().currentState(), nullptr);
}

TEST(LightTheme, ColoursAndFont) {
    const Theme theme = lightTheme();
    EXPECT_EQ(theme.palette.color(QPalette::Highlight), QColor(0xFF007AFF));
    EXPECT_EQ(theme.palette.color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(AppColors::secondary, QColor(0xFF6C757D));
    // Only the first family is checked; the next test checks that the stack falls back for the
    // script.
    EXPECT_EQ(theme.font.families().value(0), QStringLiteral("Myanmar"));
}

// Every glyph of a Myanmar text, laid out in the theme's font, comes from a
// real font (no empty boxes): the font stack falls back to a family that
// covers the script.
TEST(LightTheme, FontStackRendersMyanmarText) {
    const QString text = QStringLiteral("မင်္ဂလာပါ စာရင်းစစ်ဆေးခြင်း");
    QTextLayout layout(text, lightTheme().font);
    // A single line is enough to lay out the whole text and produce glyph runs.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    int glyphs = 0;
    for (const QGlyphRun& run : runs) {
        for (quint32 index : run.glyphIndexes()) {
            // Glyph index 0 is the missing-glyph entry of a font, so any zero means a character
            // had no glyph.
            EXPECT_NE(index, 0u) << "missing glyph in " << run.rawFont().familyName().toStdString();
            ++glyphs;
        }
        // Only runs of several glyphs must come from a font that supports the checked character;
        // single-glyph runs may use another family.
        if (run.glyphIndexes().size() > 1) {
            EXPECT_TRUE(run.rawFont().supportsCharacter(QChar(0x1019))) << run.rawFont().familyName().toStdString();
        }
    }
    // More than ten glyphs guards against a layout that produced almost nothing.
    EXPECT_GT(glyphs, 10);
}

}  // namespace
}  // namespace stocura
