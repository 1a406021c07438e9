#pragma once

#include <QWidget>

#include <memory>

#include "state/event_stream.h"

class QVBoxLayout;

namespace stocura {

class DeviceConnectionNotifier;
class SelectItemNotifier;

// "Ready to Audit" of the tray selection prototype: the ticked trays with
// their expected count, and "Scan".
class ReadyToAuditPage : public QWidget {
    Q_OBJECT
public:
    static QWidget* create();
    ReadyToAuditPage(std::shared_ptr<SelectItemNotifier> holder, std::shared_ptr<DeviceConnectionNotifier> link,
                     QWidget* parent = nullptr);

private:
    void render();
    void close();
    // Connected: "/audit_scan" without an argument (the route table answers
    // it with the splash page); otherwise the "Device Not Connected" dialog.
    void onScanPressed();

    std::shared_ptr<SelectItemNotifier> holder_;
    std::shared_ptr<DeviceConnectionNotifier> link_;
    Subscription subscription_;
    QWidget* body_ = nullptr;
    QVBoxLayout* bodySlot_;
};

}  // namespace stocura
