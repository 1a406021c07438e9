/*
 * Runs a two-page wizard over one StockTakingData. A SlidePager driven by controller_ holds the
 * field-assignment step (inside assignHolder_) and the preview step. A bottom bar holds a progress
 * bar and two QStackedWidgets whose index follows the page. Page changes start in goNext or goBack
 * as controller_ animations and come back through the pager's pageChanged signal into setPage,
 * which alone updates pageIndex_, the title, the progress and the buttons. Next gets a handler
 * only while the assign notifier reports its mandatory fields filled, back actions are caught by a
 * PopScope, and exiting goes through a confirmation sheet that removes this page's route.
 */
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/routes/pop_scope.h"
#include "core/widget/app_bar.h"
#include "core/widget/custom_button.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "core/widget/slide_pager.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_taking/assign_fields_step.h"
#include "features/audit/ui/widgets/stock_taking/stock_list_primary_action_button.h"
#include "features/audit/ui/widgets/stock_taking/stock_preview_step.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"
#include "state/bind.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// Titles indexed by page, so setPage works only with 0 and 1.
const QString kTitles[] = {QStringLiteral("Assign Data fields"), QStringLiteral("Stock Preview")};
}

QWidget* AssignAndPreviewWizard::create(const QVariant& argument) {
    // Route factory: the wizard is made without a parent, and an argument holding no
    // StockTakingData yields a default-constructed one.
    return new AssignAndPreviewWizard(argument.value<StockTakingData>());
}

AssignAndPreviewWizard::AssignAndPreviewWizard(StockTakingData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("assignAndPreviewWizard"));
    setProperty("pageName", QStringLiteral("AssignAndPreviewWizard"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // The shared assign-fields notifier from the current provider container; the same instance is
    // bound below to drive Next.
    assign_ = ProviderContainer::current().read(assignFieldsProvider);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new AppBar(kTitles[0], AppBar::Options{}, this);
    appBar_->setObjectName(QStringLiteral("wizardAppBar"));
    if (appBar_->titleLabel()) appBar_->titleLabel()->setFont(wizardStyle::font(20, QFont::Bold));
    column->addWidget(appBar_);

    // The holder stays in the pager as page 0 while the step inside it is replaced, so rebuilding
    // the step does not touch the pager's pages.
    assignHolder_ = new QWidget();
    assignHolder_->setObjectName(QStringLiteral("assignStepHolder"));
    auto* holderLayout = new QVBoxLayout(assignHolder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    previewStep_ = new StockPreviewStep(data_);
    // This page order fixes the indices used by kTitles, both button stacks, goNext and goBack.
    pager_ = new SlidePager({assignHolder_, previewStep_}, controller_, this);
    pager_->setObjectName(QStringLiteral("wizardPager"));
    // With swiping off, pages change only through controller_ in goNext and goBack.
    pager_->setUserCanSwipe(false);
    pager_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(pager_, 1);
    // Needs the holder's layout made above; on this first call assignStep_ is null, so its delete
    // does nothing.
    rebuildAssignStep();

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("wizardBottomBar"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(style::w(16), style::h(8), style::w(16), style::h(16));
    bottomColumn->setSpacing(style::h(12));
    progress_ = new QProgressBar(bottom);
    progress_->setObjectName(QStringLiteral("wizardProgress"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(style::h(6));
    progress_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %2px; }"
                                            "QProgressBar::chunk { background: %3; border-radius: %2px; }")
                                 .arg(style::kChipGrey.name())
                                 .arg(style::h(3))
                                 .arg(style::kBlue.name()));
    bottomColumn->addWidget(progress_);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(style::w(12));
    leftButtons_ = new QStackedWidget(bottom);
    // Page 0 of the left stack; the confirmation is a coroutine, so it runs detached from the
    // click handler.
    auto* cancel = new CustomOutlinedButton(buttonLabel(QStringLiteral("Cancel"), 14 + wizardStyle::kBump), [this] {
        runDetached(showExitConfirmation(), QStringLiteral("wizard: exit"));
    });
    cancel->setObjectName(QStringLiteral("wizardCancel"));
    auto* back =
        new CustomOutlinedButton(buttonLabel(QStringLiteral("Back"), 14 + wizardStyle::kBump), [this] { goBack(); });
    back->setObjectName(QStringLiteral("wizardBack"));
    leftButtons_->addWidget(cancel);
    leftButtons_->addWidget(back);
    rightButtons_ = new QStackedWidget(bottom);
    // Starts with an empty handler; renderNext sets one once the mandatory fields are filled.
    next_ = new CustomButton(buttonLabel(QStringLiteral("Next"), 14 + wizardStyle::kBump), std::function<void()>());
    next_->setObjectName(QStringLiteral("wizardNext"));
    // Page 1 of the right stack, so creating the list is reachable only from the preview.
    create_ = new StockListPrimaryActionButton(data_);
    rightButtons_->addWidget(next_);
    rightButtons_->addWidget(create_);
    buttons->addWidget(leftButtons_, 1);
    buttons->addWidget(rightButtons_, 1);
    bottomColumn->addLayout(buttons);
    column->addWidget(bottom);

    // When didPop is true the route has already gone and nothing is done; otherwise a back action
    // on page 0 asks to exit and on page 1 returns to page 0.
    popScope_ = new PopScope(this, false, [this](bool didPop) {
        if (didPop) return;
        if (pageIndex_ == 0)
            runDetached(showExitConfirmation(), QStringLiteral("wizard: exit"));
        else
            goBack();
    });
    connect(pager_, &SlidePager::pageChanged, this, [this](int page) { setPage(page); });
    // Every new assign state re-renders the Next handler.
    bindState<AssignFieldsNotifier>(this, assign_, [this](const AssignFieldsState& s) { renderNext(s); });
    // Shows the title, 50 progress and the page-0 buttons; pageIndex_ is already 0, so no rebuild
    // happens.
    setPage(0);
}

void AssignAndPreviewWizard::renderNext(const AssignFieldsState& state) {
    // An empty std::function leaves Next without an action while any mandatory field is missing.
    next_->setOnPressed(state.areMandatoryFieldsFilled() ? std::function<void()>([this] { goNext(); })
                                                         : std::function<void()>());
}

void AssignAndPreviewWizard::setPage(int index) {
    // Read before pageIndex_ is overwritten; only a move from preview (1) back to assign (0)
    // counts.
    const bool comingBack = index == 0 && pageIndex_ == 1;
    pageIndex_ = index;
    appBar_->titleLabel()->setText(kTitles[index]);
    // Page 0 shows 50 and page 1 shows 100 of the 0 to 100 range.
    progress_->setValue((index + 1) * 50);
    // Both stacks follow the page: 0 shows Cancel and Next, 1 shows Back and the create button.
    leftButtons_->setCurrentIndex(index);
    rightButtons_->setCurrentIndex(index);
    // Step 1 is made anew each time it comes back into view.
    if (comingBack) rebuildAssignStep();
}

void AssignAndPreviewWizard::rebuildAssignStep() {
    // Deleting the old step also takes it out of the holder's layout before a fresh one is built
    // from data_.
    delete assignStep_;
    assignStep_ = new AssignFieldsStep(data_, assignHolder_);
    assignHolder_->layout()->addWidget(assignStep_);
}

void AssignAndPreviewWizard::goNext() {
    // Acts only on page 0; pageIndex_ changes later, when the pager reports the new page.
    if (pageIndex_ != 0) return;
    controller_.animateToPage(1, std::chrono::milliseconds(kSlideMs));
}

void AssignAndPreviewWizard::goBack() {
    // Acts only on page 1, leaving pageIndex_ to setPage as in goNext.
    if (pageIndex_ != 1) return;
    controller_.animateToPage(0, std::chrono::milliseconds(kSlideMs));
}

QCoro::Task<> AssignAndPreviewWizard::showExitConfirmation() {
    // Both guards are taken before awaiting, because the wizard or its navigator may be destroyed
    // while the sheet is open.
    const StillShown<AssignAndPreviewWizard> shown(this);
    QPointer<Navigator> root = Navigator::of(this);
    RouteResult closed = askForConfirmation(this, QStringLiteral("Confirm Exit"),
                                            QStringLiteral("Current uploading process will be cancelled."),
                                            QStringLiteral("Exit"), false, QStringLiteral("exitConfirmationSheet"));
    const QVariant exit = co_await closed;
    // Leaves when the sheet closed without Exit, or when the page or the navigator went away in
    // the meantime.
    if (!exit.toBool() || !shown || !root) co_return;
    // Removes the wizard's own route from the navigator it was found in.
    root->removeRoute(shown.get());
}

}  // namespace stocura::stock_taking
