/*
 * Builds the device page: an app bar above a width-limited area whose stacked layout shows either
 * the not-connected view or a view for the connected reader. The page follows the connection
 * notifier through bindState. render picks the stacked view from the current state. onLinkChanged
 * reacts to status transitions: it opens the connecting sheet, then replaces it with the connected
 * sheet once connected. connected_ and connectingSheet_ are the widgets the page itself swaps or
 * closes.
 */
#include "features/device_page/ui/pages/device_page.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/content_width.h"
#include "core/widget/max_width_box.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/connected_sheet.h"
#include "features/device_page/ui/widgets/connected_view.h"
#include "features/device_page/ui/widgets/connecting_sheet.h"
#include "features/device_page/ui/widgets/device_list_sheet.h"
#include "features/device_page/ui/widgets/not_connected_view.h"
#include "features/device_page/ui/widgets/reader_app_bar.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "state/bind.h"
#include "state/provider.h"

namespace stocura {

// The route's page takes its link from deviceConnectionProvider rather than being handed one.
QWidget* DevicePage::create() { return new DevicePage(read(deviceConnectionProvider)); }

DevicePage::DevicePage(std::shared_ptr<DeviceConnectionNotifier> link, QWidget* parent)
    : QWidget(parent), link_(std::move(link)) {
    setObjectName(QStringLiteral("DevicePage"));
    paintPageBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new ReaderAppBar(QStringLiteral("Device"), this);
    column->addWidget(appBar_);

    // content_ is built without a parent and is then passed to MaxWidthBox together with the
    // narrow width limit.
    content_ = new QWidget();
    content_->setObjectName(QStringLiteral("DevicePageContent"));
    stack_ = new QStackedLayout(content_);
    notConnected_ = new NotConnectedView([this] { _handleSearchPressed(); }, content_);
    stack_->addWidget(notConnected_);
    auto* box = new MaxWidthBox(content_, ContentWidths::kNarrow, this);
    const int margin = scaledW(24);
    box->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(box, 1);

    // render gets each state to draw; onLinkChanged gets the state before and after each change,
    // which it needs to detect transitions.
    bindState<DeviceConnectionNotifier>(
        this, link_, [this](const BleConnectionState& state) { render(state); },
        [this](const BleConnectionState& previous, const BleConnectionState& next) { onLinkChanged(previous, next); });
}

void DevicePage::_handleSearchPressed() {
    // The scan is started before the sheet opens, so the sheet's list can fill in from the
    // notifier as devices are found.
    link_->startDeviceDiscovery();
    showDeviceListSheet(this);
}

void DevicePage::render(const BleConnectionState& state) {
    const auto& device = state.connectedDevice;
    if (!device) {
        stack_->setCurrentWidget(notConnected_);
        if (connected_) {
            // deleteLater defers deletion to the event loop, so a view still handling an event is
            // not destroyed under it. The pointer is cleared at once so the next connected state
            // builds a fresh view.
            connected_->deleteLater();
            connected_ = nullptr;
        }
        return;
    }
    // The view is reused only while the same id and name are connected. A changed name also
    // rebuilds it, because ConnectedView keeps a copy of the device made at construction.
    if (connected_ && connected_->device().id == device->id && connected_->device().name == device->name) {
        stack_->setCurrentWidget(connected_);
        return;
    }
    if (connected_) connected_->deleteLater();
    connected_ = new ConnectedView(*device, content_);
    stack_->addWidget(connected_);
    stack_->setCurrentWidget(connected_);
}

void DevicePage::onLinkChanged(const BleConnectionState& previous, const BleConnectionState& next) {
    const ConnectionStatus was = previous.connectionStatus;
    const ConnectionStatus now = next.connectionStatus;
    // The sheet opens only on entry into connecting, so repeated connecting states do not stack
    // sheets. It cannot be dismissed by tapping outside or dragging, which leaves closing to its
    // own buttons.
    if (now == ConnectionStatus::connecting && was != ConnectionStatus::connecting) {
        ModalSheetOptions options;
        options.isDismissible = false;
        options.enableDrag = false;
        options.isScrollControlled = true;
        options.maxWidths = ContentWidths::kSheet;
        showPlatformModalBottomSheet(
            this,
            [this] {
                auto* sheet = new ConnectingSheet();
                // connectingSheet_ is a QPointer, so it becomes null once the sheet is destroyed;
                // the check below relies on that.
                connectingSheet_ = sheet;
                return sheet;
            },
            options);
    } else if (now == ConnectionStatus::connected && was == ConnectionStatus::connecting) {
        // Only the connecting sheet this page opened, and only while it is
        // still open: a dialog or another sheet above it must stay.
        // removeRoute looks only at routes still on the stack, so a sheet
        // already closed (by Esc) closes nothing else.
        if (connectingSheet_) {
            if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(connectingSheet_);
            connectingSheet_.clear();
        }
        ModalSheetOptions options;
        options.isScrollControlled = true;
        options.maxWidths = ContentWidths::kSheet;
        // The connected sheet is not tracked; it removes its own route when closed.
        showPlatformModalBottomSheet(
            this, [] { return new ConnectedSheet(); }, options);
    }
}

}  // namespace stocura
