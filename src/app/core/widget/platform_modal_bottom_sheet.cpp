/*
 * Places a SheetPanel holding the content at the bottom of the route and keeps its geometry in one
 * place, layoutPanel, which every trigger calls: a resize, a layout request from the content, each
 * tick of the entry slide, and each drag step. The panel's height comes from the content (a
 * DraggableSheet's extent fraction, or else its size hint), capped by the options. Its vertical
 * position adds two offsets: slideOffset_ from the entry animation and dragOffset_ from a mouse
 * drag. SheetPanel turns presses on its free area into dragBy and endDrag calls.
 * showPlatformModalBottomSheet builds the content and pushes the route.
 */
#include "core/widget/platform_modal_bottom_sheet.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/motion.h"
#include "core/widget/top_rounded_rect.h"

namespace stocura {

ModalBottomSheetRoute::ModalBottomSheetRoute(QWidget* content, ModalSheetOptions options, QWidget* parent)
    : PopupRoute(parent), options_(options), content_(content) {
    setObjectName(QStringLiteral("ModalBottomSheetRoute"));
    setBarrierDismissible(options_.isDismissible);
    panel_ = new SheetPanel(this, options_.backgroundColor.value_or(QColor(Qt::white)));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content_) {
        layout->addWidget(content_);
        // Catching the content's LayoutRequest lets the panel follow content whose size hint
        // changes after it is shown.
        content_->installEventFilter(this);
        // A DraggableSheet sets its own height as a fraction and may ask to close; that request is
        // ignored while enableDrag is off.
        if (auto* draggable = qobject_cast<DraggableSheet*>(content_)) {
            connect(draggable, &DraggableSheet::extentChanged, this, [this] { layoutPanel(); });
            connect(draggable, &DraggableSheet::dismissRequested, this, [this] {
                if (!options_.enableDrag) return;
                if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
            });
        }
    }
}

QWidget* ModalBottomSheetRoute::panel() const { return panel_; }

int ModalBottomSheetRoute::panelHeight(int width) const {
    const int available = height();
    // With the route 800 high, the cap is 450 (800 * 9 / 16), or the full 800 when scroll
    // controlled.
    const int maxHeight = options_.isScrollControlled ? available : available * 9 / 16;
    int wanted = 0;
    if (auto* draggable = qobject_cast<DraggableSheet*>(content_)) {
        // The extent is a fraction of the route's height: 0.5 of 800 asks for 400, which the clamp
        // below then keeps within the cap.
        wanted = static_cast<int>(draggable->extent() * available);
    } else if (content_) {
        wanted = content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
        wanted = std::max(wanted, content_->minimumHeight());
    }
    return std::clamp(wanted, 0, maxHeight);
}

void ModalBottomSheetRoute::layoutPanel() {
    const int w =
        std::min(width(), options_.maxWidths.empty() ? kMaxWidth
                                                     : static_cast<int>(contentMaxWidth(width(), options_.maxWidths)));
    const int h = panelHeight(w);
    // With the route 800 high, h 400 and a 50-pixel drag, y is 450. At the start of the slide,
    // slideOffset_ equals the panel's height, so the panel begins just below the route.
    const int y = height() - h + std::max(0, dragOffset_) + slideOffset_;
    panel_->setGeometry((width() - w) / 2, y, w, h);
}

void ModalBottomSheetRoute::routeShown() {
    layoutPanel();
    // The slide runs only on the first show; later shows only lay out the panel and move focus
    // again.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (animationsEnabled()) {
            slide_ = new QVariantAnimation(this);
            // The slide runs from the panel's full height down to 0, so the sheet rises into place
            // from off-screen.
            slide_->setStartValue(panel_->height());
            slide_->setEndValue(0);
            slide_->setDuration(250);
            slide_->setEasingCurve(QEasingCurve::OutCubic);
            connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                slideOffset_ = v.toInt();
                layoutPanel();
            });
            slide_->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    focusFirstChild();
}

void ModalBottomSheetRoute::dragBy(int dy) {
    if (!options_.enableDrag) return;
    dragOffset_ = std::max(0, dy);
    layoutPanel();
}

void ModalBottomSheetRoute::endDrag() {
    if (!options_.enableDrag) return;
    // The sheet closes when pulled more than a third of its height, for example more than 133
    // pixels for a 400-high panel. In either case it snaps back to offset 0 first.
    const bool close = dragOffset_ > panel_->height() / 3;
    dragOffset_ = 0;
    layoutPanel();
    if (close) {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    }
}

void ModalBottomSheetRoute::resizeEvent(QResizeEvent* event) {
    PopupRoute::resizeEvent(event);
    layoutPanel();
}

bool ModalBottomSheetRoute::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest) layoutPanel();
    return PopupRoute::eventFilter(watched, event);
}

SheetPanel::SheetPanel(ModalBottomSheetRoute* route, QColor background)
    : QWidget(route), route_(route), background_(background) {
    setObjectName(QStringLiteral("SheetPanel"));
    setAttribute(Qt::WA_NoSystemBackground);
}

void SheetPanel::paintEvent(QPaintEvent*) {
    // A fully transparent background paints nothing at all.
    if (background_.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillTopRoundedRect(painter, QRectF(rect()), ResponsiveNum::r(20), background_);
}

void SheetPanel::mousePressEvent(QMouseEvent* event) {
    // Global coordinates are used because the panel itself moves while it is dragged, so its local
    // positions would shift under the cursor.
    pressY_ = event->globalPosition().y();
    event->accept();
}

void SheetPanel::mouseMoveEvent(QMouseEvent* event) {
    if (pressY_) route_->dragBy(static_cast<int>(event->globalPosition().y() - *pressY_));
}

void SheetPanel::mouseReleaseEvent(QMouseEvent*) {
    // std::exchange clears the press and tests the old value, so endDrag runs only for a drag that
    // began with a press on this panel.
    if (std::exchange(pressY_, std::nullopt)) route_->endDrag();
}

RouteResult showPlatformModalBottomSheet(const QWidget* context, const std::function<QWidget*()>& builder,
                                         ModalSheetOptions options) {
    Navigator* navigator = Navigator::of(context);
    // Without a navigator the builder is never called and the result completes at once.
    if (!navigator) return RouteResult::completed();
    return navigator->pushPopup(new ModalBottomSheetRoute(builder ? builder() : nullptr, options));
}

}  // namespace stocura
