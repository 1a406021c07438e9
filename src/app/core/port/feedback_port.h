#pragma once

#include <QString>

#include <memory>

class QObject;

namespace stocura {

// Short-lived feedback (toasts, bars, the blocking loading overlay) as the
// non-visual layers see it. The UI layer installs the implementation over its
// overlays when it builds the first navigator; until then nothing is shown.
// Code calls it through the Utils feedback helpers (core/utils/utils.h).
class FeedbackPort {
public:
    enum class BarKind { error, success };

    virtual ~FeedbackPort() = default;

    virtual void showToast(const QString& text) { (void)text; }
    // A bar at the bottom of the page that shows `context`.
    virtual void showBar(const QString& text, BarKind kind, const QObject* context) {
        (void)text;
        (void)kind;
        (void)context;
    }
    virtual void showLoading() {}
    virtual void hideLoading() {}

    // The installed port, else one that does nothing.
    static FeedbackPort& current();
    // Installs `port` (none: the one that does nothing) and gives back the
    // port it replaces, so a test can put it back.
    static std::shared_ptr<FeedbackPort> install(std::shared_ptr<FeedbackPort> port);
};

}  // namespace stocura
