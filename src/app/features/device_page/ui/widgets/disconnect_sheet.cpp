/*
 * Builds a confirmation sheet for ending the current reader link and opens it as a modal bottom
 * sheet. The constructor lays out a title, a message, a grey box with the scanner picture and the
 * device's name, then two buttons. Both buttons end in close(), which takes the sheet off
 * whichever navigator holds it. Only the "Disconnect" button reaches the shared connection
 * provider, and it does so before closing.
 */
#include "features/device_page/ui/widgets/disconnect_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "state/provider.h"

namespace stocura {

// The device arrives by value and only its name is read, so the sheet shows the name it was opened
// with.
DisconnectSheet::DisconnectSheet(BleDevice device, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DisconnectSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = scaledW(20);
    column->setContentsMargins(pad, scaledH(24), pad, scaledH(24));
    column->setSpacing(scaledH(12));

    auto* title = readerLabel(QStringLiteral("Disconnect device ?"), 20, QFont::Bold, Qt::black, this);
    title->setObjectName(QStringLiteral("DisconnectTitle"));
    column->addWidget(title);
    auto* message = readerLabel(QStringLiteral("Are you sure you want to disconnect the following device?"), 14,
                                QFont::Normal, QColor(0xFF757575), this);
    message->setObjectName(QStringLiteral("DisconnectMessage"));
    message->setWordWrap(true);
    column->addWidget(message);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("DisconnectDeviceBox"));
    // A plain QWidget paints no style sheet background without this attribute; the id selector
    // keeps the grey fill and rounded corners off the box's children.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#DisconnectDeviceBox { background: #F2F3F5; border-radius: %1px; }").arg(scaledR(12)));
    box->setFixedHeight(scaledH(70));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(scaledW(12), 0, scaledW(12), 0);
    row->setSpacing(scaledW(12));
    auto* image = new QLabel(box);
    image->setObjectName(QStringLiteral("ScannerImage"));
    const int side = scaledR(48);
    image->setPixmap(
        assetIcon(QStringLiteral("assets/images/scanner.png"), QSize(side, side), QColor(), devicePixelRatioF()));
    row->addWidget(image);
    auto* name = readerLabel(device.name, 16, QFont::DemiBold, Qt::black, box);
    name->setObjectName(QStringLiteral("DisconnectDeviceName"));
    // Stretch 1 lets the name take all the width left after the picture.
    row->addWidget(name, 1);
    column->addWidget(box);
    column->addSpacing(scaledH(8));

    disconnect_ = new CustomButton(
        buttonLabel(QStringLiteral("Disconnect"), 16, QFont::DemiBold, Qt::white),
        [this] {
            // The disconnect is requested first; if no navigator holds the sheet, close() does
            // nothing and the sheet stays open even though the link still ends.
            read(deviceConnectionProvider)->disconnectDevice();
            close();
        },
        this);
    disconnect_->setObjectName(QStringLiteral("DisconnectButton"));
    column->addWidget(disconnect_);
    cancel_ = new CustomOutlinedButton(
        buttonLabel(QStringLiteral("Cancel"), 16, QFont::DemiBold, Qt::black), [this] { close(); }, this);
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    column->addWidget(cancel_);
}

void DisconnectSheet::close() {
    // When Navigator::of finds no navigator the removal is skipped.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

RouteResult showDisconnectSheet(const QWidget* context, const BleDevice& device) {
    ModalSheetOptions options;
    options.maxWidths = ContentWidths::kSheet;
    // The device is captured by value, so the builder keeps its own copy apart from the caller's
    // object.
    return showPlatformModalBottomSheet(
        context, [device] { return new DisconnectSheet(device); }, options);
}

}  // namespace stocura
