#pragma once

// The account pages on the offscreen platform: the page harness's root view
// (theme, scaling, navigator, toast overlay) over the HTTPS test service, a
// picture loader that answers by address, and the image picker double of the
// test environment.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/utils/image_loader.h"
#include "core/widget/network_image.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"
#include "features/my_account/provider/account_providers.h"
#include "my_account/account_test_support.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {

// Pictures: addresses containing "broken" fail, every other one gives a
// small blue picture; each address asked for is recorded.
class FakeImageLoader : public ImageLoader {
public:
    QCoro::Task<QImage> load(QUrl url, QSize) override {
        requested << url.toString();
        if (url.toString().contains(QStringLiteral("broken"))) throw std::runtime_error("no picture");
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(0xFF4A90D9));
        co_return image;
    }
    QStringList requested;
};

class AccountPages : public AuthFixture {
protected:
    void SetUp() override {
        env.container().overrideWithValue<ImageLoader>(imageLoaderProvider, images);
        harness = std::make_unique<PageHarness>();
        navigator = &harness->navigator();
        rootWidget = &harness->root();
    }
    void TearDown() override { harness.reset(); }
    static void drain() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void resize(int width, int height = 690) { harness->resize(QSize(width, height)); }
    template <class W = QWidget>
    W* find(const QString& name) const {
        return navigator->topWidget()->findChild<W*>(name);
    }
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        drain();
    }
    QStringList toasts() const {
        QStringList out;
        for (QLabel* label : rootWidget->findChildren<QLabel*>())
            if (!navigator->isAncestorOf(label) && label->isVisible() && !label->text().isEmpty()) out << label->text();
        return out;
    }
    QString snackBar() const {
        SnackBarHost* host = SnackBarHost::of(navigator);
        return host ? host->currentText() : QString();
    }
    QString topName() const {
        QWidget* top = navigator->topWidget();
        return top ? top->objectName() : QString();
    }
    bool waitFor(const std::function<bool()>& condition) {
        const bool ok = QTest::qWaitFor(condition, 10000);
        drain();
        return ok;
    }
    void screenshot(const QString& name) {
        QString file = name;
        file.chop(4);  // ".png": the harness adds it
        harness->screenshot(file);
    }
    void loadProfile(const std::string& extra =
                         R"("organization": {"id": 1, "name": "Acme Stores"}, "role": {"id": 2, "name": "Auditor"})") {
        service.enqueue("GET", "/api/profile", TestService::envelope(profileJson(7, "Mya Thandar", extra)));
        runTask(env.container().read(profileProvider)->fetchProfile());
    }

    std::shared_ptr<FakeImageLoader> images = std::make_shared<FakeImageLoader>();
    // Answers every pick with its `picked` path (none: cancelled) or `failure`.
    std::shared_ptr<FakeImagePicker> picker = env.imagePicker;
    std::unique_ptr<PageHarness> harness;
    Navigator* navigator = nullptr;
    QWidget* rootWidget = nullptr;
};

}  // namespace stocura::testing
