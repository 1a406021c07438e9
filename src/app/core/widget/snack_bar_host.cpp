/*
 * Keeps one host per navigator, found as a direct child of it, which shows queued bars one after
 * another. showSnackBar queues a bar and starts only when nothing is shown. showNext takes the
 * front bar, styles the label, places it along the navigator's bottom edge and has the scheduler
 * call showNext again after kDuration, hiding the host once the queue is empty. An event filter on
 * the navigator places the bar again on each resize.
 */
#include "core/widget/snack_bar_host.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

SnackBarHost* SnackBarHost::of(const QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    // The direct-child search stops the host of a nested navigator from being reused by an outer
    // one.
    if (auto* host = navigator->findChild<SnackBarHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
    return new SnackBarHost(navigator);
}

SnackBarHost::SnackBarHost(QWidget* navigator)
    : QWidget(navigator),
      scheduler_(ProviderContainer::hasCurrent() ? ProviderContainer::current().read(schedulerProvider)
                                                 : std::make_shared<QtScheduler>()),
      label_(new QLabel(this)) {
    setObjectName(QStringLiteral("SnackBarHost"));
    // Mouse events pass through to the page below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setObjectName(QStringLiteral("SnackBar"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    navigator->installEventFilter(this);
    hide();
}

void SnackBarHost::showSnackBar(const QString& text, QColor background) {
    queue_.push_back({text, background});
    if (!current_) showNext();
}

QString SnackBarHost::currentText() const { return current_ ? current_->text : QString(); }

void SnackBarHost::showNext() {
    current_.reset();
    if (queue_.empty()) {
        hide();
        return;
    }
    current_ = std::make_unique<Bar>(queue_.front());
    queue_.pop_front();
    label_->setText(current_->text);
    label_->setStyleSheet(QStringLiteral("QLabel#SnackBar { background: %1; color: white; padding: 14px 16px; }")
                              .arg(current_->background.name()));
    place();
    show();
    raise();
    // After kDuration the scheduler calls showNext, which shows the next bar or hides the host.
    timer_ = scheduler_->after(kDuration, [this] { showNext(); });
}

void SnackBarHost::place() {
    const QWidget* navigator = parentWidget();
    // The height comes from wrapping the text at the navigator's full width, and is never less
    // than the label's size hint.
    const int h = label_->heightForWidth(navigator->width());
    const int barHeight = std::max(h, label_->sizeHint().height());
    setGeometry(0, navigator->height() - barHeight, navigator->width(), barHeight);
}

bool SnackBarHost::eventFilter(QObject* watched, QEvent* event) {
    // Places the bar only while one is shown; the base filter still decides whether the event goes
    // on.
    if (watched == parentWidget() && event->type() == QEvent::Resize && current_) place();
    return QWidget::eventFilter(watched, event);
}

}  // namespace stocura
