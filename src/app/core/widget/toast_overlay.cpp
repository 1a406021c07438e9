/*
 * Runs the application-wide floating layer that sits over the content widget. The constructor
 * reparents the content into the overlay and makes this overlay the global one, and each show call
 * adds child widgets on top of it. Toasts and the notification are removed by callbacks from a
 * Scheduler, taken from the current ProviderContainer when there is one and otherwise a new
 * QtScheduler. Any change to the floating widgets, or to the overlay's size, runs the layout
 * again, and raiseFloating then restores their stacking order. Loading overlays remember the focus
 * widget from before the first of them and give focus back when all of them are dismissed.
 */
#include "core/widget/toast_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/plain_text.h"
#include "core/widget/spinner.h"

namespace stocura {

namespace {

// A toast is as wide as its text on one line, up to the overlay's width: a
// wrapping label's own size hint guesses a narrow box and breaks even a short
// text over several lines.
int oneLineWidth(QWidget* toast) {
    // Only a word-wrapping QLabel is measured without wrap. Wrap is switched off just long enough
    // to read the size hint and then switched back on, so the label still wraps when its text is
    // wider than the overlay allows.
    auto* label = qobject_cast<QLabel*>(toast);
    if (!label || !label->wordWrap()) return toast->sizeHint().width();
    label->setWordWrap(false);
    const int width = label->sizeHint().width();
    label->setWordWrap(true);
    return width;
}
// A function-local static, so it exists before any overlay is built. Because it is a QPointer, it
// turns null once the registered overlay is destroyed, and global() then returns null instead of a
// dangling pointer.
QPointer<ToastOverlay>& globalOverlay() {
    static QPointer<ToastOverlay> overlay;
    return overlay;
}

// When a container is active, its scheduler drives every timed removal of this overlay; otherwise
// a fresh QtScheduler is used.
std::shared_ptr<Scheduler> currentScheduler() {
    if (ProviderContainer::hasCurrent()) return ProviderContainer::current().read(schedulerProvider);
    return std::make_shared<QtScheduler>();
}
}  // namespace

ToastOverlay::ToastOverlay(QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content), scheduler_(currentScheduler()) {
    setObjectName(QStringLiteral("ToastOverlay"));
    // A null content is allowed. It is then skipped here and in resizeEvent, which otherwise
    // stretches the content over the whole overlay.
    if (content_) content_->setParent(this);
    // Each new overlay takes over the global slot, so global() returns the most recently built
    // overlay that is still alive.
    globalOverlay() = this;
}

ToastOverlay::~ToastOverlay() = default;

ToastOverlay* ToastOverlay::global() { return globalOverlay().data(); }

QWidget* ToastOverlay::showToast(const QString& text, Millis duration) {
    auto* toast = plainLabel(text, this);
    toast->setObjectName(QStringLiteral("Toast"));
    // Clicks pass through the toast to the content beneath it.
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setWordWrap(true);
    toast->setAlignment(Qt::AlignCenter);
    QFont font = toast->font();
    font.setPixelSize(static_cast<int>(ResponsiveNum::sp(14)));
    font.setWeight(QFont::Normal);
    toast->setFont(font);
    toast->setStyleSheet(
        QStringLiteral("QLabel#Toast { background: rgba(0, 0, 0, 138); color: white;"
                       " border-radius: 8px; padding: 8px 16px; }"));
    toast->show();
    // The entry is appended before the timer is started, so the returned handle can be stored in
    // that same list entry.
    toasts_.push_back({toast, {}});
    auto& entry = toasts_.back();
    QPointer<QWidget> guard(toast);
    entry.timer = scheduler_->after(duration, [this, guard] {
        // The guard compares equal to the entry of this toast. If the toast was already deleted,
        // the guard is null: the call then drops every entry whose widget is null, and the delete
        // does nothing.
        toasts_.remove_if([&](const Timed& t) { return t.widget == guard; });
        delete guard.data();
        layoutToasts();
    });
    // Laying out at once puts the new toast at the bottom and moves older toasts up.
    layoutToasts();
    return toast;
}

QWidget* ToastOverlay::showNotification(QWidget* content, Millis duration) {
    // The earlier notification's timer is cancelled and its widget hidden and deleted later,
    // before the new one takes the slot.
    dismissNotification();
    content->setParent(this);
    content->show();
    notification_.widget = content;
    // Only this is captured; the callback closes whatever notification is current when it fires.
    notification_.timer = scheduler_->after(duration, [this] { dismissNotification(); });
    layoutNotification();
    raiseFloating();
    return content;
}

void ToastOverlay::dismissNotification() {
    notification_.timer.cancel();
    if (QWidget* w = notification_.widget) {
        w->hide();
        // Deleted on the next turn: it may be closing itself from its own tap.
        QMetaObject::invokeMethod(
            this, [w = QPointer<QWidget>(w)] { delete w.data(); }, Qt::QueuedConnection);
    }
    notification_.widget = nullptr;
}

void ToastOverlay::showLoading() {
    // Focus is saved only for the first overlay of a run. A later call would otherwise record the
    // previous loading overlay, which holds the focus by then.
    if (loading_.empty()) focusBeforeLoading_ = QApplication::focusWidget();
    auto* overlay = new LoadingOverlay(this);
    overlay->setGeometry(rect());
    overlay->show();
    // Focus moves into the overlay, so key presses reach its event() and stop there instead of
    // reaching the field that had focus.
    overlay->setFocus(Qt::OtherFocusReason);
    loading_.push_back(overlay);
    raiseFloating();
}

void ToastOverlay::dismissAllLoading() {
    if (loading_.empty()) return;
    // std::exchange empties the member before any delete runs. Entries whose overlay is already
    // gone hold null, which delete ignores.
    for (auto& overlay : std::exchange(loading_, {})) delete overlay.data();
    if (focusBeforeLoading_) focusBeforeLoading_->setFocus(Qt::OtherFocusReason);
    focusBeforeLoading_ = nullptr;
}

int ToastOverlay::toastCount() const {
    // Only entries whose widget is still alive are counted.
    return static_cast<int>(std::count_if(toasts_.begin(), toasts_.end(), [](const Timed& t) { return t.widget; }));
}

int ToastOverlay::loadingCount() const {
    return static_cast<int>(
        std::count_if(loading_.begin(), loading_.end(), [](const QPointer<LoadingOverlay>& o) { return o; }));
}

void ToastOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_) content_->setGeometry(rect());
    for (auto& overlay : loading_) {
        if (overlay) overlay->setGeometry(rect());
    }
    layoutToasts();
    layoutNotification();
}

void ToastOverlay::layoutToasts() {
    // Newest at the bottom, earlier ones pushed up above it.
    const int maxWidth = std::max(0, width() - 48);
    int bottom = height() - static_cast<int>(ResponsiveNum::h(50));
    // The list is walked in reverse, so the newest toast is placed first, at the lowest position.
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        QWidget* toast = it->widget;
        if (!toast) continue;
        const int w = std::min(maxWidth, oneLineWidth(toast));
        // A heightForWidth of zero or below means the widget has no height-for-width, so its size
        // hint's height is used instead.
        const int h = toast->heightForWidth(w) > 0 ? toast->heightForWidth(w) : toast->sizeHint().height();
        toast->setGeometry((width() - w) / 2, bottom - h, w, h);
        // Example, taking h(50) as 50 on an overlay 600 high: a newest toast 40 high spans y 510
        // to 550. Bottom then becomes 502, so an older toast 30 high spans 472 to 502.
        bottom -= h + 8;
    }
    raiseFloating();
}

void ToastOverlay::layoutNotification() {
    QWidget* w = notification_.widget;
    if (!w) return;
    // The notification spans the full width at the top, with the height it needs for that width,
    // capped at the overlay's height.
    const int h = w->hasHeightForWidth() ? w->heightForWidth(width()) : w->sizeHint().height();
    w->setGeometry(0, 0, width(), std::min(height(), h));
}

void ToastOverlay::raiseFloating() {
    // Loading overlays above the content, toasts and the notification above them.
    for (auto& overlay : loading_) {
        if (overlay) overlay->raise();
    }
    if (notification_.widget) notification_.widget->raise();
    for (auto& toast : toasts_) {
        if (toast.widget) toast.widget->raise();
    }
}

LoadingOverlay::LoadingOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoadingOverlay"));
    // Strong focus lets showLoading give this overlay the keyboard focus.
    setFocusPolicy(Qt::StrongFocus);
    // The look comes only from the translucent fill in paintEvent.
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QVBoxLayout(this);
    auto* spinner = new Spinner(AppColors::primary, 4.0, this);
    spinner->setFixedSize(40, 40);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
}

// Input events are accepted and reported as handled, so none of them propagate to the parent. An
// accepted ShortcutOverride keeps shortcuts from firing while the overlay has focus. All other
// events get the default handling.
bool LoadingOverlay::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));  // black at 50 %
}

}  // namespace stocura
