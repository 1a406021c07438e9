/*
 * Frames each account page: an optional AppBar, a scroll area holding a centred form column, a
 * footer layout under it, and a LoadingBarrier stacked over everything. resizeEvent keeps the
 * barrier covering the scaffold and sets the column's width. With limitWidth, that width is also
 * capped by the kFormWidths table. setLoading shows the barrier, moves the focus onto it, and
 * remembers the focused child so it can be restored on hide. The static helpers build the logo
 * header and muted lines that the pages place in form().
 */
#include "features/auth/ui/widgets/auth_scaffold.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/widget/app_bar.h"
#include "core/widget/asset_image.h"
#include "core/widget/page_layout.h"
#include "core/widget/spinner.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

// The account forms' own width table (narrower than the shared ones).
constexpr ContentWidthStep kFormWidths[] = {{1200, 560}, {900, 500}, {700, 460}};
// Logical size of the square logo, before scaling.
constexpr double kAuthLogoSize = 100;
constexpr double kSpinnerStroke = 4;
const QColor kBarrierColor{0, 0, 0, 128};

// Covers the page, dims it to black at half opacity, shows a spinner and
// swallows every mouse and key event.
class LoadingBarrier : public QWidget {
public:
    // StrongFocus lets the barrier hold the keyboard focus, so key events land on it instead of on
    // a field under it.
    explicit LoadingBarrier(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("loadingBarrier"));
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new Spinner(AppColors::onPrimary, kSpinnerStroke, this), 0, Qt::AlignCenter);
        // Hidden at start; setLoading shows it.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kBarrierColor);
    }
    // The listed mouse, key and wheel events are accepted and stopped here; every other event,
    // such as paint or resize, takes the normal path.
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            e->accept();
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

}  // namespace

AuthScaffold::AuthScaffold(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    paintPageBackground(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The app bar comes first in the outer layout, and only when asked for.
    if (options_.appBar) outer->addWidget(new AppBar(options_.title, this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    // The canvas follows the viewport's width, so only vertical scrolling happens, and the
    // horizontal bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of Tab: it scrolls to the field that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* canvas = new QWidget(scroll);
    paintPageBackground(canvas);
    auto* centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(scaledW(AppSpacing::page), scaledH(AppSpacing::xl), scaledW(AppSpacing::page),
                               scaledH(AppSpacing::xl));
    column_ = new QWidget(canvas);
    form_ = new QVBoxLayout(column_);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setSpacing(scaledH(AppSpacing::m));
    // The column is centred at the top; its width is set in resizeEvent.
    centre->addWidget(column_, 0, Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);

    auto* footerBox = new QWidget(this);
    footer_ = new QVBoxLayout(footerBox);
    // The footer uses the page insets and takes no stretch, so the scroll area gets all the spare
    // height.
    footer_->setContentsMargins(pageInsets());
    outer->addWidget(footerBox);

    // Made last among the children, so it starts on top of the stack; setLoading raises it again
    // anyway.
    barrier_ = new LoadingBarrier(this);
}

double AuthScaffold::formMaxWidth(double w) { return contentMaxWidth(w, kFormWidths); }

void AuthScaffold::setLoading(bool loading) {
    // isHidden, not isVisible: a page under another one is not visible.
    if (loading == !barrier_->isHidden()) return;
    // Resized here too, so the barrier covers the scaffold even without a resize since it was
    // built.
    barrier_->setGeometry(rect());
    if (loading) {
        QWidget* focused = QApplication::focusWidget();
        // Only focus inside this scaffold is remembered; QPointer turns null if that widget is
        // deleted.
        focusBeforeLoading_ = isAncestorOf(focused) ? focused : nullptr;
        barrier_->show();
        barrier_->raise();
        barrier_->setFocus();
        return;
    }
    // The focus goes back where it was (the page when the submit removed
    // it), not to whatever follows the barrier in the focus chain.
    if (barrier_->hasFocus()) {
        // If the remembered widget is gone or disabled, the scaffold itself takes the focus.
        QWidget* back = focusBeforeLoading_ && focusBeforeLoading_->isEnabled() ? focusBeforeLoading_.data() : this;
        back->setFocus(Qt::OtherFocusReason);
    }
    // Cleared so a later loading phase starts with no stale widget.
    focusBeforeLoading_ = nullptr;
    barrier_->hide();
}

bool AuthScaffold::loading() const { return !barrier_->isHidden(); }

void AuthScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    barrier_->setGeometry(rect());
    const double margins = 2 * scaledW(AppSpacing::page);
    const double available = std::max(0.0, width() - margins);
    // For a window 1000 wide, formMaxWidth gives 500 (the 900 step) and the limit is the smaller
    // of that and the width minus both margins; without limitWidth the column takes all the width
    // left after the margins.
    const double limit = options_.limitWidth ? std::min(available, formMaxWidth(width())) : available;
    // The cast drops any fraction.
    column_->setFixedWidth(static_cast<int>(limit));
}

void AuthScaffold::mousePressEvent(QMouseEvent* event) {
    // A click that reaches the scaffold itself, rather than a control that handles it, clears the
    // focus before normal handling.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QLabel* AuthScaffold::mutedLine(const QString& text, QWidget* parent) {
    return textLabel(text, TextStyle::bodyMedium, {.color = AppColors::textMuted, .alignment = Qt::AlignCenter},
                     parent);
}

QWidget* AuthScaffold::header(const QString& title, QWidget* parent, TextStyle style) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, scaledH(AppSpacing::s));
    layout->setSpacing(scaledH(AppSpacing::l));
    auto* logo = new AssetImage(QStringLiteral("assets/images/logo.png"), box);
    logo->setObjectName(QStringLiteral("logo"));
    // The logo gets a fixed square size scaled from kAuthLogoSize.
    logo->setFixedSize(squareW(kAuthLogoSize));
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    auto* heading = textLabel(title, style,
                              {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter}, box);
    heading->setObjectName(QStringLiteral("title"));
    layout->addWidget(heading);
    return box;
}

}  // namespace stocura
