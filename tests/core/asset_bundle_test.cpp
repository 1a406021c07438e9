// Packaged assets by their source-tree keys.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "core/service/asset_bundle.h"
#include "features/splash/data/models/onboarding_content.h"
#include "support/app_test_environment.h"

namespace stocura {
namespace {

// The logo, the animated mark and every onboarding slide picture are loaded by key from the
// provider's bundle; empty or undecodable bytes give a null QImage.
TEST(AssetBundle, EveryFirstRunPictureIsPackagedAndDecodes) {
    testing::AppTestEnvironment env;
    auto assets = read(assetBundleProvider);
    QStringList keys{QStringLiteral("assets/images/logo.png"), QStringLiteral("assets/images/true_mark.gif")};
    for (const OnboardingContent& slide : onboardingContents()) keys << slide.image;
    for (const QString& key : keys) {
        const QByteArray bytes = assets->load(key);
        EXPECT_FALSE(QImage::fromData(bytes).isNull()) << key.toStdString();
    }
}

// The bundle is rooted at an assets folder with a real file next to it, so the two
// parent-directory keys would reach an existing file if escaping the folder were allowed; an
// unknown name, an absolute path and the empty key must fail in the same way.
TEST(AssetBundle, UnknownKeysAndKeysLeavingTheFolderFail) {
    QTemporaryDir outside;
    QDir(outside.path()).mkpath(QStringLiteral("assets"));
    AssetBundle assets(QDir(outside.path()).filePath(QStringLiteral("assets")));
    // The file exists, so a failure for these keys comes from the bundle's rule and not from a
    // missing file.
    QFile secret(QDir(outside.path()).filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("x");
    secret.close();
    for (const char* key : {"assets/images/none.png", "assets/../secret.txt", "../secret.txt", "/etc/hostname", ""}) {
        EXPECT_THROW(assets.load(QString::fromLatin1(key)), AssetNotFound) << key;
        // filePath must agree with load and give an empty path for every rejected key.
        EXPECT_TRUE(assets.filePath(QString::fromLatin1(key)).isEmpty()) << key;
    }
}

}  // namespace
}  // namespace stocura
