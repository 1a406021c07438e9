#include "core/widget/rescale_built.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QSpacerItem>
#include <QWidget>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/utils/responsive_scale.h"

namespace stocura {

namespace {

using Order = std::initializer_list<ScaleKind>;

// Horizontal lengths are mostly made by w, vertical ones by h, squares by r
// (or w); the first kind that made this very length wins. Converting again
// notes the new length, so the next change finds it too.
int rescaled(int pixels, Order order) {
    if (pixels <= 0) return pixels;
    for (ScaleKind kind : order)
        if (const auto design = ScaleLog::before(kind, pixels))
            return static_cast<int>(std::lround(ResponsiveNum::of(kind, *design)));
    return pixels;
}

constexpr Order kAcross = {ScaleKind::w, ScaleKind::h, ScaleKind::r};
constexpr Order kDown = {ScaleKind::h, ScaleKind::w, ScaleKind::r};
constexpr Order kWidth = {ScaleKind::w, ScaleKind::r, ScaleKind::h};
constexpr Order kHeight = {ScaleKind::h, ScaleKind::r, ScaleKind::w};
constexpr Order kSquare = {ScaleKind::r, ScaleKind::w, ScaleKind::h};

QMargins rescaled(const QMargins& m) {
    return {rescaled(m.left(), kAcross), rescaled(m.top(), kDown), rescaled(m.right(), kAcross),
            rescaled(m.bottom(), kDown)};
}

void rescaleFont(QWidget* widget) {
    // Only a size the widget was given itself: an inherited one follows its
    // parent, which comes first.
    if (!widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    if (!(font.resolveMask() & QFont::SizeResolved) || font.pixelSize() <= 0) return;
    const int next = rescaled(font.pixelSize(), {ScaleKind::sp});
    if (next == font.pixelSize()) return;
    font.setPixelSize(next);
    widget->setFont(font);
}

// Returns the widget's fixed size before and after (empty when not fixed).
std::pair<QSize, QSize> rescaleSize(QWidget* widget) {
    const QSize min = widget->minimumSize();
    const QSize max = widget->maximumSize();
    const bool fixedWidth = min.width() == max.width();
    const bool fixedHeight = min.height() == max.height();
    const bool square = fixedWidth && fixedHeight && min.width() == min.height();
    const auto scaled = [](int pixels, Order order) {
        return pixels >= QWIDGETSIZE_MAX ? pixels : rescaled(pixels, order);
    };
    const QSize nextMin(scaled(min.width(), square ? kSquare : kWidth),
                        scaled(min.height(), square ? kSquare : kHeight));
    const QSize nextMax(fixedWidth ? nextMin.width() : scaled(max.width(), kWidth),
                        fixedHeight ? nextMin.height() : scaled(max.height(), kHeight));
    if (nextMin != min || nextMax != max) {
        // Qt keeps a minimum within the maximum: lower the minimum (if
        // need be) before the maximum is set, then set it.
        widget->setMinimumSize(nextMin.boundedTo(max));
        widget->setMaximumSize(nextMax);
        widget->setMinimumSize(nextMin);
    }
    const QMargins margins = widget->contentsMargins();
    const QMargins nextMargins = rescaled(margins);
    if (nextMargins != margins) widget->setContentsMargins(nextMargins);
    if (!fixedWidth || !fixedHeight) return {};
    return {min, nextMin};
}

// A label's picture made at a scaled size (its fixed box, or its own size)
// is drawn again at the size it would be made at now: a label does not scale
// its picture, which would be cut or left at the old size. Each new size is
// drawn from the picture the label was given, not from the last redrawing,
// so resizing back and forth does not blur it.
void refitPicture(QWidget* widget, QSize boxBefore, QSize boxAfter) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label) return;
    const QPixmap picture = label->pixmap();
    if (picture.isNull()) return;
    static const char* const kGiven = "stocuraGivenPicture";
    static const char* const kDrawn = "stocuraRedrawnPictureKey";
    QPixmap given = label->property(kGiven).value<QPixmap>();
    if (given.isNull() || label->property(kDrawn).toLongLong() != picture.cacheKey()) given = picture;
    const qreal ratio = picture.devicePixelRatio();
    const QSize shown = (QSizeF(picture.size()) / ratio).toSize();
    QSize next;
    if (boxBefore.isValid() && shown == boxBefore) {
        next = boxAfter;
    } else {
        const bool square = shown.width() == shown.height();
        next = QSize(rescaled(shown.width(), square ? kSquare : kWidth),
                     rescaled(shown.height(), square ? kSquare : kHeight));
    }
    if (next == shown || next.isEmpty()) return;
    QPixmap redrawn = given.scaled(next * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    redrawn.setDevicePixelRatio(ratio);
    label->setPixmap(redrawn);
    label->setProperty(kGiven, given);
    label->setProperty(kDrawn, redrawn.cacheKey());
}

void rescaleLayout(QLayout* layout) {
    const QMargins margins = layout->contentsMargins();
    const QMargins nextMargins = rescaled(margins);
    if (nextMargins != margins) layout->setContentsMargins(nextMargins);
    const auto respace = [](int spacing, Order order, auto set) {
        const int next = rescaled(spacing, order);
        if (next != spacing) set(next);
    };
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        const bool across = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
        respace(box->spacing(), across ? kAcross : kDown, [box](int v) { box->setSpacing(v); });
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        respace(grid->horizontalSpacing(), kAcross, [grid](int v) { grid->setHorizontalSpacing(v); });
        respace(grid->verticalSpacing(), kDown, [grid](int v) { grid->setVerticalSpacing(v); });
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        respace(form->horizontalSpacing(), kAcross, [form](int v) { form->setHorizontalSpacing(v); });
        respace(form->verticalSpacing(), kDown, [form](int v) { form->setVerticalSpacing(v); });
    }
    bool spacers = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            rescaleLayout(inner);
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            const QSize size = spacer->sizeHint();
            const QSize next(rescaled(size.width(), kAcross), rescaled(size.height(), kDown));
            if (next == size) continue;
            const QSizePolicy policy = spacer->sizePolicy();
            spacer->changeSize(next.width(), next.height(), policy.horizontalPolicy(), policy.verticalPolicy());
            spacers = true;
        }
    }
    if (spacers) layout->invalidate();
}

void rescaleWidget(QWidget* widget) {
    rescaleFont(widget);
    const auto [before, after] = rescaleSize(widget);
    refitPicture(widget, before, after);
    if (QLayout* layout = widget->layout()) rescaleLayout(layout);
}

}  // namespace

void rescaleBuiltWidgets(QWidget* root) {
    if (!root) return;
    rescaleWidget(root);
    // Parents before children (a parent's font reaches the children that
    // inherit it before they are looked at).
    for (QWidget* widget : root->findChildren<QWidget*>()) rescaleWidget(widget);
}

}  // namespace stocura
