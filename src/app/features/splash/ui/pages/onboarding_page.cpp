/*
 * Builds the onboarding pager page around a shared OnboardingNotifier. The pager's page changes go
 * to the notifier, and the state binding passes each new index on to the progress bar in the app
 * bar. "Next" either asks the notifier to animate forward or, on the last slide, pushes the
 * feature-info route. The notifier comes from the provider, so its index survives leaving and
 * re-entering this page.
 */
#include "features/splash/ui/pages/onboarding_page.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_bar.h"
#include "core/widget/app_icons.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/slide_pager.h"
#include "features/splash/data/models/onboarding_content.h"
#include "features/splash/provider/onboarding_notifier.h"
#include "features/splash/ui/widgets/onboarding_slide.h"
#include "features/splash/ui/widgets/segmented_progress_indicator.h"
#include "state/bind.h"

namespace stocura {

namespace {
constexpr double kNextButtonWidth = 120;
}

// The notifier is read from the container rather than made here, so the slide last reached is kept
// for the run.
QWidget* OnboardingPage::create() { return new OnboardingPage(read(onboardingProvider)); }

OnboardingPage::OnboardingPage(std::shared_ptr<OnboardingNotifier> onboarding, QWidget* parent)
    : QWidget(parent), onboarding_(std::move(onboarding)) {
    setObjectName(QStringLiteral("OnboardingPage"));
    paintPageBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The bar starts at the notifier's current index rather than 0, so a page rebuilt later shows
    // the right number of filled segments at once.
    progress_ = new SegmentedProgressIndicator(onboarding_->slideCount(), onboarding_->state());
    page->addWidget(new AppBar(progress_, {.transparent = true}));

    std::vector<QWidget*> slides;
    // Slides are built from the same list that gave the notifier its count, so every pager index
    // has a slide.
    for (const OnboardingContent& content : onboardingContents()) slides.push_back(new OnboardingSlide(content));
    pager_ = new SlidePager(std::move(slides), onboarding_->pageController());
    page->addWidget(pager_, 1);
    // Swipes, keys and nextPage's animation all end in this signal, which is the only path that
    // moves the index.
    connect(pager_, &SlidePager::pageChanged, this, [this](int index) { onboarding_->onPageChanged(index); });

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(pageInsets());
    bottom->addStretch(1);
    // For example, a scaled icon size of 24 gives an 18-pixel arrow.
    const int arrow = scaledR(AppSizes::iconSize) * 3 / 4;
    next_ = new CustomButton(
        buttonLabelWithIcon(QStringLiteral("Next"),
                            arrowForwardIcon(QSize(arrow, arrow), AppColors::onPrimary, devicePixelRatioF())),
        [this] { onNext(); }, CustomButton::Options{.width = kNextButtonWidth});
    next_->setObjectName(QStringLiteral("OnboardingNextButton"));
    bottom->addWidget(next_);
    page->addLayout(bottom);

    // Left/Right move the slides wherever the focus is on this page (a
    // focused button would otherwise take them to move the focus).
    auto* previous = new QShortcut(QKeySequence(Qt::Key_Left), this, [this] { pager_->previous(); });
    auto* next = new QShortcut(QKeySequence(Qt::Key_Right), this, [this] { pager_->next(); });
    // This context limits the shortcuts to this page and its children, so they do not fire while
    // another page holds the focus.
    for (QShortcut* shortcut : {previous, next}) shortcut->setContext(Qt::WidgetWithChildrenShortcut);

    // Every state change re-runs render, which only forwards the index to the progress bar.
    bindState<OnboardingNotifier>(this, onboarding_, [this](const int& index) { render(index); });
}

void OnboardingPage::render(int index) { progress_->setIndex(index); }

void OnboardingPage::onNext() {
    // The feature-info page is pushed on top rather than replacing the stack, so its back button
    // returns to this last slide.
    if (onboarding_->onLastSlide()) {
        if (auto* navigator = Navigator::of(this)) navigator->pushNamed(QString::fromLatin1(Routes::kFeatureInfo));
        return;
    }
    onboarding_->nextPage();
}

void OnboardingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus goes to the pager each time the page is shown, so the keyboard drives the slides from
    // the start.
    pager_->setFocus(Qt::OtherFocusReason);
}

}  // namespace stocura
