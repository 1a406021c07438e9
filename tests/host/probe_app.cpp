// A stand-in application library for the host tests: writes the entry-point
// arguments it received to the file named by STOCURA_PROBE_OUT (one per line,
// hex-encoded UTF-8), its data folder and the keys of the registered
// plug-ins, and closes the window after the first frame.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include "engine/entry_point.h"
#include "engine/plugin_registry.h"

STOCURA_ENTRY_EXPORT int stocura_default_entry(stocura::engine::EngineContext* context) {
    QFile out(qEnvironmentVariable("STOCURA_PROBE_OUT"));
    if (out.open(QIODevice::WriteOnly)) {
        out.write("args\n");
        for (const auto& arg : context->entrypointArguments()) out.write(QByteArray::fromStdString(arg).toHex() + "\n");
        out.write(("data " + context->dataPath() + "\n").toUtf8());
        for (const auto& key : context->plugins().keys()) out.write(("plugin " + key + "\n").c_str());
    }
    context->setRootView(new QLabel(QStringLiteral("probe")));
    // Once the host shows its window (after the first frame), close it.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isWindow() && w->isVisible()) {
                QFile mark(qEnvironmentVariable("STOCURA_PROBE_OUT"));
                if (mark.open(QIODevice::Append)) {
                    mark.write(("window " + w->windowTitle() + " " + QString::number(w->geometry().x()) + " " +
                                QString::number(w->geometry().y()) + " " + QString::number(w->width()) + " " +
                                QString::number(w->height()) + "\n")
                                   .toUtf8());
                }
                poll->stop();
                w->close();
                return;
            }
        }
    });
    poll->start(20);
    return 0;
}
