// The engine driven only through its C embedding interface, as a host
// without the toolkit drives it: the engine makes its own application object,
// runs the probe application on the description, publishes a plug-in through
// a key's registrar and reports the first frame once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "engine/plugin_registrar_handle.h"
#include "engine/stocura_embedding.h"

namespace {

// An empty plug-in type; only its published presence under a key is checked.
class ProbeService : public stocura::engine::Plugin {};

// A data folder holding the probe application as app.so, and the description of it.
class ProbeProject {
public:
    // The probe library is copied in as data/app.so, and STOCURA_PROBE_OUT is set in this
    // process's environment. The probe reads that variable to know where to write its report.
    ProbeProject() {
        data_ = dir_.filePath(QStringLiteral("data"));
        QDir().mkpath(data_ + "/engine_assets");
        QFile::copy(QStringLiteral(STOCURA_PROBE_APP), data_ + "/app.so");
        out_ = dir_.filePath(QStringLiteral("probe.txt"));
        qputenv("STOCURA_PROBE_OUT", out_.toUtf8());
        // The paths are kept as std::string members because properties() hands out their c_str()
        // pointers, which stay valid only while this object lives.
        assets_ = (data_ + "/engine_assets").toStdString();
        icu_ = (data_ + "/icudtl.dat").toStdString();
        app_ = (data_ + "/app.so").toStdString();
    }

    // The returned struct points into argv and into this object, so both must outlive every use of
    // it. struct_size gets the full size because a smaller value makes creation fail.
    StocuraProjectProperties properties(const std::vector<const char*>& argv) {
        StocuraProjectProperties p{};
        p.struct_size = sizeof(p);
        p.assets_path = assets_.c_str();
        p.icu_data_path = icu_.c_str();
        p.app_library_path = app_.c_str();
        p.entrypoint_argc = static_cast<int>(argv.size());
        p.entrypoint_argv = argv.data();
        return p;
    }

    QByteArray probeOutput() const {
        QFile file(out_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString dataFolder() const { return data_; }

private:
    QTemporaryDir dir_;
    QString data_;
    QString out_;
    std::string assets_, icu_, app_;
};

// Runs the event loop in slices of up to 20 ms until done() holds or the timeout passes. It then
// checks done() once more, so a success at the last moment still counts.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

void countFrame(void* userData) { ++*static_cast<int*>(userData); }

TEST(EngineEmbedding, RunsTheProjectPublishesPluginsAndReportsTheFrameOnce) {
    ProbeProject project;
    // An empty argument and one with a blank check that no argument is dropped or split on the
    // way.
    const std::vector<const char*> argv = {"first", "Ünïcode မြန်မာ", "", "with blank"};
    const StocuraProjectProperties properties = project.properties(argv);

    StocuraViewControllerRef controller = StocuraViewControllerCreate(320, 240, &properties);
    ASSERT_NE(controller, nullptr);
    StocuraEngineRef engine = StocuraViewControllerGetEngine(controller);
    StocuraViewRef view = StocuraViewControllerGetView(controller);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(view, nullptr);
    // QPointer turns null when the widget is deleted, which the end of the test relies on.
    QPointer<QWidget> viewWidget(static_cast<QWidget*>(StocuraViewGetNativeWindow(view)));
    ASSERT_FALSE(viewWidget.isNull());
    EXPECT_EQ(viewWidget->size(), QSize(320, 240));

    // Registered before the entry point runs on the event loop.
    StocuraPluginRegistrarRef registrar = StocuraEngineGetPluginRegistrarForKey(engine, "probe_service");
    ASSERT_NE(registrar, nullptr);
    // Asking twice for the same key yields the same registrar.
    EXPECT_EQ(StocuraEngineGetPluginRegistrarForKey(engine, "probe_service"), registrar);
    EXPECT_EQ(stocura::engine::pluginRegistrarFromHandle(registrar).key(), "probe_service");
    stocura::engine::pluginRegistrarFromHandle(registrar).publish(std::make_shared<ProbeService>());

    int frames = 0;
    StocuraEngineSetNextFrameCallback(engine, countFrame, &frames);
    StocuraViewControllerForceRedraw(controller);
    ASSERT_TRUE(spinUntil([&] { return frames > 0; }));
    // One-shot: later frames do not call it again.
    StocuraViewControllerForceRedraw(controller);
    // This wait always runs its full 200 ms, giving a second callback time to show up if one were
    // made.
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(frames, 1);

    // The report holds an args line, one hex line per argument, then a data line, then plugin
    // lines. An empty argument is an empty line, so the data line, not a blank line, ends the
    // argument block. For example "" hex-encodes to nothing and decodes back to an empty QString.
    const QList<QByteArray> lines = project.probeOutput().split('\n');
    QStringList arguments;
    QString dataPath;
    QStringList plugins;
    bool inArgs = false;
    for (const QByteArray& line : lines) {
        if (line == "args") {
            inArgs = true;
        } else if (line.startsWith("data ")) {
            inArgs = false;
            dataPath = QString::fromUtf8(line.mid(5));
        } else if (line.startsWith("plugin ")) {
            plugins << QString::fromUtf8(line.mid(7));
        } else if (inArgs) {
            arguments << QString::fromUtf8(QByteArray::fromHex(line));
        }
    }
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("first"), QStringLiteral("Ünïcode မြန်မာ"), QString(),
                                      QStringLiteral("with blank")}));
    EXPECT_EQ(QDir(dataPath).absolutePath(), QDir(project.dataFolder()).absolutePath());
    EXPECT_EQ(plugins, QStringList{QStringLiteral("probe_service")});

    // Operations without a visible effect here still take their handles.
    intptr_t result = 7;
    // The call reports that it did not handle the message and leaves result at its earlier 7.
    EXPECT_FALSE(StocuraViewControllerHandleTopLevelWindowProc(controller, viewWidget.data(), 0x0005, 0, 0, &result));
    EXPECT_EQ(result, 7);
    StocuraEngineReloadSystemFonts(engine);
    StocuraResyncOutputStreams();

    StocuraViewControllerDestroy(controller);
    QCoreApplication::processEvents();
    // After one event pass following destroy, the view widget has been deleted.
    EXPECT_TRUE(viewWidget.isNull());
}

TEST(EngineEmbedding, CreationFailsWithoutALoadableProject) {
    ProbeProject project;
    const std::vector<const char*> argv;
    StocuraProjectProperties properties = project.properties(argv);

    // Without app.so the project cannot be loaded, and creation returns null.
    QFile::remove(project.dataFolder() + "/app.so");
    EXPECT_EQ(StocuraViewControllerCreate(320, 240, &properties), nullptr);

    ProbeProject other;
    properties = other.properties(argv);
    // A fresh project whose named entry point the probe does not export also fails.
    properties.entrypoint = "no_such_entry";
    EXPECT_EQ(StocuraViewControllerCreate(320, 240, &properties), nullptr);

    properties.entrypoint = nullptr;
    // A struct_size one byte short is refused, and so is a null properties pointer.
    properties.struct_size = sizeof(StocuraProjectProperties) - 1;
    EXPECT_EQ(StocuraViewControllerCreate(320, 240, &properties), nullptr);
    EXPECT_EQ(StocuraViewControllerCreate(320, 240, nullptr), nullptr);

    // Destroy and the getters accept null handles, and the getters then return null.
    StocuraViewControllerDestroy(nullptr);
    EXPECT_EQ(StocuraViewControllerGetEngine(nullptr), nullptr);
    EXPECT_EQ(StocuraViewControllerGetView(nullptr), nullptr);
    EXPECT_EQ(StocuraEngineGetPluginRegistrarForKey(nullptr, "x"), nullptr);
}

TEST(EngineEmbedding, MonitorDpiIsThePrimaryScreensForAnUnknownMonitor) {
    // The offscreen screen has 96 DPI.
    EXPECT_EQ(StocuraGetDpiForMonitor(nullptr), 96u);
    int notAScreen = 0;
    // A pointer that is not a screen also falls back to the primary screen's density.
    EXPECT_EQ(StocuraGetDpiForMonitor(&notAScreen), 96u);
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when the caller has not set one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // No application object here: the engine makes its own.
    return RUN_ALL_TESTS();
}
