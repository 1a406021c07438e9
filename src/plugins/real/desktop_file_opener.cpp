#include "desktop_file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <chrono>

#include "async/completion.h"

namespace stocura::plugins {

namespace {

#if !defined(Q_OS_WIN)
// A generic xdg-open runs the application it found in the foreground and
// ends only with it: an opener still running after this long has started
// one, so the file is open.
constexpr std::chrono::milliseconds kStillRunningMeansOpened{5000};

struct OpenerCommand {
    QString program;
    QStringList arguments;
};

// The desktop's opener programs, the freedesktop one first (it hands over to
// the desktop's own tool where there is one). Both exit with a non-zero
// status when no application takes the file.
std::optional<OpenerCommand> openerFor(const QString& absolutePath) {
    // The path is one argument, never shell text, and it starts with "/",
    // so no file name reads as an option.
    if (QString p = QStandardPaths::findExecutable(QStringLiteral("xdg-open")); !p.isEmpty())
        return OpenerCommand{p, {absolutePath}};
    if (QString p = QStandardPaths::findExecutable(QStringLiteral("gio")); !p.isEmpty())
        return OpenerCommand{p, {QStringLiteral("open"), absolutePath}};
    return std::nullopt;
}

QCoro::Task<bool> runOpener(const OpenerCommand& command) {
    // Not owned by this call: an opener that outlives the wait keeps running
    // (destroying it would end the application it started) and frees itself
    // when it ends.
    auto* process = new QProcess();
    process->setProgram(command.program);
    process->setArguments(command.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    Completion<bool> opened;
    QObject::connect(process, &QProcess::finished, process,
                     [opened, process](int code, QProcess::ExitStatus status) mutable {
                         process->deleteLater();
                         opened.resolve(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [opened, process](QProcess::ProcessError error) mutable {
                         if (error != QProcess::FailedToStart) return;  // the others end in finished
                         process->deleteLater();
                         opened.resolve(false);
                     });
    QTimer::singleShot(kStillRunningMeansOpened, process, [opened]() mutable { opened.resolve(true); });
    process->start();
    co_return co_await opened;
}
#endif

}  // namespace

QCoro::Task<bool> DesktopFileOpener::open(QString path) {
    // Only what exists on this machine: a made-up path never reaches the
    // desktop, which might otherwise try it as a link.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) co_return false;
    const QString absolute = info.absoluteFilePath();
#if !defined(Q_OS_WIN)
    // QDesktopServices reports success once an opener program has started,
    // whether or not anything then takes the file; the opener's exit status
    // says whether something did.
    if (const std::optional<OpenerCommand> command = openerFor(absolute)) {
        const bool opened = co_await runOpener(*command);
        co_return opened;
    }
#endif
    // Windows: the shell's own answer (no application for the type is a
    // refusal).
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

}  // namespace stocura::plugins
