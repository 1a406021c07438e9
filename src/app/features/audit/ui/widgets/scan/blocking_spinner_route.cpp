/*
 * Builds the blocking spinner route: a fixed square panel holding one spinner, which resizeEvent
 * keeps centred in the route.
 */
#include "features/audit/ui/widgets/scan/blocking_spinner_route.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/routes/pop_scope.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/spinner.h"

namespace stocura {

using namespace scale_literals;

BlockingSpinnerRoute::BlockingSpinnerRoute(QWidget* parent) : PopupRoute(parent) {
    setObjectName(QStringLiteral("BlockingSpinnerRoute"));
    setBarrierDismissible(false);
    // Owned by the route as its child.
    new PopScope(this, false);
    panel_ = new QWidget(this);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new Spinner(AppColors::primary, 4.0, panel_);
    spinner->setObjectName(QStringLiteral("BlockingSpinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    // The panel is 48 scaled pixels square, so the spinner gets a fixed-size slot.
    const int side = int(48_r);
    panel_->setFixedSize(side, side);
}

void BlockingSpinnerRoute::resizeEvent(QResizeEvent* event) {
    PopupRoute::resizeEvent(event);
    // Re-centres the panel after each resize: a 400×800 route with a 48-pixel panel puts it at
    // (176, 376).
    panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
}

}  // namespace stocura
