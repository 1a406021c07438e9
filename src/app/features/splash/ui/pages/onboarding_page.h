#pragma once

#include <QWidget>

#include <memory>

namespace stocura {

class OnboardingNotifier;
class SegmentedProgressIndicator;
class SlidePager;
class AppButtonBase;

// The five-slide pager of the first-run flow, with the progress bar as the
// app bar's title and "Next" at the bottom right: it moves to the next
// slide, and on the last one opens "/feature-info" on top of this page.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPage(std::shared_ptr<OnboardingNotifier> onboarding, QWidget* parent = nullptr);
    static QWidget* create();

    SlidePager* pager() const { return pager_; }
    SegmentedProgressIndicator* progress() const { return progress_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(int index);
    void onNext();

    std::shared_ptr<OnboardingNotifier> onboarding_;
    SegmentedProgressIndicator* progress_;
    SlidePager* pager_;
    AppButtonBase* next_;
};

}  // namespace stocura
