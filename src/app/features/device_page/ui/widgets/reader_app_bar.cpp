/*
 * Builds the top bar of the reader pages as one row: the back button, a title column, then an
 * actions row at the right end. The title column stretches so actions stay at the right edge; the
 * subtitle starts hidden and appears only once setSubtitle gives it text.
 */
#include "features/device_page/ui/widgets/reader_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

ReaderAppBar::ReaderAppBar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReaderAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(4), scaledH(6), scaledW(8), scaledH(6));
    row->setSpacing(scaledW(4));

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Back"));
    const int side = scaledR(24);
    back->setIcon(QIcon(arrowBackIcon(QSize(side, side), Qt::black, devicePixelRatioF())));
    back->setIconSize(QSize(side, side));
    connect(back, &QToolButton::clicked, this, [this] {
        // With no navigator above the bar the click does nothing; otherwise the pop is left to the
        // navigator's maybePop.
        if (Navigator* navigator = Navigator::of(this)) navigator->maybePop();
    });
    row->addWidget(back);

    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    title_ = readerLabel(title, 20, QFont::Bold, Qt::black, this);
    title_->setObjectName(QStringLiteral("AppBarTitle"));
    titles->addWidget(title_);
    subtitle_ = readerLabel(QString(), 12, QFont::Normal, QColor(0xFF757575), this);
    subtitle_->setObjectName(QStringLiteral("AppBarSubtitle"));
    subtitle_->hide();
    titles->addWidget(subtitle_);
    // Stretch 1 gives the title column all spare width, pushing the actions to the right edge.
    row->addLayout(titles, 1);

    actions_ = new QHBoxLayout();
    actions_->setSpacing(0);
    row->addLayout(actions_);
}

void ReaderAppBar::setSubtitle(const QString& text) {
    subtitle_->setText(text);
    subtitle_->setVisible(!text.isEmpty());
}

// Actions line up left to right in the order added, with no spacing between them.
void ReaderAppBar::addAction(QWidget* action) { actions_->addWidget(action); }

}  // namespace stocura
