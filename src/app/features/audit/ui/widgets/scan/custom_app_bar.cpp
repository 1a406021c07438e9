/*
 * Builds the scan bar as one row. The left column holds the bold title and, under it, the scanner
 * picture beside the underlined subtitle; the close button sits at the right. The full texts are
 * kept in title_ and subtitle_, while the labels show only an elided copy. elide() redoes that
 * copy when either text changes or the bar is resized, and puts the full text in each label's
 * tooltip.
 */
#include "features/audit/ui/widgets/scan/custom_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_image.h"
#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"
#include "core/widget/text_label.h"
#include "features/audit/ui/widgets/scan/scan_assets.h"

namespace stocura {

CustomAppBar::CustomAppBar(const QString& title, const QString& subtitle, std::function<void()> onClose,
                           QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(subtitle) {
    setObjectName(QStringLiteral("CustomAppBar"));
    // kTopSystemInset is 0, so the bar is 64 scaled pixels high; the same inset is also the row's
    // top margin.
    setFixedHeight(scaledH(64) + int(kTopSystemInset));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(AppSpacing::l), int(kTopSystemInset), scaledW(AppSpacing::s), 0);
    row->setSpacing(scaledW(AppSpacing::s));

    auto* texts = new QVBoxLayout();
    texts->setSpacing(scaledH(AppSpacing::xxs));
    texts->addStretch(1);
    QFont titleFont = textFont(TextStyle::titleMedium, QFont::Bold);
    // The bold title font's pixel size is replaced with 18 scaled sp units.
    titleFont.setPixelSize(int(ResponsiveNum::sp(18)));
    titleLabel_ = textLabel(QString(), TextStyle::titleMedium, {.color = AppColors::textStrong, .wrap = false}, this);
    titleLabel_->setFont(titleFont);
    titleLabel_->setObjectName(QStringLiteral("AppBarTitle"));
    // An Ignored horizontal policy lets the label shrink below its text's width, so a long title
    // is elided instead of widening the bar.
    titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(titleLabel_);

    auto* subtitleRow = new QHBoxLayout();
    subtitleRow->setSpacing(scaledW(AppSpacing::xs));
    auto* scanner = new AssetImage(QString::fromLatin1(ScanAssets::kScanner), this);
    scanner->setFixedSize(squareW(16));
    subtitleRow->addWidget(scanner);
    subtitleLabel_ = textLabel(QString(), TextStyle::bodySmall, {.color = AppColors::textMuted, .wrap = false}, this);
    QFont subtitleFont = subtitleLabel_->font();
    subtitleFont.setUnderline(true);
    subtitleLabel_->setFont(subtitleFont);
    subtitleLabel_->setObjectName(QStringLiteral("AppBarSubtitle"));
    subtitleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitleRow->addWidget(subtitleLabel_, 1);
    texts->addLayout(subtitleRow);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    const int icon = scaledR(AppSizes::iconSize);
    close->setIcon(QIcon(assetPixmap(QString::fromLatin1(ScanAssets::kCloseIcon), QSize(icon, icon))));
    close->setIconSize(QSize(icon, icon));
    close->setFixedSize(scaledR(40), scaledR(40));
    // The callback is moved into the slot; an empty function makes the tap do nothing.
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    close_ = close;
    row->addWidget(close, 0, Qt::AlignVCenter);
    // Fills both labels from the constructor's texts.
    elide();
}

void CustomAppBar::setTitle(const QString& title) {
    // An unchanged text returns early and skips the re-elide.
    if (title == title_) return;
    title_ = title;
    elide();
}

void CustomAppBar::setSubtitle(const QString& subtitle) {
    if (subtitle == subtitle_) return;
    subtitle_ = subtitle;
    elide();
}

void CustomAppBar::elide() {
    const auto fit = [](QLabel* label, const QString& text) {
        // A label of zero width uses 10000 pixels as its limit, so its text shows uncut until it
        // has a real width; a 120-pixel label cuts a longer title to fit 120 with "…".
        const int width = label->width() > 0 ? label->width() : 10000;
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
        // The tooltip always holds the full text, even when nothing was cut.
        label->setToolTip(plainToolTip(text));
    };
    fit(titleLabel_, title_);
    fit(subtitleLabel_, subtitle_);
}

void CustomAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Re-elides after the base resize, so the cut matches the labels' new widths.
    elide();
}

void CustomAppBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Paints the whole bar in the surface colour before the children draw.
    painter.fillRect(rect(), AppColors::surface);
}

}  // namespace stocura
