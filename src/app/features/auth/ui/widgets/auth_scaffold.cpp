#include "features/auth/ui/widgets/auth_scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/spinner.h"

namespace stocura {

namespace {

int px(double v) { return static_cast<int>(v + 0.5); }

// Covers the page, dims it to black at half opacity, shows a spinner and
// swallows every mouse and key event.
class LoadingBarrier : public QWidget {
public:
    explicit LoadingBarrier(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("loadingBarrier"));
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new Spinner(Qt::white, 4.0, this), 0, Qt::AlignCenter);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 128));
    }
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
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::background);
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    if (options_.appBar) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("appBar"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(px(ResponsiveNum::w(4)), px(ResponsiveNum::h(4)), px(ResponsiveNum::w(16)),
                                px(ResponsiveNum::h(4)));
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("backButton"));
        back->setAutoRaise(true);
        const int iconSize = px(ResponsiveNum::r(24));
        back->setIcon(QIcon(backArrowIcon(QSize(iconSize, iconSize), Qt::black, devicePixelRatioF())));
        back->setIconSize(QSize(iconSize, iconSize));
        back->setToolTip(QStringLiteral("Back"));
        connect(back, &QToolButton::clicked, this, [this] {
            if (Navigator* navigator = Navigator::of(this)) navigator->maybePop();
        });
        row->addWidget(back);
        if (!options_.title.isEmpty())
            row->addWidget(text(options_.title, 20, QFont::Bold, Qt::black, bar), 1);
        else
            row->addStretch(1);
        outer->addWidget(bar);
    }

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(scroll);
    canvas->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(px(ResponsiveNum::w(20)), px(ResponsiveNum::h(24)), px(ResponsiveNum::w(20)),
                               px(ResponsiveNum::h(24)));
    column_ = new QWidget(canvas);
    form_ = new QVBoxLayout(column_);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setSpacing(px(ResponsiveNum::h(12)));
    centre->addWidget(column_, 0, Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);

    auto* footerBox = new QWidget(this);
    footer_ = new QVBoxLayout(footerBox);
    footer_->setContentsMargins(px(ResponsiveNum::w(20)), 0, px(ResponsiveNum::w(20)), px(ResponsiveNum::h(20)));
    outer->addWidget(footerBox);

    barrier_ = new LoadingBarrier(this);
}

double AuthScaffold::contentMaxWidth(double w) {
    if (w >= 1200) return 560;
    if (w >= 900) return 500;
    if (w >= 700) return 460;
    return w;
}

void AuthScaffold::setLoading(bool loading) {
    // isHidden, not isVisible: a page under another one is not visible.
    if (loading == !barrier_->isHidden()) return;
    barrier_->setGeometry(rect());
    barrier_->setVisible(loading);
    if (loading) {
        barrier_->raise();
        barrier_->setFocus();
    }
}

bool AuthScaffold::loading() const { return !barrier_->isHidden(); }

void AuthScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    barrier_->setGeometry(rect());
    const double margins = 2 * ResponsiveNum::w(20);
    const double available = std::max(0.0, width() - margins);
    const double limit = options_.limitWidth ? std::min(available, contentMaxWidth(width())) : available;
    column_->setFixedWidth(static_cast<int>(limit));
}

void AuthScaffold::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QWidget::mousePressEvent(event);
}

QLabel* AuthScaffold::text(const QString& content, double size, QFont::Weight weight, QColor color, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    QFont font = label->font();
    font.setPixelSize(px(ResponsiveNum::sp(size)));
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

QWidget* AuthScaffold::header(const QString& title, double titleSize, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, px(ResponsiveNum::h(8)));
    layout->setSpacing(px(ResponsiveNum::h(16)));
    // The wordmark stands in for the logo picture until the asset lookup lands.
    auto* logo = text(QStringLiteral("STOCURA"), 30, QFont::Black, AppColors::primary, box);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    auto* heading = text(title, titleSize, QFont::Bold, Qt::black, box);
    heading->setObjectName(QStringLiteral("title"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    return box;
}

}  // namespace stocura
