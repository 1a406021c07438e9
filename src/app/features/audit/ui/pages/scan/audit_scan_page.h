#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/scan/audit_scan_state.h"
#include "state/event_stream.h"
#include "state/provider.h"

class QVBoxLayout;

namespace stocura {

class ActiveAuditScanState;

// "/audit_scan": one audit of a stock list with the connected reader. Holds
// the scan state for its whole life (that keeps the scan engine alive) and
// shows one view per status, made anew when the status changes. Leaving
// while tags are read asks first: leaving drops them.
class AuditScanPage : public QWidget {
    Q_OBJECT
public:
    enum class LeaveBy { closeButton, backAction };

    AuditScanPage(ProviderContainer& container, AuditScanArgs args, QWidget* parent = nullptr);
    // Route factory: the argument is an AuditScanArgs.
    static QWidget* create(const QVariant& argument);
    ~AuditScanPage() override;

    const AuditScanArgs& args() const { return args_; }
    QWidget* currentView() const { return view_; }
    std::optional<AuditScanStatus> shownStatus() const { return shown_; }

    // The views' close icon and the back action come here: with no tag read
    // the page closes at once, else a confirmation sheet asks first.
    void requestLeave(LeaveBy way);

private:
    void showViewFor(AuditScanStatus status);
    QCoro::Task<> askBeforeLeaving(LeaveBy way);
    void leave(LeaveBy way);

    ProviderContainer& container_;
    AuditScanArgs args_;
    std::shared_ptr<ActiveAuditScanState> scan_;
    Subscription statusChanges_;
    QVBoxLayout* layout_;
    QWidget* view_ = nullptr;
    std::optional<AuditScanStatus> shown_;
    bool switchPending_ = false;
    bool asking_ = false;
};

}  // namespace stocura
