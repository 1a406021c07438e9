#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "plugins/standard_folders.h"

namespace stocura::testing {

// Standard folders under one throw-away folder (not created until used);
// a test may take the downloads folder away or make every lookup fail.
class FakeStandardFolders : public plugins::StandardFolders {
public:
    QCoro::Task<std::optional<QString>> downloads() override {
        check();
        if (!hasDownloads) co_return std::nullopt;
        co_return path("downloads");
    }
    QCoro::Task<QString> documents() override {
        check();
        co_return path("documents");
    }
    QCoro::Task<QString> applicationSupport() override {
        check();
        co_return path("support");
    }
    QCoro::Task<QString> temporary() override {
        check();
        co_return path("tmp");
    }

    QString path(const char* name) const { return QDir(root.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir root;
    bool hasDownloads = true;
    bool fail = false;

private:
    void check() const {
        if (fail) throw plugins::StandardFolderError("folder lookup failed");
    }
};

}  // namespace stocura::testing
