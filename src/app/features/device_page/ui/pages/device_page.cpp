#include "features/device_page/ui/pages/device_page.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/connected_sheet.h"
#include "features/device_page/ui/widgets/connected_view.h"
#include "features/device_page/ui/widgets/connecting_sheet.h"
#include "features/device_page/ui/widgets/device_list_sheet.h"
#include "features/device_page/ui/widgets/not_connected_view.h"
#include "features/device_page/ui/widgets/reader_app_bar.h"
#include "features/device_page/ui/widgets/reader_layout.h"
#include "state/provider.h"

namespace stocura {

DevicePage::DevicePage(QWidget* parent) : QWidget(parent), link_(read(deviceConnectionProvider)) {
    setObjectName(QStringLiteral("DevicePage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::background);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new ReaderAppBar(QStringLiteral("Device"), this);
    column->addWidget(appBar_);

    content_ = new QWidget();
    content_->setObjectName(QStringLiteral("DevicePageContent"));
    stack_ = new QStackedLayout(content_);
    notConnected_ = new NotConnectedView([this] { _handleSearchPressed(); }, content_);
    stack_->addWidget(notConnected_);
    auto* box = new MaxWidthBox(content_, readerPageContentWidth, this);
    const int margin = px(ResponsiveNum::w(24));
    box->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(box, 1);

    subscription_ = link_->listen(
        [this](const BleConnectionState& previous, const BleConnectionState& next) { onLinkChanged(previous, next); });
    render();
}

void DevicePage::_handleSearchPressed() {
    link_->startDeviceDiscovery();
    showDeviceListSheet(this);
}

void DevicePage::render() {
    const auto& device = link_->state().connectedDevice;
    if (!device) {
        stack_->setCurrentWidget(notConnected_);
        if (connected_) {
            connected_->deleteLater();
            connected_ = nullptr;
        }
        return;
    }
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
    render();
    const ConnectionStatus was = previous.connectionStatus;
    const ConnectionStatus now = next.connectionStatus;
    if (now == ConnectionStatus::connecting && was != ConnectionStatus::connecting) {
        ModalSheetOptions options;
        options.isDismissible = false;
        options.enableDrag = false;
        options.isScrollControlled = true;
        options.maxWidthFor = readerSheetWidth;
        showPlatformModalBottomSheet(this, [this] {
            auto* sheet = new ConnectingSheet();
            connectingSheet_ = sheet;
            return sheet;
        }, options);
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
        options.maxWidthFor = readerSheetWidth;
        showPlatformModalBottomSheet(this, [] { return new ConnectedSheet(); }, options);
    }
}

}  // namespace stocura
