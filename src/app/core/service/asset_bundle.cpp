/*
 * Maps asset keys written as source-tree paths to files under one folder, and reads them. A key is
 * cleaned and stripped of a leading "assets/". It is then checked to stay below the folder and
 * joined to it. filePath gives an empty string when any step fails or the file is absent, and load
 * turns that into AssetNotFound.
 */
#include "core/service/asset_bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace stocura {

namespace {
// "assets/" is the folder's own name in the source tree; the engine's asset
// folder holds its contents.
QString relativePath(const QString& key) {
    QString path = QDir::cleanPath(key);
    // Seven is the length of "assets/": "assets/images/logo.png" becomes "images/logo.png".
    if (path.startsWith(QLatin1String("assets/"))) path.remove(0, 7);
    return path;
}

bool staysInside(const QString& relative) {
    // After cleanPath, any ".." left sits at the start, so an empty key, an absolute path, a
    // leading "..", or any colon is refused; this keeps the joined path below the folder.
    return !relative.isEmpty() && !QDir::isAbsolutePath(relative) && relative != QLatin1String("..") &&
           !relative.startsWith(QLatin1String("../")) && !relative.contains(QLatin1Char(':'));
}
}  // namespace

QString AssetBundle::filePath(const QString& key) const {
    const QString relative = relativePath(key);
    if (!staysInside(relative)) return {};
    const QString path = QDir(folder_).filePath(relative);
    // A directory or a missing file gives an empty path, as an unknown key does.
    return QFileInfo(path).isFile() ? path : QString();
}

QByteArray AssetBundle::load(const QString& key) const {
    const QString path = filePath(key);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw AssetNotFound("Unable to load asset: \"" + key.toStdString() + "\"");
    return file.readAll();
}

const Provider<AssetBundle> assetBundleProvider{
    "assetBundle", [](ProviderContainer&) {
        const QString program =
            QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        return std::make_shared<AssetBundle>(QDir(program).filePath(QStringLiteral("data/engine_assets")));
    }};

}  // namespace stocura
