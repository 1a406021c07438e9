#pragma once

// The account pages on the offscreen platform: a root view with navigator
// and toast overlay over the HTTPS test service, a picture loader that
// answers by address, and an avatar picker double.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <deque>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/widget/motion.h"
#include "core/utils/image_loader.h"
#include "core/widget/network_image.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/toast_overlay.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/provider/avatar_image_picker.h"
#include "my_account/account_test_support.h"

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

// Answers each pick with the next scripted answer: a path, none (cancelled)
// or a failure text.
class FakeAvatarPicker : public AvatarImagePicker {
public:
    struct Answer {
        std::optional<QString> path;
        std::optional<QString> failure;
    };
    QCoro::Task<std::optional<QString>> pickImage(Request request) override {
        requests.push_back(request);
        Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (answer.failure) throw std::runtime_error(answer.failure->toStdString());
        co_return answer.path;
    }
    std::deque<Answer> answers;
    std::vector<Request> requests;
};

class AccountPages : public AuthFixture {
protected:
    void SetUp() override {
        setAnimationsEnabled(false);
        env.container().overrideWithValue<ImageLoader>(imageLoaderProvider, images);
        env.container().overrideWithValue<AvatarImagePicker>(avatarImagePickerProvider, picker);
        rootWidget = std::make_unique<QWidget>();
        navigator = new Navigator(&generateRoute);
        overlay = new ToastOverlay(navigator);
        navigator->addObserver(overlay);
        auto* layout = new QVBoxLayout(rootWidget.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(overlay);
        Config::navigatorKey().bind(navigator);
        rootWidget->resize(360, 690);
        rootWidget->show();
    }
    void TearDown() override {
        navigator->removeObserver(overlay);
        rootWidget.reset();
        drain();
        setAnimationsEnabled(true);
    }
    static void drain() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void resize(int width, int height = 690) {
        rootWidget->resize(width, height);
        drain();
    }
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
        for (QLabel* label : overlay->findChildren<QLabel*>())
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
        drain();
        const QString build = qEnvironmentVariable("STOCURA_BUILD_DIR", QStringLiteral(STOCURA_BUILD_DIR));
        QDir dir(build);
        dir.mkpath(QStringLiteral("screenshots"));
        EXPECT_TRUE(rootWidget->grab().save(QDir(dir.filePath("screenshots")).filePath(name)));
    }
    void loadProfile(const std::string& extra = R"("organization": {"id": 1, "name": "Acme Stores"}, "role": {"id": 2, "name": "Auditor"})") {
        service.enqueue("GET", "/api/profile", TestService::envelope(profileJson(7, "Mya Thandar", extra)));
        runTask(env.container().read(profileProvider)->fetchProfile());
    }

    std::shared_ptr<FakeImageLoader> images = std::make_shared<FakeImageLoader>();
    std::shared_ptr<FakeAvatarPicker> picker = std::make_shared<FakeAvatarPicker>();
    std::unique_ptr<QWidget> rootWidget;
    Navigator* navigator = nullptr;
    ToastOverlay* overlay = nullptr;
};

}  // namespace stocura::testing
