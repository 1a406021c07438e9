/*
 * Builds the connected-reader view from its own copy of the device. It shows a label, a grey
 * rounded box with the Bluetooth icon and the device name, and a flat Disconnect button. Nothing
 * here listens to the link; DevicePage compares device() with each new state and builds a new view
 * when the device differs. Disconnect hands the stored device to showDisconnectSheet instead of
 * disconnecting directly.
 */
#include "features/device_page/ui/widgets/connected_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/widget/asset_icon.h"
#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/disconnect_sheet.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

ConnectedView::ConnectedView(BleDevice device, QWidget* parent) : QWidget(parent), device_(std::move(device)) {
    setObjectName(QStringLiteral("ConnectedView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, scaledH(16), 0, 0);
    column->setSpacing(scaledH(12));
    auto* label = readerLabel(QStringLiteral("Connected to"), 16, QFont::DemiBold, Qt::black, this);
    label->setObjectName(QStringLiteral("ConnectedToLabel"));
    column->addWidget(label);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("ConnectedDeviceBox"));
    // A plain QWidget paints its style-sheet background only with WA_StyledBackground set, so the
    // grey box depends on this flag.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#ConnectedDeviceBox { background: #F2F3F5; border-radius: %1px; }").arg(scaledR(12)));
    box->setFixedHeight(scaledH(140));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(scaledW(20), 0, scaledW(20), 0);
    row->setSpacing(scaledW(16));
    auto* icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("ConnectedDeviceIcon"));
    const int side = scaledR(48);
    icon->setPixmap(
        assetIcon(QStringLiteral("assets/svgs/BT-device.svg"), QSize(side, side), QColor(), devicePixelRatioF()));
    row->addWidget(icon);
    auto* name = readerLabel(device_.name, 18, QFont::DemiBold, Qt::black, box);
    name->setObjectName(QStringLiteral("ConnectedDeviceName"));
    // Word wrap lets a long name take more lines inside the fixed-height box rather than widening
    // it.
    name->setWordWrap(true);
    row->addWidget(name, 1);
    column->addWidget(box);

    auto* disconnect = new QPushButton(QStringLiteral("Disconnect"), this);
    disconnect->setObjectName(QStringLiteral("DisconnectLink"));
    disconnect->setFlat(true);
    disconnect->setCursor(Qt::PointingHandCursor);
    QFont font = disconnect->font();
    font.setPixelSize(scaledSp(16));
    font.setWeight(QFont::DemiBold);
    disconnect->setFont(font);
    disconnect->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                             "padding: 8px; }")
                                  .arg(AppColors::primary.name()));
    // device_ is reached through this, so the sheet gets the device this view was built with, not
    // the link's current one.
    connect(disconnect, &QPushButton::clicked, this, [this] { showDisconnectSheet(this, device_); });
    column->addWidget(disconnect, 0, Qt::AlignHCenter);
    // The stretch keeps the content at the top of the stacked area.
    column->addStretch();
    disconnect_ = disconnect;
}

}  // namespace stocura
