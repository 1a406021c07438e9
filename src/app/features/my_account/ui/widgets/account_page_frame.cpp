/*
 * Builds the frame shared by the account pages, plus the label helper they use. The constructor
 * stacks an app bar (optional back button, stretching title, action slot) above a scroll area
 * whose canvas centres a single column. When a refresh callback is given, the scroll area is
 * wrapped in a RefreshIndicator, which then takes the body slot instead. On each resize, fitColumn
 * fixes the column width to the smaller of the padded frame width and the content-width limit, so
 * pages only add widgets to column().
 */
#include "features/my_account/ui/widgets/account_page_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"
#include "core/widget/refresh_indicator.h"

namespace stocura::account {

// The design size is turned into a pixel size with scaledSp, so text follows the text scale rather
// than the layout scale.
QLabel* accountLabel(const QString& text, double size, QFont::Weight weight, QColor color, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(scaledSp(size));
    font.setWeight(weight);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Inside a button a label would take the button's text role.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

double AccountPageFrame::contentWidth(double windowWidth) {
    return contentMaxWidth(windowWidth, ContentWidths::kNarrow);
}

// The frame fills its own light grey background; the canvas and viewport below are left
// transparent so this grey shows behind the column.
AccountPageFrame::AccountPageFrame(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFFF6F7F9));
    setPalette(pal);

    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);

    auto* bar = new QWidget(this);
    bar_ = bar;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAutoFillBackground(true);
    QPalette barPal = bar->palette();
    barPal.setColor(QPalette::Window, AppColors::background);
    bar->setPalette(barPal);
    bar->setMinimumHeight(scaledH(52));
    auto* row = new QHBoxLayout(bar);
    // The left margin shrinks from 16 to 4 design units when a back button leads the row.
    row->setContentsMargins(scaledW(options_.backButton ? 4 : 16), scaledH(4), scaledW(8), scaledH(4));
    if (options_.backButton) {
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("backButton"));
        back->setAutoRaise(true);
        const int iconSize = scaledR(24);
        back->setIcon(QIcon(arrowBackIcon(QSize(iconSize, iconSize), Qt::black, devicePixelRatioF())));
        back->setIconSize(QSize(iconSize, iconSize));
        back->setToolTip(QStringLiteral("Back"));
        // maybePop is asked of the navigator found when the button is pressed; nothing happens
        // without one.
        connect(back, &QToolButton::clicked, this, [this] {
            if (Navigator* navigator = Navigator::of(this)) navigator->maybePop();
        });
        row->addWidget(back);
    }
    title_ = accountLabel(options_.title, 20, QFont::Bold, Qt::black, bar);
    title_->setObjectName(QStringLiteral("appBarTitle"));
    // The title stretches (factor 1), which pushes the actions layout to the right end of the bar.
    row->addWidget(title_, 1);
    actions_ = new QHBoxLayout();
    actions_->setSpacing(0);
    row->addLayout(actions_);
    outer_->addWidget(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("bodyScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* canvas = new QWidget(scroll_);
    canvas->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(canvas);
    const int pad = scaledW(options_.padding);
    centre->setContentsMargins(pad, pad, pad, pad);
    columnWidget_ = new QWidget(canvas);
    columnWidget_->setObjectName(QStringLiteral("contentColumn"));
    column_ = new QVBoxLayout(columnWidget_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The column is centred horizontally and fitColumn fixes its width, so any spare width is
    // split evenly on both sides.
    centre->addWidget(columnWidget_, 0, Qt::AlignHCenter);
    scroll_->setWidget(canvas);
    // Only one of the two goes into outer_: the indicator holds the scroll area when a refresh
    // callback exists, otherwise the scroll area itself fills the body.
    if (options_.onRefresh) {
        refresh_ = new RefreshIndicator(scroll_, options_.onRefresh, this);
        outer_->addWidget(refresh_, 1);
    } else {
        outer_->addWidget(scroll_, 1);
    }
}

void AccountPageFrame::setTitle(const QString& title) { title_->setText(title); }

void AccountPageFrame::addAction(QWidget* action) { actions_->addWidget(action); }

// Index 1 places the header between the app bar (index 0) and the body.
void AccountPageFrame::setBodyHeader(QWidget* header) { outer_->insertWidget(1, header); }

void AccountPageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumn();
}

void AccountPageFrame::fitColumn() {
    const int pad = scaledW(options_.padding);
    // For example, a 500-wide frame whose pad scales to 16 has 468 available, and the column gets
    // that or the content-width limit, whichever is smaller. The max with 0 keeps the width from
    // going negative when the frame is narrower than both pads.
    const int available = std::max(0, width() - 2 * pad);
    const int limit = static_cast<int>(contentWidth(width()));
    columnWidget_->setFixedWidth(std::min(available, limit));
}

}  // namespace stocura::account
