#include "features/device_page/ui/widgets/reader_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "features/device_page/ui/widgets/reader_layout.h"

namespace stocura {

ReaderAppBar::ReaderAppBar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReaderAppBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(ResponsiveNum::w(4)), px(ResponsiveNum::h(6)), px(ResponsiveNum::w(8)),
                            px(ResponsiveNum::h(6)));
    row->setSpacing(px(ResponsiveNum::w(4)));

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Back"));
    const int side = px(ResponsiveNum::r(24));
    back->setIcon(QIcon(readerSymbol(ReaderSymbol::back, QSize(side, side), Qt::black, devicePixelRatioF())));
    back->setIconSize(QSize(side, side));
    connect(back, &QToolButton::clicked, this, [this] {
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
    row->addLayout(titles, 1);

    actions_ = new QHBoxLayout();
    actions_->setSpacing(0);
    row->addLayout(actions_);
}

void ReaderAppBar::setSubtitle(const QString& text) {
    subtitle_->setText(text);
    subtitle_->setVisible(!text.isEmpty());
}

void ReaderAppBar::addAction(QWidget* action) { actions_->addWidget(action); }

}  // namespace stocura
