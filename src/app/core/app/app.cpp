#include "core/app/app.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/theme/apply_theme.h"
#include "core/theme/light_theme.h"
#include "core/widget/responsive_scale_view.h"
#include "core/widget/toast_overlay.h"

namespace stocura {

namespace {
void fill(QWidget* parent, QWidget* child) {
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}
}  // namespace

NetworkInspectorLauncher::NetworkInspectorLauncher(QWidget* child, QWidget* parent) : QWidget(parent) {
    fill(this, child);
}

App::App(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) applyTheme(*app);

    navigator_ = new Navigator(&generateRoute);
    Config::navigatorKey().bind(navigator_);
    // The navigator's content sits in the toast overlay first, then in the
    // inspector launcher; the overlay watches navigation to close loading.
    toastOverlay_ = new ToastOverlay(navigator_);
    navigator_->addObserver(toastOverlay_);
    auto* scaled = new ResponsiveScale(new NetworkInspectorLauncher(toastOverlay_), QSize(360, 690));
    fill(this, scaled);
    navigator_->pushNamed(QStringLiteral("/"));
}

App::~App() {
    // The navigator dies with its parents; stop telling an overlay that is
    // already gone.
    navigator_->removeObserver(toastOverlay_);
}

}  // namespace stocura
