#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "features/audit/data/models/scan/audit_scan_state.h"
#include "features/device_page/data/models/ble_connection_state.h"
#include "state/provider.h"
#include "time/scheduler.h"

namespace stocura {

class ActiveAuditScanState;
class DeviceConnectionNotifier;

// Draws a scan view from the scan state and the reader link's state: once
// now, then at most once per frame however many states arrived in between
// (tags stream in faster than frames). Lives as a child of its view.
class ScanStateFollower : public QObject {
    Q_OBJECT
public:
    static constexpr Millis kFrameInterval{16};

    using Render = std::function<void(const AuditScanState&, const BleConnectionState&)>;

    ScanStateFollower(QObject* view, ProviderContainer& container, Render render);
    ~ScanStateFollower() override;

    // Draws the newest states now, if a frame is pending.
    void flush();
    bool framePending() const { return frame_.active(); }

private:
    void requestFrame();

    Render render_;
    std::shared_ptr<ActiveAuditScanState> scan_;
    std::shared_ptr<DeviceConnectionNotifier> link_;
    std::shared_ptr<Scheduler> scheduler_;
    Subscription scanChanges_;
    Subscription linkChanges_;
    TimerHandle frame_;
};

// "No RFID device connected" without a connected reader, else "RFID device "
// followed by its name.
QString readerSubtitle(const BleConnectionState& link);

}  // namespace stocura
