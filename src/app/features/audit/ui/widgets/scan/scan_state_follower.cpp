/*
 * Throttles redraws of a scan view. The constructor draws once; after that, each change of either
 * state only arms a single timer. When the timer fires, it draws from the newest states. flush()
 * draws a pending frame at once.
 */
#include "features/audit/ui/widgets/scan/scan_state_follower.h"

#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/device_page/provider/device_connection_notifier.h"

namespace stocura {

ScanStateFollower::ScanStateFollower(QObject* view, ProviderContainer& container, Render render)
    : QObject(view),
      render_(std::move(render)),
      scan_(container.read(auditScanProvider)),
      link_(container.read(deviceConnectionProvider)),
      scheduler_(container.read(schedulerProvider)) {
    // Draws immediately, so the view is filled before any change arrives.
    render_(scan_->state(), link_->state());
    scanChanges_ = scan_->listen([this](const AuditScanState&, const AuditScanState&) { requestFrame(); });
    linkChanges_ = link_->listen([this](const BleConnectionState&, const BleConnectionState&) { requestFrame(); });
}

ScanStateFollower::~ScanStateFollower() = default;

void ScanStateFollower::requestFrame() {
    // While a frame is pending, further changes fold into it: a hundred tag updates within 16 ms
    // cause one draw.
    if (!frame_.active())
        frame_ = scheduler_->after(kFrameInterval, [this] { render_(scan_->state(), link_->state()); });
}

void ScanStateFollower::flush() {
    // Does nothing without a pending frame. Otherwise the timer is cancelled first, so the newest
    // states are not drawn a second time.
    if (!frame_.active()) return;
    frame_.cancel();
    render_(scan_->state(), link_->state());
}

QString readerSubtitle(const BleConnectionState& link) {
    // For example, a connected reader named "R1" gives "RFID device R1".
    if (!link.connectedDevice) return QStringLiteral("No RFID device connected");
    return QStringLiteral("RFID device ") + link.connectedDevice->name;
}

}  // namespace stocura
