/*
 * Points the XDG variables at folders inside a temporary root and clears the desktop-name
 * variables. For each variable it saves the earlier value and whether it was set, so the
 * destructor can restore or unset it. The root holds system/share, with the system MIME database
 * linked in, plus data/applications and config. registerMarkerApplication then writes a shell
 * script, a desktop entry that names it and a mimeapps.list default into those folders.
 */
#include "support/isolated_desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace stocura::testing {

namespace {
// What the opener programs read: the folders, and the desktop name that
// would send xdg-open to a desktop's own tool with caches of its own.
constexpr const char* kVariables[] = {"XDG_DATA_HOME",       "XDG_DATA_DIRS",   "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                      "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION"};

// The system's MIME database, from the data folders in use before.
QString systemMimeFolder(const QByteArray& dataDirs) {
    // Earlier XDG_DATA_DIRS entries are searched first, then the two usual system folders. The
    // first one holding mime/mime.cache wins; when none does, the isolated desktop has no MIME
    // database.
    QStringList dirs = QString::fromLocal8Bit(dataDirs).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs << QStringLiteral("/usr/local/share") << QStringLiteral("/usr/share");
    for (const QString& dir : dirs)
        if (QFile::exists(dir + QStringLiteral("/mime/mime.cache"))) return dir + QStringLiteral("/mime");
    return {};
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Missing parent folders are created first; a failed open or a short write stops the test
    // program.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}
}  // namespace

IsolatedDesktop::IsolatedDesktop() {
    for (const char* name : kVariables) saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    const QString mime = systemMimeFolder(qgetenv("XDG_DATA_DIRS"));
    QDir(root_.path()).mkpath(QStringLiteral("system/share"));
    QDir(root_.path()).mkpath(QStringLiteral("data/applications"));
    QDir(root_.path()).mkpath(QStringLiteral("config"));
    // The database is linked rather than copied, and only when one was found.
    if (!mime.isEmpty()) QFile::link(mime, root_.filePath(QStringLiteral("system/share/mime")));
    qputenv("XDG_DATA_HOME", root_.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", root_.filePath(QStringLiteral("system/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root_.filePath(QStringLiteral("config")).toLocal8Bit());
    // Both config variables name the same folder, so no system-wide mimeapps.list can supply other
    // defaults.
    qputenv("XDG_CONFIG_DIRS", root_.filePath(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qunsetenv("KDE_FULL_SESSION");
}

IsolatedDesktop::~IsolatedDesktop() {
    for (const auto& [name, value, set] : saved_) set ? qputenv(name, value) : qunsetenv(name);
}

bool IsolatedDesktop::hasOpenerProgram() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() ||
           !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty();
}

void IsolatedDesktop::registerMarkerApplication(const QString& mimeType) {
    const QString program = root_.filePath(QStringLiteral("marker-application"));
    // The script writes its first argument with no trailing newline, so markerText returns exactly
    // the path it was given.
    writeFile(program, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + marker().toLocal8Bit() + "\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(root_.filePath(QStringLiteral("data/applications/stocura-test-marker.desktop")),
              "[Desktop Entry]\nType=Application\nName=Marker\nExec=" + program.toLocal8Bit() +
                  " %f\nMimeType=" + mimeType.toLocal8Bit() + ";\nNoDisplay=true\n");
    writeFile(root_.filePath(QStringLiteral("config/mimeapps.list")),
              "[Default Applications]\n" + mimeType.toLocal8Bit() + "=stocura-test-marker.desktop\n");
}

QString IsolatedDesktop::markerText() const {
    QFile file(marker());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace stocura::testing
