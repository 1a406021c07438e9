#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include "state/provider.h"

namespace stocura {

class AssetNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The application's packaged assets, read from the engine's asset folder
// (data/engine_assets, which holds the project's assets/ folder). Keys are
// written as in the source tree: "assets/images/logo.png".
class AssetBundle {
public:
    explicit AssetBundle(QString folder) : folder_(std::move(folder)) {}

    // The asset's bytes; throws AssetNotFound for an unknown key or one that
    // points outside the asset folder.
    QByteArray load(const QString& key) const;
    // The asset's file path, for readers that want a file; empty when there
    // is no such asset.
    QString filePath(const QString& key) const;
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

// The entry point installs the engine's asset folder; by default the folder
// beside the running program (<program folder>/data/engine_assets).
extern const Provider<AssetBundle> assetBundleProvider;

}  // namespace stocura
